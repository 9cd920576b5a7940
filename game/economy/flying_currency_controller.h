#pragma once
// Coins that fly across the screen to the currency counter: one per collected bundle. A coin
// swings out sideways on its way and lands exactly on the counter's icon, which pulses; its
// arrival callback then runs (the bundle's value joins the balance).
//
// Every coin asked for has its arrival callback run exactly once: when it arrives; at once
// when no coin image is free for it; or at once when the controller is disabled or destroyed
// with the coin still waiting or flying. So a value carried by a coin is never lost.

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/economy/ring_queue.h"

namespace engine {
class Camera;
class Node;
class UiRect;
}  // namespace engine

namespace game {

class FlyingCurrencyController final : public engine::Component {
    ENGINE_COMPONENT(FlyingCurrencyController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_currencyRecievePoint", &FlyingCurrencyController::_currencyRecievePoint);
        f.Add("_currencyObjects", &FlyingCurrencyController::_currencyObjects);
        f.Add("_targetScaleFactor", &FlyingCurrencyController::_targetScaleFactor, 0.2f);
        f.Add("_targetScaleDuration", &FlyingCurrencyController::_targetScaleDuration, 0.05f);
        f.Add("_objectMoveDuration", &FlyingCurrencyController::_objectMoveDuration, 0.8f);
        f.Add("_objectShiftMoveDuration", &FlyingCurrencyController::_objectShiftMoveDuration,
              0.4f);
        f.Add("_objectShiftX", &FlyingCurrencyController::_objectShiftX, 200.0f);
        f.Add("_delayBetweenLaunchObjects", &FlyingCurrencyController::_delayBetweenLaunchObjects,
              0.05f);
        f.Check(&FlyingCurrencyController::CheckCoins);
    }

    // The registered controller, or null when none lives.
    static FlyingCurrencyController* Instance();

    // Flies `amount` coins (0: as many as are idle) from a world position to the counter,
    // one every _delayBetweenLaunchObjects seconds. `readyCallback` runs once all have been
    // sent off; `currencyArrivedCallback` once per coin (see above). Either may be empty.
    void AddCurrency(engine::Vec3 worldStartPosition, int amount,
                     std::function<void()> readyCallback,
                     std::function<void()> currencyArrivedCallback);

    std::size_t IdleCoins() const { return _queue.Size(); }
    std::size_t FlyingCoins() const;
    // Coins asked for and not yet sent off.
    int WaitingCoins() const;

protected:
    // Every coin is a UI rectangle, so that it can fly across the canvas.
    void CheckCoins(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Request {
        engine::Vec2 fromPixel;
        int remaining = 0;
        float wait = 0;  // seconds until the next coin goes
        std::function<void()> ready;
        std::function<void()> arrived;
    };
    struct Coin {
        // Weak: the coins may be torn down before the controller with their scene.
        engine::Weak<engine::Node> node;
        engine::UiRect* rect = nullptr;
        bool flying = false;
        float elapsed = 0;
        engine::Vec2 start;    // anchored positions, in the coin's parent's units
        engine::Vec2 longWay;  // the long move: to the target less the swing
        engine::Vec2 swing;    // the sideways move
        engine::Vec3 scaleFrom;
        std::function<void()> arrived;
    };

    void SendOff(Request& request);
    void Fly(Coin& coin, engine::Vec2 fromPixel, std::function<void()> arrived);
    void Advance(Coin& coin, float dt);
    void Arrive(Coin& coin);
    // Takes the coin off the screen and back into the queue; returns its arrival callback.
    std::function<void()> Land(Coin& coin);
    void SettleRequest(Request& request);

    engine::Node* _currencyRecievePoint = nullptr;
    std::vector<engine::Node*> _currencyObjects;
    float _targetScaleFactor = 0.2f;
    float _targetScaleDuration = 0.05f;
    float _objectMoveDuration = 0.8f;
    float _objectShiftMoveDuration = 0.4f;
    float _objectShiftX = 200;
    float _delayBetweenLaunchObjects = 0.05f;

    // Taken when first needed, and again only once it has gone.
    const engine::Camera* MainCamera();

    engine::Weak<engine::Camera> _mainCamera;
    std::vector<Coin> _coins;
    RingQueue<std::size_t> _queue;  // idle coins, by index into _coins
    std::vector<Request> _requests;
    engine::Vec3 _startCoinScale = engine::Vec3::One();
    engine::Vec3 _targetPointScale{0.2f, 0.2f, 1};
    float _targetResetIn = -1;  // seconds until the counter's icon is set back to its scale
};

}  // namespace game
