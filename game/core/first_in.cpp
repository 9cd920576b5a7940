/*
 * Connects the account events of the channel bridge to logging, the shared IsLogin flag and the
 * first scene change, then asks for a login after a short wait. OnCreate sets the callbacks before
 * OnStart launches the routine, so they are in place when Login is called.
 */
#include "game/core/first_in.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "game/core/scenes_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FirstIn)

void FirstIn::OnCreate() {
    SDKCallBack& bridge = SDKCallBack::Instance();
    bridge.OnLoginSuccess = [] {
        engine::log::Info("登录成功,进入游戏...");
        engine::log::Info("Login successful, enter the game...");
        // Set before the scene is loaded, so code in the next scene already sees the user as
        // logged in.
        SDKCallBack::Instance().IsLogin = true;
        ScenesController::LoadScene(kNextSceneIndex);
    };
    bridge.OnLoginFail = [] {
        engine::log::Error("登录失败！");
        engine::log::Error("Login failed!");
    };
    bridge.OnInitSDKSuccessful = [] {
        engine::log::Info("初始化成功，登录游戏");
        engine::log::Info("SDK Initialization succeeded. Login to the game");
    };
    bridge.OnInitSDKFail = [] {
        engine::log::Error("SDK初始化失败！");
        engine::log::Error("SDK initialization failed!");
    };
    bridge.OnSwitchAccount = [] {
        engine::log::Error("切换账号成功！");
        engine::log::Error("Account switching succeeded");
        SDKCallBack::Instance().IsLogin = false;
    };
    bridge.OnLoginOut = [] {
        engine::log::Error("登出账号成功！");
        engine::log::Error("Account logout succeeded");
        SDKCallBack::Instance().IsLogin = false;
    };
}

void FirstIn::OnStart() {
    StartRoutine(LoginAfterDelay());
}

engine::Routine FirstIn::LoginAfterDelay() {
    co_await engine::WaitSeconds{kLoginDelaySeconds};
    // Checked after the wait and not before it, because a login may succeed during the delay.
    if (SDKCallBack::Instance().IsLogin) co_return;
    SDKManager::Instance().Login();
    GetScene().GetEngine().KeepAcrossLoads(GetNode());
}

}  // namespace game
