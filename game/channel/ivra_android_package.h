#pragma once
// The app's package identifier as the channel partner asks for it.

#include <string>

namespace game {

struct IvraAndroidPackage {
    IvraAndroidPackage() = delete;
    // Logs "获取app包名：" followed by the identifier.
    static std::string IvraGetPackageName();
};

}  // namespace game
