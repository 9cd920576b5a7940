/*
 * Keeps one cursor, _activatedBots, into the current level's order of bots and offers the bot it
 * points at. Requests arrive over the event bus and pass through ActivateNextBot, which offers at
 * once, ignores the request, or sends the camera first. Each path that makes an offer ends in
 * ActivateBot, which moves the cursor and stores the id. OnStart rebuilds the cursor from that
 * stored id, and OnNextLevel rewinds it.
 */
#include "game/bots/bots_activator_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_bot.h"
#include "game/levels/camera_switcher.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotsActivatorController)

void BotsActivatorController::OnCreate() {
    // Indexed by level number; the last order also serves every level past the table.
    _activatingSeqs = {std::vector<int>{id_building_plank, id_converting_block},
                       std::vector<int>{id_converting_block, id_building_plank, id_building_block},
                       std::vector<int>{id_converting_block, id_building_plank, id_building_block,
                                        id_converting_brick, id_building_brick}};
    _fullSeq = _activatingSeqs[2];
    for (int id : _fullSeq)
        if (!Bot(id))
            engine::log::Error("BotsActivatorController '{}': _bots has no bot with id {}",
                               GetNode().Path(), id);
}

void BotsActivatorController::OnEnable() {
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::ACTIVATE_NEXT_BOT, this,
                    &BotsActivatorController::ActivateNextBot);
    bus.AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                    &BotsActivatorController::OnNextLevel);
}

void BotsActivatorController::OnDisable() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::ACTIVATE_NEXT_BOT, this,
                       &BotsActivatorController::ActivateNextBot);
    bus.RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                       &BotsActivatorController::OnNextLevel);
}

void BotsActivatorController::OnStart() {
    const int id = DataController::GetLastActiveBotId();
    const std::vector<int>& seq = GetCurrentSeq();
    const auto it = std::find(seq.begin(), seq.end(), id);
    // The cursor is put on the stored bot, not past it, because ActivateBot adds one. On level 1
    // with id 2 stored, the position is 1, the repeated offer makes it 2, and the next request
    // offers id 3. A stored id not in this order gives -1, which the repeated offer brings to 0,
    // the start of the order.
    _activatedBots = id == -1 ? 0 : (it == seq.end() ? -1 : static_cast<int>(it - seq.begin()));
    if (DataController::Level() == _levelWithBotsTutorial) {
        // On level 0 the first bot is not offered again here: with nothing or id 2 stored, the
        // cursor stays at 0 and a forced request brings the offer. A stored id 0 is offered again
        // directly, without the camera.
        if (id != -1 && id != seq.front()) ActivateBot(id);
        return;
    }
    if (id == -1)
        ActivateNextBot(false);
    else
        ActivateBot(id);
}

BuyableBot* BotsActivatorController::Bot(int id) const {
    for (BuyableBot* bot : _bots)
        if (bot && bot->Id() == id) return bot;
    return nullptr;
}

const std::vector<int>& BotsActivatorController::GetCurrentSeq() const {
    const int level = DataController::Level();
    if (level >= 0 && level < static_cast<int>(_activatingSeqs.size()))
        return _activatingSeqs[static_cast<std::size_t>(level)];
    return _fullSeq;
}

bool BotsActivatorController::NeedsForce(int next) const {
    const int level = DataController::Level();
    if (level == _levelWithBotsTutorial)
        return next == id_building_plank || next == id_converting_block;
    return level == _levelWithFirstBrick && next == id_converting_brick;
}

void BotsActivatorController::ActivateNextBot(bool force) {
    if (DataController::Level() > _levelWithFirstBrick) {
        // Force makes no difference on these levels. Once the cursor reaches 5, the size of the
        // full order, requests do nothing.
        if (_activatedBots < static_cast<int>(_fullSeq.size()))
            ActivateBot(_fullSeq[static_cast<std::size_t>(std::max(_activatedBots, 0))]);
        return;
    }
    const std::vector<int>& seq = GetCurrentSeq();
    if (_activatedBots >= static_cast<int>(seq.size())) return;
    const int next = seq[static_cast<std::size_t>(std::max(_activatedBots, 0))];
    if (!NeedsForce(next)) {
        ActivateBot(next);
        return;
    }
    // An unforced request is dropped rather than queued, and the cursor stays, so a later forced
    // one finds the same bot.
    if (!force) return;
    if (flyingBy_)
        ++waitingRequests_;
    else
        FlyToAndOffer(next);
}

void BotsActivatorController::FlyToAndOffer(int id) {
    BuyableBot* bot = Bot(id);
    engine::VirtualCamera* camera = bot ? bot->Camera() : nullptr;
    // With no camera to fly to, the offer is made straight away instead of being lost.
    if (!camera) {
        ActivateBot(id);
        return;
    }
    CameraSwitcher::Register(camera);
    // The callbacks run later, when this component may be gone, so they hold it weakly. The camera
    // is captured separately and is unregistered even then.
    const engine::Weak<BotsActivatorController> self{this};
    flyingBy_ = true;
    CameraSwitcher::SwitchCameraForSeconds(
        camera, kFlyBySeconds,
        [camera, self] {
            CameraSwitcher::Unregister(camera);
            if (BotsActivatorController* activator = self.Get()) activator->FlyByEnded();
        },
        [self, id] {
            if (BotsActivatorController* activator = self.Get()) activator->ActivateBot(id);
        },
        true);
}

void BotsActivatorController::FlyByEnded() {
    // Cleared before the next request is made; otherwise ActivateNextBot would only put it back in
    // the queue. Two forced requests on level 0 thus show id 2, then id 0, one fly-by after the
    // other.
    flyingBy_ = false;
    if (waitingRequests_ == 0) return;
    --waitingRequests_;
    ActivateNextBot(true);
}

void BotsActivatorController::ActivateBot(int id) {
    if (_activatedBots >= 0 && _table && !_table->ActiveSelf()) _table->SetActive(true);
    // The cursor moves and the id is stored even when no bot has this id, so a gap in _bots does
    // not block the ones after it.
    ++_activatedBots;
    if (BuyableBot* bot = Bot(id)) bot->Activate();
    DataController::SetLastActiveBotId(id);
}

void BotsActivatorController::OnNextLevel() {
    for (BuyableBot* bot : _bots)
        if (bot) bot->Dectivate();
    _activatedBots = 0;
    waitingRequests_ = 0;
    // Must come before the request below, which may store a new id that this would wipe out.
    DataController::SetLastActiveBotId(-1);
    ActivateNextBot(false);
}

}  // namespace game
