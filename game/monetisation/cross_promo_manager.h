#pragma once
// The cross-promotion schedule: show a promotion, hide it after `_showingTime`, wait
// `_interval`, and (unless `_showOnce`) again. The timings come from the remote settings at
// start. With the global map open at start the first cycle waits for the map to close. This
// edition has no promotion to show: the show and hide steps are where one plugs in.

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace game {

class CrossPromoManager final : public engine::Component {
    ENGINE_COMPONENT(CrossPromoManager)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_interval", &CrossPromoManager::_interval, 60.0f);
        f.Add("_showingTime", &CrossPromoManager::_showingTime, 10.0f);
        f.Add("_showOnce", &CrossPromoManager::_showOnce, true);
    }

    engine::Routine CheckCor();
    engine::Routine ShowingCrossPromoCor();
    void OnGlobalMapClosed();

    // Cycles begun since start, for tests and logs.
    int Cycles() const { return _cycles; }

    static constexpr float kStartDelaySeconds = 0.1f;

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void ListenForMapClose(bool listen);

    float _interval = 60;
    float _showingTime = 10;
    bool _showOnce = true;
    int _cycles = 0;
    bool _waitingForMap = false;
};

}  // namespace game
