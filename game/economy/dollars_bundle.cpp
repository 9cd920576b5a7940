/*
 * Carries an amount of money from a throw to a single payment. Launch starts the jump and the
 * collection timer, Land makes the bundle collectable by touch, and Collect returns it to the pool
 * and sends the money on. _launched holds from the throw until payment, _canBeCollected from
 * landing until payment, and clearing them is what prevents paying twice. A bundle hidden in
 * flight is marked _interrupted and handed to the pool to watch.
 */
#include "game/economy/dollars_bundle.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/transform_extensions.h"
#include "game/economy/dollars_pool_controller.h"
#include "game/economy/flying_currency_controller.h"
#include "game/economy/wallet.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DollarsBundle)

namespace {
constexpr engine::Vec3 kLaunchScale{1, 2, 1};
}  // namespace

void DollarsBundle::OnEnable() {
    engine::Node& node = GetNode();
    const float yaw = engine::Random::Global().Range(0.0f, 360.0f);
    node.SetLocalEulerAngles({0, yaw, 0});
    StartSpin();
    // The jump cannot resume, so the bundle lands where it is and waits only for the time left:
    // with CollectAt() at 112 and the clock at 109 that is 3 seconds, and 0 if the time has
    // passed.
    if (_interrupted) {
        _interrupted = false;
        Land();
        StartRoutine(
            AutoCollect(static_cast<float>(std::max(0.0, CollectAt() - engine::Time::GameTime()))));
    }
}

void DollarsBundle::StartSpin() {
    engine::tween::Rotate(GetNode(), {0, 360, 0}, 1.0f, engine::tween::RotateMode::FullTurns)
        .SetRelative()
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1);
}

void DollarsBundle::OnDisable() {
    engine::tween::Kill(GetNode());
    // Checked before Collect, which would put a dying node back into the pool and start a coin
    // flight.
    if (IsBeingDestroyed()) {
        PayQuietly();
        return;
    }
    if (_canBeCollected) {
        Collect();
        return;
    }
    // Hidden in the air: the jump is gone with its tweens. It lands when shown again; until
    // then the pool collects it at its time.
    if (!_launched) return;
    _interrupted = true;
    if (DollarsPoolController* pool = DollarsPoolController::Instance()) pool->Watch(*this);
}

void DollarsBundle::OnDestroy() {
    PayQuietly();
}

bool DollarsBundle::IsBeingDestroyed() const {
    // Destroying an ancestor takes the bundle with it, so the whole chain of parents is searched.
    for (const engine::Node* n = &GetNode(); n; n = n->Parent())
        if (n->IsDestroying()) return true;
    return false;
}

void DollarsBundle::PayQuietly() {
    if (!_canBeCollected) return;
    _canBeCollected = false;
    _launched = false;
    Wallet::Earn(_currency, false);
}

void DollarsBundle::Launch(int currency) {
    engine::Node& node = GetNode();
    // A reused bundle may still have a timer from before, which would collect the new throw too
    // early.
    StopAllRoutines();
    TransformExtensions::SetGlobalScale(node, kLaunchScale);
    _currency = currency;
    _canBeCollected = false;
    _launched = true;
    _interrupted = false;
    _launchedAt = engine::Time::GameTime();
    if (!node.ActiveInHierarchy()) {
        // Thrown under a hidden parent: as if hidden in the air.
        _interrupted = true;
        if (DollarsPoolController* pool = DollarsPoolController::Instance()) pool->Watch(*this);
        return;
    }
    engine::Random& random = engine::Random::Global();
    const float r = random.Range(-1.0f, 1.0f);
    const float s = random.Value() - 0.5f < 0 ? -1.0f : 1.0f;
    const engine::Vec3 at = node.Position();
    // The landing point lies on a circle of radius 1 around the throw, kDrop lower: r = 0.6 gives
    // a z offset of 0.8 or -0.8, the side chosen by s.
    const engine::Vec3 landing{at.x + r, at.y - kDrop, at.z + s * std::sqrt(1 - r * r)};
    engine::tween::Jump(node, landing, kJumpHeight, 1, kJumpSeconds).OnComplete([this] { Land(); });
    // The timer counts from the throw, not from the landing.
    StartRoutine(AutoCollect(kAutoCollectSeconds));
}

void DollarsBundle::Land() {
    // A bundle already paid stays uncollectable even if a landing is reported late.
    if (_launched) _canBeCollected = true;
}

engine::Routine DollarsBundle::AutoCollect(float seconds) {
    co_await engine::WaitSeconds{seconds};
    Collect();
}

void DollarsBundle::OnFixedStep() {
    if (!_canBeCollected) return;
    DollarsPoolController* pool = DollarsPoolController::Instance();
    // Without a pool no touch is detected, and the timer alone collects the bundle.
    if (pool && pool->TouchesPlayer(GetNode().Position(), _pickupRadius)) Collect();
}

void DollarsBundle::Collect() {
    if (!_launched) return;  // idle in the pool, or collected already
    StopAllRoutines();
    // Cleared before the node is hidden, because hiding runs OnDisable, which would otherwise
    // collect again or mark the bundle as interrupted.
    _launched = false;
    _canBeCollected = false;
    _interrupted = false;
    // Amount and position are copied first, since the bundle may be reused once it is back in the
    // pool. The callback below holds the value for the same reason, not the bundle.
    const int value = _currency;
    const engine::Vec3 from = GetNode().Position();
    if (DollarsPoolController* pool = DollarsPoolController::Instance())
        pool->ReturnToPool(*this);
    else
        GetNode().SetActive(false);
    FlyingCurrencyController* coins = FlyingCurrencyController::Instance();
    // With no coins to fly, the amount is credited at once.
    if (!coins) {
        Wallet::Earn(value);
        return;
    }
    coins->AddCurrency(from, 1, nullptr, [value] { Wallet::Earn(value); });
}

}  // namespace game
