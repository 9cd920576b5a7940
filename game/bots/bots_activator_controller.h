#pragma once
// Which bot the shop offers next. Each level has a fixed order of bot ids (level 0: 2, 0;
// level 1: 0, 2, 3; level 2 and on: 0, 2, 3, 1, 4); a purchase asks for the next
// (ACTIVATE_NEXT_BOT). Some offers wait for a forced request and come with a one-second camera
// fly-by to the bot's spot: both bots of level 0 and bot 1 on level 2. From level 3 on every
// offer comes at once. The last offered id is stored, so a restart offers it again; bots
// bought already restore themselves.

#include <array>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace game {

class BuyableBot;

class BotsActivatorController final : public engine::Component {
    ENGINE_COMPONENT(BotsActivatorController)
public:
    static constexpr int id_converting_block = 0;
    static constexpr int id_converting_brick = 1;
    static constexpr int id_building_plank = 2;
    static constexpr int id_building_block = 3;
    static constexpr int id_building_brick = 4;
    static constexpr int _levelWithBotsTutorial = 0;
    static constexpr int _levelWithFirstBrick = 2;
    static constexpr float kFlyBySeconds = 1.0f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_bots", &BotsActivatorController::_bots);
        f.Add("_table", &BotsActivatorController::_table).Optional();
    }

    void ActivateNextBot(bool force);
    void ActivateBot(int id);
    const std::vector<int>& GetCurrentSeq() const;
    // CLEAR_COLLECTED_PARTS: every spot hidden, the new level's order from its start.
    void OnNextLevel();

    int ActivatedBots() const { return _activatedBots; }
    const std::vector<BuyableBot*>& Bots() const { return _bots; }
    BuyableBot* Bot(int id) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void FlyByEnded();
    // Whether the offer of `next` on the current level waits for a forced request.
    bool NeedsForce(int next) const;
    void FlyToAndOffer(int id);

    std::vector<BuyableBot*> _bots;
    engine::Node* _table = nullptr;
    std::array<std::vector<int>, 3> _activatingSeqs;
    std::vector<int> _fullSeq;
    int _activatedBots = 0;
    // A forced request heard while the camera flies to the last one waits for it to end: the
    // offer is made only when the camera arrives, so the same bot would be offered twice.
    bool flyingBy_ = false;
    int waitingRequests_ = 0;
};

}  // namespace game
