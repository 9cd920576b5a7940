#pragma once
// The offer panel of a buyable spot: the object's name, its price followed by "$", a buy
// button enabled exactly while the balance covers the price, and a button that grants the
// object for a rewarded video ("Buyable" + the panel's name as placement).
//
// A purchase checks the balance at the moment it is made and takes the price in the same step,
// so the balance never goes negative however fast the button is pressed, and an object already
// bought is never bought (or paid for) again.

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace game {

class BuyableObject;

class BuyableWorldCanvas final : public engine::Component {
    ENGINE_COMPONENT(BuyableWorldCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_canvas", &BuyableWorldCanvas::_canvas).Optional();
        f.Add("_nameText", &BuyableWorldCanvas::_nameText).Optional();
        f.Add("_costText", &BuyableWorldCanvas::_costText).Optional();
        f.Add("_buyButton", &BuyableWorldCanvas::_buyButton);
        f.Add("_adButton", &BuyableWorldCanvas::_adButton).Optional();
    }

    static constexpr std::string_view kPlacementPrefix = "Buyable";

    void Init(const std::string& name, int cost, BuyableObject* buyableObject);
    void EnableCanvas();
    void DisableCanvas();
    bool IsCanvasEnabled() const;
    // The buy button: pays the price if the balance covers it now, then buys.
    void Buy();
    // Asks for a rewarded video; the object is granted when the reward is earned.
    void BuyForReward();
    void BuyFree();
    void Activate();
    void CheckForAvailability();

    int Cost() const { return _cost; }
    std::string Placement() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool OwnerCanBeBought() const;

    engine::Canvas* _canvas = nullptr;
    engine::Text* _nameText = nullptr;
    engine::Text* _costText = nullptr;
    engine::Button* _buyButton = nullptr;
    engine::Button* _adButton = nullptr;
    int _cost = 0;
    BuyableObject* _buyableObject = nullptr;
};

}  // namespace game
