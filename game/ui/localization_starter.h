#pragma once
// Sets the language of the scene's texts when the scene starts. The localisation service reads
// the tables of content/localisation when first used; this edition shows them in Chinese
// whatever the system language, as its channel requires, unless the player chose another
// language (language_choice.h).

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class LocalizationStarter final : public engine::Component {
    ENGINE_COMPONENT(LocalizationStarter)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_language", &LocalizationStarter::_language, std::string("zh"));
    }

protected:
    void OnCreate() override;

private:
    std::string _language;
};

}  // namespace game
