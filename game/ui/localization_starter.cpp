#include "game/ui/localization_starter.h"

#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"
#include "game/ui/language_choice.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LocalizationStarter)

void LocalizationStarter::OnCreate() {
    // The player's own choice, where one was made, wins over the scene's language.
    const std::string chosen = StoredLanguage();
    engine::Localisation::Current().SetLanguage(chosen.empty() ? _language : chosen);
}

}  // namespace game
