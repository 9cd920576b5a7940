#pragma once
// The level lists of the upgrade shop's two items, as level data. Level n (0-based) is the n-th
// upgrade the player can buy. The speed levels' speeds are worked out from the start speed when
// the item is created (each level 0.1 faster); only their costs are read from the data.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct SpeedUpgradeLevel {
    static constexpr std::string_view kRecordName = "SpeedUpgradeLevel";
    int Cost = 0;
    float MinSpeed = 0;
    float MaxSpeed = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Add("Cost", &SpeedUpgradeLevel::Cost, 0);
        f.Add("MinSpeed", &SpeedUpgradeLevel::MinSpeed, 0.0f);
        f.Add("MaxSpeed", &SpeedUpgradeLevel::MaxSpeed, 0.0f);
    }
};

struct SpeedUpgradesConfiguration {
    static constexpr std::string_view kRecordName = "SpeedUpgradesConfiguration";
    float StartMinSpeed = 3;
    float StartMaxSpeed = 4;
    std::string StringFormat;
    std::vector<SpeedUpgradeLevel> Levels;
    template <class F>
    static void Reflect(F& f) {
        f.Add("StartMinSpeed", &SpeedUpgradesConfiguration::StartMinSpeed, 3.0f);
        f.Add("StartMaxSpeed", &SpeedUpgradesConfiguration::StartMaxSpeed, 4.0f);
        f.Add("StringFormat", &SpeedUpgradesConfiguration::StringFormat);
        f.Add("Levels", &SpeedUpgradesConfiguration::Levels);
    }
};

struct CapacityUpgradeLevel {
    static constexpr std::string_view kRecordName = "CapacityUpgradeLevel";
    int Cost = 0;
    int Capacity = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Add("Cost", &CapacityUpgradeLevel::Cost, 0);
        f.Add("Capacity", &CapacityUpgradeLevel::Capacity, 0);
    }
};

struct CapacityUpgradesConfiguration {
    static constexpr std::string_view kRecordName = "CapacityUpgradesConfiguration";
    int StartCapacity = 15;
    std::string StringFormat;
    std::vector<CapacityUpgradeLevel> Levels;
    template <class F>
    static void Reflect(F& f) {
        f.Add("StartCapacity", &CapacityUpgradesConfiguration::StartCapacity, 15);
        f.Add("StringFormat", &CapacityUpgradesConfiguration::StringFormat);
        f.Add("Levels", &CapacityUpgradesConfiguration::Levels);
    }
};

}  // namespace game
