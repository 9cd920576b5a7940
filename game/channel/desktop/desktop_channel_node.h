#pragma once
// The object "DesktopChannel" that holds the desktop channel's screens (banner, large native
// advertisement, advertisement overlay, payment sheet): the prefab
// content/prefabs/channel/desktop_channel.prefab.json, instantiated on first use and kept across
// scene loads. Without the prefab the screens still work, unseen, with an error in the log.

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
