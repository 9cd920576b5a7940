#pragma once
// The booster panel: decides whether an offer asked for on the bus (SHOW_BOOSTER,
// SHOW_BOOSTER_TUTORIAL) is shown. At most _maxActiveBoosters boosters are offered or running
// at once, none before the booster tutorial; the first offer of each kind is the free one.
// HIDE_BOOSTERS / UNHIDE_BOOSTERS only stop and resume drawing: running boosts count on.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class Canvas;
}

namespace game {

class BoosterButton;

class PopupBoostersCanvas final : public engine::Component {
    ENGINE_COMPONENT(PopupBoostersCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_boosters", &PopupBoostersCanvas::_boosters);
        f.Add("_canvas", &PopupBoostersCanvas::_canvas);
        f.Add("_maxActiveBoosters", &PopupBoostersCanvas::_maxActiveBoosters, 3);
    }

    // Boosters offered or running now, shared by every button.
    static int ActiveBoostersCount;
    static constexpr float kRetryDelay = 90;

    const std::vector<BoosterButton*>& Boosters() const { return _boosters; }
    bool IsHidden() const;
    // Whether an offer asked for now would be shown: the booster tutorial is over and fewer
    // than the most boosters are offered or running.
    bool HasRoom() const;

    void ShowBoosterByType(BoostType type);
    void ShowBoosterByTypeTutorial(BoostType type);
    void ShowBooster(BoosterButton& button);
    void HideBoosters();
    void UnhideBoosters();
    void ShowAllBoosters();
    void TryShowBoosterAfterDelay(BoostType type);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    BoosterButton* Find(BoostType type) const;

    std::vector<BoosterButton*> _boosters;
    engine::Canvas* _canvas = nullptr;
    int _maxActiveBoosters = 3;
};

}  // namespace game
