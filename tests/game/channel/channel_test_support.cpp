/*
 * Turns the channel's answers into plain text lines and lends tests a throwaway data directory.
 * RecordAllCallbacks fills slots of the callback singleton with lambdas that append one line per
 * answer, so a test can compare the order and the arguments in a single expectation. The lambdas
 * keep a reference to the caller's vector, so it must outlive any answer still to come.
 */
#include "tests/game/channel/channel_test_support.h"

#include <fstream>
#include <sstream>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/application.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace channel_test {

ENGINE_REGISTER_COMPONENT(FrameProbe)

void RecordAllCallbacks(Calls& heard) {
    game::SDKCallBack& r = game::SDKCallBack::Instance();
    r.OnInitSDKSuccessful = [&heard] { heard.push_back("init"); };
    r.OnInitSDKFail = [&heard] { heard.push_back("init fail"); };
    // The uid is read when the answer arrives, not when the slot is filled, so the line shows the
    // id the facade holds at that moment.
    r.OnLoginSuccess = [&heard] { heard.push_back("login " + game::SDKManager::Instance().uid); };
    r.OnLoginFail = [&heard] { heard.push_back("login fail"); };
    r.OnLoginOut = [&heard] { heard.push_back("out"); };
    r.OnSwitchAccount = [&heard] { heard.push_back("switch"); };
    r.OnRewardVideo = [&heard](const std::string& code) { heard.push_back("reward " + code); };
    r.OnPayResult = [&heard](int code, const std::string& product, const std::string& order) {
        heard.push_back("pay " + std::to_string(code) + " " + product + " " + order);
    };
    r.OnRedeemResult = [&heard](int n, const std::string& type, const std::string& msg) {
        heard.push_back("redeem " + std::to_string(n) + " " + type + " " + msg);
    };
    r.OnResourceResult = [&heard](const std::string& msg) { heard.push_back("url " + msg); };
    r.OnGameArchiveResult = [&heard](const std::string& msg) { heard.push_back("archive " + msg); };
    r.OnBlockedWordsResult = [&heard](bool ok, bool contains) {
        heard.push_back(std::string("words ") + (ok ? "ok" : "failed") +
                        (contains ? " contains" : " clean"));
    };
}

DataDirectory::DataDirectory() : previous_(engine::Application::DataDirectory()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brickhaul-channel-XXXXXX").string();
    // mkdtemp rewrites the X characters in place, so the pattern has to be a writable string, and
    // path_ is taken from it only once the folder exists.
    if (mkdtemp(pattern.data())) path_ = pattern;
    engine::Application::SetDataDirectory(path_.string());
}

DataDirectory::~DataDirectory() {
    // The old directory goes back first, so the application never points at a folder that is
    // already deleted.
    engine::Application::SetDataDirectory(previous_);
    std::error_code ec;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace channel_test
