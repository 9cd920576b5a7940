/*
 * Builds a pile of pooled parts and hands it over once a reward is granted. OnCreate settles
 * whether this giver was already used, and OnStart stacks the parts unless it was. The player's
 * trigger events start and stop the bar, OnUpdate fills it, and a full bar asks for the video,
 * whose reward calls GiveAwayParts. _used closes the giver for good, while _asked blocks a second
 * request until the player enters again.
 */
#include "game/production/bonus_parts_giver.h"

#include <algorithm>
#include <memory>

#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/ui/vfx_universal.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BonusPartsGiver)

namespace {
constexpr std::string_view kPlayerTag = "Player";
constexpr float kBobHeight = 0.2f;
constexpr float kBobSeconds = 1.0f;

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

void BonusPartsGiver::OnCreate() {
    // Heard from creation to destruction, not only while shown: the giver hides itself when its
    // parts are taken, and a listener removed then would cost that frame a copy of the list.
    engine::EventBus::Instance().AddListener(MessagesKeys::FINAL_ITEM_COMPLETED, this,
                                             &BonusPartsGiver::Deactivate);
    listening_ = true;
    // Index 2 on level 5 gives "BonusParts2_5", so givers on the same level need different
    // indices.
    _saveKey = std::string(kSaveKeyPrefix) + std::to_string(_indexForSave) + "_" +
               std::to_string(DataController::Level());
    _fillingTime = AnalyticsManager::Instance().BonusTime();
    engine::PrefsStore& prefs = engine::Storage::Prefs();
    if (!prefs.HasKey(_saveKey)) {
        // Its first write comes in play, the frame the reward is paid.
        prefs.ReserveKey(_saveKey);
        engine::Node& pile = *_partsParent;
        // Rises 0.2 in a second and sinks back, without end, until GiveAwayParts kills the tween.
        engine::tween::MoveY(pile, pile.Position().y + kBobHeight, kBobSeconds)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    } else if (prefs.GetInt(_saveKey) == 1) {
        _used = true;
        GetNode().SetActive(false);
    }
}

void BonusPartsGiver::OnStart() {
    if (_used) return;
    PartsPoolController* pool = PartsPoolController::Instance();
    if (pool) _partHeight = pool->GetHeightByType(_partsType);
    _posY = _partsFirstPos->LocalPosition().y;
    _partsCount = AnalyticsManager::Instance().BonusCount();
    if (_countText) _countText->SetText(std::to_string(_partsCount));
    if (_resourceImage && pool) {
        _resourceImage->SetSprite(pool->GetIcon(_partsType));
        _resourceImage->SetNativeSize();
    }
    // A negative count would become a huge size in the cast, hence the floor of 0.
    _parts.reserve(static_cast<std::size_t>(std::max(_partsCount, 0)));
    // The list the parts are handed over in, made now rather than in the frame of the reward.
    _handOver = std::make_shared<std::vector<Part*>>();
    for (int i = 0; i < _partsCount && pool; ++i)
        if (Part* part = pool->GetPoolObject(_partsType)) {
            part->GetNode().SetActive(true);
            Stack(*part);
        }
    // Given away, the parts move up to the giver's parent: room for them there now.
    if (engine::Node* parent = GetNode().Parent())
        parent->ReserveChildren(parent->ChildCount() + _parts.size());
    if (_fullFilledImage) _fullFilledImage->SetActive(false);
    Show(_adIconObject, false);
    _filledImage->SetFillAmount(0);
}

void BonusPartsGiver::OnDestroy() {
    // Set in OnCreate, so the listener is removed only if it was added.
    if (listening_)
        engine::EventBus::Instance().RemoveListener(MessagesKeys::FINAL_ITEM_COMPLETED, this,
                                                    &BonusPartsGiver::Deactivate);
}

void BonusPartsGiver::Stack(Part& part) {
    _parts.push_back(&part);
    engine::Node& node = part.GetNode();
    node.SetParent(_partsParent, false);
    const engine::Vec3 first = _partsFirstPos->LocalPosition();
    // The rows are centred on the first position: 3 rows of length 1 sit at -1, 0 and 1 from it.
    const float x =
        first.x + part.length * (static_cast<float>(_row) - static_cast<float>(_rows - 1) * 0.5f);
    const float z = first.z + part.width * static_cast<float>(_column) + part.width * 0.5f;
    // Layers that would rise above _maxPosY are laid at that height, so a large pile overlaps
    // itself there instead of growing.
    node.SetLocalPosition({x, std::min(_posY, _maxPosY), z});
    node.SetLocalRotation(_partsFirstPos->LocalRotation());
    // Counts columns, then rows, then layers: with 3 by 3 the tenth part opens the second layer,
    // one _partHeight higher.
    if (++_column < _columns) return;
    _column = 0;
    if (++_row < _rows) return;
    _row = 0;
    _posY += _partHeight;
}

void BonusPartsGiver::OnTriggerEnter(engine::Collider& other) {
    if (_used || !other.GetNode().CompareTag(kPlayerTag)) return;
    Show(_adIconObject, true);
    Show(_fullFilledImage, true);
    _fill = 0;
    _filledImage->SetFillAmount(0);
    _filling = true;
    // Lets a player whose video granted nothing try again by stepping out and back in.
    _asked = false;
}

void BonusPartsGiver::OnTriggerExit(engine::Collider& other) {
    if (!other.GetNode().CompareTag(kPlayerTag)) return;
    StopFilling();
}

void BonusPartsGiver::StopFilling() {
    _filling = false;
    _fill = 0;
    _filledImage->SetFillAmount(0);
    Show(_fullFilledImage, false);
    Show(_adIconObject, false);
}

void BonusPartsGiver::OnUpdate() {
    if (!_filling || _asked) return;
    // With 1.5 seconds to fill, a frame of 0.03 adds 0.02. A time of zero or less fills the bar at
    // once instead of being divided by.
    _fill =
        _fillingTime > 0 ? std::min(1.0f, _fill + engine::Time::DeltaTime() / _fillingTime) : 1.0f;
    _filledImage->SetFillAmount(_fill);
    if (_fill >= 1.0f) AskForReward();
}

void BonusPartsGiver::AskForReward() {
    // Set before the request, as the bar stays full and OnUpdate would otherwise ask again on the
    // next frame.
    _asked = true;
    AdsManager::Instance().ShowRewardVideo(
        _saveKey, [this] { GiveAwayParts(); }, this);
}

void BonusPartsGiver::GiveAwayParts() {
    if (_used) return;
    // Set first, so a second call ends at the check above and the pile is given once.
    _used = true;
    _filling = false;
    if (_selfCanvas) _selfCanvas->SetEnabled(false);
    Show(_particlesObject, false);
    engine::Storage::Prefs().SetInt(_saveKey, 1);
    VFXUniversal::Effect(VisualEffectEnum::Firework).SetPosition(GetNode().Position()).Play();
    engine::tween::Kill(*_partsParent);
    // The parts stay in sight while the player picks them up, though the giver goes.
    for (Part* part : _parts) part->GetNode().SetParent(GetNode().Parent(), true);
    std::shared_ptr<std::vector<Part*>> handOver = std::move(_handOver);
    // There is no list yet if this runs before OnStart has made one.
    if (!handOver) handOver = std::make_shared<std::vector<Part*>>();
    // The swap leaves _parts empty, so Parts() and PartsCount() already report nothing when the
    // listeners hear of the hand-over.
    handOver->swap(_parts);
    _parts.clear();
    engine::EventBus::Instance().Broadcast(MessagesKeys::BONUS_PARTS_TAKEN,
                                           PartList(std::move(handOver)));
    GetNode().SetActive(false);
}

void BonusPartsGiver::Deactivate() {
    GetNode().SetActive(false);
}

}  // namespace game
