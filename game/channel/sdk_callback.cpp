#include "game/channel/sdk_callback.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace game {
namespace {

// Calls the slot as it is when the report is delivered, not when it was posted.
template <class Slot, class... A>
auto CallSlot(Slot SDKCallBack::*slot, A... args) {
    return [slot, args...] {
        const Slot callback = SDKCallBack::Instance().*slot;  // a copy survives reassignment
        if (callback) callback(args...);
    };
}

// Room for the reports of a session's start (init, login, the user id) without growing.
constexpr std::size_t kQueueRoom = 8;

}  // namespace

SDKCallBack::SDKCallBack() {
    pending_.reserve(kQueueRoom);
    due_.reserve(kQueueRoom);
}

SDKCallBack& SDKCallBack::Instance() {
    return engine::Engine::Current().GetService<SDKCallBack>();
}

void SDKCallBack::Post(std::function<void()> delivery, float delayRealSeconds) {
    Queue(Delivery(std::move(delivery)), delayRealSeconds);
}

void SDKCallBack::Queue(Delivery delivery, float delayRealSeconds) {
    // Posted during a frame: the next frame at the earliest. Posted between frames: the next
    // frame to run is already a later one.
    const std::uint64_t frame = engine::Time::FrameCount();
    pending_.push_back({engine::Time::InFrame() ? frame + 1 : frame,
                        engine::Time::RealTime() + delayRealSeconds, std::move(delivery)});
}

void SDKCallBack::Update(float /*dt*/) {
    const std::uint64_t frame = engine::Time::FrameCount();
    const double now = engine::Time::RealTime();
    // Deliveries may post new reports; those wait for a later frame. The due list is kept
    // between frames so that a frame delivering something does not reach the heap for it.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->firstFrame <= frame && it->dueRealTime <= now + 1e-9) {
            due_.push_back(std::move(it->delivery));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& delivery : due_) delivery();
    due_.clear();
}

void SDKCallBack::ReportInitSDKSuccessful(float delay) {
    Queue(CallSlot(&SDKCallBack::OnInitSDKSuccessful), delay);
}
void SDKCallBack::ReportInitSDKFail(float delay) {
    Queue(CallSlot(&SDKCallBack::OnInitSDKFail), delay);
}
void SDKCallBack::ReportLoginSuccess(float delay) {
    Queue(CallSlot(&SDKCallBack::OnLoginSuccess), delay);
}
void SDKCallBack::ReportLoginFail(float delay) {
    Queue(CallSlot(&SDKCallBack::OnLoginFail), delay);
}
void SDKCallBack::ReportLoginOut(float delay) {
    Queue(CallSlot(&SDKCallBack::OnLoginOut), delay);
}
void SDKCallBack::ReportSwitchAccount(float delay) {
    Queue(CallSlot(&SDKCallBack::OnSwitchAccount), delay);
}
void SDKCallBack::ReportRewardVideo(std::string code, float delay) {
    Queue(CallSlot(&SDKCallBack::OnRewardVideo, std::move(code)), delay);
}
void SDKCallBack::ReportPayResult(int code, std::string productId, std::string orderId,
                                  float delay) {
    Queue(CallSlot(&SDKCallBack::OnPayResult, code, std::move(productId), std::move(orderId)),
          delay);
}
void SDKCallBack::ReportRedeemResult(int propNumber, std::string propType, std::string msg,
                                     float delay) {
    Queue(CallSlot(&SDKCallBack::OnRedeemResult, propNumber, std::move(propType), std::move(msg)),
          delay);
}
void SDKCallBack::ReportResourceResult(std::string msg, float delay) {
    Queue(CallSlot(&SDKCallBack::OnResourceResult, std::move(msg)), delay);
}
void SDKCallBack::ReportGameArchiveResult(std::string msg, float delay) {
    Queue(CallSlot(&SDKCallBack::OnGameArchiveResult, std::move(msg)), delay);
}
void SDKCallBack::ReportBlockedWordsResult(bool reqSuccess, bool isContain, float delay) {
    Queue(CallSlot(&SDKCallBack::OnBlockedWordsResult, reqSuccess, isContain), delay);
}

}  // namespace game
