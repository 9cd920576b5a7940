#pragma once
// Which buildings of a level are finished, in the order they were finished, saved under
// "BUILT_ITEMS" + the level's name. When the level starts, finished buildings appear built and
// the first unfinished one starts with its saved progress.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace game {

class ConstructionSaver;

class ConstructionSaverManager final : public engine::Component {
    ENGINE_COMPONENT(ConstructionSaverManager)
public:
    static constexpr std::string_view BUILT_KEY = "BUILT_ITEMS";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_saversList", &ConstructionSaverManager::_saversList);
        f.Add("levelEnum", &ConstructionSaverManager::levelEnum, LevelsEnum::LevelDog);
    }

    void LoadConstr();
    void SaveConstr();
    void OnSaverReady(ConstructionSaver* saver);
    const std::vector<ConstructionSaver*>& SaversList() const { return _saversList; }
    const std::vector<int>& SavedIndices() const { return _savedIndices; }
    LevelsEnum Level() const { return levelEnum; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    std::string Key() const;

    std::vector<ConstructionSaver*> _saversList;
    LevelsEnum levelEnum = LevelsEnum::LevelDog;
    std::vector<int> _savedIndices;
};

}  // namespace game
