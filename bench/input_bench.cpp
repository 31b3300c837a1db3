// What one frame step of the world-map camera costs when nothing moves it, with every action idle
// and with the drag action still taking frames after a tap, against a floor that only reads the
// camera's position and size. Such a step must allocate nothing: a run that does fails.
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "engine/render/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "input/camera_move_mgr.h"
#include "input/input_mgr.h"
#include "input/touch_manager.h"
#include "ratio.h"

namespace {

using namespace Korvane;

struct MapCamera {
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Camera* camera = nullptr;

    MapCamera() {
        InputMgr::Init();
        TouchManager::Init();
        Engine::SceneObject* object = Engine::SceneObject::Create("map camera");
        object->GetTransform()->SetPosition(Engine::Vector3(0, 10, -10));
        object->GetTransform()->SetEulerAngles(Engine::Vector3(45, 0, 0));
        camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        CameraMoveMgr::Init(camera);
        CameraMoveMgr::SetCameraMoveAreaLimit({{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}});
        CameraMoveMgr::RegisterViewChangedCallFunc(CameraMoveMgr::ViewChanged::From([](auto, auto, float) {}));
        player.Frame();
    }
    ~MapCamera() {
        CameraMoveMgr::DeInit();
        TouchManager::DeInit();
        InputMgr::DeInit();
    }
};

void Floor(benchmark::State& state) {
    MapCamera map;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CameraMoveMgr::CameraObj()->GetTransform()->Position());
        benchmark::DoNotOptimize(map.camera->orthographicSize);
    }
}

/// `dragTakingFrames`: the drag action is enabled but proposes no movement, as after a tap.
void Still(benchmark::State& state, bool dragTakingFrames) {
    MapCamera map;
    if (dragTakingFrames) CameraMoveMgr::GetCameraAction(CameraMoveMgr::CameraActionEnum::DragCamera)->SetEnabled(true);
    CameraMoveMgr::Update();  // the first step may size the frame's lists
    const Engine::Vector3 before = CameraMoveMgr::CameraObj()->GetTransform()->Position();
    Bench::AllocationCounter allocations;
    for (auto _ : state)
        CameraMoveMgr::Update();
    const long allocated = allocations.Stop();
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("a camera step without movement allocated");
    if (CameraMoveMgr::CameraObj()->GetTransform()->Position() != before) state.SkipWithError("the camera moved");
}

void StillIdle(benchmark::State& state) { Still(state, false); }
void StillDragTakingFrames(benchmark::State& state) { Still(state, true); }

BENCHMARK(Floor);
BENCHMARK(StillIdle);
BENCHMARK(StillDragTakingFrames);

}  // namespace

int main(int argc, char** argv) {
    return Bench::Main(argc, argv, {{"StillIdle", "Floor", 25.0}, {"StillDragTakingFrames", "Floor", 25.0}});
}
