/*
 * Returns the engine's application identifier by value and writes it to the debug log on each
 * call.
 */
#include "game/channel/ivra_android_package.h"

#include "engine/base/log.h"
#include "engine/runtime/application.h"

namespace game {

std::string IvraAndroidPackage::IvraGetPackageName() {
    const std::string& name = engine::Application::Identifier();
    engine::log::Debug("获取app包名：{}", name);
    return name;
}

}  // namespace game
