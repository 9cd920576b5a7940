#pragma once
// One of a conveyor's generator slots (at most four, in order): buying one shows the
// generator, offers the next slot and speeds the conveyor up one step. The conveyor tells each
// slot its place when it starts and restores the ones bought for its conversion, with their
// saved progress; a cleared conveyor resets its slots. The first generator of converter 0 can
// be taken once for free.
//
// The slot's generator (_generator) runs the countdown and refuel and holds the speed step while
// it runs; a slot without one (a plain decoration) speeds its conveyor up for good.

#include "engine/reflect/fields.h"
#include "game/economy/buyable_object.h"
#include "game/production/generator.h"

namespace engine {
class Button;
}

namespace game {

class Conveer;

class BuyableGenerator final : public BuyableObject {
    ENGINE_COMPONENT(BuyableGenerator)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBuyable(f);
        f.Add("_nextGenerator", &BuyableGenerator::_nextGenerator).Optional();
        f.Add("_conveer", &BuyableGenerator::_conveerNode).Optional();
        f.Add("_generator", &BuyableGenerator::_generator).Optional();
        f.Add("_freeButton", &BuyableGenerator::_freeButton).Optional();
    }

    // A progress of -1 starts the generator's full run.
    static constexpr int kFullRun = Generator::kFullRun;

    int ConveerId() const { return _conveerId; }
    int GeneratorId() const { return _generatorId; }
    int Progress() const { return _progress; }
    BuyableGenerator* NextGenerator() const { return _nextGenerator; }
    Generator* GetGenerator() const { return _generator; }

    void SetId(int conveerId, int generatorId);
    // Passed to the generator (the conveyor restoring it, or a purchase with kFullRun).
    void SetProgress(int value);
    // Restored as bought by its conveyor: no event, no count.
    void Activate();
    // Buyable again (the conveyor was cleared for a new stage).
    void ResetBuying();
    // The free button.
    void OnFreeBuying();

    void Buy(bool isNew) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool UsesSaveKey() const override { return false; }

private:
    // The conveyor (_conveer, or the nearest above), found even before this slot was first shown.
    Conveer* Target();
    void ShowNext();
    void ShowFreeButton(bool show);

    BuyableGenerator* _nextGenerator = nullptr;
    engine::Node* _conveerNode = nullptr;
    Generator* _generator = nullptr;
    engine::Button* _freeButton = nullptr;

    Conveer* _conveer = nullptr;
    int _conveerId = 0;
    int _generatorId = 0;
    int _progress = 1;
};

}  // namespace game
