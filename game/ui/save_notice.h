#pragma once
// The notice that progress cannot be saved: shown while the store holds writes it could not
// make (a full disk, a foreign lock, a read-only file) and hidden once they are written. It
// lives across scene loads, so it stays up whatever scene the game is in.

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Engine;
}

namespace game {

class SaveNotice final : public engine::Component {
    ENGINE_COMPONENT(SaveNotice)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_notice", &SaveNotice::_notice);
    }

    bool IsShown() const { return _isShown; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Node* _notice = nullptr;  // the banner's visuals
    bool _isShown = false;
};

// Puts the notice's prefab into the running game, kept across loads. An error naming the
// prefab when it cannot be loaded.
std::string AddSaveNotice(engine::Engine& engine);

}  // namespace game
