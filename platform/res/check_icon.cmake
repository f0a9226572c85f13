# Runs mkicons and compares what it writes with a committed icon file.
# cmake -DMKICONS=... -DKIND=app|document|tile-purple|tile-green|tile-blue -DEXPECTED=file.ico -DOUTPUT=scratch.ico -P check_icon.cmake
execute_process(COMMAND ${MKICONS} ${KIND} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "mkicons ${KIND} failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "mkicons ${KIND} no longer draws ${EXPECTED}; run it again and commit the result")
endif()
