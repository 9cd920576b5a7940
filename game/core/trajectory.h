#pragma once
// Where an animated object starts and where it ends up.

#include <string_view>

namespace engine {
class Node;
}

namespace game {

struct Trajectory {
    static constexpr std::string_view kRecordName = "Trajectory";

    engine::Node* Origin = nullptr;
    engine::Node* Target = nullptr;

    template <class F>
    static void Reflect(F& f) {
        f.Add("Origin", &Trajectory::Origin);
        f.Add("Target", &Trajectory::Target);
    }
};

}  // namespace game
