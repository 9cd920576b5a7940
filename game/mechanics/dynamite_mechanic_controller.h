#pragma once
// The dynamite demolition of a stage's old house. The player takes the sticks off the heap,
// plants one at every spot on the house, and when the last is planted the push button and the
// wires appear; stepping on the button sets the sticks off and throws the house pieces apart.
// The stage's extra mechanic is stored as done at the explosion itself, so leaving the level
// in the following seconds still builds the stage next time; 3 s later the build button is
// offered, which has the level loaded again as its building variant.
//
// The first time ever, arrows guide the player: one over the heap until it is empty, and one
// over every spot from the first stick taken until that spot holds its stick.
//
// Collecting -> Planting -> Armed (button and wires) -> Exploded (flag saved) -> Build offered.

#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class CollectTrigger;
class DestroyingHousePart;
class DynamiteMechanicButton;
class DynamitsCollectingTrigger;

class DynamiteMechanicController final : public engine::Component {
    ENGINE_COMPONENT(DynamiteMechanicController)
public:
    // The blast: force, reach and the lift that throws the pieces up rather than sideways.
    static constexpr float kExplosionForce = 1500.0f;
    static constexpr float kExplosionRadius = 10.0f;
    static constexpr float kExplosionUpwards = 75.0f;
    static constexpr float kCanvasesDelay = 3.0f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_dynamites", &DynamiteMechanicController::_dynamites);
        f.Add("_button", &DynamiteMechanicController::_button);
        f.Add("_houseParts", &DynamiteMechanicController::_houseParts);
        f.Add("_collectTrigger", &DynamiteMechanicController::_collectTrigger);
        f.Add("_explosionPoint", &DynamiteMechanicController::_explosionPoint);
        f.Add("_arrow", &DynamiteMechanicController::_arrow).Optional();
        f.Add("_placeholderCanvas", &DynamiteMechanicController::_placeholderCanvas).Optional();
        f.Add("_buttonCanvas", &DynamiteMechanicController::_buttonCanvas);
        f.Add("_buildButton", &DynamiteMechanicController::_buildButton);
    }

    // After each stick taken from the heap while the first-time guidance runs.
    void OnDynamiteCollected();
    // After each stick planted: arms the button once every spot holds one.
    void OnDynamitePlanted();
    // The button has been pressed.
    void Explose();
    // The build button.
    void OnButtonClicked();

    int PlantedDynamits() const { return _plantedDynamits; }
    bool IsExploded() const { return exploded_; }
    const std::vector<DynamitsCollectingTrigger*>& Dynamites() const { return _dynamites; }
    const DynamiteMechanicButton* Button() const { return _button; }
    const CollectTrigger* Heap() const { return _collectTrigger; }
    const engine::Button* BuildButton() const { return _buildButton; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ActivateCanvasesAfterDelay();

    std::vector<DynamitsCollectingTrigger*> _dynamites;
    DynamiteMechanicButton* _button = nullptr;
    std::vector<DestroyingHousePart*> _houseParts;
    CollectTrigger* _collectTrigger = nullptr;
    engine::Node* _explosionPoint = nullptr;
    engine::Node* _arrow = nullptr;
    engine::Node* _placeholderCanvas = nullptr;
    engine::Node* _buttonCanvas = nullptr;
    engine::Button* _buildButton = nullptr;
    int _plantedDynamits = 0;
    bool exploded_ = false;
};

}  // namespace game
