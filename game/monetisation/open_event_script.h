#pragma once
// The app-open marker and the next-day retention marker. The first launch's date is kept under
// "LaunchDate" as ISO 8601 UTC text ("2024-05-01T09:30:00Z"), which reads back the same under
// every locale; a launch one whole day after it writes the retention line.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class OpenEventScript final : public engine::Component {
    ENGINE_COMPONENT(OpenEventScript)
public:
    using Clock = std::chrono::system_clock;

    static std::string FormatLaunchDate(Clock::time_point time);
    // None when the text is not a date written by FormatLaunchDate.
    static std::optional<Clock::time_point> ParseLaunchDate(std::string_view text);

protected:
    void OnStart() override;
};

}  // namespace game
