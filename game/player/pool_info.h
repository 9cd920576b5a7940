#pragma once
// One entry of the parts pool: which kind it serves, how many copies to make at start, the
// template, where idle copies wait, and the kind's icon and display name.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/prefab.h"
#include "game/core/enums.h"

namespace engine {
class Node;
}

namespace game {

class Part;

// First-in first-out queue of idle parts. A ring over one buffer: once the buffer has grown
// to the most parts ever idle at once, taking and returning parts never touches the heap.
class PartQueue {
public:
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }
    void Push(Part* part);
    Part* Pop();
    // Whether the part waits in this queue (for checks; linear).
    bool Contains(const Part* part) const;

private:
    std::vector<Part*> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

struct PoolInfo {
    static constexpr std::string_view kRecordName = "PoolInfo";

    PartType type = PartType::Plank;
    int amount = 0;                  // copies made at start (one at least)
    engine::PrefabRef prefab;        // "template" in level data
    engine::Node* parent = nullptr;  // idle parts wait under it; the pool's own node if none
    std::string icon;                // the kind's picture (a texture name)
    std::string name;                // a localisation key in level data, translated at start
    PartQueue pool;
    engine::Vec3 templateScale = engine::Vec3::One();  // the first copy's, made at start

    template <class F>
    static void Reflect(F& f) {
        f.Add("type", &PoolInfo::type, PartType::Plank);
        f.Add("amount", &PoolInfo::amount, 0);
        f.Add("template", &PoolInfo::prefab);
        f.Add("parent", &PoolInfo::parent).Optional();
        f.Add("icon", &PoolInfo::icon).Optional();
        f.Add("name", &PoolInfo::name).Optional();
    }
};

}  // namespace game
