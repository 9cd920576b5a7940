#pragma once
// The channel test screen's tab of the other services: resource query, cloud archive, custom
// statistics events, the blocked-word query and the channel number; results go to the log.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace game {

class OtherPanel final : public engine::Component {
    ENGINE_COMPONENT(OtherPanel)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("getQueryGameDateURL", &OtherPanel::getQueryGameDateURL);
        f.Add("setGameArchive", &OtherPanel::setGameArchive);
        f.Add("getGameArchive", &OtherPanel::getGameArchive);
        f.Add("UmCustomEvent", &OtherPanel::UmCustomEvent);
        f.Add("UmCustomEvents", &OtherPanel::UmCustomEvents);
        f.Add("getBlockedWords", &OtherPanel::getBlockedWords);
        f.Add("clearGameArchive", &OtherPanel::clearGameArchive);
        f.Add("requestChannelValue", &OtherPanel::requestChannelValue);
    }

    engine::Button* getQueryGameDateURL = nullptr;
    engine::Button* setGameArchive = nullptr;
    engine::Button* getGameArchive = nullptr;
    engine::Button* UmCustomEvent = nullptr;
    engine::Button* UmCustomEvents = nullptr;
    engine::Button* getBlockedWords = nullptr;
    engine::Button* clearGameArchive = nullptr;
    engine::Button* requestChannelValue = nullptr;

protected:
    void OnStart() override;
};

}  // namespace game
