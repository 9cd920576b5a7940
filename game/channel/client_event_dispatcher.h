#pragma once
// The channel integration's hub of client events (ReturnGame, ShowBanner, ShowVideo...):
// listeners register by event name and hear every dispatch of that name. A listener whose
// object has been destroyed is skipped and dropped.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/service.h"
#include "engine/scene/object.h"

namespace game {

class ClientEventDispatcher final : public engine::Service {
public:
    static ClientEventDispatcher& Instance();

    ClientEventDispatcher();

    void AddListener(std::string_view eventName, const engine::Object& owner,
                     std::function<void(std::string_view eventName)> handler);
    void RemoveListener(std::string_view eventName, const engine::Object& owner);
    void Dispatch(std::string_view eventName);

    std::size_t ListenerCount(std::string_view eventName) const;

private:
    using Handler = std::function<void(std::string_view)>;
    struct Listener {
        std::string eventName;
        const engine::Object* owner;
        std::weak_ptr<const char> life;
        // Shared, so a dispatch lists who hears it without copying handlers.
        std::shared_ptr<const Handler> handler;
    };
    struct Hearer {
        std::weak_ptr<const char> life;
        std::shared_ptr<const Handler> handler;
    };
    std::vector<Listener> listeners_;
    // The hearers of the dispatches under way, nested ones above the outer ones; kept between
    // dispatches, so a dispatch in play allocates nothing.
    std::vector<Hearer> hearers_;
};

}  // namespace game
