#include "game/core/transform_extensions.h"

#include "engine/scene/node.h"

namespace game {

void TransformExtensions::SetGlobalScale(engine::Node& node, engine::Vec3 globalScale) {
    // With a unit local scale the world scale is exactly what the parents contribute.
    node.SetLocalScale(engine::Vec3::One());
    const engine::Vec3 inherited = node.LossyScale();
    node.SetLocalScale(
        {globalScale.x / inherited.x, globalScale.y / inherited.y, globalScale.z / inherited.z});
}

}  // namespace game
