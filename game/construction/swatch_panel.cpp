/*
 * Runs the opening and closing that the swatch panels share, while the derived panel decides what
 * a tap and a close mean. Open brings the swatches up through nested delayed calls; a click on the
 * select button reaches the derived Close, which can ask CanClose and finish through Hide. The
 * open flag stays set until the hiding has ended, so a panel on its way out still counts as open.
 */
#include "game/construction/swatch_panel.h"

#include <string>

#include "engine/base/log.h"
#include "engine/reflect/check_report.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/construction/color_pick_button.h"
#include "game/construction/customisation_steps.h"
#include "game/construction/texture_pick_button.h"

namespace game {
namespace {
constexpr std::size_t kSwatches = 3;
}  // namespace

template <class Swatch, class Value>
void SwatchPanel<Swatch, Value>::CheckSwatches(engine::CheckReport& report) const {
    // Extra buttons pass: Open listens to them and Hide disables them, but only the first three
    // are ever enabled.
    if (_buttons.size() < kSwatches)
        report.Fail("_buttons", "the panel opens with three swatches; " +
                                    std::to_string(_buttons.size()) + " given");
}

template <class Swatch, class Value>
bool SwatchPanel<Swatch, Value>::HasTapped() const {
    return _checkMark->ActiveSelf();
}

template <class Swatch, class Value>
void SwatchPanel<Swatch, Value>::OnCreate() {
    _canvas->SetActive(false);
    _selectButton->SetInteractable(false);
    _selectButton->GetNode().SetLocalScale(engine::Vec3{});
}

template <class Swatch, class Value>
void SwatchPanel<Swatch, Value>::OnEnable() {
    // Close is virtual, so the click lands in the derived panel although the base class is named
    // here.
    _selectButton->OnClick().Add(this, &SwatchPanel::Close);
}

template <class Swatch, class Value>
void SwatchPanel<Swatch, Value>::OnDisable() {
    _selectButton->OnClick().Remove(this, &SwatchPanel::Close);
}

template <class Swatch, class Value>
bool SwatchPanel<Swatch, Value>::Offers(const std::vector<Value>& values, int index,
                                        const char* picker, const char* what) const {
    // Five values pass as well as three, but Open reads only positions 0 to 2.
    if (values.size() >= kSwatches) return true;
    engine::log::Error("{} picker {} offers {} {}; the panel needs three", picker, index,
                       values.size(), what);
    return false;
}

template <class Swatch, class Value>
void SwatchPanel<Swatch, Value>::Open(const std::vector<Value>& values,
                                      const MaterialList& materials, int index) {
    _pickerIndex = index;
    open_ = true;
    ready_ = false;
    // Heard from the start: a tap on a swatch already up counts, not only once all three are.
    for (Swatch* button : _buttons) {
        // Hide leaves the handler attached, so it is removed before being added and a reopened
        // panel does not collect a second one.
        button->ColorClickedAction.Remove(this, &SwatchPanel::OnButtonClicked);
        button->ColorClickedAction.Add(this, &SwatchPanel::OnButtonClicked);
    }
    _canvas->SetActive(true);
    _buttons[0]->Enable(values[0], materials);
    // The lists are captured by value because the caller's references may be gone when the delayed
    // calls run.
    Invoke(customisation::kSwatchStepSeconds, [this, values, materials] {
        _buttons[1]->Enable(values[1], materials);
        customisation::ShowSelectButton(*_selectButton);
        Invoke(customisation::kSwatchStepSeconds, [this, values, materials] {
            _buttons[2]->Enable(values[2], materials);
            ready_ = true;
        });
    });
}

template <class Swatch, class Value>
bool SwatchPanel<Swatch, Value>::CanClose() const {
    return open_ && _selectButton->Interactable();
}

template <class Swatch, class Value>
void SwatchPanel<Swatch, Value>::Hide(std::function<void()> answer) {
    for (Swatch* button : _buttons) button->Disable();
    // The flags and the check mark are reset before the answer runs, so whoever receives it finds
    // a closed panel with no tap recorded.
    customisation::HideSelectButton(*_selectButton, [this, answer = std::move(answer)] {
        open_ = false;
        ready_ = false;
        _checkMark->SetActive(false);
        _canvas->SetActive(false);
        answer();
    });
}

// The member bodies live in this source file, so each swatch and value pair used elsewhere needs
// its own instantiation here to link.
template class SwatchPanel<ColorPickButton, engine::Color>;
template class SwatchPanel<TexturePickButton, engine::TextureRef>;

}  // namespace game
