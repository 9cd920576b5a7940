#pragma once
// Shared by the channel tests: a bridge that writes every call into a log, and a capture of
// every log line (the test world itself keeps only errors).

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "game/channel/sdk_interface.h"

namespace channel_test {

using Calls = std::vector<std::string>;

class RecordingBridge final : public game::SDKInterface {
public:
    explicit RecordingBridge(Calls& calls) : calls_(calls) {}

    bool intersFlag = true;
    bool videoFlag = true;
    bool bigNativeFlag = true;

    void Login() override { Record("Login"); }
    void SwitchAccount() override { Record("SwitchAccount"); }
    void Logout() override { Record("Logout"); }
    void ShowBanner(const std::string& msg) override { Record("ShowBanner " + msg); }
    void HideBanner() override { Record("HideBanner"); }
    void ShowSplash() override { Record("ShowSplash"); }
    bool getIntersFlag() override { return intersFlag; }
    void ShowInters() override { Record("ShowInters"); }
    bool getVideoFlag() override { return videoFlag; }
    void ShowReward() override { Record("ShowReward"); }
    bool getBigNativeFlag() override { return bigNativeFlag; }
    void showBigNative() override { Record("showBigNative"); }
    void hideBigNative() override { Record("hideBigNative"); }
    void checkBigNative() override { Record("checkBigNative"); }
    void Pay(int price, const std::string& id, const std::string& name,
             const std::string& desc) override {
        Record("Pay " + std::to_string(price) + " " + id + " " + name + " " + desc);
    }
    void SetPropDeliveredComplete(const std::string& orderId) override {
        Record("SetPropDeliveredComplete " + orderId);
    }
    void Gift(const std::string& msg) override { Record("Gift " + msg); }
    bool isSupportExit() override { return true; }
    void Exit() override { Record("Exit"); }
    void queryGameData(const std::string& url) override { Record("queryGameData " + url); }
    void setGameArchive(const std::string& version, const std::string& archive) override {
        Record("setGameArchive " + version + " " + archive);
    }
    void getGameArchive(const std::string& version) override {
        Record("getGameArchive " + version);
    }
    void ClearGameArchive(const std::string& version) override {
        Record("ClearGameArchive " + version);
    }
    void Openforum() override { Record("Openforum"); }
    void OpenMoreGame() override { Record("OpenMoreGame"); }
    void UmCustomEvent(const std::string& e) override { Record("UmCustomEvent " + e); }
    void UmCustomEvents(const std::string& key, const std::string& value) override {
        Record("UmCustomEvents " + key + " " + value);
    }
    void UmRegisterEvent(const std::string& e) override { Record("UmRegisterEvent " + e); }
    void getBlockedWords(const std::string& words) override { Record("getBlockedWords " + words); }
    int requestChannelValue() override { return 7; }

private:
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    Calls& calls_;
};

// Runs an action inside the next frame's update, the way game code calls the channel.
class FrameProbe final : public engine::Component {
    ENGINE_COMPONENT(FrameProbe)
public:
    std::function<void()> action;

protected:
    void OnUpdate() override {
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

// Sets every slot of the callback receiver to write what it hears into `heard`, as
// "login", "reward 1", "pay 0 Coin1 order-1"...
void RecordAllCallbacks(Calls& heard);

// A scratch folder made the data directory while it lives, removed afterwards.
class DataDirectory {
public:
    DataDirectory();
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::string previous_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

// Every log line of any level while it lives. Create it after the test world.
class LogCapture {
public:
    LogCapture() { engine::log::SetObserver(&LogCapture::Observe, this); }
    ~LogCapture() { engine::log::SetObserver(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const {
        for (const std::string& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines_.clear(); }

private:
    static void Observe(engine::log::Level, std::string_view line, void* self) {
        static_cast<LogCapture*>(self)->lines_.emplace_back(line);
    }
    std::vector<std::string> lines_;
};

}  // namespace channel_test
