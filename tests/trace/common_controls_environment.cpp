// The trace's tests run without the window system, so no class of the common controls is
// registered: their descriptions are handed to the trace before the first test.
#include <gtest/gtest.h>

#include "comctl/class_traces.h"

namespace {

class CommonControlTraces : public ::testing::Environment {
public:
    void SetUp() override { comctl::AddClassTraces(); }
};

const ::testing::Environment* const kCommonControlTraces =
    ::testing::AddGlobalTestEnvironment(new CommonControlTraces);

}  // namespace
