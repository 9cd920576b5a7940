#pragma once
// A debug check that parts are conserved (switched on by the app's --check-parts): once a
// second of game time it looks at every part the pools have made. A part is idle in its pool
// (its node inactive), held by exactly one place (a carrier's stack, a pile, a bonus pile, a
// converter's input or machine, a spawner's belt), or loose: flying between places. A part in
// two places, a held part that is idle in its pool, or a part loose for longer than any flight
// takes (lost) is a fault, logged once as an error naming the part.
//
// Off by default; when on it walks the scene's holders once a second, which no frame of play
// does.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/runtime/service.h"

namespace game {

class Part;

class PartsCheck final : public engine::Service {
public:
    // Longer than any flight between two places (a belt, a converter, a hand-over).
    static constexpr double kLooseSeconds = 20.0;
    static constexpr float kInterval = 1.0f;

    void Update(float dt) override;
    void OnSceneUnloading(engine::Scene& scene) override;

    // Runs the check on the active scene now.
    void Check();

    std::int64_t Checks() const { return checks_; }
    std::int64_t Faults() const { return faults_; }
    // Parts out of their pools at the last check, held or loose.
    int InPlay() const { return inPlay_; }

private:
    void Fault(const Part& part, const char* what);
    void CollectHeld();

    float untilNext_ = 0;
    std::int64_t checks_ = 0;
    std::int64_t faults_ = 0;
    int inPlay_ = 0;
    std::vector<const Part*> held_;
    std::unordered_map<const Part*, double> looseSince_;
    std::unordered_map<const Part*, bool> reported_;
};

}  // namespace game
