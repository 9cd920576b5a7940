// The no-ads pop-up and the offer that leads to it, loaded from their prefabs.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/event_bus.h"
#include "engine/storage/storage.h"
#include "engine/ui/ui_system.h"
#include "game/channel/desktop/desktop_payment_dialog.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/no_ads_canvas.h"
#include "game/monetisation/offer_to_remove_ads.h"
#include "tests/support/test_world.h"

namespace {

using game::MessagesKeys;

// Half a unit of slack on each axis absorbs rounding at the end of a slide: 1499.7 counts as 1500,
// while 1499.5 does not, since the comparison is strict.
bool Near(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
}

// The node names given here are the roots of the paths used below, such as
// "NoAdsCanvas/Frame/PopUp/Close", so renaming one breaks the lookups.
constexpr const char* kScene = R"({"name": "level", "nodes": [
    {"name": "NoAdsCanvas", "prefab": "prefabs/monetisation/no_ads_canvas.prefab.json"},
    {"name": "OfferToRemoveAds", "prefab": "prefabs/monetisation/offer_to_remove_ads.prefab.json"}]})";

class AdSurfacesTest : public ::testing::Test {
protected:
    // Kept out of the fixture's construction so that a test can set stored state before the
    // canvases come up.
    void Load() { world.LoadText(kScene); }
    engine::UiSystem& ui() { return engine::UiSystem::Current(); }
    // The path must exist, because the result of Find is dereferenced unchecked.
    engine::Node& Node(const char* path) { return *world.Scene().Find(path); }
    // Tells whether the whole entry is visible. A shown canvas can still have its pop-up closed,
    // which is what PanelShown reads from the backdrop image.
    bool CanvasShown(const char* root) {
        return Node(root).GetComponent<engine::Canvas>()->IsActiveAndEnabled();
    }
    bool PanelShown(const char* root) {
        return world.Scene()
            .Find(std::string(root) + "/Panel")
            ->GetComponent<engine::Image>()
            ->Enabled();
    }
    // For the no-ads pop-up, x is 1500 when parked and 0 when open. The offer leaves the other
    // way, to -1500.
    engine::Vec2 PopUpAt(const char* root) {
        return world.Scene()
            .Find(std::string(root) + "/Frame/PopUp")
            ->GetComponent<engine::UiRect>()
            ->AnchoredPosition();
    }
    void Send(std::string_view event) { engine::EventBus::Instance().Broadcast(event); }

    testing_support::TestWorld world;
};

TEST_F(AdSurfacesTest, TheNoAdsEntryOpensAndClosesItsPopUp) {
    Load();
    EXPECT_TRUE(CanvasShown("NoAdsCanvas"));
    EXPECT_FALSE(PanelShown("NoAdsCanvas"));
    EXPECT_TRUE(Near(PopUpAt("NoAdsCanvas"), {1500, 0}));
    EXPECT_EQ(ui().FindText("NoAdsCanvas/Frame/PopUp/Purchase/Cost")->GetText(), "$5.99");

    ASSERT_TRUE(ui().PressButton("NoAdsCanvas/OpenButton"));
    // The panel switches at the press itself, while the pop-up needs time to slide in. Hence one
    // check before the clock moves and one after 0.6 s.
    EXPECT_TRUE(PanelShown("NoAdsCanvas"));
    world.AdvanceGame(0.6);
    EXPECT_TRUE(Near(PopUpAt("NoAdsCanvas"), {0, 0}));

    ASSERT_TRUE(ui().PressButton("NoAdsCanvas/Frame/PopUp/Close"));
    EXPECT_FALSE(PanelShown("NoAdsCanvas"));
    world.AdvanceGame(0.6);
    EXPECT_TRUE(Near(PopUpAt("NoAdsCanvas"), {1500, 0}));
}

TEST_F(AdSurfacesTest, WithAdsRemovedTheNoAdsEntryIsHiddenFromTheFirstFrame) {
    // Announced before the press below, which logs this error because the canvas is not shown.
    world.ExpectError("cannot press 'NoAdsCanvas/OpenButton': its canvas is not shown");
    // Must come before Load, as the canvas is expected to be hidden already when loading ends,
    // with no step in between.
    game::DataController::SetIsAdsRemoved(true);
    Load();
    EXPECT_FALSE(CanvasShown("NoAdsCanvas"));
    EXPECT_FALSE(ui().PressButton("NoAdsCanvas/OpenButton"));
    Send(MessagesKeys::ON_PURCHASE_RESTORED);
    EXPECT_TRUE(CanvasShown("NoAdsCanvas"));
}

TEST_F(AdSurfacesTest, BuyingRemovesTheNoAdsEntryForGood) {
    Load();
    ASSERT_TRUE(ui().PressButton("NoAdsCanvas/OpenButton"));
    world.AdvanceGame(0.6);
    ASSERT_TRUE(ui().PressButton("NoAdsCanvas/Frame/PopUp/Purchase"));
    // Pressing Purchase only opens the desktop payment sheet. The purchase takes effect with
    // Confirm, and no time has to pass before the entry disappears.
    ASSERT_TRUE(game::DesktopPaymentDialog::Instance().IsOpen());
    EXPECT_EQ(game::DesktopPaymentDialog::Instance().PriceText(), "$5.99");
    ASSERT_TRUE(ui().PressButton("DesktopChannel/PaymentSheet/Sheet/Confirm"));
    EXPECT_TRUE(game::DataController::IsAdsRemoved());
    EXPECT_FALSE(CanvasShown("NoAdsCanvas"));
    EXPECT_FALSE(PanelShown("NoAdsCanvas"));
}

TEST_F(AdSurfacesTest, TheOfferOpensOnceAndItsBuyButtonOpensTheNoAdsPopUp) {
    Load();
    EXPECT_FALSE(CanvasShown("OfferToRemoveAds"));
    Send(MessagesKeys::SHOW_REMOVE_ADS_OFFER);
    EXPECT_TRUE(CanvasShown("OfferToRemoveAds"));
    EXPECT_TRUE(PanelShown("OfferToRemoveAds"));
    world.AdvanceGame(0.6);
    // The offer appears by growing to full size, so its scale is checked here instead of its
    // position.
    EXPECT_TRUE(engine::NearlyEqual(Node("OfferToRemoveAds/Frame/PopUp").LocalScale(), {1, 1, 0}));

    ASSERT_TRUE(ui().PressButton("OfferToRemoveAds/Frame/PopUp/Buy"));
    EXPECT_FALSE(PanelShown("OfferToRemoveAds"));
    // One press does two things: it closes the offer and, through the event bus, opens the pop-up
    // of the other canvas.
    EXPECT_TRUE(PanelShown("NoAdsCanvas")) << "OPEN_NO_ADS opened the no-ads pop-up";
    // Counted from the press, the offer is still active at 0.3 s and gone at 0.4 s, while the
    // no-ads pop-up has arrived by 0.3 + 0.1 + 0.2 = 0.6 s.
    world.AdvanceGame(0.3);
    EXPECT_TRUE(Node("OfferToRemoveAds").ActiveSelf()) << "still sliding away";
    world.AdvanceGame(0.1);
    EXPECT_TRUE(Near(PopUpAt("OfferToRemoveAds"), {-1500, 0}));
    EXPECT_FALSE(Node("OfferToRemoveAds").ActiveSelf()) << "gone for the scene";
    world.AdvanceGame(0.2);
    EXPECT_TRUE(Near(PopUpAt("NoAdsCanvas"), {0, 0}));

    // The offer's node was deactivated when it slid away, and a second request must not wake it.
    Send(MessagesKeys::SHOW_REMOVE_ADS_OFFER);
    EXPECT_FALSE(Node("OfferToRemoveAds").ActiveSelf()) << "shown at most once";
}

TEST_F(AdSurfacesTest, ClosingTheOfferLeavesNoAdsClosed) {
    Load();
    Send(MessagesKeys::SHOW_REMOVE_ADS_OFFER);
    world.AdvanceGame(0.6);
    ASSERT_TRUE(ui().PressButton("OfferToRemoveAds/Frame/PopUp/Close"));
    // The same 0.4 s that the offer needs to slide away after Buy.
    world.AdvanceGame(0.4);
    EXPECT_FALSE(Node("OfferToRemoveAds").ActiveSelf());
    EXPECT_FALSE(PanelShown("NoAdsCanvas"));
}

}  // namespace
