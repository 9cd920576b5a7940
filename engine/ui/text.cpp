#include "engine/ui/text.h"

#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text)

void Text::SetText(std::string_view text) {
    _key.clear();
    _text.assign(text);
}

std::string Text::PlainText() const {
    return _richText ? StripRichText(_text) : _text;
}

void Text::SetKey(std::string key) {
    _key = std::move(key);
    if (IsActiveAndEnabled()) Listen();
    Retranslate();
}

// Only labels with a key hear language changes, so plain labels never touch the tables.
void Text::Listen() {
    if (listening_ || _key.empty()) return;
    Localisation::Current().OnLanguageChanged().Add(this, &Text::Retranslate);
    listening_ = true;
}

void Text::Retranslate() {
    if (!_key.empty()) _text = Translate(_key);
}

// A label keeps hearing language changes from its first showing until it is destroyed, hidden
// or not: showing and hiding it again then costs no change to the listener list (no heap).
void Text::OnEnable() {
    if (listening_) return;
    Listen();
    Retranslate();
}

void Text::OnDestroy() {
    if (listening_) Localisation::Current().OnLanguageChanged().Remove(this, &Text::Retranslate);
    listening_ = false;
}

void Text::Draw(UiPainter& painter, const GraphicDraw& draw) {
    const Color color = Multiply(_color, draw.tint);
    if (color.a <= 0 || (_text.empty() && !caret_)) return;
    // A text scaled below a pixel (a closed pop-up at scale zero) shows nothing; drawn, the
    // painter's smallest glyph would leave a dot.
    if (_fontSize * draw.pixelScale < 1) return;

    const TextStyle style{_fontSize * draw.pixelScale, _lineSpacing, _alignment, _wrap,
                          _shrinkToFit};
    const Vec2 box = draw.rect.Size();
    Cache& c = cache_;
    if (c.text != _text || !(c.color == color) || c.pixelSize != style.pixelSize ||
        !(c.box == box) || c.style.alignment != style.alignment || c.style.wrap != style.wrap ||
        c.style.shrinkToFit != style.shrinkToFit || c.style.lineSpacing != style.lineSpacing) {
        const std::vector<TextSpan> spans = _richText
                                                ? ParseRichText(_text, color, _bold)
                                                : std::vector<TextSpan>{{_text, color, _bold}};
        c.layout =
            LayOutText(spans, style, box, [&painter](float size, bool bold, std::string_view s) {
                return painter.TextWidth(size, bold, s);
            });
        c.text = _text;
        c.color = color;
        c.pixelSize = style.pixelSize;
        c.box = box;
        c.style = style;
    }

    const TextLayout& layout = c.layout;
    const Vec2 origin = draw.rect.min;
    const float outline = _outlineWidth * draw.pixelScale;
    if (outline > 0 && _outlineColor.a > 0) {
        Color oc = _outlineColor;
        oc.a *= color.a;
        const Vec2 offsets[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        for (const PlacedSpan& s : layout.spans)
            for (Vec2 o : offsets)
                painter.DrawText(origin + s.position + o * outline, layout.pixelSize, s.bold,
                                 s.text, oc);
    }
    for (const PlacedSpan& s : layout.spans)
        painter.DrawText(origin + s.position, layout.pixelSize, s.bold, s.text, s.color);
    if (caret_) {
        const Vec2 top = origin + layout.caret + Vec2{1, 0};
        painter.DrawLine(top, top + Vec2{0, layout.pixelSize}, color,
                         std::max(1.0f, layout.pixelSize / 16));
    }
}

}  // namespace engine
