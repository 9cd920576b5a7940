/*
 * Choosing looks up the panels and entries on its first call after Reset, stores their button
 * paths and reports whether one of them is open. Button then reads the same handles and returns
 * the path to press next, trying the colour panel, then the texture panel, then the variant
 * entries. Choosing has to run first after a Reset, since Button does no lookup itself. The random
 * draws are kept in members while a choice stays open, so repeated calls hold to one draw.
 */
#include "game/autoplay/customisation_pilot.h"

#include "engine/base/random.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/construction/building_pick_item.h"
#include "game/construction/color_pick_button.h"
#include "game/construction/color_pick_canvas.h"
#include "game/construction/texture_pick_button.h"
#include "game/construction/texture_pick_canvas.h"

namespace game {

namespace {
// Returned by reference when there is nothing to press, so it has to outlive the call.
const std::string kNone;
constexpr int kSwatches = 3;

bool Usable(const engine::Button* button) {
    return button && button->IsActiveAndEnabled() && button->Interactable();
}
}  // namespace

void CustomisationPilot::Reset() {
    bound_ = false;
    colours_ = {};
    textures_ = {};
    entries_.clear();
    colourSwatches_.clear();
    textureSwatches_.clear();
    entryButtons_.clear();
    colourPanel_ = {};
    texturePanel_ = {};
    entryDraw_ = -1;
}

void CustomisationPilot::Bind(engine::Scene& scene) {
    bound_ = true;
    if (auto* panel = scene.FindObjectOfType<ColorPickCanvas>(true)) {
        colours_ = panel;
        for (ColorPickButton* swatch : panel->Buttons())
            colourSwatches_.push_back(swatch->Button()->GetNode().Path());
        colourSelect_ = panel->SelectButton()->GetNode().Path();
    }
    if (auto* panel = scene.FindObjectOfType<TexturePickCanvas>(true)) {
        textures_ = panel;
        for (TexturePickButton* swatch : panel->Buttons())
            textureSwatches_.push_back(swatch->Button()->GetNode().Path());
        textureSelect_ = panel->SelectButton()->GetNode().Path();
    }
    for (BuildingPickItem* entry : scene.FindObjectsOfType<BuildingPickItem>(true)) {
        // entries_ and entryButtons_ are filled in step, because Button uses one index for both.
        entries_.push_back(entry);
        entryButtons_.push_back(entry->SelectButton()->GetNode().Path());
    }
}

bool CustomisationPilot::Choosing(engine::Scene& scene) {
    if (!bound_) Bind(scene);
    if (const ColorPickCanvas* panel = colours_.Get(); panel && panel->IsOpen()) return true;
    if (const TexturePickCanvas* panel = textures_.Get(); panel && panel->IsOpen()) return true;
    for (const auto& entry : entries_)
        if (const BuildingPickItem* item = entry.Get(); item && item->IsOpen()) return true;
    return false;
}

const std::string& CustomisationPilot::PanelButton(Panel& panel, bool open, bool ready, bool tapped,
                                                   const std::vector<std::string>& swatches,
                                                   const std::string& select) {
    // Closing the panel drops its draw, so the next opening picks afresh.
    if (!open) {
        panel = {};
        return kNone;
    }
    // Tapped once all three swatches are up, as a player sees them.
    if (!ready || swatches.size() < kSwatches) return kNone;
    // One draw per opening, or the target would jump between swatches from call to call. The
    // remainder keeps the index within 0 to 2 even for a draw of 3.
    if (panel.swatch < 0) panel.swatch = engine::Random::Global().Range(0, kSwatches) % kSwatches;
    // The select button once the tap has shown its check mark (a press may be refused).
    return tapped ? select : swatches[static_cast<std::size_t>(panel.swatch)];
}

const std::string& CustomisationPilot::Button() {
    if (const ColorPickCanvas* panel = colours_.Get()) {
        // Called for a closed panel too, since that call is what clears the old draw.
        const std::string& next = PanelButton(colourPanel_, panel->IsOpen(),
                                              panel->IsReady() && Usable(panel->SelectButton()),
                                              panel->HasTapped(), colourSwatches_, colourSelect_);
        if (!next.empty()) return next;
    }
    if (const TexturePickCanvas* panel = textures_.Get()) {
        const std::string& next = PanelButton(texturePanel_, panel->IsOpen(),
                                              panel->IsReady() && Usable(panel->SelectButton()),
                                              panel->HasTapped(), textureSwatches_, textureSelect_);
        if (!next.empty()) return next;
    }
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (const BuildingPickItem* item = entries_[i].Get(); item && item->IsOpen())
            open.push_back(i);
    if (open.empty()) {
        entryDraw_ = -1;
        return kNone;
    }
    // A full-screen advertisement pauses the game and covers the world until it is closed.
    if (engine::Time::TimeScale() <= 0) return kNone;
    // Drawn once and held until no entry is open. The wide draw is reduced by the number of open
    // entries: a draw of 10 with three open gives 10 % 3 = 1, the second open entry.
    if (entryDraw_ < 0) entryDraw_ = engine::Random::Global().Range(0, 1 << 16);
    const std::size_t chosen = open[static_cast<std::size_t>(entryDraw_) % open.size()];
    return entryButtons_[chosen];
}

}  // namespace game
