#pragma once
// The per-kind pools of parts of a level scene. Every part of the scene is made here: the
// pools are filled at start and grow when a kind runs out, and consumed parts come back.
// One pool controller serves the scene; a second one removes itself.

#include <string>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/player/pool_info.h"

namespace game {

class Part;

class PartsPoolController final : public engine::Component {
    ENGINE_COMPONENT(PartsPoolController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_pools", &PartsPoolController::_pools);
        f.Check(&PartsPoolController::CheckTemplates);
    }

    // The registered pool controller, or null when none lives.
    static PartsPoolController* Instance();

    // An idle part of that kind: the next one waiting (inactive), or else a new copy of the
    // template made under the pool's parent. The caller activates, parents and places it.
    // Null, with an error in the log, when no pool serves the kind.
    Part* GetPoolObject(PartType type);
    // Deactivates the part, restores its template's scale, parks it under the pool's parent,
    // clears its stacking fields and queues it. A part already waiting is left alone.
    void ReturnToPool(Part& part);

    // Every part the pools have made, idle or in play (parts are never destroyed in play).
    const std::vector<Part*>& MadeParts() const { return made_; }

    // The first pool entry of that kind, or null.
    PoolInfo* GetPoolByType(PartType type);
    const PoolInfo* GetPoolByType(PartType type) const;
    // The kind's icon and translated name; empty when no pool serves it.
    std::string GetIcon(PartType type) const;
    std::string GetName(PartType type) const;
    // The height of one part of that kind (its template's y scale); 1 when no pool serves it.
    float GetHeightByType(PartType type) const;
    // What a live part of that kind sells for: the cost every part is given when it is made
    // (the tuning value PartCost), so a price shown ahead is the price selling pays.
    int GetCostByType(PartType type) const;

protected:
    // Every pool has a template, and the template is a part.
    void CheckTemplates(engine::CheckReport& report) const;
    void OnCreate() override;

private:
    Part* MakeCopy(PoolInfo& pool);
    engine::Node& ParentOf(PoolInfo& pool);

    std::vector<PoolInfo> _pools;
    std::vector<Part*> made_;
};

}  // namespace game
