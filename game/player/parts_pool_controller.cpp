/*
 * Makes, lends and takes back a scene's parts, with pools looked up by PartType. OnCreate()
 * registers the controller and fills the pools, GetPoolObject() hands out a waiting part or a new
 * copy, and ReturnToPool() resets a part and queues it again. The first fill and later growth both
 * go through MakeCopy(), which records each part in made_, where it stays while lent out.
 */
#include "game/player/parts_pool_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/enum_traits.h"
#include "engine/reflect/scene_loader.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/part.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PartsPoolController)

namespace {
// Weak, so it does not keep a controller alive and the next scene's controller can take the place.
engine::Weak<PartsPoolController> gInstance;
}

PartsPoolController* PartsPoolController::Instance() {
    return gInstance.Get();
}

void PartsPoolController::CheckTemplates(engine::CheckReport& report) const {
    for (std::size_t i = 0; i < _pools.size(); ++i) {
        // The index points to the entry at fault: the third pool is reported as
        // _pools[2].template.
        const std::string field = "_pools[" + std::to_string(i) + "].template";
        if (!_pools[i].prefab)
            report.Fail(field, "the pool of " + std::string(engine::EnumName(_pools[i].type)) +
                                   " needs a template");
        else if (!engine::PrefabRootDeclares<Part>(*_pools[i].prefab))
            report.Fail(field, "the template '" + _pools[i].prefab->path + "' has no Part");
    }
}

void PartsPoolController::OnCreate() {
    // A second controller leaves before the loop below, so it makes no parts and the first one
    // stays registered.
    if (gInstance && gInstance.Get() != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    gInstance = this;
    for (PoolInfo& pool : _pools) {
        if (!pool.prefab) continue;  // refused at load; a pool built in code may lack one
        // One copy at least: the first copy tells the template's size.
        for (int i = 0; i < std::max(pool.amount, 1); ++i)
            if (Part* part = MakeCopy(pool)) {
                // ReturnToPool() puts this scale back on parts, and GetHeightByType() reads its y
                // as the height of the kind.
                if (i == 0) pool.templateScale = part->GetNode().LocalScale();
                // An inactive node is also how PartsCheck recognises a part as idle.
                part->GetNode().SetActive(false);
                pool.pool.Push(part);
            }
        // The translation replaces the key in place, so GetName() returns it without a further
        // lookup.
        if (!pool.name.empty()) pool.name = engine::Translate(pool.name);
    }
}

engine::Node& PartsPoolController::ParentOf(PoolInfo& pool) {
    return pool.parent ? *pool.parent : GetNode();
}

Part* PartsPoolController::MakeCopy(PoolInfo& pool) {
    engine::Node* node = engine::Instantiate(*pool.prefab, &ParentOf(pool));
    if (!node) return nullptr;
    Part* part = node->GetComponent<Part>();
    if (!part) {
        engine::log::Error("PartsPoolController '{}': the template '{}' of the {} pool has no Part",
                           GetNode().Path(), pool.prefab->path, engine::EnumName(pool.type));
        // The instantiated node is of no use without a Part, so it is removed instead of being
        // left in the scene.
        GetScene().Destroy(*node);
        return nullptr;
    }
    part->TakeSizeFromScale();
    part->ClearInfo();
    // The template's own cost is replaced by the value GetCostByType() also returns, which keeps
    // shown and paid prices equal.
    part->cost = AnalyticsManager::Instance().PartCost();
    made_.push_back(part);
    return part;
}

PoolInfo* PartsPoolController::GetPoolByType(PartType type) {
    for (PoolInfo& pool : _pools)
        if (pool.type == type) return &pool;
    return nullptr;
}

const PoolInfo* PartsPoolController::GetPoolByType(PartType type) const {
    for (const PoolInfo& pool : _pools)
        if (pool.type == type) return &pool;
    return nullptr;
}

Part* PartsPoolController::GetPoolObject(PartType type) {
    PoolInfo* pool = GetPoolByType(type);
    if (!pool || !pool->prefab) {
        engine::log::Error("PartsPoolController '{}': no pool serves {}", GetNode().Path(),
                           engine::EnumName(type));
        return nullptr;
    }
    if (!pool->pool.Empty()) return pool->pool.Pop();
    // The new copy goes straight to the caller and joins the queue when it is first returned, so a
    // pool grows with the number of parts out at once.
    return MakeCopy(*pool);
}

void PartsPoolController::ReturnToPool(Part& part) {
    PoolInfo* pool = GetPoolByType(part.partType);
    if (!pool) {
        engine::log::Error("PartsPoolController '{}': no pool takes back {} '{}'", GetNode().Path(),
                           engine::EnumName(part.partType), part.GetNode().Path());
        // With no queue to join, the part is at least taken out of play.
        part.GetNode().SetActive(false);
        return;
    }
    // A part handed back twice would later be lent out twice at once.
    if (pool->pool.Contains(&part)) return;
    engine::Node& node = part.GetNode();
    node.SetActive(false);
    // Undoes any scaling done in play. This comes before the part is queued, so the next borrower
    // gets it at template size.
    node.SetLocalScale(pool->templateScale);
    node.SetParent(&ParentOf(*pool), false);
    part.ClearInfo();
    pool->pool.Push(&part);
}

std::string PartsPoolController::GetIcon(PartType type) const {
    const PoolInfo* pool = GetPoolByType(type);
    return pool ? pool->icon : std::string();
}

std::string PartsPoolController::GetName(PartType type) const {
    const PoolInfo* pool = GetPoolByType(type);
    return pool ? pool->name : std::string();
}

float PartsPoolController::GetHeightByType(PartType type) const {
    const PoolInfo* pool = GetPoolByType(type);
    // A template with a y scale of 0.2 gives 0.2 here, whatever scale the lent parts have at the
    // moment.
    return pool ? pool->templateScale.y : 1.0f;
}

int PartsPoolController::GetCostByType(PartType /*type*/) const {
    // The kind does not matter, because MakeCopy() gives parts of all kinds this same cost.
    return AnalyticsManager::Instance().PartCost();
}

}  // namespace game
