#pragma once
// What a component hears in OnCollisionEnter: the other object and where the two touch.

#include <span>

#include "engine/base/math.h"

namespace engine {

class Collider;
class Node;
class Rigidbody;

struct ContactPoint {
    Vec3 point;          // world position, midway between the two surfaces
    Vec3 normal;         // unit, pointing from the other object towards the receiving one
    float separation{};  // negative while the two overlap
};

// Seen from the receiving object. The contact list is valid during the call only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Node* node = nullptr;            // the other collider's node
    Rigidbody* rigidbody = nullptr;  // the other object's rigidbody; null for level geometry
    Vec3 relativeVelocity;           // the other object's velocity minus the receiver's
    std::span<const ContactPoint> contacts;
};

}  // namespace engine
