#pragma once
// The first-time guidance arrow of the dynamite demolition: a 3D arrow that spins about the
// vertical (a turn every 2 s) and bobs half a unit up and down (1 s each way), for ever.

namespace engine {
class Node;
}

namespace game {

// Starts the spin and the bob; an arrow already animated is left as it is, so enabling its
// owner again does not stack a second bob on the first.
void AnimateGuidanceArrow(engine::Node& arrow);

}  // namespace game
