// The launch date kept in a form every locale reads back, and the next-day retention line.

#include "game/monetisation/open_event_script.h"

#include <gtest/gtest.h>

#include "engine/storage/storage.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::OpenEventScript;
using Clock = OpenEventScript::Clock;
using namespace std::chrono_literals;

constexpr const char* kRetentionLine = "[Zuvani SDK] Retention event tracked";

class OpenEventScriptTest : public ::testing::Test {
protected:
    // Stands for one start of the app. Stored values are left alone, so a test can plant a launch
    // date first; the step lets the component start and read it.
    void Launch() {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Open", "components": [{"type": "OpenEventScript"}]}]})");
        world.Step();
    }
    testing_support::TestWorld world;
    game_tests::LogRecorder log;
};

TEST_F(OpenEventScriptTest, TheFirstLaunchStoresItsDateAsIso8601Utc) {
    const Clock::time_point before = Clock::now();
    Launch();
    const std::string stored = engine::Storage::Prefs().GetString("LaunchDate");
    // Ten characters of date, the T, eight of time and the Z make 20, which puts the T at index
    // 10.
    ASSERT_EQ(stored.size(), 20u) << stored;
    EXPECT_EQ(stored[10], 'T');
    EXPECT_EQ(stored.back(), 'Z');
    const auto read = OpenEventScript::ParseLaunchDate(stored);
    ASSERT_TRUE(read.has_value());
    // The text holds whole seconds, so the date read back can lie up to a second before `before`.
    // Two seconds also cover a slow launch.
    EXPECT_LE(std::chrono::abs(*read - before), 2s);
    EXPECT_EQ(log.Count("[Zuvani SDK] App open event tracked"), 1);
    EXPECT_EQ(log.Count(kRetentionLine), 0);
    EXPECT_NE(world.Engine().PersistentScene().Find("Open"), nullptr) << "kept across loads";
}

TEST_F(OpenEventScriptTest, OnlyALaunchOneWholeDayLaterIsARetention) {
    struct Case {
        std::chrono::hours since;
        bool retention;
    };
    // Elapsed time is cut down to whole days: 2 h gives 0, 25 h and 47 h give 1, and 49 h gives 2.
    // Just the result 1 counts as retention.
    for (const Case c : {Case{2h, false}, Case{25h, true}, Case{47h, true}, Case{49h, false}}) {
        SCOPED_TRACE(c.since.count());
        // Cleared for each case, so a retention line from the 25 h case cannot be counted again
        // for 47 h.
        log.Clear();
        engine::Storage::Prefs().SetString(
            "LaunchDate", OpenEventScript::FormatLaunchDate(Clock::now() - c.since));
        Launch();
        EXPECT_EQ(log.Count(kRetentionLine), c.retention ? 1 : 0);
    }
}

TEST_F(OpenEventScriptTest, AnUnreadableDateGivesNoRetentionAndIsLeftAlone) {
    // A date in another layout cannot be read. It must neither count as a return nor be replaced
    // by today's date.
    engine::Storage::Prefs().SetString("LaunchDate", "01/05/2024 09:30:00");
    Launch();
    EXPECT_EQ(log.Count(kRetentionLine), 0);
    EXPECT_EQ(engine::Storage::Prefs().GetString("LaunchDate"), "01/05/2024 09:30:00");
}

TEST(LaunchDateText, ReadsBackOnlyWhatItWrites) {
    // Made from whole seconds, so the time survives the trip through text and can be compared
    // exactly.
    const auto time = Clock::from_time_t(1714555800);  // 2024-05-01 09:30:00 UTC
    EXPECT_EQ(OpenEventScript::FormatLaunchDate(time), "2024-05-01T09:30:00Z");
    EXPECT_EQ(OpenEventScript::ParseLaunchDate("2024-05-01T09:30:00Z"), time);
    // The whole string has to match. Month 13 and 30 February fail as dates, while a missing Z, a
    // space for the T, and text before or after fail on form.
    for (const char* bad :
         {"", "2024-05-01", "2024-13-01T09:30:00Z", "2024-02-30T09:30:00Z", "2024-05-01T09:30:00",
          "2024-05-01T09:30:00Z trailing", "2024-05-01 09:30:00Z", " 2024-05-01T09:30:00Z"})
        EXPECT_FALSE(OpenEventScript::ParseLaunchDate(bad).has_value()) << bad;
}

}  // namespace
