#pragma once
// The interstitial interval tuning value with its built-in default, until the analytics
// manager that holds every tuning value is part of the game.

namespace game {

struct AdPacingSettings {
    // Seconds between periodic interstitials.
    static inline int IntInterval = 60;
};

}  // namespace game
