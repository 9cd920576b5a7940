#pragma once
// The message codes of the bridge's Android side: the game sends a pair (code, text) to the
// plug-in, and the plug-in answers with a JSON object {"type": code, "msg": text}.

namespace game {

enum class SendAndroid {
    InitSDK = 0,
    Login = 1,
    Pay = 2,
    ShowInterVideo = 3,
    BannerAD = 4,
    ShowRewardedVideo = 5,
    Gift = 6,
    payOK = 7,
    Exit = 8,
    ShowSplash = 11,
    queryGameData = 12,
    OpenMoment = 13,
    HideBanner = 14,
    getBigNativeFlag = 15,
    hideBigNative = 16,
    checkBigNative = 17,
    OpenMoreGame = 18,
    showBigNative = 19,
    UmCustomEvent = 20,
    UmCustomEvents = 21,
    switchAccount = 22,
    onLogout = 23,
    UmRegisterEvent = 24,
    setGameArchive = 25,
    getGameArchive = 26,
    showNativeInters = 27,
    setVibrator = 28,
    requestChannelValue = 29,
    getBlockedWords = 30,
    ClearGameArchive = 31,
};

enum class FromAndroid {
    InitSDKSuccessful = 0,
    InitSDKFail = 1,
    LoginSuccess = 2,
    LoginFail = 3,
    Exit = 4,
    PayResult = 5,
    onRedeemResult = 6,
    onResult = 7,
    onResourceResult = 8,
    LogOut = 9,
    onSwitchAccount = 10,
    GameArchive = 12,
    OnSelectResult = 13,
};

}  // namespace game
