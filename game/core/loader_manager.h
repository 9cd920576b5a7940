#pragma once
// The loader scene's gate: waits, frame by frame and without end, until the connectivity gate
// reports a connection, then loads the level scene.
//
// It also switches the engine's log output off for the rest of the run, unless the run asked
// for debug-level logging: developers keep their log that way. Log observers (tests) still see
// every line.

#include <string_view>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace game {

class InternetChecker;

class LoaderManager final : public engine::Component {
    ENGINE_COMPONENT(LoaderManager)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_internetChecker", &LoaderManager::_internetChecker);
    }

    static constexpr std::string_view kSceneName = "Level_Large_Bulldozer_2.9";

protected:
    void OnEnable() override;

private:
    engine::Routine WaitForInternet();

    InternetChecker* _internetChecker = nullptr;
    engine::RoutineHandle _wait;
};

}  // namespace game
