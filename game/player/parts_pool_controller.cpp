#include "game/player/parts_pool_controller.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/enum_traits.h"
#include "engine/reflect/scene_loader.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/player/part.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PartsPoolController)

namespace {
engine::Weak<PartsPoolController> gInstance;
}

PartsPoolController* PartsPoolController::Instance() {
    return gInstance.Get();
}

void PartsPoolController::OnCreate() {
    if (gInstance && gInstance.Get() != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    gInstance = this;
    for (PoolInfo& pool : _pools) {
        if (!pool.prefab) {
            engine::log::Error("PartsPoolController '{}': the pool of {} has no template",
                               GetNode().Path(), engine::EnumName(pool.type));
            continue;
        }
        ReadTemplate(pool);
        for (int i = 0; i < pool.amount; ++i)
            if (Part* part = MakeCopy(pool)) {
                part->GetNode().SetActive(false);
                pool.pool.Push(part);
            }
    }
}

engine::Node& PartsPoolController::ParentOf(PoolInfo& pool) {
    return pool.parent ? *pool.parent : GetNode();
}

void PartsPoolController::ReadTemplate(PoolInfo& pool) {
    const engine::Value& root = pool.prefab->root;
    if (const engine::Value* scale = root.Find("scale");
        scale && scale->IsArray() && scale->AsArray().size() == 3) {
        const auto& xyz = scale->AsArray();
        pool.templateScale = {static_cast<float>(xyz[0].AsNumber()),
                              static_cast<float>(xyz[1].AsNumber()),
                              static_cast<float>(xyz[2].AsNumber())};
    }
    if (const engine::Value* components = root.Find("components"); components && components->IsArray())
        for (const engine::Value& c : components->AsArray())
            if (const engine::Value* type = c.Find("type");
                type && type->IsString() && type->AsString() == Part::kTypeName)
                if (const engine::Value* cost = c.Find("cost"); cost && cost->IsNumber())
                    pool.templateCost = static_cast<int>(cost->AsNumber());
}

Part* PartsPoolController::MakeCopy(PoolInfo& pool) {
    engine::Node* node = engine::Instantiate(*pool.prefab, &ParentOf(pool));
    if (!node) return nullptr;
    Part* part = node->GetComponent<Part>();
    if (!part) {
        engine::log::Error("PartsPoolController '{}': the template '{}' of the {} pool has no Part",
                           GetNode().Path(), pool.prefab->path, engine::EnumName(pool.type));
        GetScene().Destroy(*node);
        return nullptr;
    }
    part->TakeSizeFromScale();
    part->ClearInfo();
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
    return MakeCopy(*pool);
}

void PartsPoolController::ReturnToPool(Part& part) {
    PoolInfo* pool = GetPoolByType(part.partType);
    if (!pool) {
        engine::log::Error("PartsPoolController '{}': no pool takes back {} '{}'",
                           GetNode().Path(), engine::EnumName(part.partType),
                           part.GetNode().Path());
        part.GetNode().SetActive(false);
        return;
    }
    // A part handed back twice would later be lent out twice at once.
    if (pool->pool.Contains(&part)) return;
    engine::Node& node = part.GetNode();
    node.SetActive(false);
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
    return pool ? pool->templateScale.y : 1.0f;
}

int PartsPoolController::GetCostByType(PartType type) const {
    const PoolInfo* pool = GetPoolByType(type);
    return pool ? pool->templateCost : 0;
}

}  // namespace game
