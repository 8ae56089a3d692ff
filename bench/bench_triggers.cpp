// The trigger pass alone over crowds of 256 to 4,096 areas spread evenly (the same number of
// neighbours each, half of them triggers, a fifth circles), the areas standing still: what the pass
// costs as a scene grows. The fitted growth is printed as the _BigO row.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "logger/Logger.h"

namespace {

void BM_TriggerPass_Crowd(benchmark::State& state) {
    Logger::enableLog = false;
    engine::ManualClock clock;
    auto eng = std::make_unique<engine::Engine>(nullptr, &clock);
    const auto n = static_cast<int>(state.range(0));
    const float side = 2 * std::sqrt(static_cast<float>(n));  // four units of ground an area
    std::mt19937 rng(5);
    auto unit = [&] { return static_cast<float>(rng() % 10000) / 10000; };
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("area");
        const float x = unit() * side, y = unit() * side;
        go->transform()->SetPosition({x, y, 0});
        engine::Collider2D* c = nullptr;
        if (rng() % 5 == 0) {
            auto* circle = go->AddComponent<engine::CircleCollider2D>();
            circle->radius = 0.5f + unit();
            c = circle;
        } else {
            auto* box = go->AddComponent<engine::BoxCollider2D>();
            box->size = {1 + unit() * 2, 1 + unit() * 2};
            c = box;
        }
        c->isTrigger = rng() % 2 == 0;
    }
    eng->Frame();
    for (auto _ : state) engine::SceneSystem::TriggerPass();
    state.SetComplexityN(n);
    eng.reset();
    engine::SceneSystem::Reset();
}

BENCHMARK(BM_TriggerPass_Crowd)
    ->RangeMultiplier(4)
    ->Range(256, 4096)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
