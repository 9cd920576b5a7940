/*
 * Keeps an input field's text, its display and its focus in step. Setters and typed edits go
 * through Store, which filters the whole text with Conform, stops if nothing changed, and
 * refreshes the display before telling listeners. Focus and EndEdit ask the UI system for the
 * change; FocusChanged records it and announces the end of an edit.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField)

namespace {

// Judges a character by its first byte, so it must not be empty; multi-byte characters pass only
// as Standard.
bool Accepts(InputContent type, std::string_view character, bool first) {
    const auto c = static_cast<unsigned char>(character[0]);
    if (c < 0x20 || c == 0x7f) return false;
    switch (type) {
        case InputContent::Standard:
            return true;
        case InputContent::Integer:
            return (c >= '0' && c <= '9') || (c == '-' && first);
        case InputContent::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

constexpr double kCaretBlink = 0.5;

}  // namespace

std::string InputField::Conform(const std::string& text) const {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8::SequenceLength(static_cast<unsigned char>(text[i]));
        if (n == 0 || i + n > text.size()) {  // broken UTF-8 is dropped, not passed on
            ++i;
            continue;
        }
        // Only accepted characters count: with a limit of 3, Integer turns "1a234" into "123".
        if (_characterLimit > 0 && count >= _characterLimit) break;
        const std::string_view ch(text.data() + i, n);
        // "First" means first kept, not first typed: as Integer, "a-5" becomes "-5" and "5-3"
        // becomes "53".
        if (Accepts(_contentType, ch, out.empty())) {
            out += ch;
            ++count;
        }
        i += n;
    }
    return out;
}

void InputField::Store(std::string text, bool notify) {
    text = Conform(text);
    if (text == _text) return;
    _text = std::move(text);
    Show();
    if (notify) onValueChanged_.Invoke(_text);
}

void InputField::SetText(std::string text) {
    Store(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Store(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, meaning none; a lower limit cuts the present text and notifies.
    _characterLimit = std::max(0, limit);
    Store(_text, true);
}

void InputField::Focus() {
    if (IsActiveAndEnabled()) UiSystem::Current().SetFocus(this);
}

void InputField::EndEdit() {
    // The check keeps an unfocused field from taking the focus away from another one.
    if (focused_) UiSystem::Current().SetFocus(nullptr);
}

void InputField::FocusChanged(bool focused) {
    focused_ = focused;
    caretClock_ = 0;
    Show();
    if (!focused) onEndEdit_.Invoke(_text);
}

void InputField::Apply(const TextEdit& edit) {
    switch (edit.kind) {
        case TextEdit::Kind::Insert:
            Store(_text + edit.text, true);
            break;
        case TextEdit::Kind::Backspace: {
            std::string shorter = _text;
            // Continuation bytes go first, then the lead byte, so a two-byte character disappears
            // whole.
            while (!shorter.empty() && (static_cast<unsigned char>(shorter.back()) & 0xc0) == 0x80)
                shorter.pop_back();
            if (!shorter.empty()) shorter.pop_back();
            Store(std::move(shorter), true);
            break;
        }
        case TextEdit::Kind::Submit:
            EndEdit();
            break;
    }
}

void InputField::OnCreate() {
    // What a player types is shown as typed, never read as markup.
    if (_textComponent) _textComponent->SetRichText(false);
    // Assigned directly, so filtering the initial text does not notify listeners.
    _text = Conform(_text);
    Show();
}

void InputField::OnUpdate() {
    if (!focused_ || !_textComponent) return;
    caretClock_ += Time::UnscaledDeltaTime();
    // Shown for the first half of each second: visible at 1.2 s, hidden at 1.7 s.
    _textComponent->SetCaretVisible(std::fmod(caretClock_, 2 * kCaretBlink) < kCaretBlink);
}

void InputField::OnDisable() {
    EndEdit();
}

void InputField::Show() {
    if (_textComponent) {
        _textComponent->SetText(_text);
        _textComponent->SetCaretVisible(focused_);
    }
    // Focus hides the placeholder even while the text is empty.
    if (_placeholder) _placeholder->SetEnabled(_text.empty() && !focused_);
}

}  // namespace engine
