/*
 * Turns presses on three language buttons into a stored choice and a highlight. Each handler calls
 * ChooseLanguage and then ShowChoice, which reads the choice back from the store, so the order
 * matters.
 */
#include "game/ui/language_switch.h"

#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/language_choice.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LanguageSwitch)

void LanguageSwitch::OnEnable() {
    // Handlers are attached on each enable and detached in OnDisable; without that pairing,
    // reopening the row would make one press run its handler several times.
    _chinese->OnClick().Add(this, &LanguageSwitch::ChooseChinese);
    _english->OnClick().Add(this, &LanguageSwitch::ChooseEnglish);
    _russian->OnClick().Add(this, &LanguageSwitch::ChooseRussian);
    ShowChoice();
}

void LanguageSwitch::OnDisable() {
    _chinese->OnClick().Remove(this, &LanguageSwitch::ChooseChinese);
    _english->OnClick().Remove(this, &LanguageSwitch::ChooseEnglish);
    _russian->OnClick().Remove(this, &LanguageSwitch::ChooseRussian);
}

void LanguageSwitch::ChooseChinese() {
    ChooseLanguage("zh");
    ShowChoice();
}

void LanguageSwitch::ChooseEnglish() {
    ChooseLanguage("en");
    ShowChoice();
}

void LanguageSwitch::ChooseRussian() {
    ChooseLanguage("ru");
    ShowChoice();
}

void LanguageSwitch::ShowChoice() {
    std::string current = StoredLanguage();
    // With no usable stored choice the default "zh" is highlighted, whatever language the scene
    // itself set.
    if (current.empty()) current = kDefaultLanguage;
    const std::pair<engine::Button*, std::string_view> buttons[] = {
        {_chinese, "zh"}, {_english, "en"}, {_russian, "ru"}};
    for (const auto& [button, code] : buttons)
        if (auto* image = button->GetNode().GetComponent<engine::Image>())
            image->SetColor(code == current ? _selectedColor : _idleColor);
}

}  // namespace game
