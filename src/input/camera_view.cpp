/*
 * Polls a camera once per frame and recomputes its ground points when something differs from the
 * remembered values. Awake finds the camera, Start takes the first snapshot without telling the
 * listener, and Update leads to Recompute, which does. Without a camera, Start and Update do
 * nothing.
 */
#include "input/camera_view.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "input/camera_tools.h"

namespace Korvane {

std::vector<Engine::Vector3>& CameraView::Corners() {
    static std::vector<Engine::Vector3> corners(4);
    return corners;
}

void CameraView::Awake() {
    mCamera = GetSceneObject()->GetComponent<Engine::Camera>();
    mCameraTransform = GetTransform();
}

void CameraView::Start() {
    if (!mCamera) return;
    mOriPos = mCameraTransform->Position();
    mOriAng = mCameraTransform->EulerAngles();
    mIsOrthographic = mCamera->orthographic;
    if (mIsOrthographic) {
        CameraTools::CalculateOrthographicFrustumCorners(*mCamera, Corners());
        mOriSize = mCamera->orthographicSize;
    }
    CameraTools::GetPlaneCorners(CameraTools::Ground(), *mCamera, mCorners);
}

void CameraView::Update() {
    if (!mCamera) return;
    // The chain stores one difference per frame, though Recompute reads the whole camera. If
    // position and size change together, this frame stores the position and the next one still
    // finds the size different, so the listener is called twice, the second time with the same
    // values if nothing else moved.
    if (mCamera->orthographic != mIsOrthographic) {
        mIsOrthographic = mCamera->orthographic;
    } else if (const Engine::Vector3 position = mCameraTransform->Position(); position != mOriPos) {
        mOriPos = position;
    } else if (const Engine::Vector3 angles = mCameraTransform->EulerAngles(); angles != mOriAng) {
        mOriAng = angles;
    } else if (std::abs(mCamera->orthographicSize - mOriSize) > 0.001f) {
        mOriSize = mCamera->orthographicSize;
    } else {
        return;
    }
    Recompute();
}

void CameraView::Recompute() {
    // This list is shared by the views, so it holds the corners of whichever orthographic one
    // wrote last.
    if (mIsOrthographic) CameraTools::CalculateOrthographicFrustumCorners(*mCamera, Corners());
    CameraTools::GetPlaneCorners(CameraTools::Ground(), *mCamera, mCorners);
    if (Engine::App::isPlaying()) onCameraParameterChanged(mCamera->orthographicSize, mCorners);
}

}  // namespace Korvane
