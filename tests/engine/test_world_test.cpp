#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/support/test_world.h"

namespace {

// The harness itself: an error nobody announced fails the test, and an announced one that
// never comes fails it too.
TEST(TestWorldErrors, AnUnannouncedErrorFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::TestWorld world;
            engine::log::Error("the belt has no pile");
        },
        "unexpected error in the log: the belt has no pile");
}

TEST(TestWorldErrors, ClearingErrorsDoesNotHideThem) {
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::TestWorld world;
            engine::log::Error("the belt has no pile");
            world.ClearErrors();
        },
        "unexpected error in the log");
}

TEST(TestWorldErrors, AnAnnouncedErrorThatNeverComesFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::TestWorld world;
            world.ExpectError("no pool serves Metal");
            engine::log::Warn("no pool serves Metal");  // a warning is not the error
        },
        "no error containing \"no pool serves Metal\" was logged");
}

TEST(TestWorldErrors, AnnouncedErrorsAndDiagnosticsPass) {
    testing_support::TestWorld world;
    world.ExpectError("no pool serves Metal");
    engine::log::Error("PartsPoolController 'Pools': no pool serves Metal");
    engine::log::Error("PartsPoolController 'Pools': no pool serves Metal");
    // A line the game writes on the error channel by design.
    engine::log::Error("| LEVEL UPDATED | \n Level: 1 Stage: 0");
    engine::log::Warn("warnings are not errors");
}

TEST(TestWorldErrors, ATestThatChecksErrorsItselfSaysSo) {
    testing_support::TestWorld world;
    world.ExpectErrors();
    engine::log::Error("one");
    engine::log::Error("two");
    EXPECT_EQ(world.Errors().size(), 2u);
}

}  // namespace
