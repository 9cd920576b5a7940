#pragma once
// Receives the text messages the iOS native side sends to the scene object "IosOrlaCallBack"
// and reports them through the bridge's callback receiver. The texts come from outside the
// game: an unknown method or an unusable user id is logged and dropped.

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace game {

class IosOrlaCallBack final : public engine::Component {
    ENGINE_COMPONENT(IosOrlaCallBack)
public:
    // On first use creates the object "IosOrlaCallBack" and keeps it across scene loads.
    static IosOrlaCallBack& Instance();

    // A message of the native side: the method's name and its text.
    void Receive(std::string_view method, const std::string& msg);

    // "200": the login succeeded.
    void LogoInCallBack(const std::string& msg);
    void LogoOutCallBack(const std::string& msg);
    void ShowVideoCallBack(const std::string& msg);
    void GetUID(const std::string& msg);
};

}  // namespace game
