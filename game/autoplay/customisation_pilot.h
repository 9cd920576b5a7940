#pragma once
// The pilot's part in the customisation steps, worked through the same screen a player uses:
// when the colour or texture panel is up it taps one swatch, chosen by the run's random draws
// (so the seed decides the town's colours and surfaces), then the select button; when a
// variant choice is up it presses the select button of one of the offered entries, again
// chosen by the seed. While any of them is up the builder stands still.
//
// The panels and entries are looked up once per scene load and held by weak handles.

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Scene;
}

namespace game {

class BuildingPickItem;
class ColorPickCanvas;
class TexturePickCanvas;

class CustomisationPilot {
public:
    // True while a panel or a variant choice is up.
    bool Choosing(engine::Scene& scene);
    // The button to press next; empty when none (yet).
    const std::string& Button();
    void Reset();

private:
    struct Panel {
        int swatch = -1;  // drawn when the panel opens
    };

    void Bind(engine::Scene& scene);
    const std::string& PanelButton(Panel& panel, bool open, bool ready, bool tapped,
                                   const std::vector<std::string>& swatches,
                                   const std::string& select);

    bool bound_ = false;
    engine::Weak<ColorPickCanvas> colours_;
    engine::Weak<TexturePickCanvas> textures_;
    std::vector<engine::Weak<BuildingPickItem>> entries_;
    std::vector<std::string> colourSwatches_, textureSwatches_, entryButtons_;
    std::string colourSelect_, textureSelect_;
    Panel colourPanel_, texturePanel_;
    int entryDraw_ = -1;
    std::string pressed_;
};

}  // namespace game
