#pragma once
// One live particle, as a particle system hands it to the renderer. The renderer draws each as a
// camera-facing square (a billboard):
//   position  world-space centre
//   size      width and height in world units
//   rotation  turn about the view axis, in radians (counter-clockwise as seen by the camera)
//   color     RGBA, straight (not premultiplied) alpha; it tints the system's texture
// The remaining members are the simulation's own state and not for drawing.

#include "engine/base/math.h"

namespace engine {

struct Particle {
    Vec3 position;
    float size = 0;
    float rotation = 0;
    Color color;

    Vec3 simulated;  // position in the system's simulation space (world or the node's own)
    Vec3 velocity;   // in the simulation space, units per second
    float age = 0;
    float lifetime = 1;
    float startSize = 0;
    float spin = 0;  // radians per second
    Color startColor;
};

}  // namespace engine
