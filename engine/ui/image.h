#pragma once
// A sprite or a plain colour filling its rectangle, optionally only partly: a horizontal fill
// grows from the left, a vertical one from the bottom, a radial one clockwise from the top
// (`_fillReverse` turns each around).

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/texture_lookup.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct EnumTraits<FillMethod> {
    static constexpr std::string_view kName = "FillMethod";
    static constexpr EnumEntry<FillMethod> kEntries[] = {{FillMethod::None, "None"},
                                                         {FillMethod::Horizontal, "Horizontal"},
                                                         {FillMethod::Vertical, "Vertical"},
                                                         {FillMethod::Radial, "Radial"}};
};

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    template <class F>
    static void Reflect(F& f) {
        Graphic::Reflect(f);
        f.Add("_sprite", &Image::_sprite);  // a texture name; empty: plain colour
        f.Add("_fillMethod", &Image::_fillMethod, FillMethod::None);
        f.Add("_fillAmount", &Image::_fillAmount, 1.0f);
        f.Add("_fillReverse", &Image::_fillReverse, false);
        f.Add("_preserveAspect", &Image::_preserveAspect, false);
        f.Add("_cornerRadius", &Image::_cornerRadius, 0.0f);  // layout units
    }

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string textureName) { _sprite = std::move(textureName); }
    void SetSprite(TextureRef texture);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    // Sizes the rectangle to the sprite's pixels (one layout unit per pixel).
    void SetNativeSize();

    void Draw(UiPainter& painter, const GraphicDraw& draw) override;

private:
    void DrawRadial(UiPainter& painter, const Rect& rect, const Texture* texture, Color color);

    std::string _sprite;
    FillMethod _fillMethod;
    float _fillAmount;
    bool _fillReverse;
    bool _preserveAspect;
    float _cornerRadius;
    TextureLookup texture_;
};

}  // namespace engine
