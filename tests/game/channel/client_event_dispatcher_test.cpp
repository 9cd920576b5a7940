// The channel's client events: a dispatch reaches the listeners of its name present when it
// starts, also while handlers add, remove and dispatch in turn; a destroyed owner hears nothing.

#include "game/channel/client_event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_world.h"

namespace {

using game::ClientEventDispatcher;
using Heard = std::vector<std::string>;

class ClientEventDispatcherTest : public ::testing::Test {
protected:
    ClientEventDispatcher& events() { return ClientEventDispatcher::Instance(); }
    engine::Node& Owner(const char* name) { return *world.Scene().CreateNode(name); }
    // A listener that notes who heard which event.
    void Listen(std::string_view event, engine::Node& owner, std::function<void()> then = {}) {
        events().AddListener(event, owner, [this, who = owner.Name(), then](std::string_view e) {
            heard.push_back(who + ":" + std::string(e));
            if (then) then();
        });
    }

    testing_support::TestWorld world;
    Heard heard;
};

TEST_F(ClientEventDispatcherTest, HandlersThatChangeTheListenersOrDispatchAgain) {
    engine::Node& banner = Owner("banner");
    engine::Node& video = Owner("video");
    engine::Node& late = Owner("late");
    engine::Node& gone = Owner("gone");
    Listen("ShowVideo", banner, [&] {
        events().RemoveListener("ShowVideo", video);  // still hears this dispatch
        Listen("ShowVideo", late);                    // hears only the next one
        events().Dispatch("ReturnGame");              // nested, in the middle of this one
    });
    Listen("ShowVideo", video);
    Listen("ReturnGame", video);
    Listen("ShowVideo", gone);
    world.Scene().Destroy(gone);
    world.Step();

    events().Dispatch("ShowVideo");
    EXPECT_EQ(heard, (Heard{"banner:ShowVideo", "video:ReturnGame", "video:ShowVideo"}));

    heard.clear();
    events().Dispatch("ShowVideo");
    EXPECT_EQ(heard, (Heard{"banner:ShowVideo", "video:ReturnGame", "late:ShowVideo"}))
        << "the removed one hears no more, the one added last time does";
    EXPECT_EQ(events().ListenerCount("ShowVideo"), 3u) << "banner and the two lates it added";
}

}  // namespace
