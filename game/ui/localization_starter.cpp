#include "game/ui/localization_starter.h"

#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LocalizationStarter)

void LocalizationStarter::OnCreate() {
    engine::Localisation::Current().SetLanguage(_language);
}

}  // namespace game
