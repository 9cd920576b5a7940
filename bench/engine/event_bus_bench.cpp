// A broadcast to ten listeners against ten direct calls of the same handlers.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/events/event_bus.h"

namespace {

constexpr engine::EventKey<int> kValue{"value"};

struct Counter {
    int total = 0;
    void OnValue(int v) { total += v; }
};

void BM_BroadcastToTenListeners(benchmark::State& state) {
    engine::EventBus& bus = engine::EventBus::Instance();
    // The bus is shared through Instance(), so it is emptied first, or listeners left on it would
    // be timed too, and again at the end, because these listeners live on this function's stack.
    bus.Cleanup();
    Counter counters[10];
    for (Counter& c : counters) bus.AddListener(kValue, &c, &Counter::OnValue);
    for (auto _ : state) bus.Broadcast(kValue, 1);
    benchmark::DoNotOptimize(counters[9].total);
    bus.Cleanup();
}
BENCHMARK(BM_BroadcastToTenListeners);

void BM_TenDirectStdFunctionCalls(benchmark::State& state) {
    Counter counters[10];
    std::vector<std::function<void(int)>> handlers;
    for (Counter& c : counters) handlers.emplace_back([&c](int v) { c.OnValue(v); });
    for (auto _ : state)
        for (auto& h : handlers) h(1);
    // Using a total keeps the compiler from dropping the additions as dead code.
    benchmark::DoNotOptimize(counters[9].total);
}
BENCHMARK(BM_TenDirectStdFunctionCalls);

}  // namespace
