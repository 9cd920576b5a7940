/*
 * Shows the large native ad for one screen at a time, driven by game events. While enabled, the
 * component is subscribed to pairs of opening and closing events; their listeners call Open and
 * Close, which share showing_ as the record of the owning screen.
 */
#include "game/channel/ivra_screen_ads.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "game/channel/ivra_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(IvraScreenAds)

namespace {

// Every (key, operation) pair, once, for adding and removing alike.
template <class Bus, class Self>
void Wire(Bus&& apply, Self* self) {
    // The listener signatures must fit what each key carries. A pair added here is subscribed and
    // unsubscribed together, since OnEnable and OnDisable both pass through this list.
    apply(MessagesKeys::OPEN_UPGRADE_SHOP, self, &IvraScreenAds::OnShopOpened);
    apply(MessagesKeys::UNLOCK_MOVEMENT, self, &IvraScreenAds::OnMovementUnlocked);
    apply(MessagesKeys::ON_REQUIRED_NODES_COMPLETED, self, &IvraScreenAds::OnRequirementCompleted);
    apply(MessagesKeys::NEXT_LEVEL_CLICKED, self, &IvraScreenAds::OnNextLevel);
    apply(MessagesKeys::ON_COLOR_PICKER_ENABLED, self, &IvraScreenAds::OnColorPickerEnabled);
    apply(MessagesKeys::ON_COLOR_PICKER_SELECTED, self, &IvraScreenAds::OnColorPickerSelected);
    apply(MessagesKeys::ON_BUILDING_PICKER_ENABLED, self, &IvraScreenAds::OnVariantPickerEnabled);
    apply(MessagesKeys::ON_BUILDING_PICKER_SELECTED, self, &IvraScreenAds::OnVariantPickerSelected);
    apply(MessagesKeys::START_MECHANIC_TUTORIAL, self, &IvraScreenAds::OnMechanicTutorialStarted);
    apply(MessagesKeys::END_MECHANIC_TUTORIAL, self, &IvraScreenAds::OnMechanicTutorialEnded);
}

}  // namespace

void IvraScreenAds::OnEnable() {
    Wire([](const auto& key, auto* self,
            auto op) { engine::EventBus::Instance().AddListener(key, self, op); },
         this);
}

void IvraScreenAds::OnDisable() {
    Wire([](const auto& key, auto* self,
            auto op) { engine::EventBus::Instance().RemoveListener(key, self, op); },
         this);
}

void IvraScreenAds::Open(Screen screen) {
    // The first screen keeps the ad. If the colour picker opens over the shop, it is ignored here,
    // and its closing is ignored by Close; the ad goes when the shop closes.
    if (showing_) return;
    showing_ = screen;
    IvraManager::Instance().ShowBigNative();
}

void IvraScreenAds::Close(Screen screen) {
    // An empty showing_ also differs from any screen, so a closing event without an opening does
    // nothing. Otherwise HideBigNative would bring up a banner.
    if (showing_ != screen) return;
    showing_.reset();
    IvraManager::Instance().HideBigNative();
}

}  // namespace game
