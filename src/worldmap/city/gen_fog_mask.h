#pragma once
/// The city's fog of war, driven by the scripts: each update's quads of cleared ground become a
/// new mask object that the fog camera renders, faded in over a second of real time while the
/// previous mask still shows; when the whole city is cleared the fog material itself fades to its
/// all-cleared look. The fog camera runs only while a fade runs, and two frames after the last one.
#include <cstdint>
#include <list>
#include <vector>

#include "core/enum.h"
#include "core/handle.h"
#include "core/math/color.h"
#include "core/math/vector.h"
#include "core/task.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class MeshRenderer;
class SceneObject;
}  // namespace Engine

namespace Korvane {

class FogCameraParams;

class GenFogMask : public Engine::Component {
public:
    KORVANE_NESTED_ENUM(EFogClearState, int32_t, Unknown = 0, Normal = 1, AllCleared = 2);

    static constexpr const char* MaskLayerName = "CityFogMask";
    static constexpr double kFadeSeconds = 1;
    static constexpr const char* PropertyID_Color = "_Color";
    static constexpr const char* PropertyID_MainTex = "_MainTex";
    static inline bool LogVerbose = false;

    /// Replaces the cleared area with the quads (four world points each, in winding order).
    void GenFogMaskFunc(const std::vector<Engine::Vector3>& quadVerticesArr, bool allFogCleared);
    void ClearFogMask() {}
    /// The fog camera found by the last update, or none.
    static Engine::Camera* GetCamera();
    /// Gives the fog material the look of a state at once.
    static void SetupInitMaterial(FogCameraParams& cameraParams, EFogClearState clearState);
    /// The mask's "_Color" = (min(1, progress), 0, 0, 1).
    static void LerpMask(Engine::MeshRenderer* mr, float progress);
    /// Destroys the oldest mask object while more than one exists.
    void TryHideMaskObject();

    EFogClearState FogClearState() const { return _fogClearState; }
    size_t MaskObjectCount() const { return _maskObjList.size(); }
    /// Fades that have not yet stopped the camera.
    int32_t RunningFades() const { return runningFades_; }

private:
    void BuildMesh(const std::vector<Engine::Vector3>& points);
    /// The shape fade: the new mask fades in over a second of real time, then the oldest mask goes.
    Engine::Routine FogLerpShape(Engine::Ref<Engine::MeshRenderer> mr);
    /// The clear fade: the shape fade, while the fog's look turns from normal to all cleared.
    Engine::Routine LerpFromNormal2AllCleared(Engine::Ref<Engine::MeshRenderer> maskRender,
                                              Engine::Ref<FogCameraParams> fogCameraParams);
    /// Both fades; `clearTo` is set for the clear fade.
    Engine::Routine Fade(Engine::Ref<Engine::MeshRenderer> mr, Engine::Ref<FogCameraParams> clearTo, bool clear);

    std::vector<Engine::Vector3> _allVertices;
    std::vector<int32_t> _allIndices;
    std::list<Engine::Ref<Engine::SceneObject>> _maskObjList;  // oldest first
    EFogClearState _fogClearState = EFogClearState::Unknown;
    bool _allFogCleared = false;
    int32_t runningFades_ = 0;
    static inline Engine::Ref<Engine::Camera> _fogShapeCamera;
};

/// Publishes the fog colour (the camera's background) and the fog volume's world-to-local matrix
/// to all shaders when it starts.
class GetFogPosition : public Engine::Component {
public:
    void Start() override;

    Engine::Ref<Engine::Transform> fogPosition;
    Engine::Ref<Engine::Camera> cam;
    Engine::Color camColor;
};

}  // namespace Korvane
