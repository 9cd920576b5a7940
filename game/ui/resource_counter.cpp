#include "game/ui/resource_counter.h"

#include <string>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ResourceCounter)

void ResourceCounter::OnCreate() {
    Show();
}

void ResourceCounter::IncCount() {
    if (!_isActive) {
        GetNode().SetActive(true);
        _isActive = true;
    }
    ++_count;
    Show();
}

// Every part handed over was counted when it was picked up, so the count cannot rightly go
// below zero; a stray event is not allowed to show a negative stock.
void ResourceCounter::DecCount() {
    if (_count > 0) --_count;
    Show();
}

void ResourceCounter::ResetCount() {
    _count = 0;
    _isActive = false;
    Show();
}

void ResourceCounter::Show() {
    _text->SetText(std::to_string(_count));
}

}  // namespace game
