#include "game/construction/color_pick_canvas.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/check_report.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/channel/ivra_manager.h"
#include "game/construction/color_pick_button.h"
#include "game/construction/customisation_steps.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ColorPickCanvas)

namespace {
engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}
constexpr std::size_t kSwatches = 3;
}  // namespace

void ColorPickCanvas::CheckSwatches(engine::CheckReport& report) const {
    if (_buttons.size() < kSwatches)
        report.Fail("_buttons", "the panel opens with three swatches; " +
                                    std::to_string(_buttons.size()) + " given");
}

bool ColorPickCanvas::HasTapped() const {
    return _checkMark->ActiveSelf();
}

void ColorPickCanvas::OnCreate() {
    _canvas->SetActive(false);
    _selectButton->SetInteractable(false);
    _selectButton->GetNode().SetLocalScale(engine::Vec3{});
}

void ColorPickCanvas::OnEnable() {
    _selectButton->OnClick().Add(this, &ColorPickCanvas::Close);
    Bus().AddListener(MessagesKeys::ON_COLOR_PICKER_ENABLED, this, &ColorPickCanvas::Activate);
}

void ColorPickCanvas::OnDisable() {
    _selectButton->OnClick().Remove(this, &ColorPickCanvas::Close);
    Bus().RemoveListener(MessagesKeys::ON_COLOR_PICKER_ENABLED, this, &ColorPickCanvas::Activate);
}

void ColorPickCanvas::Activate(ColorList colors, MaterialList materials, bool isNeedPointing,
                               int index) {
    if (colors.size() < kSwatches) {
        engine::log::Error("colour picker {} offers {} colours; the panel needs three", index,
                           colors.size());
        return;
    }
    _pickerIndex = index;
    open_ = true;
    ready_ = false;
    // Heard from the start: a tap on a swatch already up counts, not only once all three are.
    for (ColorPickButton* button : _buttons) {
        button->ColorClickedAction.Remove(this, &ColorPickCanvas::OnButtonClicked);
        button->ColorClickedAction.Add(this, &ColorPickCanvas::OnButtonClicked);
    }
    _wasClicked = false;
    _canvas->SetActive(true);
    IvraManager::Instance().ShowBigNative();
    _buttons[0]->Enable(colors[0], materials);
    Invoke(customisation::kSwatchStepSeconds, [this, colors, materials] {
        _buttons[1]->Enable(colors[1], materials);
        customisation::ShowSelectButton(*_selectButton);
        Invoke(customisation::kSwatchStepSeconds, [this, colors, materials] {
            _buttons[2]->Enable(colors[2], materials);
            ready_ = true;
        });
    });
    if (isNeedPointing) {
        Bus().Broadcast(MessagesKeys::START_POINTING, &_buttons[1]->GetNode(), true);
        _isNeedStopPointing = true;
    }
}

void ColorPickCanvas::OnButtonClicked(engine::Color color) {
    engine::log::Error("OnButtonClicked {}",
                       fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a));
    _selectedColor = color;
    _wasClicked = true;
}

void ColorPickCanvas::Close() {
    if (!open_ || !_selectButton->Interactable()) return;
    IvraManager::Instance().HideBigNative();
    if (_isNeedStopPointing) {
        _isNeedStopPointing = false;
        Bus().Broadcast(MessagesKeys::STOP_POINTING);
    }
    for (ColorPickButton* button : _buttons) button->Disable();
    customisation::HideSelectButton(*_selectButton, [this] {
        open_ = false;
        ready_ = false;
        _checkMark->SetActive(false);
        _canvas->SetActive(false);
        Bus().Broadcast(MessagesKeys::ON_COLOR_PICKER_SELECTED, _selectedColor, _pickerIndex,
                        _wasClicked);
    });
}

}  // namespace game
