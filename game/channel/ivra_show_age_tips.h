#pragma once
// The age-advice overlay shown at start: it hides itself `hideWaitTime` seconds after it
// starts. Its object is kept across scene loads meanwhile, so a quick login does not cut the
// advice short.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class IvraShowAgeTips final : public engine::Component {
    ENGINE_COMPONENT(IvraShowAgeTips)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("hideWaitTime", &IvraShowAgeTips::hideWaitTime, 3.0f);
    }

    float hideWaitTime = 3;

protected:
    void OnStart() override;
};

}  // namespace game
