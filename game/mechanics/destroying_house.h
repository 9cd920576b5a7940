#pragma once
// The old house of a bulldozer demolition: counts its pieces as they come down on the canvas's
// bar and, when the last is down, pays out and offers the build button. The stage's extra
// mechanic is stored as done when the last piece falls, with the payout, so that a restart
// before the button is pressed neither replays the demolition nor pays twice.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class DestroyingHouseCanvas;
class DestroyingHousePart;

class DestroyingHouse final : public engine::Component {
    ENGINE_COMPONENT(DestroyingHouse)
public:
    static constexpr int kDollarBundles = 10;
    static constexpr int kCurrencyPerBundle = 100;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_parts", &DestroyingHouse::_parts);
        f.Add("_houseCanvas", &DestroyingHouse::_houseCanvas);
    }

    void OnPartDestroyed();
    void OnAllPartsDestroyed();
    int PartsLeft() const { return _partsLeft; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<DestroyingHousePart*> _parts;
    DestroyingHouseCanvas* _houseCanvas = nullptr;
    int _partsLeft = 0;
};

}  // namespace game
