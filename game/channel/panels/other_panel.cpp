/*
 * Wires each button to one SDKManager call and logs what comes back. Where an answer arrives
 * later, the handler first fills the matching SDKCallBack slot and then makes the request; a slot
 * holds one callback, so each click replaces the one before. The channel number is returned by the
 * call itself and needs no slot, and the two statistics events log nothing here.
 */
#include "game/channel/panels/other_panel.h"

#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace game {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Saving, reading and clearing an archive all answer through the same slot, so their three buttons
// share this listener. It is set again on each click, which takes the slot back if other code has
// assigned it meanwhile.
void ListenForArchive() {
    SDKCallBack::Instance().OnGameArchiveResult = [](const std::string& msg) {
        engine::log::Debug("游戏数据{}", msg);
        engine::log::Debug("Game data{}", msg);
        engine::Value answer;
        std::string error;
        const engine::Value* archive = nullptr;
        // The pointer stays null when parsing fails, so broken JSON ends in the same error branch
        // as a missing field. For example, {"gameArchive":"abc"} logs abc, while {"gameArchive":5}
        // is found but is not text and logs the error.
        if (engine::ParseJson(msg, answer, error)) archive = answer.Find("gameArchive");
        // A malformed answer is the channel's fault; it is logged, not trusted.
        if (!archive || !archive->IsString()) {
            engine::log::Error("OtherPanel: the archive answer has no \"gameArchive\" text");
            return;
        }
        engine::log::Debug("存档数据{}", archive->AsString());
        engine::log::Debug("archived data{}", archive->AsString());
    };
}

}  // namespace

ENGINE_REGISTER_COMPONENT(OtherPanel)

void OtherPanel::OnStart() {
    getQueryGameDateURL->OnClick().Add([] {
        SDKCallBack::Instance().OnResourceResult = [](const std::string& msg) {
            engine::log::Debug("url地址：{}", msg);
            engine::log::Debug("URL address:：{}", msg);
        };
        SDKManager::Instance().QueryGameDate("1.0.1");
    });
    setGameArchive->OnClick().Add([] {
        ListenForArchive();
        SDKManager::Instance().setGameArchive("1", "存档的游戏数据/Game data to be archived");
    });
    getGameArchive->OnClick().Add([] {
        ListenForArchive();
        SDKManager::Instance().getGameArchive("1");
    });
    clearGameArchive->OnClick().Add([] {
        ListenForArchive();
        SDKManager::Instance().ClearGameArchive("1");
    });
    UmCustomEvent->OnClick().Add([] { SDKManager::Instance().UmCustomEvent("CustomEvent"); });
    UmCustomEvents->OnClick().Add([] { SDKManager::Instance().UmCustomEvents("Coin", "100"); });
    getBlockedWords->OnClick().Add([] {
        // The two flags are separate answers: the first tells whether the query worked, the second
        // whether the text contains a blocked word.
        SDKCallBack::Instance().OnBlockedWordsResult = [](bool reqSuccess, bool isContain) {
            engine::log::Debug("查询是否成功：{}      是否包括敏感词：{}", TrueFalse(reqSuccess),
                               TrueFalse(isContain));
            engine::log::Debug("Query results：{}      Include sensitive words：{}",
                               TrueFalse(reqSuccess), TrueFalse(isContain));
        };
        SDKManager::Instance().getBlockedWords("sb");
    });
    requestChannelValue->OnClick().Add([] {
        engine::log::Debug("channel value {}", SDKManager::Instance().requestChannelValue());
    });
}

}  // namespace game
