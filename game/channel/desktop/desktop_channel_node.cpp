#include "game/channel/desktop/desktop_channel_node.h"

#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/channel/desktop/desktop_payment_dialog.h"

namespace game {

engine::Node& DesktopChannelNode() {
    static engine::Weak<engine::Node> node;
    if (engine::Node* live = node.Get()) return *live;
    engine::Engine& engine = engine::Engine::Current();
    engine::Node* created = engine.ActiveScene().CreateNode("DesktopChannel");
    engine.KeepAcrossLoads(*created);
    node = created;
    return *created;
}

bool IsDesktopScreenFree() {
    return !DesktopAdOverlay::Instance().IsShowing() && !DesktopPaymentDialog::Instance().IsOpen();
}

}  // namespace game
