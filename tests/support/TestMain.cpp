// Entry point of the test binaries without widgets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/FreshProgramState.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    kalvoran::test::InstallFreshProgramState();
    return RUN_ALL_TESTS();
}
