#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "tests/support/test_world.h"

namespace {

// Each service writes "<name>.<phase>" to the shared journal; one may create another the first
// time it runs a phase, as a canvas first enabled by a tween's callback creates the UI service.
std::vector<std::string>* gJournal = nullptr;

template <int kOrder>
class Recording : public engine::Service {
public:
    explicit Recording(std::string name) : name_(std::move(name)) {}
    int Order() const override { return kOrder; }
    void FixedStep(float) override { Note("fixed"); }
    void Update(float) override { Note("update"); }
    void LateUpdate(float) override { Note("late"); }
    void EndFrame() override { Note("end"); }

    std::string spawnIn;  // the phase in which this service creates the late one, once
    std::function<void()> spawn;

private:
    void Note(const std::string& phase) {
        gJournal->push_back(name_ + "." + phase);
        if (phase == spawnIn && spawn) std::exchange(spawn, nullptr)();
    }
    std::string name_;
};

// Sorts before the service that creates it: inserting it re-sorted the walked list.
struct Early : Recording<-5> {
    Early() : Recording("early") {}
};
struct Host : Recording<0> {
    Host() : Recording("host") {}
};

int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

class ServicesAddedDuringAPhase : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    // A frame of exactly one fixed step, so that every phase runs once.
    void Frame() { world.Engine().Tick(engine::Time::kFixedDeltaTime); }
    testing_support::TestWorld world;
    std::vector<std::string> journal;
};

TEST_P(ServicesAddedDuringAPhase, WaitForThePhaseToEndAndThenRunOncePerPhase) {
    const std::string phase = GetParam();
    Host& host = world.Engine().GetService<Host>();
    host.spawnIn = phase;
    host.spawn = [this] {
        Early& early = world.Engine().GetService<Early>();
        // Asked for again in the same phase: the one waiting is found, not a second made.
        EXPECT_EQ(&world.Engine().GetService<Early>(), &early);
    };
    Frame();
    EXPECT_EQ(Count(journal, "host." + phase), 1) << "the walk was disturbed";
    EXPECT_EQ(Count(journal, "early." + phase), 0) << "it joined in the middle of the phase";
    ASSERT_NE(world.Engine().FindService<Early>(), nullptr);

    journal.clear();
    Frame();
    for (const char* each : {"fixed", "update", "late", "end"}) {
        EXPECT_EQ(Count(journal, std::string("early.") + each), 1) << each;
        EXPECT_EQ(Count(journal, std::string("host.") + each), 1) << each;
    }
    // Now sorted in by its order.
    EXPECT_EQ(journal.front(), "early.fixed");
}

INSTANTIATE_TEST_SUITE_P(Phases, ServicesAddedDuringAPhase,
                         ::testing::Values("fixed", "update", "late", "end"));

}  // namespace
