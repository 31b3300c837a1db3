/*
 * Builds a mask object from each set of cleared quads and runs the fade that brings it in.
 * GenFogMaskFunc finds the fog camera, makes the mesh, appends the mask to the list and starts one
 * of two routines, which both end in Fade. Fade drives the mask colour, and for a full clear the
 * fog material too, then drops the oldest mask and switches the camera off once no fade is left.
 * Overlapping fades share the mask list, the running count and the static camera handle.
 */
#include "worldmap/city/gen_fog_mask.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/format.h"
#include "core/math/quaternion.h"
#include "engine/assets/object_template.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/properties.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "worldmap/city/fog_camera_params.h"
#include "worldmap/city/fog_pass.h"

namespace Korvane {

using Engine::Vector3;

namespace {

/// The fog material takes a look's colours and numbers at a point of the way from the normal look.
void LerpLook(FogCameraParams& params, const Engine::Material& look, float t) {
    // The blend starts from the untouched normal look each time, not from the current state, so t
    // = 1 gives the full target look whatever was shown before.
    if (!params.fogMaterial || !params.fogNormalMaterial) return;
    params.fogMaterial->Lerp(*params.fogNormalMaterial, look, t);
}

}  // namespace

Engine::Camera* GenFogMask::GetCamera() { return _fogShapeCamera.Get(); }

void GenFogMask::GenFogMaskFunc(const std::vector<Vector3>& quadVerticesArr, bool allFogCleared) {
    if (quadVerticesArr.empty()) return;
    // A full clear is final: once one update has passed true, later updates are logged and
    // dropped.
    if (_allFogCleared) {
        Engine::Debug::Log(Engine::Format("迷雾已经完全清理. vesicles cnt: {0}", quadVerticesArr.size()));
        return;
    }
    Engine::Debug::Log(
        Engine::Format("迷雾更新: allCleared: {0}, verticesCnt: {1} ", allFogCleared, quadVerticesArr.size()));
    Engine::SceneObject* fogObject = Engine::SceneObject::Find(URP::FogPass::FogCameraName);
    auto* camera = fogObject ? fogObject->GetComponent<Engine::Camera>() : nullptr;
    auto* params = fogObject ? fogObject->GetComponent<FogCameraParams>() : nullptr;
    if (!camera || !params || !params->fogMaskObject) {
        // Without the fog camera nothing could show the mask: the cleared area stays as it was.
        Engine::Debug::LogError(Engine::Format("The fog update found no fog camera '{0}' with its parameters.",
                                               URP::FogPass::FogCameraName));
        return;
    }
    // Set only after the camera and its parameters were found, so a failed full clear can be sent
    // again.
    _allFogCleared = allFogCleared;
    _fogShapeCamera = camera;

    Engine::SceneObject* mask = Engine::Instantiate(*params->fogMaskObject);
    Engine::Transform* t = mask->GetTransform();
    // The quads are world points, so the object sits at the origin, unrotated and at scale one;
    // another placement would shift the cleared area.
    t->SetPosition(Vector3());
    t->SetLocalRotation(Engine::Quaternion::identity);
    t->SetLocalScale(Vector3::one);
    // If the project lacks the layer, the mask keeps the layer of its template.
    if (const int32_t layer = Engine::LayerMask::NameToLayer(MaskLayerName); layer >= 0) mask->SetLayer(layer);

    BuildMesh(quadVerticesArr);
    auto* filter = mask->GetComponent<Engine::MeshFilter>();
    auto* renderer = mask->GetComponent<Engine::MeshRenderer>();
    if (filter) {
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices(_allVertices);
        mesh->SetTriangles(_allIndices);
        mesh->RecalculateBounds();
        filter->mesh = std::move(mesh);
    }
    // A material of its own keeps this mask's fade from recolouring the mask it replaces.
    if (renderer && params->fogMaskMaterial)
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(*params->fogMaskMaterial));
    t->SetParent(GetTransform(), true);
    _maskObjList.emplace_back(mask);

    // The first successful update has no earlier look to fade from, so the fog material takes its
    // state at once.
    if (_fogClearState == EFogClearState::Unknown) {
        Engine::Debug::Log("Set Fog Init status.");
        SetupInitMaterial(*params, allFogCleared ? EFogClearState::AllCleared : EFogClearState::Normal);
    }
    // The state is still the previous one here. Normal followed by a full clear blends the fog's
    // look; a first update that is already fully cleared comes in as Unknown and fades only the
    // mask, as its look was set above.
    if (allFogCleared && _fogClearState == EFogClearState::Normal) {
        StartRoutine(LerpFromNormal2AllCleared(renderer, Engine::Ref<FogCameraParams>(params)));
    } else {
        StartRoutine(FogLerpShape(renderer));
    }
    // Must follow the choice of fade, which depends on the old value.
    _fogClearState = allFogCleared ? EFogClearState::AllCleared : EFogClearState::Normal;
}

void GenFogMask::BuildMesh(const std::vector<Vector3>& points) {
    _allVertices.clear();
    _allIndices.clear();
    _allVertices.reserve(points.size());
    _allIndices.reserve(points.size() * 6 / 4);
    // One to three points left over at the end are ignored: 10 points make two quads.
    for (size_t q = 0; q + 4 <= points.size(); q += 4) {
        const auto a = static_cast<int32_t>(_allVertices.size());
        _allVertices.insert(_allVertices.end(), points.begin() + static_cast<std::ptrdiff_t>(q),
                            points.begin() + static_cast<std::ptrdiff_t>(q + 4));
        // Two triangles share the diagonal from the first to the third corner. The second quad
        // starts at a = 4 and gives 4, 5, 6, 4, 6, 7.
        for (const int32_t i : {a, a + 1, a + 2, a, a + 2, a + 3})
            _allIndices.push_back(i);
    }
}

void GenFogMask::SetupInitMaterial(FogCameraParams& cameraParams, EFogClearState clearState) {
    const bool cleared = clearState == EFogClearState::AllCleared;
    const auto& look = cleared ? cameraParams.fogAllClearedMaterial : cameraParams.fogNormalMaterial;
    if (!look) return;
    LerpLook(cameraParams, *look, 1);
    // The blend covers colours and numbers, so the all-cleared texture is set separately.
    if (cleared && cameraParams.fogMaterial)
        cameraParams.fogMaterial->SetTexture(PropertyID_MainTex, look->GetTexture(PropertyID_MainTex));
}

void GenFogMask::LerpMask(Engine::MeshRenderer* mr, float progress) {
    if (!mr) return;
    // A mask without a material draws nothing, so there is nothing to fade either.
    const auto material = mr->material();
    if (material) material->SetColor(PropertyID_Color, Engine::Color(std::min(1.0f, progress), 0, 0, 1));
}

void GenFogMask::TryHideMaskObject() {
    // One mask must remain, or the cleared ground would vanish from the fog. With masks A and B,
    // the end of B's fade removes A; with A alone nothing happens.
    if (_maskObjList.size() <= 1) return;
    if (_maskObjList.front()) Engine::Destroy(_maskObjList.front().Get());
    _maskObjList.pop_front();
}

Engine::Routine GenFogMask::FogLerpShape(Engine::Ref<Engine::MeshRenderer> mr) { return Fade(mr, nullptr, false); }

Engine::Routine GenFogMask::LerpFromNormal2AllCleared(Engine::Ref<Engine::MeshRenderer> maskRender,
                                                      Engine::Ref<FogCameraParams> fogCameraParams) {
    return Fade(maskRender, fogCameraParams, true);
}

Engine::Routine GenFogMask::Fade(Engine::Ref<Engine::MeshRenderer> mr, Engine::Ref<FogCameraParams> clearTo,
                                 bool clear) {
    // The clear fade also needs the parameters whose material it blends. Returning here comes
    // before the count goes up, so the camera's bookkeeping is unaffected.
    if (clear && (!mr || !clearTo)) {
        Engine::Debug::Log("LerpFromNormal2AllCleared maskRender == null || fogCameraParams == null");
        co_return;
    }
    if (!mr) {
        Engine::Debug::Log("FogLerpShape: the mask object has no mask renderer.");
        co_return;
    }
    Engine::Camera* camera = _fogShapeCamera.Get();
    if (camera) camera->SetEnabled(true);
    ++runningFades_;
    const double start = Engine::Time::unscaledTime();
    bool textureSwitched = false;
    float progress = 0;
    while (progress < 1) {
        // Progress comes from unscaled time, not from counting frames, so a changed time scale
        // does not alter the fade. After 0.25 s it is 0.25 and the mask colour is (0.25, 0, 0, 1).
        const double elapsed = (Engine::Time::unscaledTime() - start) / kFadeSeconds;
        progress = std::isnan(elapsed) ? 1.0f : static_cast<float>(std::min(1.0, elapsed));
        LerpMask(mr.Get(), progress);
        if (clearTo && clearTo->fogAllClearedMaterial) {
            LerpLook(*clearTo, *clearTo->fogAllClearedMaterial, progress);
            // A texture cannot be blended this way, so it is swapped once, on the first frame at
            // or past halfway: after 0.48 and then 0.53, at 0.53.
            if (!textureSwitched && progress >= 0.5f && clearTo->fogMaterial) {
                clearTo->fogMaterial->SetTexture(PropertyID_MainTex,
                                                 clearTo->fogAllClearedMaterial->GetTexture(PropertyID_MainTex));
                textureSwitched = true;
            }
        }
        // The pass that reaches 1 does not wait, so the old mask goes in the same frame in which
        // the new one is complete.
        if (progress < 1) co_await Engine::NextFrame();
    }
    LerpMask(mr.Get(), 1);
    TryHideMaskObject();
    // The camera must still draw the finished mask without the old one, as the texture keeps
    // whatever it rendered last.
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    // Overlapping fades share the camera: it stops when the last of them has ended.
    if (--runningFades_ == 0 && _fogShapeCamera) _fogShapeCamera->SetEnabled(false);
}

void GetFogPosition::Start() {
    // Without a camera the current camColor is published instead. Both globals are written once,
    // so later changes to the camera or the volume are not followed.
    if (cam) camColor = cam->backgroundColor;
    Engine::ShaderGlobals::Values().SetColor("_FogColor", camColor);
    if (fogPosition)
        Engine::ShaderGlobals::Values().SetMatrix("_FogW2LMatrix", Engine::LocalToWorld(*fogPosition.Get()).inverse());
}

}  // namespace Korvane
