#pragma once
// Shows a picker object when the demolition screen asks for the booth picker
// (ACTIVATE_BOOTH_PICKER), while this component is enabled.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class BoothPickerActivator final : public engine::Component {
    ENGINE_COMPONENT(BoothPickerActivator)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_picker", &BoothPickerActivator::_picker);
    }

    void ActivatePicker();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* _picker = nullptr;
};

}  // namespace game
