#pragma once
// A button that gives one bot away, once ever: "freeBotButton" + index is stored as 1 when it
// is used, and the button hides itself for good. The bot is bought as a new purchase without
// payment (it starts, and the next bot is offered).

#include <string>

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace game {

class BuyableBot;

class BotFreeButton final : public engine::Component {
    ENGINE_COMPONENT(BotFreeButton)
public:
    static constexpr std::string_view kKeyPrefix = "freeBotButton";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_button", &BotFreeButton::_button).Optional();
        f.Add("_buyableBot", &BotFreeButton::_buyableBot);
        f.Add("_index", &BotFreeButton::_index, 0);
    }

    void OnClick();
    const std::string& Key() const { return _key; }
    BuyableBot* Bot() const { return _buyableBot; }
    // Not used yet: the key is not stored.
    bool IsUnused() const;

    engine::Signal<> OnButtonClicked;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();

    engine::Button* _button = nullptr;
    BuyableBot* _buyableBot = nullptr;
    int _index = 0;
    std::string _key{kKeyPrefix};
};

}  // namespace game
