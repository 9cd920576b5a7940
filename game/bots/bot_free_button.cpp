/*
 * Ties a button's click to a free purchase: listeners are told, the mark is stored, the bot is
 * bought and the button hides. The next creation reads the same mark and hides a used button
 * again.
 */
#include "game/bots/bot_free_button.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "game/economy/buyable_bot.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotFreeButton)

void BotFreeButton::OnCreate() {
    _key = std::string(kKeyPrefix) + std::to_string(_index);
    if (!_button) _button = GetNode().GetComponent<engine::Button>();
    if (engine::Storage::Prefs().GetInt(_key, 0) == 1) Hide();
}

// Read from the index, not the key made on creation: the button may not have been shown yet.
bool BotFreeButton::IsUnused() const {
    return engine::Storage::Prefs().GetInt(std::string(kKeyPrefix) + std::to_string(_index), 0) !=
           1;
}

void BotFreeButton::OnEnable() {
    if (_button) _button->OnClick().Add(this, &BotFreeButton::OnClick);
}

void BotFreeButton::OnDisable() {
    if (_button) _button->OnClick().Remove(this, &BotFreeButton::OnClick);
}

void BotFreeButton::Hide() {
    // The button may sit on a node other than this one, so its own node is the one switched off.
    engine::Node& node = _button ? _button->GetNode() : GetNode();
    if (node.ActiveSelf()) node.SetActive(false);
}

void BotFreeButton::OnClick() {
    OnButtonClicked.Invoke();
    engine::Storage::Prefs().SetInt(_key, 1);
    // A bot bought by other means is not bought again, yet the button is still spent, since the
    // mark is stored either way.
    if (_buyableBot && !_buyableBot->IsBought()) _buyableBot->Buy(true);
    Hide();
}

}  // namespace game
