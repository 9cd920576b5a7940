#pragma once
// The debug panel, built only into debug builds (its scene node is marked "debugOnly"): free
// parts for the player, hiding and showing the whole UI for clean captures, removing and
// restoring advertisements, skipping to the next stage, and winning the stage at once (for
// looking at the win screen). Its buttons sit in a column that a
// toggle button opens and closes.

#ifndef NDEBUG

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Node;
}  // namespace engine

namespace game {

class LevelLoader;
class PlayerCollectionController;

class Cheat final : public engine::Component {
    ENGINE_COMPONENT(Cheat)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_joystickImages", &Cheat::_joystickImages);
        // When not set, the scene's player.
        f.Add("_playerCollectionController", &Cheat::_playerCollectionController).Optional();
        f.Add("_levelLoader", &Cheat::_levelLoader).Optional();
        f.Add("_canvasDisablingExceptions", &Cheat::_canvasDisablingExceptions);
        f.Add("_addBricksButton", &Cheat::_addBricksButton);
        f.Add("_addBlocksButton", &Cheat::_addBlocksButton);
        f.Add("_addWoodButton", &Cheat::_addWoodButton);
        f.Add("_disableUIButton", &Cheat::_disableUIButton);
        f.Add("_enableUIButton", &Cheat::_enableUIButton);
        f.Add("_disableAdsButton", &Cheat::_disableAdsButton);
        f.Add("_enableAdsButton", &Cheat::_enableAdsButton);
        f.Add("_nextLevelButton", &Cheat::_nextLevelButton);
        f.Add("_winStageButton", &Cheat::_winStageButton).Optional();
        f.Add("_toggleButton", &Cheat::_toggleButton).Optional();
        f.Add("_buttons", &Cheat::_buttons).Optional();
    }

    static constexpr int kPartsPerPress = 5;

    void AddBricks() { AddParts(PartType::Brick); }
    void AddBlocks() { AddParts(PartType::Block); }
    void AddWood() { AddParts(PartType::Plank); }
    // Hides every enabled canvas but this panel's and the exceptions, and the joystick.
    void DisableUI();
    void EnableUI();
    void DisableAds();
    void EnableAds();
    void NextLevel();
    // Finishes the stage as its final node does: the level and stage rise, FINAL_ITEM_COMPLETED
    // and ON_REQUIRED_NODES_COMPLETED are broadcast, so the win screen opens and its button
    // carries on as after a real win.
    void WinStage();
    void ToggleButtons();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void AddParts(PartType type);
    void SetJoystickAlpha(float alpha);
    bool Keeps(const engine::Canvas& canvas) const;
    template <class Op>
    void Wire(Op op);

    std::vector<engine::Image*> _joystickImages;
    PlayerCollectionController* _playerCollectionController = nullptr;
    LevelLoader* _levelLoader = nullptr;
    std::vector<engine::Canvas*> _canvasDisablingExceptions;
    std::vector<engine::Weak<engine::Canvas>> _closedCanvases;
    engine::Button* _addBricksButton = nullptr;
    engine::Button* _addBlocksButton = nullptr;
    engine::Button* _addWoodButton = nullptr;
    engine::Button* _disableUIButton = nullptr;
    engine::Button* _enableUIButton = nullptr;
    engine::Button* _disableAdsButton = nullptr;
    engine::Button* _enableAdsButton = nullptr;
    engine::Button* _nextLevelButton = nullptr;
    engine::Button* _winStageButton = nullptr;
    engine::Button* _toggleButton = nullptr;
    engine::Node* _buttons = nullptr;
};

}  // namespace game

#endif  // NDEBUG
