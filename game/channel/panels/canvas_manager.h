/*
 * Holds button and panel pairs plus the list of panels to switch off. OnStart binds each button to
 * its panel, and a click passes that panel to ShowOnly. The buttons must be set before OnStart,
 * whereas a null panel is tolerated: its button then just hides the list.
 */
#pragma once
// The channel test screen's tab bar: each button shows its own panel and hides every other one
// of GamePanel.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace game {

class CanvasManager final : public engine::Component {
    ENGINE_COMPONENT(CanvasManager)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("GamePanel", &CanvasManager::GamePanel);
        f.Add("LoginButton", &CanvasManager::LoginButton);
        f.Add("LoginPanel", &CanvasManager::LoginPanel);
        f.Add("AdsButton", &CanvasManager::AdsButton);
        f.Add("AdsPanel", &CanvasManager::AdsPanel);
        f.Add("PayButton", &CanvasManager::PayButton);
        f.Add("PayPanel", &CanvasManager::PayPanel);
        f.Add("OtherMethodsButton", &CanvasManager::OtherMethodsButton);
        f.Add("OtherMethodsPanel", &CanvasManager::OtherMethodsPanel);
    }

    // A tab's panel has to be listed here as well, or it stays visible when another tab is chosen.
    // Null entries are skipped.
    std::vector<engine::Node*> GamePanel;
    engine::Button* LoginButton = nullptr;
    engine::Node* LoginPanel = nullptr;
    engine::Button* AdsButton = nullptr;
    // Inside this class the name means this node and hides the component class game::AdsPanel.
    engine::Node* AdsPanel = nullptr;
    engine::Button* PayButton = nullptr;
    engine::Node* PayPanel = nullptr;
    engine::Button* OtherMethodsButton = nullptr;
    engine::Node* OtherMethodsPanel = nullptr;

protected:
    void OnStart() override;

private:
    void ShowOnly(engine::Node* panel);
};

}  // namespace game
