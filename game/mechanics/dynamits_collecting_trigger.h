#pragma once
// One planting spot on the house of a dynamite demolition. The player walks into its trigger
// carrying a stick and the stick is planted: it flies to the spot's dynamite position, the
// highlighter and the guidance arrow go, and the spot stops taking sticks. Once every spot
// holds one, its wire is laid to the push button; at the explosion the stick goes off and the
// wire goes.

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

namespace game {

class Dynamit;
class DynamiteWire;

class DynamitsCollectingTrigger final : public engine::Component {
    ENGINE_COMPONENT(DynamitsCollectingTrigger)
public:
    static constexpr float kPlantSeconds = 0.3f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_dynamitePosition", &DynamitsCollectingTrigger::_dynamitePosition);
        f.Add("_trigger", &DynamitsCollectingTrigger::_trigger);
        f.Add("_wire", &DynamitsCollectingTrigger::_wire);
        f.Add("_highlighter", &DynamitsCollectingTrigger::_highlighter).Optional();
        f.Add("_arrow", &DynamitsCollectingTrigger::_arrow).Optional();
    }

    // Plants the stick (the caller hands over its ownership); a spot takes one stick only.
    void TakeDynamit(Dynamit& dynamit);
    // Lays the wire from the planted stick to the button.
    void SetUpWire(const engine::Node& buttonTransform);
    // Sets the stick off and takes the wire away.
    void Explose();
    void DisableWire();
    // Shows the guidance arrow over a spot still waiting for its stick.
    void EnableArrow();
    // Gives the planted stick back to the parts pool, drawn again, and forgets it.
    void ReleaseDynamit();

    bool HasDynamit() const { return _dynamit != nullptr; }
    const Dynamit* PlantedDynamit() const { return _dynamit; }
    const engine::Node* DynamitePosition() const { return _dynamitePosition; }

    // Invoked when a stick has been planted here.
    engine::Signal<> OnDynamitePlanted;

protected:
    void OnEnable() override;

private:
    engine::Node* _dynamitePosition = nullptr;
    engine::Collider* _trigger = nullptr;
    DynamiteWire* _wire = nullptr;
    engine::Node* _highlighter = nullptr;
    engine::Node* _arrow = nullptr;
    Dynamit* _dynamit = nullptr;
};

}  // namespace game
