#pragma once
// One part kind's count in the resource panel. It shows itself on its first part, counts up on
// every part picked up and down on every part handed over, never below zero.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace game {

class ResourceCounter final : public engine::Component {
    ENGINE_COMPONENT(ResourceCounter)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_text", &ResourceCounter::_text);
    }

    bool IsActive() const { return _isActive; }
    int Count() const { return _count; }

    void IncCount();
    void DecCount();
    // Back to 0 and inactive; the counter stays shown (the panel hides it if it should go).
    void ResetCount();

protected:
    void OnCreate() override;

private:
    void Show();

    engine::Text* _text = nullptr;
    int _count = 0;
    bool _isActive = false;
};

}  // namespace game
