// What a frame costs: empty, and with 10,000 components that override no per-frame stage, which
// must add nothing measurable.
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "ratio.h"

namespace {

// Both benchmarks share one body and differ only in how many override-free components join the
// same 100 ticking ones, so the ratio checked in main isolates what the extra 10,000 add.
struct Quiet : Engine::Component {};

struct Busy : Engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void Frame(benchmark::State& state, int quiet) {
    Engine::Player player(Engine::PlayerOptions{true});
    for (int i = 0; i < 100; ++i)
        Engine::SceneObject::Create("busy")->AddComponent<Busy>();
    for (int i = 0; i < quiet; ++i)
        Engine::SceneObject::Create("quiet")->AddComponent<Quiet>();
    // One frame runs before timing starts, so work done only on the first frame stays out of the
    // result.
    player.Frame();
    for (auto _ : state)
        player.Frame();
}

void EmptyFrame(benchmark::State& state) { Frame(state, 0); }
void FrameWithQuietComponents(benchmark::State& state) { Frame(state, 10000); }

BENCHMARK(EmptyFrame);
BENCHMARK(FrameWithQuietComponents);

}  // namespace

int main(int argc, char** argv) { return Bench::Main(argc, argv, {{"FrameWithQuietComponents", "EmptyFrame", 1.1}}); }
