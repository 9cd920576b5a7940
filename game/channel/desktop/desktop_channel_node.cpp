/*
 * Builds one node for the desktop channel's screens on first use and returns the same node while
 * it lives; the weak reference comes up empty once it is destroyed, and the next call builds
 * another. IsDesktopScreenFree fetches the payment sheet through that node, so merely asking can
 * create it.
 */
#include "game/channel/desktop/desktop_channel_node.h"

#include <string>

#include "engine/base/log.h"
#include "engine/reflect/prefab.h"
#include "engine/reflect/scene_loader.h"
#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/channel/desktop/desktop_payment_dialog.h"

namespace game {
namespace {

constexpr const char* kPrefab = "prefabs/channel/desktop_channel.prefab.json";

}  // namespace

engine::Node& DesktopChannelNode() {
    static engine::Weak<engine::Node> node;
    if (engine::Node* live = node.Get()) return *live;
    engine::Engine& engine = engine::Engine::Current();
    std::string error;
    engine::Node* created = nullptr;
    if (const engine::PrefabRef prefab = engine::LoadPrefab(kPrefab, error))
        created = engine::Instantiate(*prefab);
    else
        engine::log::Error("desktop channel: {}; its screens are not shown", error);
    // Reached when the prefab fails to load or to instantiate: callers still get a node to add
    // components to.
    if (!created) created = engine.ActiveScene().CreateNode("DesktopChannel");
    engine.KeepAcrossLoads(*created);
    node = created;
    return *created;
}

bool IsDesktopScreenFree() {
    return !DesktopAdOverlay::Instance().IsShowing() && !DesktopPaymentDialog::Instance().IsOpen();
}

}  // namespace game
