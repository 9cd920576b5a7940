#pragma once
// The bridge's callback receiver. Each slot holds one callback, set by assignment (a new
// assignment replaces the previous one); IsLogin is true while a user is logged in.
//
// Bridges never call a slot themselves: they post a report, and the receiver runs the slot on
// a later frame of the main loop. So no callback ever runs inside the call that caused it, and
// a slot is read when the report is delivered (the last caller to set it receives it).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/inline_function.h"
#include "engine/runtime/service.h"

namespace game {

class SDKCallBack final : public engine::Service {
public:
    // The receiver of the running engine; it lives as long as the engine.
    static SDKCallBack& Instance();

    std::function<void()> OnInitSDKSuccessful;
    std::function<void()> OnInitSDKFail;
    std::function<void()> OnLoginSuccess;
    std::function<void()> OnLoginFail;
    std::function<void()> OnLoginOut;
    std::function<void()> OnSwitchAccount;
    // "1": the reward was earned.
    std::function<void(const std::string& code)> OnRewardVideo;
    // code 0: success, 1: failure.
    std::function<void(int code, const std::string& productId, const std::string& orderId)>
        OnPayResult;
    // msg "success" on success.
    std::function<void(int propNumber, const std::string& propType, const std::string& msg)>
        OnRedeemResult;
    std::function<void(const std::string& msg)> OnResourceResult;
    // JSON text with the field "gameArchive".
    std::function<void(const std::string& msg)> OnGameArchiveResult;
    std::function<void(bool reqSuccess, bool isContain)> OnBlockedWordsResult;

    bool IsLogin = false;

    // Bridge side: each report reaches its slot on a later frame, once at least
    // `delayRealSeconds` of real time have passed. An empty slot drops the report.
    void ReportInitSDKSuccessful(float delayRealSeconds = 0);
    void ReportInitSDKFail(float delayRealSeconds = 0);
    void ReportLoginSuccess(float delayRealSeconds = 0);
    void ReportLoginFail(float delayRealSeconds = 0);
    void ReportLoginOut(float delayRealSeconds = 0);
    void ReportSwitchAccount(float delayRealSeconds = 0);
    void ReportRewardVideo(std::string code, float delayRealSeconds = 0);
    void ReportPayResult(int code, std::string productId, std::string orderId,
                         float delayRealSeconds = 0);
    void ReportRedeemResult(int propNumber, std::string propType, std::string msg,
                            float delayRealSeconds = 0);
    void ReportResourceResult(std::string msg, float delayRealSeconds = 0);
    void ReportGameArchiveResult(std::string msg, float delayRealSeconds = 0);
    void ReportBlockedWordsResult(bool reqSuccess, bool isContain, float delayRealSeconds = 0);
    // Any other delivery that must wait for a later frame (the user id with a login).
    void Post(std::function<void()> delivery, float delayRealSeconds = 0);

    // Reports posted and not yet delivered.
    std::size_t PendingCount() const { return pending_.size(); }

    SDKCallBack();
    void Update(float dt) override;

private:
    // A report holds its slot and its arguments in place (two strings at most), so posting
    // one reaches the heap only when the queue itself grows.
    using Delivery = engine::InlineFunction<void(), 96>;
    struct Pending {
        std::uint64_t firstFrame;  // the earliest frame that may deliver it
        double dueRealTime;
        Delivery delivery;
    };
    void Queue(Delivery delivery, float delayRealSeconds);

    std::vector<Pending> pending_;
    std::vector<Delivery> due_;  // this frame's deliveries, while they run
};

}  // namespace game
