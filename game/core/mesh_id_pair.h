#pragma once
// One material slot of a renderer, as listed by the colour and texture pickers.

#include <string_view>

namespace engine {
class Node;
}

namespace game {

struct MeshIdPair {
    static constexpr std::string_view kRecordName = "MeshIdPair";

    // The object whose mesh renderer is meant. Held as its node until the engine has a
    // renderer component to reference directly.
    engine::Node* mesh = nullptr;
    // Which of the renderer's materials.
    int materialIndex = 0;

    template <class F>
    static void Reflect(F& f) {
        f.Add("mesh", &MeshIdPair::mesh);
        f.Add("materialIndex", &MeshIdPair::materialIndex);
    }
};

}  // namespace game
