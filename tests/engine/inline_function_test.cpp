// The inline callable: what it captures and what it is called with arrive intact after any
// number of moves, and a capture is destroyed exactly once, whichever way the callable ends.

#include "engine/base/inline_function.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Report = engine::InlineFunction<std::string(const std::string&, int), 96>;

TEST(InlineFunctionTest, CapturesAndArgumentsSurviveMoves) {
    std::string product(120, 'p');  // beyond any small-string buffer
    std::vector<Report> queue;
    for (int i = 0; i < 20; ++i)  // the vector grows and relocates them several times
        queue.emplace_back([product, i, order = std::string("order-") + std::to_string(i)](
                               const std::string& code, int count) {
            return code + ":" + std::to_string(count) + ":" + product + ":" + std::to_string(i) +
                   ":" + order;
        });
    Report moved = std::move(queue[7]);
    EXPECT_FALSE(queue[7]) << "a moved-from callable is empty";
    queue.erase(queue.begin());  // shifts every later one by move assignment

    ASSERT_TRUE(moved);
    EXPECT_EQ(moved("1", 3), "1:3:" + product + ":7:order-7");
    EXPECT_EQ(queue.front()("106", -2), "106:-2:" + product + ":1:order-1");
    EXPECT_EQ(queue.back()("", 0), ":0:" + product + ":19:order-19");
}

TEST(InlineFunctionTest, ACaptureIsDestroyedExactlyOnce) {
    using Call = engine::InlineFunction<long(), 32>;
    const auto witness = std::make_shared<int>(5);
    auto holding = [&] { return witness.use_count() - 1; };
    {
        Call first = [w = witness] { return w.use_count(); };
        EXPECT_EQ(holding(), 1);
        Call second = std::move(first);
        EXPECT_EQ(holding(), 1) << "moving does not copy the capture";
        EXPECT_EQ(second(), 2);
        Call third = [w = witness] { return w.use_count(); };
        EXPECT_EQ(holding(), 2);
        third = std::move(second);  // the capture third held goes, second's moves in
        EXPECT_EQ(holding(), 1);
        third.Reset();
        EXPECT_EQ(holding(), 0);
        EXPECT_FALSE(third);
        Call last = [w = witness] { return w.use_count(); };
        EXPECT_EQ(holding(), 1);
    }
    EXPECT_EQ(holding(), 0) << "released when the callable goes";
}

}  // namespace
