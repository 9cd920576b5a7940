#pragma once
// A one-line text entry. A press focuses it; while focused, typed text is added at the end and
// Backspace removes the last character; Enter, a press elsewhere or disabling it ends the edit.
// Characters the content type does not accept are dropped, and the text never grows beyond
// the character limit (counted in characters, not bytes; 0 means no limit).

#include <string>

#include "engine/events/signal.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

enum class InputContent { Standard, Integer, Alphanumeric };

template <>
struct EnumTraits<InputContent> {
    static constexpr std::string_view kName = "InputContent";
    static constexpr EnumEntry<InputContent> kEntries[] = {
        {InputContent::Standard, "Standard"},
        {InputContent::Integer, "Integer"},
        {InputContent::Alphanumeric, "Alphanumeric"}};
};

class InputField : public Selectable {
    ENGINE_COMPONENT(InputField)
public:
    template <class F>
    static void Reflect(F& f) {
        Selectable::Reflect(f);
        f.Add("_text", &InputField::_text);
        f.Add("_characterLimit", &InputField::_characterLimit, 0);
        f.Add("_contentType", &InputField::_contentType, InputContent::Standard);
        f.Add("_textComponent", &InputField::_textComponent).Optional();
        f.Add("_placeholder", &InputField::_placeholder).Optional();  // shown while empty
    }

    const std::string& GetText() const { return _text; }
    // Filtered and cut to the limit like typed text; listeners hear a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    Signal<std::string>& OnValueChanged() { return onValueChanged_; }
    Signal<std::string>& OnEndEdit() { return onEndEdit_; }

    bool IsFocused() const { return focused_; }
    void Focus();
    void EndEdit();
    // One edit typed while focused (the UI system passes them on).
    void Apply(const TextEdit& edit);

    void Activate() override { Focus(); }
    void OnPointerUp(const PointerInfo& /*pointer*/, bool inside) override {
        if (inside) Focus();
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    void FocusChanged(bool focused);
    std::string Conform(const std::string& text) const;
    void Store(std::string text, bool notify);
    void Show();

    std::string _text;
    int _characterLimit;
    InputContent _contentType;
    Text* _textComponent;
    Graphic* _placeholder;
    bool focused_ = false;
    double caretClock_ = 0;
    Signal<std::string> onValueChanged_;
    Signal<std::string> onEndEdit_;
};

}  // namespace engine
