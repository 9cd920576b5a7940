#pragma once
// The language row of the settings pop-up: one button per language the player can choose; the
// chosen one is highlighted. A press stores the choice and changes every text at once.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class LanguageSwitch final : public engine::Component {
    ENGINE_COMPONENT(LanguageSwitch)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_chinese", &LanguageSwitch::_chinese);
        f.Add("_english", &LanguageSwitch::_english);
        f.Add("_russian", &LanguageSwitch::_russian);
        f.Add("_selectedColor", &LanguageSwitch::_selectedColor,
              engine::Color::FromRgba8(76, 176, 80));
        f.Add("_idleColor", &LanguageSwitch::_idleColor, engine::Color::FromRgba8(184, 190, 199));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChooseChinese();
    void ChooseEnglish();
    void ChooseRussian();
    void ShowChoice();

    engine::Button* _chinese = nullptr;
    engine::Button* _english = nullptr;
    engine::Button* _russian = nullptr;
    engine::Color _selectedColor;
    engine::Color _idleColor;
};

}  // namespace game
