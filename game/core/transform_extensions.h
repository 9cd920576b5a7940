#pragma once

#include "engine/base/math.h"

namespace engine {
class Node;
}

namespace game {

class TransformExtensions {
public:
    // Sets the local scale so that the node's world scale becomes `globalScale`.
    static void SetGlobalScale(engine::Node& node, engine::Vec3 globalScale);
};

}  // namespace game
