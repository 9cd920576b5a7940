// The countdown text: m:ss, a start delay, one step a second, and the callback after "0:00".

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/ui/timer.h"
#include "tests/support/test_world.h"

namespace ui_test {
namespace {

// The cases sit on the edges: 9 to 10 for the padded seconds, 59 to 60 for the carry into minutes,
// and 605 for minutes with two digits.
TEST(TimerFormat, IsMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* shown;
    };
    for (const Case& c : {Case{0, "0:00"}, Case{9, "0:09"}, Case{10, "0:10"}, Case{59, "0:59"},
                          Case{60, "1:00"}, Case{75, "1:15"}, Case{605, "10:05"}})
        EXPECT_EQ(game::Timer::Format(c.seconds), c.shown) << c.seconds;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text starts red so that a test can see the timer turn it white.
        world.LoadText(R"({"name": "level", "nodes": [{"name": "Booster", "components": [
            {"type": "Text", "_color": "#FF0000"},
            {"type": "Timer", "_timerText": "/Booster"}]}]})");
    }
    game::Timer& Timer() { return *world.Scene().Find("Booster")->GetComponent<game::Timer>(); }
    engine::Text& Text() { return *world.Scene().Find("Booster")->GetComponent<engine::Text>(); }
    // Records the game time of each call, so one vector shows both how often and when the callback
    // ran.
    std::function<void()> Count() {
        return [this] { calls.push_back(engine::Time::GameTime()); };
    }

    testing_support::TestWorld world;
    std::vector<double> calls;
};

// The delay ends at 0.5 s, the text then drops at 1.5, 2.5 and 3.5 s, and "0:00" stays for a full
// second before the callback at 4.5 s.
TEST_F(TimerTest, ThreeSecondsAfterHalfASecondCallBackAtFourAndAHalf) {
    const double start = engine::Time::GameTime();
    Timer().StartForSeconds(3, 0.5f, Count());
    EXPECT_EQ(Text().GetText(), "0:03");
    EXPECT_EQ(Text().GetColor(), engine::Color::FromRgba8(255, 0, 0))
        << "white only after the delay";

    struct Moment {
        double at;
        const char* shown;
    };
    for (const Moment& m : {Moment{0.4, "0:03"}, Moment{1.4, "0:03"}, Moment{1.6, "0:02"},
                            Moment{2.6, "0:01"}, Moment{3.6, "0:00"}, Moment{4.4, "0:00"}}) {
        // Measures each step from the start, so the overshoot of up to one frame per advance does
        // not add up. The samples keep 0.1 s away from each change, which is more than a frame.
        world.AdvanceGame(start + m.at - engine::Time::GameTime());
        EXPECT_EQ(Text().GetText(), m.shown) << "at " << m.at << " s";
    }
    EXPECT_EQ(Text().GetColor(), engine::Color::White());
    EXPECT_TRUE(calls.empty());
    world.AdvanceGame(start + 4.55 - engine::Time::GameTime());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0] - start, 4.5, 0.02);
}

TEST_F(TimerTest, ZeroSecondsShowsZeroAndCallsBackADelayAndASecondLater) {
    const double start = engine::Time::GameTime();
    Timer().StartForSeconds(0, 0.5f, Count());
    EXPECT_EQ(Text().GetText(), "0:00");
    world.AdvanceGame(1.55);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0] - start, 1.5, 0.02);
}

// The second start comes at 1 s and ends at 1 + 2 + 1 = 4 s. The first would have called back at 6
// s, so advancing to 11 s would reveal it as a second call.
TEST_F(TimerTest, StartingAgainReplacesTheRunningCountdown) {
    const double start = engine::Time::GameTime();
    Timer().StartForSeconds(5, 0, Count());
    world.AdvanceGame(1);
    Timer().StartForSeconds(2, 0, Count());
    EXPECT_EQ(Text().GetText(), "0:02");
    world.AdvanceGame(10);
    ASSERT_EQ(calls.size(), 1u) << "one callback, from the second start";
    EXPECT_NEAR(calls[0] - start, 1 + 2 + 1, 0.02);
}

TEST_F(TimerTest, AHiddenTimerNeverCallsBack) {
    // Left visible, this countdown would call back at 2 s, well within the 3 s advanced below.
    Timer().StartForSeconds(1, 0, Count());
    world.Scene().Find("Booster")->SetActive(false);
    world.AdvanceGame(3);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace ui_test
