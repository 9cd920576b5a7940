#pragma once
// One variant of a choice: an open preview (on offer, gently pulsing, the camera following
// it) or a closed one, and a select button. Selecting starts the variant's building (its
// construction manager shows its root nodes), completes the node on the entry's object —
// whose successors are what the choice unlocks — brings the main camera back and takes the
// entry away for good. The level loader closes every other entry of the level.

#include <string>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class Button;
class Node;
class Text;
class VirtualCamera;
}  // namespace engine

namespace game {

class ConstructNode;

class BuildingPickItem final : public engine::Component {
    ENGINE_COMPONENT(BuildingPickItem)
public:
    // The previews pulse by a tenth of their scale, once every two seconds.
    static constexpr float kPulseSeconds = 2.0f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_name", &BuildingPickItem::_name);
        f.Add("_activateManagerRootNodes", &BuildingPickItem::_activateManagerRootNodes, true);
        f.Add("_isNeedToPoint", &BuildingPickItem::_isNeedToPoint, false);
        f.Add("_activeGlobalScale", &BuildingPickItem::_activeGlobalScale, engine::Vec3{1, 1, 1});
        f.Add("_unactiveGlobalScale", &BuildingPickItem::_unactiveGlobalScale,
              engine::Vec3{1, 1, 1});
        f.Add("_type", &BuildingPickItem::_type, BuildingsType::Default);
        f.Add("_selectButton", &BuildingPickItem::_selectButton);
        f.Add("_nameText", &BuildingPickItem::_nameText).Optional();
        f.Add("_activeObject", &BuildingPickItem::_activeObject);
        f.Add("_unactiveObject", &BuildingPickItem::_unactiveObject);
    }

    void Activate(bool isOpen, engine::VirtualCamera* camera);
    void Deactivate();
    void OnButtonClicked();
    // Neither preview is shown.
    bool NoCanvasActive() const;
    // The open preview is shown: the entry is on offer.
    bool IsOpen() const;

    BuildingsType Type() const { return _type; }
    engine::Button* SelectButton() const { return _selectButton; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Pulse(engine::Node& preview);

    std::string _name;
    bool _activateManagerRootNodes = true;
    bool _isNeedToPoint = false;
    engine::Vec3 _activeGlobalScale{1, 1, 1};
    engine::Vec3 _unactiveGlobalScale{1, 1, 1};
    BuildingsType _type = BuildingsType::Default;
    engine::Button* _selectButton = nullptr;
    engine::Text* _nameText = nullptr;
    engine::Node* _activeObject = nullptr;
    engine::Node* _unactiveObject = nullptr;

    ConstructNode* _node = nullptr;
    engine::Vec3 _activeStartScale{1, 1, 1};
    engine::Vec3 _unactiveStartScale{1, 1, 1};
    bool selected_ = false;
};

}  // namespace game
