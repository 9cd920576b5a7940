/*
 * Checks key lookup over lists of keyed elements, and the conversion of lists to dictionaries and
 * stacks. The fixture's list puts a Fire element between two Smoke ones, so a lookup that took the
 * last match, or a dictionary that let later entries overwrite earlier ones, would return the
 * wrong address. Results are compared as pointers, because the two Smoke elements have equal keys
 * and differ only in identity.
 */
#include "game/core/list_extention.h"

#include <gtest/gtest.h>

#include <stack>
#include <string>
#include <vector>

#include "game/core/enums.h"
#include "game/core/icontentable.h"

namespace {

using game::ListExtention;
using game::VisualEffectEnum;

struct Effect final : game::IContentable<VisualEffectEnum> {
    explicit Effect(VisualEffectEnum key) : key_(key) {}
    VisualEffectEnum Key() const override { return key_; }

    VisualEffectEnum key_;
};

class KeyedList : public ::testing::Test {
protected:
    Effect smokeA{VisualEffectEnum::Smoke};
    Effect fire{VisualEffectEnum::Fire};
    Effect smokeB{VisualEffectEnum::Smoke};
    std::vector<Effect*> list{&smokeA, &fire, &smokeB};
};

TEST_F(KeyedList, GetReturnsTheFirstElementOfTheKey) {
    EXPECT_EQ(ListExtention::Get(list, VisualEffectEnum::Smoke), &smokeA);
    EXPECT_EQ(ListExtention::Get(list, VisualEffectEnum::Fire), &fire);
}

TEST_F(KeyedList, GetFindsNothingForAMissingKeyOrAnEmptyList) {
    EXPECT_EQ(ListExtention::Get(list, VisualEffectEnum::Dust), nullptr);
    std::vector<Effect*> empty;
    EXPECT_EQ(ListExtention::Get(empty, VisualEffectEnum::Smoke), nullptr);
}

TEST_F(KeyedList, UnsetEntriesFromLevelDataAreSkipped) {
    std::vector<Effect*> withHole{nullptr, &fire, &smokeB};
    EXPECT_EQ(ListExtention::Get(withHole, VisualEffectEnum::Smoke), &smokeB);
    // The null entry adds nothing, so three entries give two keys, Fire and Smoke.
    const auto dict = ListExtention::ConvertToDict(withHole);
    EXPECT_EQ(dict.size(), 2u);
}

TEST_F(KeyedList, GetOnRecordsHeldByValuePointsIntoTheList) {
    const std::vector<Effect> records{smokeA, fire, smokeB};
    const Effect* found = ListExtention::Get(records, VisualEffectEnum::Smoke);
    ASSERT_NE(found, nullptr);
    // The vector holds copies of the fixture's effects, so only an address inside records matches;
    // a pointer to a temporary copy or to smokeA would fail.
    EXPECT_EQ(found, &records[0]);
    EXPECT_EQ(ListExtention::Get(records, VisualEffectEnum::Hearts), nullptr);
}

TEST_F(KeyedList, ConvertToDictKeepsTheFirstOfAKey) {
    const auto dict = ListExtention::ConvertToDict(list);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at(VisualEffectEnum::Smoke), &smokeA);
    EXPECT_EQ(dict.at(VisualEffectEnum::Fire), &fire);
}

TEST(ListToStack, ToStackPopsTheLastElementFirstAndToRevStackTheFirst) {
    const std::vector<std::string> list{"a", "b", "c"};
    struct Case {
        std::stack<std::string> stack;
        std::vector<std::string> popOrder;
    };
    // ToStack pushes a, b, c and leaves c on top; ToRevStack leaves a on top.
    Case cases[] = {{ListExtention::ToStack(list), {"c", "b", "a"}},
                    {ListExtention::ToRevStack(list), {"a", "b", "c"}}};
    for (Case& c : cases) {
        std::vector<std::string> popped;
        // A stack can't be iterated, so it is emptied while its top is recorded, which is why the
        // cases aren't const.
        for (; !c.stack.empty(); c.stack.pop()) popped.push_back(c.stack.top());
        EXPECT_EQ(popped, c.popOrder);
    }
}

}  // namespace
