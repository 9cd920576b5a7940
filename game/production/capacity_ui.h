#pragma once
// The small counter of a pile: its part kind's icon and the parts lying there ("{0}", or
// "{0}/{1}" with the pile's maximum), enlarged while a carrier stands at the pile and punched
// when a part lands while nobody does.

#include <string>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class CapacityUI final : public engine::Component {
    ENGINE_COMPONENT(CapacityUI)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_text", &CapacityUI::_text);
        f.Add("_icon", &CapacityUI::_icon).Optional();
    }

    // A texture name.
    void SetIcon(const std::string& icon);
    void SetScale(bool isMaxScale);
    // `maxCount` -1: the pile has no maximum to show.
    void SetPartsText(int parts, bool scaling, int maxCount);

protected:
    void OnCreate() override;

private:
    engine::Text* _text = nullptr;
    engine::Image* _icon = nullptr;
    engine::Vec3 _startScale = engine::Vec3::One();
};

}  // namespace game
