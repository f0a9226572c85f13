// What the user is told of a file the system refused: the errno, the cause it is taken for, and
// the framework's text for that cause.
#include <cerrno>
#include <string>

#include "afx_test.h"
#include "afxfile.h"

namespace {

using afxtest::AfxTest;

TEST_F(AfxTest, EachErrnoIsToldAsTheCauseItMeans)
{
    // One row is one errno with the three things derived from it. Cause and prompt are checked
    // apart, so a right cause with the wrong string resource still fails.
    struct Case {
        int error;
        int cause;
        UINT prompt;
        const char* message;
    };
    // EACCES and EPERM share one cause, while EROFS has its own although it also refuses a write.
    // ECONNRESET stands for an errno without a file cause and falls to genericException.
    const Case cases[] = {
        {ENOENT, CFileException::fileNotFound, AFX_IDP_FILE_NOT_FOUND, "/data/a.txt was not found."},
        {EACCES, CFileException::accessDenied, AFX_IDP_FILE_ACCESS_DENIED, "Access to /data/a.txt was denied."},
        {EPERM, CFileException::accessDenied, AFX_IDP_FILE_ACCESS_DENIED, "Access to /data/a.txt was denied."},
        {EROFS, CFileException::writeProtected, AFX_IDP_FILE_WRITE_PROTECTED,
         "/data/a.txt could not be written because the disk is write-protected."},
        {ETXTBSY, CFileException::sharingViolation, AFX_IDP_FILE_SHARING,
         "A sharing violation occurred while accessing /data/a.txt."},
        {ENOSPC, CFileException::diskFull, AFX_IDP_FILE_DISKFULL, "Disk full while accessing /data/a.txt."},
        {ECONNRESET, CFileException::genericException, AFX_IDP_FILE_GENERIC,
         "An unknown error occurred while accessing /data/a.txt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(CFileException::ErrnoToException(c.error), c.cause);
        try {
            CFileException::ThrowErrno(c.error, "/data/a.txt");
        } catch (const CFileException& failure) {
            char message[256];
            UINT prompt = 0;
            // An assertion, since the buffer is uninitialised and comparing it after a failed call
            // would read garbage.
            ASSERT_TRUE(failure.GetErrorMessage(message, sizeof message, &prompt));
            EXPECT_EQ(prompt, c.prompt);
            EXPECT_EQ(std::string(message), c.message);
            // The raw errno survives the mapping, so EACCES and EPERM can still be told apart
            // after both became accessDenied.
            EXPECT_EQ(failure.m_lOsError, c.error);
        }
    }
}

}  // namespace
