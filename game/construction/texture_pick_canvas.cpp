#include "game/construction/texture_pick_canvas.h"

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/check_report.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/construction/customisation_steps.h"
#include "game/construction/texture_pick_button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TexturePickCanvas)

namespace {
engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}
constexpr std::size_t kSwatches = 3;
}  // namespace

void TexturePickCanvas::CheckSwatches(engine::CheckReport& report) const {
    if (_buttons.size() < kSwatches)
        report.Fail("_buttons", "the panel opens with three swatches; " +
                                    std::to_string(_buttons.size()) + " given");
}

bool TexturePickCanvas::HasTapped() const {
    return _checkMark->ActiveSelf();
}

void TexturePickCanvas::OnCreate() {
    _canvas->SetActive(false);
    _selectButton->SetInteractable(false);
    _selectButton->GetNode().SetLocalScale(engine::Vec3{});
}

void TexturePickCanvas::OnEnable() {
    _selectButton->OnClick().Add(this, &TexturePickCanvas::Close);
    Bus().AddListener(MessagesKeys::ON_TEXTURE_PICKER_ENABLED, this, &TexturePickCanvas::Activate);
}

void TexturePickCanvas::OnDisable() {
    _selectButton->OnClick().Remove(this, &TexturePickCanvas::Close);
    Bus().RemoveListener(MessagesKeys::ON_TEXTURE_PICKER_ENABLED, this,
                         &TexturePickCanvas::Activate);
}

void TexturePickCanvas::Activate(TextureList textures, MaterialList materials, int index) {
    if (textures.size() < kSwatches) {
        engine::log::Error("texture picker {} offers {} textures; the panel needs three", index,
                           textures.size());
        return;
    }
    _pickerIndex = index;
    open_ = true;
    ready_ = false;
    // Heard from the start: a tap on a swatch already up counts, not only once all three are.
    for (TexturePickButton* button : _buttons) {
        button->ColorClickedAction.Remove(this, &TexturePickCanvas::OnButtonClicked);
        button->ColorClickedAction.Add(this, &TexturePickCanvas::OnButtonClicked);
    }
    _canvas->SetActive(true);
    _buttons[0]->Enable(textures[0], materials);
    Invoke(customisation::kSwatchStepSeconds, [this, textures, materials] {
        _buttons[1]->Enable(textures[1], materials);
        customisation::ShowSelectButton(*_selectButton);
        Invoke(customisation::kSwatchStepSeconds, [this, textures, materials] {
            _buttons[2]->Enable(textures[2], materials);
            ready_ = true;
        });
    });
}

void TexturePickCanvas::OnButtonClicked(engine::TextureRef texture) {
    engine::log::Error("OnButtonClicked {}", texture ? texture->Name() : std::string("none"));
    _selectedTexture = std::move(texture);
}

void TexturePickCanvas::Close() {
    if (!open_ || !_selectButton->Interactable()) return;
    for (TexturePickButton* button : _buttons) button->Disable();
    customisation::HideSelectButton(*_selectButton, [this] {
        open_ = false;
        ready_ = false;
        _checkMark->SetActive(false);
        _canvas->SetActive(false);
        Bus().Broadcast(MessagesKeys::ON_TEXTURE_PICKER_SELECTED, _selectedTexture, _pickerIndex);
    });
}

}  // namespace game
