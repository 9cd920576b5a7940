/*
 * Turns parts of one type into parts of another: a routine takes parts off the input stack at
 * intervals, OnUpdate carries them through the machine, and the finished ones fly onto the output
 * pile. Adding a part steps a stack's next free slot forward and taking one steps it back, so the
 * slot counters must change together with the lists. The routine ends when input or room runs out;
 * a new part, a landing or a collection starts it again. Counts are saved as parts move, so that
 * OnStart can lay them out again, and bus messages change the speed of the converters together.
 */
#include "game/production/converting_conveer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/storage/storage_transaction.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/construction/construct_item_ui.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_generator.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/production/collect_trigger.h"
#include "game/production/conveer_moving_part.h"
#include "game/production/generator.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConvertingConveer)

namespace {

// Shares of the conversion time base T: the wait before the knives cut, the short move into
// the machine, each of the two straight moves, the flight onto the pile.
constexpr float kKnivesShare = 0.3f;
// Entering, both straight moves and the flight add up to one whole T (0.05 + 0.45 + 0.45 + 0.05).
// The knives' wait runs beside them from the start of the conversion: with T = 2 s the part is in
// after 0.1 s and the knives play at 0.6 s, during the first straight move.
constexpr float kEnterShare = 0.05f;
constexpr float kStraightShare = 0.45f;
constexpr float kLandShare = 0.05f;
// In plain seconds, not a share of T: the flight onto the input stack keeps its length at any
// speed.
constexpr float kInputFlightSeconds = 0.5f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 0.03f;
constexpr float kShakeRandomness = 45;

// The speed-ups in force, shared by every converter so that one created during a boost starts
// boosted. They live as long as some converter does: when the last one goes (the scene is
// unloaded), a boost that never reported its end cannot leak into the next scene.
struct SharedSpeedState {
    // Converters between OnCreate and OnDestroy; at zero the whole state is reset.
    int converters = 0;
    bool boosted = false;
    // One entry per running speed-up, equal coefficients included, since each is ended by its own
    // message.
    std::vector<float> speedUps;
};

SharedSpeedState& Shared() {
    static SharedSpeedState state;
    return state;
}

// Brings a saved count back into 0..most and logs the change: with most 10, a saved 12 becomes 10
// and a saved -3 becomes 0.
int Clamped(int saved, int most, const char* what, const engine::Node& node) {
    if (saved >= 0 && saved <= most) return saved;
    const int clamped = std::clamp(saved, 0, most);
    engine::log::Error("ConvertingConveer '{}': saved {} count {} is outside 0..{}; using {}",
                       node.Path(), what, saved, most, clamped);
    return clamped;
}

}  // namespace

// Reads the shared flag, not this converter's _isBoosted; OnStart uses the difference to catch up
// with a boost that began earlier.
bool ConvertingConveer::IsBoosted() {
    return Shared().boosted;
}

// Reports only a parent that has no child; a parent that isn't set passes here.
void ConvertingConveer::CheckPiles(engine::CheckReport& report) const {
    if (_inputPartsParent && _inputPartsParent->ChildCount() == 0)
        report.Fail("_inputPartsParent", "needs a first child marking the input stack");
    if (_outputPartsParent && _outputPartsParent->ChildCount() == 0)
        report.Fail("_outputPartsParent", "needs a first child marking the output pile");
}

void ConvertingConveer::OnCreate() {
    // The loader refused a converter without its markers; one built in code may lack them.
    if (_inputPartsParent && _inputPartsParent->ChildCount() > 0) {
        // The marker is fetched once, before OnStart lays saved parts under the same parent. Its
        // height is where the lowest layer begins.
        _inputFirstPos = _inputPartsParent->Child(0);
        _inputPosY = _inputFirstPos->LocalPosition().y;
    }
    if (_outputPartsParent && _outputPartsParent->ChildCount() > 0) {
        _outputFirstPos = _outputPartsParent->Child(0);
        _outputPosY = _outputFirstPos->LocalPosition().y;
    }
    if (_collectTrigger) {
        _collectTrigger->SetCallback([this] { OnPartCollected(); });
        _collectTrigger->SetMaxCount(_maxOutput);
    }
    if (_inputPartsParent) _inputPartsParent->ReserveChildren(HolderRoom(_maxInput));
    if (_outputPartsParent) _outputPartsParent->ReserveChildren(HolderRoom(_maxOutput));
    // Read before this converter changes the belt's speed, as ApplySpeed derives every later cycle
    // from it.
    if (_movingPart) _baseBeltCycle = _movingPart->CycleTime();
    // With a row size of 0, stepping a slot back would set the place in the row to -1.
    _inputPartsMaxInRow = std::max(1, _inputPartsMaxInRow);
    _outputPartsMaxInRow = std::max(1, _outputPartsMaxInRow);
    _outputRows = std::max(1, _outputRows);
    // Room for the steady state, so that converting never touches the heap.
    _inputObjects.reserve(static_cast<std::size_t>(std::max(_maxInput, 0)) + 8);
    _conversions.reserve(16);
    _landing.reserve(16);
    _speedUps.reserve(4);

    SharedSpeedState& shared = Shared();
    ++shared.converters;
    // Messages sent before this converter listened are made up for by this copy; later ones arrive
    // through the bus.
    _speedUps = shared.speedUps;
    ListenToSpeed(true);
}

void ConvertingConveer::OnDestroy() {
    ListenToSpeed(false);
    SharedSpeedState& shared = Shared();
    if (--shared.converters <= 0) shared = SharedSpeedState{};
}

// Held from creation to destruction, not just while enabled, so a hidden converter keeps its speed
// factor up to date and OnEnable only has to refresh the effects.
void ConvertingConveer::ListenToSpeed(bool listen) {
    if (listen) {
        Bus().AddListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                          &ConvertingConveer::OnBoosterStateChanged);
        Bus().AddListener(MessagesKeys::SPEED_UP_CONVEER, this, &ConvertingConveer::SpeedUpConveer);
        Bus().AddListener(MessagesKeys::SPEED_DOWN_CONVEER, this,
                          &ConvertingConveer::SpeedDownConveer);
    } else {
        Bus().RemoveListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                             &ConvertingConveer::OnBoosterStateChanged);
        Bus().RemoveListener(MessagesKeys::SPEED_UP_CONVEER, this,
                             &ConvertingConveer::SpeedUpConveer);
        Bus().RemoveListener(MessagesKeys::SPEED_DOWN_CONVEER, this,
                             &ConvertingConveer::SpeedDownConveer);
    }
}

void ConvertingConveer::OnStart() {
    if (_collectTrigger) _collectTrigger->SetConveerId(_id);
    if (_itemUI)
        if (PartsPoolController* pool = PartsPoolController::Instance())
            _itemUI->SetIcon(pool->GetIcon(_convertFrom));
    ShowInputCount();
    RestoreGenerators();
    if (PartsPoolController* pool = PartsPoolController::Instance()) {
        _inputPartHeight = pool->GetHeightByType(_convertFrom);
        _outputPartHeight = pool->GetHeightByType(_convertTo);
    }
    const engine::Node& node = GetNode();
    // The saved count is read before the loop starts, which matters because laying each part
    // writes the growing count back to storage. The part heights must be known by now, since a
    // full layer is raised by them.
    AddOutputParts(Clamped(DataController::GetConveerOutputParts(_id), _maxOutput, "output", node));
    // The input count includes the parts that were inside the machine: they come back as input.
    AddInputParts(
        Clamped(DataController::GetConveerInputParts(_id), _maxInput + _maxOutput, "input", node));
    // Boost returns early when nothing changes, so ApplySpeed still has to run below for speed-ups
    // and generator steps without a boost.
    if (IsBoosted()) Boost(true);
    ApplySpeed();
    RunOnStartAction();
    // Set only after the saved and starting parts are laid: until then StartConvertingIfNot
    // refuses, so no conversion starts on a half-restored stack.
    _wasStart = true;
    StartConvertingIfNot();
}

void ConvertingConveer::OnEnable() {
    Bus().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this, &ConvertingConveer::Clear);
    UpdateSpeedUpEffects();
    // Before OnStart has run there is nothing to resume; OnStart does the same two steps itself.
    if (!_wasStart) return;
    RunOnStartAction();
    StartConvertingIfNot();
}

void ConvertingConveer::OnDisable() {
    Bus().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this, &ConvertingConveer::Clear);
    // Deactivation ends the routine; the flag must say so, or the converter never restarts.
    StopConverting();
    UpdateSpeedUpEffects();
}

// Converter 0 holds its starting parts back until tutorial step 2 is completed. The action stays
// stored meanwhile, so a later enabling can still run it.
void ConvertingConveer::RunOnStartAction() {
    if (_id == 0 && !DataController::IsTutorCompleted(2)) return;
    GiveStartingParts();
}

void ConvertingConveer::GiveStartingParts() {
    if (!_onStartAction) return;
    // Once: a converter re-enabled later must not lay its starting parts again.
    std::function<void()> action = std::move(_onStartAction);
    // A moved-from std::function has no specified content, so it is emptied by hand, and before
    // the call, so that a nested call finds nothing to run.
    _onStartAction = nullptr;
    action();
}

// ---- Counts ------------------------------------------------------------------------------

int ConvertingConveer::OutputCount() const {
    return _collectTrigger ? _collectTrigger->PartsCount() : 0;
}

int ConvertingConveer::ConvertingObjects() const {
    return static_cast<int>(_conversions.size() + _landing.size());
}

// Parts still being converted reserve their place on the pile. With _maxOutput 8, 3 in conversion
// and 4 on the pile make 7 and one more may start; at 8 none may.
bool ConvertingConveer::HasRoomForOutput() const {
    return ConvertingObjects() + OutputCount() < _maxOutput;
}

bool ConvertingConveer::CanConvert() const {
    return !_inputObjects.empty() && HasRoomForOutput();
}

void ConvertingConveer::ShowInputCount() {
    if (_itemUI) _itemUI->SetPartsText(InputCount(), _maxInput);
}

// A part inside the machine is recorded as input until it comes out, so quitting midway doesn't
// lose it: 5 waiting and 2 inside are saved as 7.
void ConvertingConveer::SaveInputCount() {
    DataController::SetConveerInputParts(_id, InputCount() + static_cast<int>(_conversions.size()));
}

void ConvertingConveer::SaveOutputCount() {
    DataController::SetConveerOutputParts(_id, OutputCount());
}

// Tweens are ended first, or an old flight could go on moving the part after the pool hands it out
// again.
void ConvertingConveer::ReturnToPool(Part& part) {
    engine::tween::Kill(part.GetNode());
    if (PartsPoolController* pool = PartsPoolController::Instance())
        pool->ReturnToPool(part);
    else
        part.GetNode().SetActive(false);
}

// ---- Input ------------------------------------------------------------------------------

void ConvertingConveer::AddInputParts(int count) {
    for (int i = 0; i < count; ++i) InputPart(nullptr, false);
}

void ConvertingConveer::AddOutputParts(int count) {
    for (int i = 0; i < count; ++i) OutputPart(nullptr, false);
}

// Lays a part on the next input slot; a null part is taken from the pool, and if there is none
// nothing changes. _maxInput isn't checked here, as a restored stack may be larger.
void ConvertingConveer::InputPart(Part* part, bool moveAnimation) {
    if (!_inputPartsParent || !_inputFirstPos) return;
    if (!part) {
        PartsPoolController* pool = PartsPoolController::Instance();
        part = pool ? pool->GetPoolObject(_convertFrom) : nullptr;
        if (!part) return;
    }
    engine::Node& node = part->GetNode();
    engine::tween::Kill(node);
    node.SetActive(true);
    node.SetParent(_inputPartsParent, true);
    const engine::Vec3 first = _inputFirstPos->LocalPosition();
    // Parts lie side by side along local z, each centred in its own width: at width 0.4 the third
    // in a row sits 0.4 * 2 + 0.2 = 1.0 from the marker.
    const engine::Vec3 target{
        first.x, _inputPosY,
        first.z + part->width * static_cast<float>(_inputPartsInRow) + part->width * 0.5f};
    if (moveAnimation) {
        engine::tween::LocalMove(node, target, kInputFlightSeconds);
        engine::tween::LocalRotateQuaternion(node, _inputFirstPos->LocalRotation(),
                                             kInputFlightSeconds);
    } else {
        node.SetLocalPosition(target);
        node.SetLocalRotation(_inputFirstPos->LocalRotation());
    }
    if (++_inputPartsInRow >= _inputPartsMaxInRow) {
        _inputPartsInRow = 0;
        _inputPosY += part->height;
    }
    _inputObjects.push_back(part);
    ShowInputCount();
    SaveInputCount();
    // Last on purpose: the routine runs at once up to its first wait and may take this very part,
    // so the slot and the list must already include it.
    StartConvertingIfNot();
}

// ---- Converting -------------------------------------------------------------------------

void ConvertingConveer::StartConvertingIfNot() {
    // The _isConverting check keeps it to one loop at a time; without it each new part would add
    // another.
    if (IsOnFire() || _isConverting || !_wasStart || !IsActiveAndEnabled()) return;
    if (!HasRoomForOutput()) return;
    // Set before the routine starts, because ConvertingCor clears it when it ends, which can
    // happen inside StartRoutine. Set afterwards, it would stay true with no loop running.
    _isConverting = true;
    const engine::RoutineHandle routine = StartRoutine(ConvertingCor());
    // The routine ran up to its first wait already and may have ended there.
    if (_isConverting) _convertingCor = routine;
    // A belt already scrolling ignores this. After a fire it is what gets the belt going again.
    StartConveerMove();
}

// Stops only the taking of new parts; those already inside are moved by OnUpdate and still come
// out.
void ConvertingConveer::StopConverting() {
    if (!_isConverting) return;
    _isConverting = false;
    if (_convertingCor) StopRoutine(_convertingCor);
    _convertingCor = {};
}

engine::Routine ConvertingConveer::ConvertingCor() {
    while (CanConvert()) {
        ConvertOnePart();
        // The interval is asked for anew each round, so a change to it counts from the next wait.
        co_await engine::WaitSeconds{Interval()};
    }
    _isConverting = false;
    _convertingCor = {};
}

void ConvertingConveer::ConvertOnePart() {
    PartsPoolController* pool = PartsPoolController::Instance();
    if (!CanConvert() || !pool || !pool->GetPoolByType(_convertTo)) {
        StopConverting();
        return;
    }
    // Undoes one slot step of InputPart. With 3 in a row and 6 parts the place is 0 on the third
    // layer; taking one goes back to the second layer, place 2, where the sixth part lies.
    if (_inputPartsInRow == 0) {
        _inputPosY -= _inputPartHeight;
        _inputPartsInRow = _inputPartsMaxInRow - 1;
    } else {
        --_inputPartsInRow;
    }
    StartConversion();
    ShowInputCount();
}

// Relies on ConvertOnePart having checked the pool and the input list, as neither is checked again
// here.
void ConvertingConveer::StartConversion() {
    PartsPoolController* pool = PartsPoolController::Instance();
    Part* output = pool->GetPoolObject(_convertTo);
    if (!output) return;
    // The newest part goes first, because it lies on the slot just stepped back to.
    Part* input = _inputObjects.back();
    _inputObjects.pop_back();
    engine::Node& inputNode = input->GetNode();
    // The part may still be flying to the stack; it enters from wherever it is at this moment.
    engine::tween::Kill(inputNode);

    const float t = ConvertingTime();
    Conversion conversion;
    conversion.input = input;
    conversion.output = output;
    conversion.enterDuration = t * kEnterShare;
    conversion.knivesAt = t * kKnivesShare;
    conversion.enterFrom = inputNode.Position();

    engine::Node& outputNode = output->GetNode();
    // The output part is shown at the spawn point from the start and waits there until its input
    // part has gone through.
    outputNode.SetActive(true);
    // Under the converter, so that parts inside hide with it.
    outputNode.SetParent(&GetNode(), true);
    if (_spawnPos) {
        outputNode.SetPosition(_spawnPos->Position());
        outputNode.SetRotation(_spawnPos->Rotation());
    }
    _conversions.push_back(conversion);
    // Saved once the part has moved from one list to the other, so the recorded sum stays as it
    // was.
    SaveInputCount();
}

void ConvertingConveer::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < _conversions.size();) {
        if (!Advance(_conversions[i], dt)) {
            ++i;
            continue;
        }
        Part* output = _conversions[i].output;
        // Erased before Land, whose SaveInputCount must no longer count this part as input. The
        // index stays put, since the next conversion slides into its place.
        _conversions.erase(_conversions.begin() + static_cast<std::ptrdiff_t>(i));
        Land(*output);
    }
}

// Moves one conversion on by `dt` seconds of game time; true once its output part is out. The short
// move in keeps the duration it had when it started; the straight moves advance by their share of
// the present time base, so a speed change rescales the rest of the way.
bool ConvertingConveer::Advance(Conversion& c, float dt) {
    c.elapsed += dt;
    // Timed on the whole conversion, whatever its phase; the flag keeps the particles to one
    // burst.
    if (!c.knivesPlayed && c.elapsed >= c.knivesAt) {
        c.knivesPlayed = true;
        if (_knivesParticle) _knivesParticle->Play();
    }
    // The floor keeps the divisions below from dividing by zero when the time base is tiny.
    const float straight = std::max(ConvertingTime() * kStraightShare, 1e-4f);
    // Time left over from one phase is spent in the next, so a long frame loses none. With T = 2 s
    // and a first frame of 0.5 s, entering uses 0.1 s and the remaining 0.4 s takes the part 0.4 /
    // 0.9, about 44 percent, through the machine.
    float remaining = dt;
    while (remaining > 0) {
        switch (c.phase) {
            case Conversion::Phase::Entering: {
                const engine::Vec3 to = _startPos ? _startPos->Position() : c.enterFrom;
                const float span = std::max(c.enterDuration, 1e-4f);
                const float t = std::min(1.0f, c.elapsed / span);
                c.input->GetNode().SetPosition(engine::Lerp(
                    c.enterFrom, to, engine::tween::Evaluate(engine::tween::kDefaultEase, t)));
                if (t < 1.0f) return false;
                remaining = std::min(remaining, c.elapsed - span);
                c.phase = Conversion::Phase::Inside;
                c.fraction = 0;
                break;
            }
            case Conversion::Phase::Inside: {
                c.fraction += remaining / straight;
                const engine::Vec3 from = _startPos ? _startPos->Position() : engine::Vec3{};
                const engine::Vec3 to = _moveToPos ? _moveToPos->Position() : from;
                if (c.fraction < 1.0f) {
                    c.input->GetNode().SetPosition(engine::Lerp(from, to, c.fraction));
                    return false;
                }
                // Turns the overshoot back into seconds: a fraction of 1.2 on a 0.9 s move leaves
                // 0.18 s for the way out.
                remaining = (c.fraction - 1.0f) * straight;
                ReturnToPool(*c.input);
                // Cleared so that Clear can't return the same part to the pool twice.
                c.input = nullptr;
                c.phase = Conversion::Phase::Emerging;
                c.fraction = 0;
                break;
            }
            case Conversion::Phase::Emerging: {
                c.fraction = std::min(1.0f, c.fraction + remaining / straight);
                const engine::Vec3 from = _spawnPos ? _spawnPos->Position() : engine::Vec3{};
                const engine::Vec3 to = _endPos ? _endPos->Position() : from;
                c.output->GetNode().SetPosition(engine::Lerp(from, to, c.fraction));
                return c.fraction >= 1.0f;
            }
        }
    }
    // Reached when the time ran out exactly at a change of phase, or when dt is zero; the next
    // frame carries on from there.
    return false;
}

void ConvertingConveer::Land(Part& part) {
    // The finished part counts as output and stops counting as input in one write.
    engine::StorageTransaction conversion;
    OutputPart(&part, true);
    SaveInputCount();
}

// ---- Output -----------------------------------------------------------------------------

void ConvertingConveer::OutputPart(Part* part, bool moveAnimation) {
    if (!_outputPartsParent || !_outputFirstPos || !_collectTrigger) return;
    if (!part) {
        PartsPoolController* pool = PartsPoolController::Instance();
        part = pool ? pool->GetPoolObject(_convertTo) : nullptr;
        if (!part) return;
    }
    engine::Node& node = part->GetNode();
    node.SetActive(true);
    node.SetParent(_outputPartsParent, true);
    const engine::Vec3 first = _outputFirstPos->LocalPosition();
    // Rows are centred on the marker: 3 rows lie at -1, 0 and 1 part lengths, 2 rows at -0.5 and
    // 0.5.
    const engine::Vec3 target{
        first.x + part->length *
                      (static_cast<float>(_outputRow) - static_cast<float>(_outputRows - 1) * 0.5f),
        _outputPosY,
        first.z + part->width * static_cast<float>(_outputPartsInRow) + part->width * 0.5f};
    if (moveAnimation) {
        const engine::Vec3 from = node.LocalPosition();
        // Both control points stand at the start's x and z but at the target's height, so the part
        // first rises or drops and then swings across.
        const engine::Vec3 control{from.x, target.y, from.z};
        const float duration = ConvertingTime() * kLandShare;
        Landing landing;
        landing.part = part;
        landing.rotate =
            engine::tween::LocalRotateQuaternion(node, _outputFirstPos->LocalRotation(), duration)
                .SetLink(*this);
        const engine::tween::BezierSegment flight{control, control, target};
        landing.path = engine::tween::Path(node, flight, duration, engine::tween::PathSpace::Local)
                           .SetLink(*this)
                           .OnKill([this, part] { OnLanded(*part); });
        _landing.push_back(landing);
    } else {
        node.SetLocalPosition(target);
        node.SetLocalRotation(_outputFirstPos->LocalRotation());
    }
    // Put on the trigger's stack while still flying, so it can be collected before it lands;
    // OnPartCollected deals with that. The count is saved after this because it is read from the
    // trigger.
    _collectTrigger->AddToStack(*part, true);
    SaveOutputCount();
    if (++_outputPartsInRow >= _outputPartsMaxInRow) {
        _outputPartsInRow = 0;
        if (_outputRow + 1 >= _outputRows) {
            _outputPosY += _outputPartHeight;
            _outputRow = 0;
        } else {
            ++_outputRow;
        }
    }
}

// A part has settled on the pile (or its flight was ended): one less part in conversion, which
// may make room for the next.
void ConvertingConveer::OnLanded(Part& part) {
    // Clear is walking through _landing at this point: erasing here would break its loop, and
    // converting must not restart.
    if (_clearing) return;
    const auto it = std::find_if(_landing.begin(), _landing.end(),
                                 [&](const Landing& l) { return l.part == &part; });
    if (it == _landing.end()) return;
    _landing.erase(it);
    StartConvertingIfNot();
}

void ConvertingConveer::OnPartCollected() {
    // A carrier may take a part still flying onto the pile: that flight is over.
    for (std::size_t i = 0; i < _landing.size();) {
        Landing& landing = _landing[i];
        // A changed parent is the sign that the part was taken off the pile.
        if (landing.part->GetNode().Parent() == _outputPartsParent) {
            ++i;
            continue;
        }
        // Copied, because killing the path erases the entry that landing refers to; the rotation
        // is ended first for the same reason. The loop depends on that erase, as the index isn't
        // moved on.
        const engine::tween::TweenRef path = landing.path;
        landing.rotate.Kill();
        path.Kill();  // erases the entry
    }
    SaveOutputCount();
    // Undoes one slot step of OutputPart, so it must run once per collected part. With 2 rows of 4
    // and 8 parts, the next slot is row 0, place 0 of the second layer; collecting one goes back
    // to the first layer, row 1, place 3.
    if (_outputPartsInRow == 0) {
        if (_outputRow == 0) {
            _outputRow = _outputRows - 1;
            _outputPosY -= _outputPartHeight;
        } else {
            --_outputRow;
        }
        _outputPartsInRow = _outputPartsMaxInRow - 1;
    } else {
        --_outputPartsInRow;
    }
    StartConvertingIfNot();
}

// ---- Speed ------------------------------------------------------------------------------

float ConvertingConveer::SpeedFactor() const {
    float factor = std::pow(1.0f + _upgradeMultiplier, static_cast<float>(_generatorSteps));
    if (_isBoosted) factor *= kBoostFactor;
    for (float coef : _speedUps) factor *= coef;
    return factor;
}

void ConvertingConveer::ApplySpeed() {
    if (!_movingPart || _baseBeltCycle <= 0) return;
    const float target = _baseBeltCycle / SpeedFactor();
    const float current = _movingPart->CycleTime();
    // Set from the base each time (one step from wherever it is), so nothing accumulates.
    if (current > 0 && std::fabs(current - target) > target * 1e-6f)
        Conveer::Upgrade(current / target - 1.0f);
}

// The particles show only the boost, the shaking any speed-up. Both act only on a change, so it
// can be called after every event.
void ConvertingConveer::UpdateSpeedUpEffects() {
    if (_boostParticle) {
        const bool boostShown = IsActiveAndEnabled() && _isBoosted;
        if (boostShown && !_boostParticle->IsPlaying()) _boostParticle->Play();
        if (!boostShown && _boostParticle->IsPlaying()) _boostParticle->Stop();
    }
    const bool wanted = IsActiveAndEnabled() && (_isBoosted || !_speedUps.empty());
    if (!_mesh || wanted == _isShaking) return;
    _isShaking = wanted;
    engine::tween::Kill(*_mesh);
    // A shake ended midway leaves the mesh at an odd scale, so it is put back to one first.
    _mesh->SetLocalScale(engine::Vec3::One());
    if (!wanted) return;
    const float strength = kShakeStrength * _mesh->LocalScale().x;
    engine::tween::ShakeScale(*_mesh, kShakeSeconds, engine::Vec3::One() * strength, 1,
                              kShakeRandomness, true)
        .SetLoops(-1);
}

void ConvertingConveer::Upgrade() {
    ++_generatorSteps;
    ApplySpeed();
}

void ConvertingConveer::Downgrade() {
    // Steps never go below zero, so a Downgrade arriving after Clear can't slow the converter
    // under its base speed.
    if (_generatorSteps == 0) return;
    --_generatorSteps;
    ApplySpeed();
}

void ConvertingConveer::Boost(bool state) {
    // Lets OnStart and the booster message both ask for the same state without doing the work
    // twice.
    if (state == _isBoosted) return;
    _isBoosted = state;
    Shared().boosted = state;
    ApplySpeed();
    UpdateSpeedUpEffects();
}

void ConvertingConveer::OnBoosterStateChanged(BoostType type, bool state) {
    if (type == BoostType::ConvertingSpeed) Boost(state);
}

void ConvertingConveer::SpeedUpConveer(float upgradeCoef) {
    // Written this way round to refuse NaN too. A zero would make the factor zero, and ApplySpeed
    // divides by it.
    if (!(upgradeCoef > 0)) {
        engine::log::Error("ConvertingConveer '{}': speed-up coefficient {} ignored",
                           GetNode().Path(), upgradeCoef);
        return;
    }
    _speedUps.push_back(upgradeCoef);
    // Replaces the shared list rather than adding to it: each listening converter gets the same
    // message, and adding would record the speed-up once per converter.
    Shared().speedUps = _speedUps;
    ApplySpeed();
    UpdateSpeedUpEffects();
}

// Ends one speed-up of that coefficient; one that never started changes nothing.
void ConvertingConveer::SpeedDownConveer(float upgradeCoef) {
    const auto it = std::find_if(_speedUps.begin(), _speedUps.end(), [&](float coef) {
        // The coefficient is matched with a small tolerance, 0.00015 for 1.5, as exact equality of
        // floats is fragile.
        return std::fabs(coef - upgradeCoef) <= 1e-4f * std::max(1.0f, coef);
    });
    if (it == _speedUps.end()) return;
    _speedUps.erase(it);
    Shared().speedUps = _speedUps;
    ApplySpeed();
    UpdateSpeedUpEffects();
}

// ---- Fire and clear ---------------------------------------------------------------------

void ConvertingConveer::StartFireMechanic() {
    _isOnFire = true;
    StopConveerMove();
    StopConverting();
}

void ConvertingConveer::EndFireMechanic() {
    // Cleared first, since StartConvertingIfNot refuses while it is set. If the pile is full, the
    // belt stays still until room appears.
    _isOnFire = false;
    StartConvertingIfNot();
}

// Puts the next free slots back at the markers; right only when both stacks are being emptied, or
// new parts would overlap old ones.
void ConvertingConveer::ResetSlots() {
    _inputPosY = _inputFirstPos ? _inputFirstPos->LocalPosition().y : 0.0f;
    _outputPosY = _outputFirstPos ? _outputFirstPos->LocalPosition().y : 0.0f;
    _inputPartsInRow = 0;
    _outputPartsInRow = 0;
    _outputRow = 0;
}

// Every slot learns its place; the ones bought for this conversion come back with their saved
// progress, each holding its speed step.
void ConvertingConveer::RestoreGenerators() {
    for (std::size_t i = 0; i < _generators.size(); ++i)
        if (_generators[i]) _generators[i]->SetId(_id, static_cast<int>(i));
    // Bought slots are the first ones in the list. A recorded count above the number of slots is
    // cut down: 5 with 3 slots restores 3.
    const int bought = std::min(DataController::GetGenerators(_convertFrom, _convertTo),
                                static_cast<int>(_generators.size()));
    for (int i = 0; i < bought; ++i)
        if (BuyableGenerator* slot = _generators[static_cast<std::size_t>(i)]) {
            slot->Activate();
            slot->SetProgress(Generator::Resumed(DataController::GetGeneratorProgress(_id, i)));
        }
}

// The first slot is offered again; the others are reset and hidden until the one before is
// bought.
void ConvertingConveer::ResetGenerators() {
    for (std::size_t i = 0; i < _generators.size(); ++i) {
        BuyableGenerator* slot = _generators[i];
        if (!slot) continue;
        slot->ResetBuying();
        if (i > 0) slot->GetNode().SetActive(false);
    }
}

void ConvertingConveer::Clear() {
    _isOnFire = false;
    StopConverting();
    // Makes OnLanded ignore the kills below, so the list stays whole while it is walked and is
    // emptied in one go afterwards.
    _clearing = true;
    for (Landing& landing : _landing) {
        landing.rotate.Kill();
        landing.path.Kill();
    }
    _landing.clear();
    _clearing = false;
    if (_collectTrigger) _collectTrigger->Clear();
    for (Part* part : _inputObjects) ReturnToPool(*part);
    _inputObjects.clear();
    for (Conversion& conversion : _conversions) {
        // The input part is null once it has gone through the machine; from then on only the
        // output part is left to return.
        if (conversion.input) ReturnToPool(*conversion.input);
        if (conversion.output) ReturnToPool(*conversion.output);
    }
    _conversions.clear();
    ShowInputCount();
    ResetSlots();
    // Generators are reset with the stage: the converter runs at base speed again.
    ResetGenerators();
    // Only the generators' steps are dropped; a boost or speed-up still in force goes on counting
    // in SpeedFactor.
    _generatorSteps = 0;
    ApplySpeed();
    // An emptied converter must not come back full after a restart.
    SaveInputCount();
    SaveOutputCount();
}

}  // namespace game
