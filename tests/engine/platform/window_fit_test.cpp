/*
 * Checks the portrait window size that FitPortrait picks for a given usable display area.
 */
#include <gtest/gtest.h>

#include "engine/platform/window.h"

namespace {

using engine::WindowSize;

struct FitCase {
    const char* what;
    WindowSize usable;
    WindowSize expected;
};

TEST(WindowFitTest, APortraitPhoneWindowFitsInsideTheDisplay) {
    // The first case takes 90% of the height, 936, and 936 × 9 / 16 = 526.5 becomes 526. In the
    // second, 90% of the width is 540, which gives a height of 960.
    const FitCase cases[] = {
        {"a landscape desktop: the height decides", {1920, 1040}, {526, 936}},
        {"a portrait display narrower than 9:16: the width decides", {600, 1400}, {540, 960}},
        {"a tiny display still gets a usable window", {100, 100}, {90, 160}},
        {"no display size known", {0, 0}, engine::kPhoneScreen},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::FitPortrait(c.usable), c.expected);
    }
}

}  // namespace
