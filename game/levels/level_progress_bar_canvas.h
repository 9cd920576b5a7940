#pragma once
// The progress bar at the top of the screen: the level number and one segment per building of
// the current stage, left to right, each filling as its building's construct items are finished.
// One segment at a time is highlighted; whichever segment fills, the highlight moves to the next
// one in bar order. The bar is built for the stored stage when created and rebuilt for the
// following stage on CLOSE_CURRENT_LEVEL.
//
// Segment j (counted from the right, of n) sits at x = right border − length · j / n, with a
// slider length / n − 50 wide: the 50 leaves a gap between segments.

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/reflect/prefab.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
class UiRect;
}  // namespace engine

namespace game {

class ConstructionManager;
class LevelProgreesBarItem;

// The icons of one building's segment.
struct LevelProgreesBarItemConfig {
    static constexpr std::string_view kRecordName = "LevelProgreesBarItemConfig";

    std::string _iconActive;    // once the building is complete
    std::string _iconUnactive;  // before that

    template <class F>
    static void Reflect(F& f) {
        f.Add("_iconActive", &LevelProgreesBarItemConfig::_iconActive);
        f.Add("_iconUnactive", &LevelProgreesBarItemConfig::_iconUnactive);
    }
};

// One stage's bar: its buildings in bar order and their icons, entry for entry.
struct LevelProgreesBarConfig {
    static constexpr std::string_view kRecordName = "LevelProgreesBarConfig";

    std::vector<ConstructionManager*> _managers;
    std::vector<LevelProgreesBarItemConfig> _itemsConfig;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_managers", &LevelProgreesBarConfig::_managers);
        f.Add("_itemsConfig", &LevelProgreesBarConfig::_itemsConfig);
    }
};

class LevelProgressBarCanvas final : public engine::Component {
    ENGINE_COMPONENT(LevelProgressBarCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_levelsConfigs", &LevelProgressBarCanvas::_levelsConfigs);
        f.Add("_barItemTemplate", &LevelProgressBarCanvas::_barItemTemplate);
        f.Add("_levelText", &LevelProgressBarCanvas::_levelText);
        f.Add("_slidersParent", &LevelProgressBarCanvas::_slidersParent);
        f.Add("_leftBorder", &LevelProgressBarCanvas::_leftBorder);
        f.Add("_rightBorder", &LevelProgressBarCanvas::_rightBorder);
    }

    void SetLevelNumber(int level);
    // Builds the segments of stage `level`; a stage without a valid config gets no bar.
    void InitLevelBar(int level);
    void DeletePrevLevelBar();
    // CLOSE_CURRENT_LEVEL, with the index of the stage being left.
    void NextLevel(int prevLevel);
    // A segment is full: the highlight moves to the next one, if any.
    void OnSliderFull();

    const std::vector<LevelProgreesBarItem*>& CurrentBars() const { return _currentBars; }
    int CurrentBar() const { return _currentBar; }

    static constexpr float kSegmentGap = 50.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsValidConfig(int level) const;

    std::vector<LevelProgreesBarConfig> _levelsConfigs;
    engine::PrefabRef _barItemTemplate;
    engine::Text* _levelText = nullptr;
    engine::Node* _slidersParent = nullptr;
    engine::UiRect* _leftBorder = nullptr;
    engine::UiRect* _rightBorder = nullptr;

    std::vector<LevelProgreesBarItem*> _currentBars;
    float _barLength = 0;
    float _barPosY = 0;
    int _currentBar = 0;
};

}  // namespace game
