#pragma once
// Errors that lose or refuse the player's data reach standard error even while the log is
// switched off (the game switches it off at start-up), so such a fault is never silent.

#include "engine/base/log.h"

namespace engine::log {

void WriteFault(std::string_view message);

template <class... Args>
void Fault(fmt::format_string<Args...> format, Args&&... args) {
    WriteFault(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::log
