#pragma once
// A step of a building where the player chooses a colour for part of it (a roof). When its
// object comes up, a choice saved in an earlier pass is painted at once and the picker's node
// completes; otherwise the camera moves to the building, the joystick and mechanic buttons
// go, and the colour panel offers `_colors`. The panel's answer for this picker's index paints
// the targets, is saved under "SAVE_COLORS" + index in the file save store — (0, 0, 0, 0) when
// the panel was closed without a tap — completes the node and hides the picker.
//
// Pending (hidden) -> asking (panel open) -> done (saved, node completed, hidden).

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/mesh_id_pair.h"
#include "game/core/messages_keys.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class ColorPicker final : public engine::Component {
    ENGINE_COMPONENT(ColorPicker)
public:
    static constexpr std::string_view SaveColorKey = "SAVE_COLORS";
    // What a panel closed without a tap saves.
    static constexpr engine::Color kNothingChosen{0, 0, 0, 0};

    template <class F>
    static void Reflect(F& f) {
        f.Add("_isNeedPointing", &ColorPicker::_isNeedPointing, false);
        f.Add("_objects", &ColorPicker::_objects);
        f.Add("_colors", &ColorPicker::_colors,
              ColorList{engine::Color::White(), engine::Color::White(), engine::Color::White()});
        f.Add("_camera", &ColorPicker::_camera).Optional();
        f.Add("_pickerIndexForSave", &ColorPicker::_pickerIndexForSave, 0);
        f.Check(&ColorPicker::CheckPalette);
    }

    // The saved choice of this picker: none when nothing readable is stored.
    static std::optional<engine::Color> SavedColor(int index);

    // Paints a saved choice and completes the node; false when there is none.
    bool LoadColor();
    // The colour panel closed.
    void OnSeleted(engine::Color color, int pickerIndex, bool wasClicked);

    int Index() const { return _pickerIndexForSave; }
    const std::vector<MeshIdPair>& Objects() const { return _objects; }
    const ColorList& Colors() const { return _colors; }
    const std::string& SaveKey() const { return SAVE_KEY; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckPalette(engine::CheckReport& report) const;

    bool _isNeedPointing = false;
    std::vector<MeshIdPair> _objects;
    ColorList _colors;
    engine::VirtualCamera* _camera = nullptr;
    int _pickerIndexForSave = 0;

    std::string SAVE_KEY;
    bool asking_ = false;
};

}  // namespace game
