// Scene runtime costs: loading a large scene file, and one idle frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

// Measures loading generated scenes of different shapes, and stepping a loaded scene that has
// almost nothing to do. IdleComponent is the component used throughout: its bound fields give the
// loader values and a reference to fill in, and its frame method only counts. The text generators
// build wide, grouped or deeply nested scenes before timing starts, and the benchmarks feed that
// text to a Runtime. RegisterBenchTypes has to run before a load, since the scenes name the type.
class IdleComponent : public SceneComponent {
public:
    int counter = 0;
    float speed = 1;
    ObjectRef target;
    // These names are the keys the generated scenes use; renaming one here means changing the
    // generators too.
    static void Bind(ClassBinder<IdleComponent>& b) {
        b.Field("counter", &IdleComponent::counter).Field("speed", &IdleComponent::speed).Field("target", &IdleComponent::target);
    }
    void OnFrame() override { ++counter; }
    // Never finishes: it goes from one long wait to the next, so a started routine stays among the
    // running ones and adds the cost of waiting, not of work.
    Routine Wait() {
        for (;;) co_await WaitForSeconds(1000);
    }
};

// Runs at the start of each benchmark, so the same type is registered repeatedly within one
// process.
void RegisterBenchTypes() { ComponentRegistry::Global().Register<IdleComponent>("IdleComponent"); }

// 500 objects (10 groups of 49 items) with two components each: 1,000 components.
std::string LargeScene() {
    nlohmann::json groups = nlohmann::json::array();
    for (int g = 0; g < 10; ++g) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < 49; ++i) {
            // The first component carries plain values, the second a path to its own group. Item
            // names repeat from group to group, but group names are unique, so each path has one
            // match.
            children.push_back({{"name", "Item" + std::to_string(i)},
                                {"position", {i, g, 0}},
                                {"components",
                                 {{{"type", "IdleComponent"}, {"counter", i}, {"speed", 2.5}},
                                  {{"type", "IdleComponent"}, {"target", "/Group" + std::to_string(g)}}}}});
        }
        groups.push_back({{"name", "Group" + std::to_string(g)},
                          {"components", {{{"type", "IdleComponent"}}, {{"type", "IdleComponent"}}}},
                          {"children", children}});
    }
    return nlohmann::json{{"objects", groups}}.dump();
}

void BM_LoadScene500Objects1000Components(benchmark::State& state) {
    Log::SetStderr(false);
    RegisterBenchTypes();
    std::string text = LargeScene();
    Runtime runtime;
    // The runtime outlives the iterations, so from the second load on there is already a scene in
    // place.
    for (auto _ : state) {
        runtime.Scenes().LoadSceneFromText(text, "bench.json", "Bench", 1);
    }
    // The text describes 1,000 components, so another number here means the load didn't build what
    // was meant.
    state.counters["components"] = static_cast<double>(runtime.Scenes().ComponentCount());
}
BENCHMARK(BM_LoadScene500Objects1000Components)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// `objects` objects in groups of 64, each with two components, one of them
// pointing at its group: the time per object should stay the same as the
// scene grows.
std::string Grouped(int objects) {
    nlohmann::json groups = nlohmann::json::array();
    // The group object is itself one of the 64, which is why items start at 1. For 100 objects,
    // group 0 has 63 items and group 1 has 35, and 64 + 36 makes 100.
    for (int g = 0; g * 64 < objects; ++g) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 1; i < 64 && g * 64 + i < objects; ++i) {
            children.push_back({{"name", "Item" + std::to_string(i)},
                                {"position", {i, g, 0}},
                                {"components",
                                 {{{"type", "IdleComponent"}, {"counter", i}},
                                  {{"type", "IdleComponent"}, {"target", "/Group" + std::to_string(g)}}}}});
        }
        groups.push_back({{"name", "Group" + std::to_string(g)},
                          {"components", {{{"type", "IdleComponent"}}, {{"type", "IdleComponent"}}}},
                          {"children", children}});
    }
    return nlohmann::json{{"objects", groups}}.dump();
}

void BM_LoadSceneObjects(benchmark::State& state) {
    Log::SetStderr(false);
    RegisterBenchTypes();
    std::string text = Grouped(static_cast<int>(state.range(0)));
    Runtime runtime;
    for (auto _ : state) runtime.Scenes().LoadSceneFromText(text, "grouped.json", "Grouped", 1);
    // Reports objects per second, which stays level across the sizes if loading is linear.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSceneObjects)->RangeMultiplier(4)->Range(128, 8192)->Unit(benchmark::kMillisecond);

// A chain `depth` objects deep, each with a component: the time per object
// should stay the same as the chain grows.
std::string Chain(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) {
        text += R"({"name": "Level", "position": [1, 0, 0], "components": [{"type": "IdleComponent", "counter": 1}])";
        // Every object but the innermost is left open with a children array begun; only the
        // innermost is closed here.
        text += i + 1 < depth ? R"(, "children": [)" : "}";
    }
    // Closes the depth - 1 open arrays and their objects; the last "]}" closes the object list and
    // the root. A depth of 0 still gives valid JSON with an empty list.
    for (int i = 0; i + 1 < depth; ++i) text += "]}";
    return text + "]}";
}

void BM_LoadChain(benchmark::State& state) {
    Log::SetStderr(false);
    RegisterBenchTypes();
    std::string text = Chain(static_cast<int>(state.range(0)));
    Runtime runtime;
    for (auto _ : state) runtime.Scenes().LoadSceneFromText(text, "chain.json", "Chain", 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadChain)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_IdleFrame1000Components100Routines(benchmark::State& state) {
    Log::SetStderr(false);
    RegisterBenchTypes();
    Runtime runtime;
    runtime.Scenes().LoadSceneFromText(LargeScene(), "bench.json", "Bench", 1);
    // One step before timing keeps first-frame work out of the idle figure.
    runtime.Step(1.0f / 60);
    auto components = runtime.Scenes().FindObjectsOfType<IdleComponent>();
    // Needs at least 100 components in the scene, as the index isn't checked; LargeScene describes
    // 1,000. Each routine is started on the component whose Wait it runs.
    for (int i = 0; i < 100; ++i) components[static_cast<std::size_t>(i)]->StartRoutine(components[static_cast<std::size_t>(i)]->Wait());
    for (auto _ : state) runtime.Step(1.0f / 60);
    // Should read 100, since Wait has no end; a lower number means routines were lost.
    state.counters["routines"] = static_cast<double>(runtime.Routines().RunningCount());
}
BENCHMARK(BM_IdleFrame1000Components100Routines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace Engine
