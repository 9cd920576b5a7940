/*
 * Takes purchases through the desktop payment sheet, from the request to the confirmed delivery.
 * Pay opens the sheet and stops game time; Confirm or Cancel closes it, and the result reaches the
 * callback slot on the next frame as code, product and order id. A confirmed order stays in the
 * bridge's undelivered list until the game reports its delivery.
 */
#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "engine/ui/ui_system.h"
#include "game/channel/desktop/desktop_payment_dialog.h"
#include "game/channel/desktop/sdk_interface_desktop.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using channel_test::Calls;
using game::DesktopPaymentDialog;

class DesktopPaymentTest : public ::testing::Test {
protected:
    DesktopPaymentTest() {
        facade();
        world.Step();  // past the channel's report of its initialisation
        channel_test::RecordAllCallbacks(heard);
        // No login runs in these tests, so the receiver is marked as logged in by hand.
        game::SDKCallBack::Instance().IsLogin = true;
    }
    game::SDKManager& facade() { return game::SDKManager::Instance(); }
    game::SDKInterfaceDesktop& bridge() {
        return dynamic_cast<game::SDKInterfaceDesktop&>(facade().Bridge());
    }
    DesktopPaymentDialog& dialog() { return DesktopPaymentDialog::Instance(); }
    bool Press(std::string_view button) {
        return engine::UiSystem::Current().PressButton("DesktopChannel/PaymentSheet/Sheet/" +
                                                       std::string(button));
    }
    std::string Shown(std::string_view label) {
        return engine::UiSystem::Current()
            .FindText("DesktopChannel/PaymentSheet/Sheet/" + std::string(label))
            ->GetText();
    }

    testing_support::TestWorld world;
    // Declared after world so that its observer is installed last, and, as members are destroyed
    // in reverse order, removed before the world goes.
    channel_test::LogCapture log;
    Calls heard;
};

TEST_F(DesktopPaymentTest, AConfirmedPaymentReportsSuccessWithANewOrder) {
    facade().Pay(5, "Coin5", "Five coins", "default");
    ASSERT_TRUE(dialog().IsOpen());
    EXPECT_EQ(Shown("Product"), "Five coins");
    EXPECT_EQ(Shown("Price"), "5");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "the game waits for the answer";
    // The sheet has no time limit that ends within ten seconds of real time.
    world.AdvanceReal(10);
    EXPECT_TRUE(heard.empty()) << "the sheet waits for the player";
    ASSERT_TRUE(Press("Confirm"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    world.Step();
    EXPECT_EQ(heard, Calls{"pay 0 Coin5 desktop-1"});
    facade().Pay(1, "Coin1", "One coin", "default");
    // Confirm is called directly here, without the button, and leads to the same kind of answer.
    dialog().Confirm();
    world.Step();
    EXPECT_EQ(heard.back(), "pay 0 Coin1 desktop-2") << "order ids are never reused";
}

TEST_F(DesktopPaymentTest, ACancelledPaymentReportsFailure) {
    facade().Pay(1, "Coin1", "One coin", "default");
    ASSERT_TRUE(Press("Cancel"));
    EXPECT_FALSE(dialog().IsOpen());
    world.Step();
    // Code 1 is the failure. The order id is empty, which leaves the trailing space after the
    // product.
    EXPECT_EQ(heard, Calls{"pay 1 Coin1 "});
    EXPECT_TRUE(bridge().UndeliveredOrders().empty());
}

TEST_F(DesktopPaymentTest, ASecondPaymentWhileTheSheetIsOpenFails) {
    facade().Pay(1, "Coin1", "One coin", "default");
    // The open sheet keeps its product, and the newcomer is answered with code 1 on the next
    // frame. The refusal uses up no order number: the first payment still becomes desktop-1.
    facade().Pay(5, "Coin5", "Five coins", "default");
    EXPECT_EQ(dialog().ProductName(), "One coin");
    world.Step();
    EXPECT_EQ(heard, Calls{"pay 1 Coin5 "});
    dialog().Confirm();
    world.Step();
    EXPECT_EQ(heard.back(), "pay 0 Coin1 desktop-1");
}

TEST_F(DesktopPaymentTest, DeliveryIsConfirmedOncePerOrder) {
    facade().Pay(1, "Coin1", "One coin", "default");
    dialog().Confirm();
    world.Step();
    // A paid order counts as undelivered until the game confirms it.
    EXPECT_EQ(bridge().UndeliveredOrders().size(), 1u);
    facade().SetPropDeliveredComplete("desktop-1");
    EXPECT_TRUE(bridge().UndeliveredOrders().empty());
    // The order has already left the list, so the repeat only shows up as a log line.
    facade().SetPropDeliveredComplete("desktop-1");
    EXPECT_TRUE(log.Contains("delivery of unknown or delivered order 'desktop-1'"));
}

}  // namespace
