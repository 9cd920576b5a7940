/*
 * Takes parts from the pool at a steady interval, carries them along a belt and stacks them on a
 * pile until belt and pile together reach _maxCount. A part is listed in _partsInConveer while it
 * travels; OnUpdate moves it, and OutputPart gives it a slot and hands it to the collect trigger.
 * _partsInRow, _row and _posY point at the next free slot, forward as parts land and back as they
 * are collected. Spawning sleeps at the maximum or on fire, and StartPartsSpawning wakes it after
 * a collected part, a clear, the end of a fire or being enabled.
 */
#include "game/production/part_spawner.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/production/collect_trigger.h"
#include "game/production/conveer_moving_part.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PartSpawner)

namespace {
// A part covers the belt in slightly less than the belt's travel time, and drops onto the
// pile in a tenth of it.
constexpr float kBeltShare = 0.95f;
constexpr float kDropShare = 0.1f;
constexpr float kDropBend = 0.7f;

// The drop from the belt's end onto a pile slot: from below, the part rises to the slot's
// height and comes in level; from above, it swings out past the slot and drops onto it.
engine::tween::BezierSegment DropPath(engine::Vec3 c, engine::Vec3 t) {
    // From (0,0,0) to a slot at (10,2,0) the points are (0,2,0), (3,2,0) and the slot itself.
    if (c.y <= t.y)
        return {{c.x, t.y, c.z},
                {t.x + (c.x - t.x) * kDropBend, t.y, t.z + (c.z - t.z) * kDropBend},
                t};
    // From (0,5,0) to the same slot they are (17,2,0), (10,5,0) and the slot.
    return {
        {t.x + (t.x - c.x) * kDropBend, t.y, t.z + (t.z - c.z) * kDropBend}, {t.x, c.y, t.z}, t};
}
}  // namespace

void PartSpawner::CheckPile(engine::CheckReport& report) const {
    if (_partsParent && _partsParent->ChildCount() == 0)
        report.Fail("_partsParent", "needs a first child marking the pile");
}

void PartSpawner::OnCreate() {
    // Read before any part joins this parent, while child 0 is still the marker. Slots are worked
    // out in the parent's local space from it.
    if (_partsParent && _partsParent->ChildCount() > 0)
        _firstPos = _partsParent->Child(0)->LocalPosition();
    _posY = _firstPos.y;
    if (_collectTrigger) _collectTrigger->SetMaxCount(_maxCount);
    if (_partsParent) _partsParent->ReserveChildren(HolderRoom(_maxCount));
}

void PartSpawner::OnStart() {
    PartsPoolController* pool = PartsPoolController::Instance();
    // Needed before the saved pile is laid, since each full layer raises _posY by this height.
    if (pool) _height = pool->GetHeightByType(_type);
    if (_collectTrigger) {
        _collectTrigger->SetCallback([this] { OnPartCollected(); });
        if (pool) _collectTrigger->SetCanvasIcon(pool->GetIcon(_type));
    }
    // The saved count is read once, before the first part is laid; each part laid then saves the
    // pile's growing count over it.
    SpawnParts(DataController::GetSpawnParts(Id()));
    ShowCount();
    StartPartsSpawning();
}

void PartSpawner::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                             &PartSpawner::Clear);
    StartPartsSpawning();
}

void PartSpawner::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                                &PartSpawner::Clear);
    _isSpawning = false;
    StopAllRoutines();
    ReturnBeltParts();
}

bool PartSpawner::IsAtMaximum() const {
    // Belt parts count as if already piled, so each has a slot when it arrives: with a maximum of
    // 10, 7 piled and 3 travelling stop the spawning.
    return PartsOnBelt() + _parts >= _maxCount;
}

void PartSpawner::SpawnParts(int count) {
    PartsPoolController* pool = PartsPoolController::Instance();
    if (!pool || !_partsParent) return;
    for (int i = 0; i < count && !IsAtMaximum(); ++i) {
        Part* part = pool->GetPoolObject(_type);
        if (!part) return;
        engine::Node& node = part->GetNode();
        engine::tween::Kill(node);  // a part back from an earlier pile may still be dropping
        node.SetActive(true);
        node.SetParent(_partsParent, false);
        if (_spawnPos) node.SetRotation(_spawnPos->Rotation());
        OutputPart(*part, false);
    }
}

// May be called at any time: it does nothing while a routine runs, at the maximum, on fire or when
// disabled.
void PartSpawner::StartPartsSpawning() {
    if (IsAtMaximum() || _isSpawning || IsOnFire() || !IsActiveAndEnabled()) return;
    _isSpawning = true;
    _spawningCor = StartRoutine(SpawningCor());
    StartConveerMove();
}

// Ends by trying to start again, so it only stays stopped if the reason, a full pile or a fire,
// already holds when it is called.
void PartSpawner::StopPartsSpawning() {
    if (!_isSpawning) return;
    _isSpawning = false;
    StopRoutine(_spawningCor);
    _spawningCor = {};
    StartPartsSpawning();
}

engine::Routine PartSpawner::SpawningCor() {
    while (_isSpawning) {
        if (IsAtMaximum()) {
            StopPartsSpawning();
            co_return;
        }
        SpawnOnePart();
        co_await engine::WaitSeconds{_spawningTime};
    }
}

void PartSpawner::SpawnOnePart() {
    PartsPoolController* pool = PartsPoolController::Instance();
    Part* part = pool ? pool->GetPoolObject(_type) : nullptr;
    if (!part) {
        // Nothing to spawn from: stay idle rather than retry every interval.
        _isSpawning = false;
        StopAllRoutines();
        ReturnBeltParts();
        return;
    }
    engine::Node& node = part->GetNode();
    engine::tween::Kill(node);
    node.SetActive(true);
    node.SetParent(_partsParent, true);
    if (_spawnPos) {
        node.SetPosition(_spawnPos->Position());
        node.SetRotation(_spawnPos->Rotation());
    }
    _partsInConveer.push_back({part, node.Position(), 0.0f});
}

// Parts move on the frame update rather than as tweens: a speed step during the travel must
// keep each part's fraction of the way and finish it at the new speed.
void PartSpawner::OnUpdate() {
    if (_partsInConveer.empty() || !_endConveerPos) return;
    // The floor keeps the division below finite if the moving time is zero. With _movingTime at 2
    // the trip takes 1.9 seconds.
    const float travelTime = std::max(_movingTime * kBeltShare, 1e-4f);
    const float step = engine::Time::DeltaTime() / travelTime;
    const engine::Vec3 end = _endConveerPos->Position();
    // Parts reach the end in the order they were spawned; landing removes them from the list.
    for (std::size_t i = 0; i < _partsInConveer.size();) {
        Travel& travel = _partsInConveer[i];
        travel.fraction = std::min(1.0f, travel.fraction + step);
        engine::Node& node = travel.part->GetNode();
        if (travel.fraction < 1.0f) {
            node.SetPosition(engine::Lerp(travel.from, end, travel.fraction));
            ++i;
            continue;
        }
        node.SetPosition(end);
        // Landing erases this entry, so the next part moves into index i, which is why i is not
        // advanced; travel must not be used after this call.
        OutputPart(*travel.part, true);
    }
}

void PartSpawner::ReturnBeltParts() {
    PartsPoolController* pool = PartsPoolController::Instance();
    for (const Travel& travel : _partsInConveer)
        if (pool)
            pool->ReturnToPool(*travel.part);
        else
            travel.part->GetNode().SetActive(false);
    _partsInConveer.clear();
}

void PartSpawner::OutputPart(Part& part, bool moveAnimation) {
    // Rows are centred on the marker: three rows of parts 2 long sit at -2, 0 and 2. Along a row,
    // parts 1 wide sit at 0.5, 1.5 and so on. The slot is computed before HandlePartAdding moves
    // the counters on.
    const engine::Vec3 target{
        _firstPos.x +
            (static_cast<float>(_row) - static_cast<float>(_maxRows - 1) * 0.5f) * part.length,
        _posY, _firstPos.z + part.width * static_cast<float>(_partsInRow) + part.width * 0.5f};
    engine::Node& node = part.GetNode();
    if (moveAnimation)
        engine::tween::Path(node, DropPath(node.LocalPosition(), target), _movingTime * kDropShare,
                            engine::tween::PathSpace::Local);
    else
        node.SetLocalPosition(target);
    HandlePartAdding(part);
}

void PartSpawner::HandlePartAdding(Part& part) {
    std::erase_if(_partsInConveer, [&](const Travel& t) { return t.part == &part; });
    if (_collectTrigger) _collectTrigger->AddToStack(part, false);
    ++_parts;
    // With 5 to a row and 2 rows, the fifth part opens row 1 and the tenth raises _posY by one
    // layer and returns to row 0.
    if (++_partsInRow >= _partsMaxInRow) {
        _partsInRow = 0;
        if (_row + 1 >= _maxRows) {
            _posY += _height;
            _row = 0;
        } else {
            ++_row;
        }
    }
    SaveAndShowCount();
}

void PartSpawner::OnPartCollected() {
    // Lowered before StartPartsSpawning, which would otherwise still see a full pile and refuse.
    --_parts;
    --_partsInRow;
    StartPartsSpawning();
    // Steps back over the edge that HandlePartAdding crossed: after 10 parts in 2 rows of 5,
    // taking one goes down a layer to row 1 with 4 in the row, the tenth part's slot.
    if (_partsInRow < 0) {
        if (_row > 0) {
            --_row;
        } else {
            _row = _maxRows - 1;
            _posY -= _height;
        }
        _partsInRow = _partsMaxInRow - 1;
    }
    SaveAndShowCount();
}

void PartSpawner::SaveAndShowCount() {
    // Saves the trigger's own count, so parts still on the belt are left out.
    if (_collectTrigger) DataController::SaveSpawnParts(Id(), _collectTrigger->PartsCount());
    ShowCount();
}

void PartSpawner::ShowCount() {
    if (_countText) _countText->SetText(fmt::format("{}/{}", _parts, _maxCount));
}

void PartSpawner::ResetPile() {
    _posY = _firstPos.y;
    _partsInRow = 0;
    _row = 0;
    _parts = 0;
}

void PartSpawner::Clear() {
    _isOnFire = false;
    // Must be false before the StartPartsSpawning call at the end, which returns at once while it
    // is set.
    _isSpawning = false;
    StopAllRoutines();
    ResetPile();
    ReturnBeltParts();
    if (_collectTrigger) _collectTrigger->Clear();
    // The pile is empty now, so no collected part would ever wake the spawner again.
    SaveAndShowCount();
    StartPartsSpawning();
}

// Both times shrink by the same factor, so the spacing of parts on the belt stays the same. With a
// multiplier of 0.5, 3 seconds become 2, and Downgrade multiplies them back to 3; the multiplier
// must not change in between.
void PartSpawner::Upgrade() {
    const float factor = _upgradeMultiplier + 1.0f;
    _spawningTime /= factor;
    _movingTime /= factor;
    Conveer::Upgrade();
}

void PartSpawner::Downgrade() {
    const float factor = _upgradeMultiplier + 1.0f;
    _spawningTime *= factor;
    _movingTime *= factor;
    Conveer::Downgrade();
}

void PartSpawner::StartFireMechanic() {
    // Set first, because StopPartsSpawning tries to start again and only the fire keeps it from
    // doing so below the maximum.
    _isOnFire = true;
    StopPartsSpawning();
    StopConveerMove();
}

void PartSpawner::EndFireMechanic() {
    _isOnFire = false;
    StartPartsSpawning();
}

}  // namespace game
