#pragma once
// Base of the components a canvas is made of, telling their part in it, so that flattening a
// frame asks one type question per component instead of one per kind of part.

#include "engine/scene/component.h"

namespace engine {

enum class UiRole { Canvas, Group, Mask, Graphic, Selectable, Widget };

class UiComponent : public Component {
public:
    virtual UiRole Role() const = 0;
};

}  // namespace engine
