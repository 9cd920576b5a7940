#pragma once
// The object "DesktopChannel" that holds the desktop channel's screens (advertisement
// overlay, payment sheet). It is created on first use and kept across scene loads.

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

engine::Node& DesktopChannelNode();
// No full-screen advertisement and no payment sheet is up.
bool IsDesktopScreenFree();

template <class T>
T& DesktopChannelComponent() {
    engine::Node& node = DesktopChannelNode();
    if (T* existing = node.GetComponent<T>()) return *existing;
    return *node.AddComponent<T>();
}

}  // namespace game
