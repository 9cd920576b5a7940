// The tween clock's cost per frame: 1 000 running tweens of the kinds the game uses most, and a
// steady churn of short punches (made and finished every frame) that must not grow the pool.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

using namespace engine;
using namespace engine::tween;

constexpr float kFrame = 1.0f / 60.0f;

std::vector<Node*> MakeNodes(Engine& engine, int count) {
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(engine.ActiveScene().CreateNode("N"));
    return nodes;
}

void BM_ThousandRunningTweens(benchmark::State& state) {
    Engine engine;
    const std::vector<Node*> nodes = MakeNodes(engine, 1000);
    const BezierSegment path{{0, 2, 0}, {1, 2, 1}, {1, 0, 1}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node& n = *nodes[i];
        switch (i % 5) {
            case 0:
                LocalMove(n, {0, 1, 0}, 1).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Rotate(n, {0, 360, 0}, 2).SetRelative().SetLoops(-1, LoopType::Incremental);
                break;
            case 2:
                PunchScale(n, {0.1f, 0.1f, 0.1f}, 0.5f, 1, 1).SetLoops(-1);
                break;
            case 3:
                Path(n, path, 0.5f, PathSpace::Local).SetLoops(-1, LoopType::Yoyo);
                break;
            case 4: {
                Sequence s = NewSequence();
                s.Append(ScaleY(n, 1.2f, 0.7f)).Append(ScaleY(n, 1, 0.7f)).SetLoops(-1);
                break;
            }
        }
    }
    engine.Tick(kFrame);
    for (auto _ : state) engine.Tick(kFrame);
    state.counters["tweens"] = static_cast<double>(TweenManager::Current().AliveCount());
}
BENCHMARK(BM_ThousandRunningTweens)->Unit(benchmark::kMicrosecond);

void BM_PunchChurnPerFrame(benchmark::State& state) {
    Engine engine;
    const std::vector<Node*> nodes = MakeNodes(engine, 100);
    for (auto _ : state) {
        for (Node* n : nodes) PunchScale(*n, {0.2f, 0.2f, 0.2f}, 0.2f, 0, 1);
        engine.Tick(kFrame);
    }
    state.counters["pool"] = static_cast<double>(TweenManager::Current().PoolSize());
}
BENCHMARK(BM_PunchChurnPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
