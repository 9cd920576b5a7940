/*
 * Turns requests for coins into UI images flying from a world position to the currency counter.
 * AddCurrency fixes the start pixel and queues a request; OnUpdate sends its coins off one by one,
 * moves those in flight and runs their callbacks on arrival. Idle images are kept as indices in a
 * queue, and landing puts an index back, so _coins must keep its order and size after OnCreate.
 * Callbacks belong to other code and may ask for more coins, so on landing and on disabling the
 * state is settled before they run.
 */
#include "game/economy/flying_currency_controller.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FlyingCurrencyController)

namespace {

engine::Weak<FlyingCurrencyController> gInstance;

// The placement of a UI node, walking up to its root canvas without building a list.
std::optional<engine::UiPlacement> Place(const engine::Node& node, const engine::Canvas& root,
                                         const engine::Camera* camera) {
    // The recursion ends at the root canvas, which is placed against the screen; each level below
    // is then placed inside its parent's result.
    if (&node == &root.GetNode()) return engine::PlaceCanvas(root, engine::Screen::Size(), camera);
    // The top of the tree was reached without meeting the root; the empty result passes down
    // through every level.
    if (!node.Parent()) return std::nullopt;
    std::optional<engine::UiPlacement> parent = Place(*node.Parent(), root, camera);
    if (!parent) return std::nullopt;
    return engine::PlaceChild(*parent, node);
}

std::optional<engine::UiPlacement> Place(const engine::Node& node, const engine::Camera* camera) {
    const engine::Canvas* root = engine::RootCanvasOf(node);
    return root ? Place(node, *root, camera) : std::nullopt;
}

// Where a node's pivot is on screen, in pixels.
std::optional<engine::Vec2> PivotPixel(const engine::Node& node, const engine::Camera* camera) {
    std::optional<engine::UiPlacement> p = Place(node, camera);
    if (!p) return std::nullopt;
    return p->mapping.ToScreen(p->PivotPoint());
}

// The anchored position that puts the node's pivot on a screen pixel, and how many of its
// parent's units one pixel is across.
struct Anchoring {
    engine::Vec2 anchored;
    float unitsPerPixel = 1;
};

std::optional<Anchoring> AnchoredAt(const engine::Node& node, const engine::UiRect& rect,
                                    engine::Vec2 pixel, const engine::Camera* camera) {
    if (!node.Parent()) return std::nullopt;
    std::optional<engine::UiPlacement> parent = Place(*node.Parent(), camera);
    if (!parent) return std::nullopt;
    const engine::UnitRect& r = parent->rect;
    // The anchor is a fraction of the parent's rectangle. With x from -540 to 540 and an anchor of
    // 0.5 it lies at 0, so a pixel at unit 200 gives 200; with an anchor of 0 it lies at -540 and
    // gives 740.
    const engine::Vec2 anchor{engine::Lerp(r.min.x, r.max.x, rect.AnchorMin().x),
                              engine::Lerp(r.min.y, r.max.y, rect.AnchorMin().y)};
    const float scale = parent->mapping.scale.x;
    // At 2 pixels per unit one pixel is 0.5 units. A zero scale falls back to 1 rather than
    // dividing by zero.
    return Anchoring{parent->mapping.ToUnits(pixel) - anchor, scale != 0 ? 1.0f / scale : 1.0f};
}

float Eased(float elapsed, float duration) {
    // Progress is held at 1 once the time is up, and a duration of zero counts as finished from
    // the start. At 0.2 of 0.8 seconds t is 0.25.
    const float t = duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
    return engine::tween::Evaluate(engine::tween::kDefaultEase, t);
}

}  // namespace

FlyingCurrencyController* FlyingCurrencyController::Instance() {
    return gInstance.Get();
}

void FlyingCurrencyController::CheckCoins(engine::CheckReport& report) const {
    for (std::size_t i = 0; i < _currencyObjects.size(); ++i)
        if (_currencyObjects[i] && !_currencyObjects[i]->GetComponent<engine::UiRect>())
            report.Fail("_currencyObjects[" + std::to_string(i) + "]", "has no UiRect");
}

void FlyingCurrencyController::OnCreate() {
    if (gInstance && gInstance.Get() != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    gInstance = this;
    _targetPointScale = {_targetScaleFactor, _targetScaleFactor, 1};
    _coins.reserve(_currencyObjects.size());
    _queue.Reserve(_currencyObjects.size());
    for (engine::Node* node : _currencyObjects) {
        engine::UiRect* rect = node ? node->GetComponent<engine::UiRect>() : nullptr;
        if (!rect) continue;  // refused at load; a coin built in code may lack one
        // The first usable coin sets the launch scale for all of them.
        if (_coins.empty()) _startCoinScale = node->LocalScale();
        node->SetActive(false);
        // Pushed before the coin is appended, so the current size is the index the coin is about
        // to get.
        _queue.Push(_coins.size());
        Coin coin;
        coin.node = node;
        coin.rect = rect;
        _coins.push_back(std::move(coin));
    }
    _requests.reserve(64);
}

std::size_t FlyingCurrencyController::FlyingCoins() const {
    return static_cast<std::size_t>(
        std::count_if(_coins.begin(), _coins.end(), [](const Coin& c) { return c.flying; }));
}

int FlyingCurrencyController::WaitingCoins() const {
    int waiting = 0;
    for (const Request& r : _requests) waiting += r.remaining;
    return waiting;
}

void FlyingCurrencyController::AddCurrency(engine::Vec3 worldStartPosition, int amount,
                                           std::function<void()> readyCallback,
                                           std::function<void()> currencyArrivedCallback) {
    // When no coin is idle this leaves 0: no arrival callback runs, and the ready callback runs at
    // the next update.
    if (amount <= 0) amount = static_cast<int>(_queue.Size());
    Request request;
    request.remaining = amount;
    request.wait = _delayBetweenLaunchObjects;
    request.ready = std::move(readyCallback);
    request.arrived = std::move(currencyArrivedCallback);
    const engine::Camera* camera = MainCamera();
    // Here both callbacks run before AddCurrency returns, so callers must be ready for that.
    if (!IsActiveAndEnabled() || !camera || !_currencyRecievePoint) {
        // Nowhere to fly: every coin arrives at once.
        SettleRequest(request);
        return;
    }
    // The start is fixed in pixels now; a camera that moves while coins wait does not shift it.
    // The target is measured afresh as each coin leaves.
    const engine::Vec3 at = camera->WorldToScreenPoint(worldStartPosition);
    request.fromPixel = {at.x, at.y};
    engine::tween::Kill(*_currencyRecievePoint);
    // Killing a pulse half way leaves the icon at an odd size, so the scale is set back by hand.
    _currencyRecievePoint->SetLocalScale(engine::Vec3::One());
    _requests.push_back(std::move(request));
}

const engine::Camera* FlyingCurrencyController::MainCamera() {
    const engine::Camera* camera = _mainCamera.Get();
    // A camera that is merely disabled is replaced too, not just a destroyed one.
    if (!camera || !camera->IsActiveAndEnabled()) {
        _mainCamera = engine::Camera::Main();
        camera = _mainCamera.Get();
    }
    return camera;
}

void FlyingCurrencyController::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < _requests.size();) {
        Request& request = _requests[i];
        request.wait -= dt;
        // A long frame sends several coins to keep the pace: with a wait of 0.05, a delay of 0.05
        // and a frame of 0.12, the wait goes to -0.07, -0.02, then 0.03, and two coins leave.
        while (request.remaining > 0 && request.wait <= 0) {
            SendOff(request);
            request.wait += _delayBetweenLaunchObjects;
        }
        if (request.remaining > 0) {
            ++i;
            continue;
        }
        // Moved out before the erase destroys the request, and called after it, so a callback that
        // adds a request finds the list in order.
        std::function<void()> ready = std::move(request.ready);
        _requests.erase(_requests.begin() + static_cast<std::ptrdiff_t>(i));
        // One flight's length from now, about when the last coin sent lands.
        _targetResetIn = _objectMoveDuration;
        if (ready) ready();
    }
    // Coins sent off above already move in this same frame.
    for (Coin& coin : _coins)
        if (coin.flying) Advance(coin, dt);
    // Below zero means no countdown is running, so this fires only in the frame that crosses zero.
    // An icon still pulsing is left to its tween.
    if (_targetResetIn >= 0 && (_targetResetIn -= dt) < 0 && _currencyRecievePoint &&
        !engine::tween::IsTweening(*_currencyRecievePoint))
        _currencyRecievePoint->SetLocalScale(engine::Vec3::One());
}

void FlyingCurrencyController::SendOff(Request& request) {
    --request.remaining;
    if (_queue.Empty()) {
        // No coin image free: the value must still arrive, so it does at once.
        if (request.arrived) request.arrived();
        return;
    }
    Coin& coin = _coins[_queue.Pop()];
    Fly(coin, request.fromPixel, request.arrived);
}

void FlyingCurrencyController::Fly(Coin& coin, engine::Vec2 fromPixel,
                                   std::function<void()> arrived) {
    const engine::Camera* camera = MainCamera();
    const std::optional<engine::Vec2> targetPixel = PivotPixel(*_currencyRecievePoint, camera);
    engine::Node* coinNode = coin.node.Get();
    const std::optional<Anchoring> from =
        coinNode ? AnchoredAt(*coinNode, *coin.rect, fromPixel, camera) : std::nullopt;
    const std::optional<Anchoring> to =
        coinNode && targetPixel ? AnchoredAt(*coinNode, *coin.rect, *targetPixel, camera)
                                : std::nullopt;
    // Stored before the checks below, so that Arrive has the callback to run even when the coin
    // cannot fly.
    coin.arrived = std::move(arrived);
    coin.flying = true;
    coin.elapsed = 0;
    engine::Node* node = coin.node.Get();
    if (!node || !from || !to) {
        Arrive(coin);  // the coin is on no canvas: it arrives at once
        return;
    }
    // The sideways shift is given in pixels and turned into the parent's units: 200 pixels at 0.5
    // units each is 100.
    const float d =
        engine::Random::Global().Range(-_objectShiftX, _objectShiftX) * from->unitsPerPixel;
    coin.start = from->anchored;
    coin.swing = {d, 0};
    // Start, long way and swing add up to the target. From 0 to 500 with a swing of 80 the long
    // way is 420, so with both moves complete the coin is at 0 + 420 + 80 = 500.
    coin.longWay = to->anchored - coin.swing - coin.start;
    coin.scaleFrom = _startCoinScale;
    node->SetLocalScale(_startCoinScale);
    coin.rect->SetAnchoredPosition(coin.start);
    node->SetActive(true);
}

void FlyingCurrencyController::Advance(Coin& coin, float dt) {
    engine::Node* node = coin.node.Get();
    if (!node) {
        Arrive(coin);
        return;
    }
    coin.elapsed += dt;
    const float along = Eased(coin.elapsed, _objectMoveDuration);
    // With the default times the swing and the scaling are done at 0.4 seconds, half way through
    // the 0.8 second flight.
    const float aside = Eased(coin.elapsed, _objectShiftMoveDuration);
    coin.rect->SetAnchoredPosition(coin.start + coin.longWay * along + coin.swing * aside);
    node->SetLocalScale(engine::Lerp(coin.scaleFrom, engine::Vec3::One(), aside));
    if (coin.elapsed >= _objectMoveDuration) Arrive(coin);
}

std::function<void()> FlyingCurrencyController::Land(Coin& coin) {
    coin.flying = false;
    if (engine::Node* node = coin.node.Get()) node->SetActive(false);
    // The callback is handed back rather than run here, so the caller runs it when the coin is
    // already idle and free to be sent again.
    std::function<void()> arrived = std::move(coin.arrived);
    coin.arrived = nullptr;
    // The index is the coin's offset in _coins. A coin whose node is gone is queued as well; Fly
    // then finds no node and lets it arrive at once.
    _queue.Push(static_cast<std::size_t>(&coin - _coins.data()));
    return arrived;
}

void FlyingCurrencyController::Arrive(Coin& coin) {
    std::function<void()> arrived = Land(coin);
    if (_currencyRecievePoint) {
        // The previous pulse is finished first, so that coins landing close together do not pulse
        // from a half-changed scale.
        engine::tween::Complete(*_currencyRecievePoint);
        engine::tween::PunchScale(*_currencyRecievePoint, _targetPointScale, _targetScaleDuration,
                                  0, 1);
    }
    if (arrived) arrived();
}

void FlyingCurrencyController::SettleRequest(Request& request) {
    for (; request.remaining > 0; --request.remaining)
        if (request.arrived) request.arrived();
    if (request.ready) request.ready();
}

// Nothing carried by a coin may be lost with the controller: what is waiting or flying
// arrives now.
void FlyingCurrencyController::OnDisable() {
    // Swapped into a local list, so a callback that asks for coins cannot alter the list being
    // walked.
    std::vector<Request> requests;
    requests.swap(_requests);
    for (Request& request : requests) SettleRequest(request);
    for (Coin& coin : _coins)
        if (coin.flying)
            if (std::function<void()> arrived = Land(coin)) arrived();
    // The swap took the reserved storage away with the old list.
    _requests.reserve(64);
}

}  // namespace game
