#pragma once
// A task shown by the task panel: a caption and an icon. Construct items make one for
// themselves with their part kind's name and icon and announce it with TASK_SELECTED.

#include <string>

namespace game {

struct TaskConfiguration {
    std::string Text;    // the caption
    std::string Sprite;  // the icon: a texture name
};

}  // namespace game
