#pragma once
// A text label. `_text` may carry rich-text markup (see text_layout.h) and line breaks; long
// lines wrap at spaces (and between CJK signs), and text that still does not fit shrinks.
// With a localisation `_key` the label shows that key's text and follows language changes;
// setting the text directly drops the key.

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    template <class F>
    static void Reflect(F& f) {
        Graphic::Reflect(f);
        f.Add("_text", &Text::_text);
        f.Add("_key", &Text::_key);
        f.Add("_fontSize", &Text::_fontSize, 36.0f);  // line height in layout units
        f.Add("_bold", &Text::_bold, false);
        f.Add("_alignment", &Text::_alignment, TextAnchor::MiddleCenter);
        f.Add("_richText", &Text::_richText, true);
        f.Add("_wrap", &Text::_wrap, true);
        f.Add("_shrinkToFit", &Text::_shrinkToFit, true);
        f.Add("_lineSpacing", &Text::_lineSpacing, 1.0f);
        f.Add("_outlineColor", &Text::_outlineColor, Color::Clear());
        f.Add("_outlineWidth", &Text::_outlineWidth, 0.0f);  // layout units
    }

    const std::string& GetText() const { return _text; }
    // Copied into the label's own string, which keeps its memory: a label changed every frame
    // to texts of similar length stops allocating.
    void SetText(std::string_view text);
    // Room for texts up to `chars` long, so that the first of them written in play does not
    // allocate either.
    void ReserveText(std::size_t chars) { _text.reserve(chars); }
    // What a player reads: the text without its markup.
    std::string PlainText() const;
    const std::string& Key() const { return _key; }
    void SetKey(std::string key);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool RichText() const { return _richText; }
    void SetRichText(bool on) { _richText = on; }
    // Input fields show a caret after the last character while focused.
    void SetCaretVisible(bool visible) { caret_ = visible; }

    void Draw(UiPainter& painter, const GraphicDraw& draw) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Listen();
    void Retranslate();

    std::string _text;
    std::string _key;
    float _fontSize;
    bool _bold;
    TextAnchor _alignment;
    bool _richText;
    bool _wrap;
    bool _shrinkToFit;
    float _lineSpacing;
    Color _outlineColor;
    float _outlineWidth;
    bool caret_ = false;
    bool listening_ = false;

    // The last layout, kept while nothing it depends on changes.
    struct Cache {
        std::string text;
        Color color;
        float pixelSize = -1;
        Vec2 box;
        TextStyle style;
        TextLayout layout;
    } cache_;
};

}  // namespace engine
