/*
 * Creates the component that holds the iOS entry points on a node of its own, and returns the same
 * one while it lives.
 */
#include "game/channel/ios/ios_sdk_manager.h"

#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_REGISTER_COMPONENT(IOSSDKManager)

IOSSDKManager& IOSSDKManager::Instance() {
    static engine::Weak<IOSSDKManager> instance;
    // Empty before first use and after the node is destroyed; both cases build a new one.
    if (IOSSDKManager* live = instance.Get()) return *live;
    engine::Engine& engine = engine::Engine::Current();
    engine::Node* node = engine.ActiveScene().CreateNode("IOSSDKManager");
    instance = node->AddComponent<IOSSDKManager>();
    engine.KeepAcrossLoads(*node);
    return *instance.Get();
}

}  // namespace game
