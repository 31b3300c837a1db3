/*
 * Turns the points a subclass supplies into a camera-facing ribbon mesh and draws it as a single
 * submesh. DrawCount gathers the world points and reports one draw when there are at least two;
 * PrepareView then shapes those same points for the current view, so it relies on DrawCount having
 * run first. LocalBounds and DrawGeometry read the mesh that PrepareView left behind. The width
 * setters replace the whole width curve with a straight line between its two ends.
 */
#include "engine/animation/ribbon_renderer.h"

#include "engine/device/gpu_context.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"

namespace Engine {

namespace {

/// Two end keys carry the start and end widths; other curves are rebuilt from them when set.
AnimationCurve WithEnds(float start, float end) { return AnimationCurve::Linear(0, start, 1, end); }

}  // namespace

const std::shared_ptr<Material>& DefaultEffectMaterial() {
    static std::shared_ptr<Material> material;
    static uint64_t generation = 0;
    // A new GPU context generation forces a rebuild, so the cached material never outlives the
    // context it was made under.
    if (!material || generation != GpuContext::Generation()) {
        material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        material->SetName("Effects-Default");
        generation = GpuContext::Generation();
    }
    return material;
}

RibbonRenderer::RibbonRenderer() = default;

RibbonRenderer::~RibbonRenderer() = default;

float RibbonRenderer::startWidth() const { return widthCurve.Evaluate(0) * widthMultiplier; }

float RibbonRenderer::endWidth() const { return widthCurve.Evaluate(1) * widthMultiplier; }

void RibbonRenderer::SetStartWidth(float width) {
    // The far end must be read before the multiplier is reset. With a flat curve of 1 and a
    // multiplier of 2, setting the start to 3 gives a line from 3 to 2 with a multiplier of 1.
    const float end = endWidth();
    widthMultiplier = 1;
    widthCurve = WithEnds(width, end);
}

void RibbonRenderer::SetEndWidth(float width) {
    const float start = startWidth();
    widthMultiplier = 1;
    widthCurve = WithEnds(start, width);
}

int32_t RibbonRenderer::DrawCount() const {
    points_.clear();
    WorldPoints(points_);
    return points_.size() >= 2 ? 1 : 0;
}

void RibbonRenderer::PrepareView(const Matrix4x4& worldToView) {
    if (!geometry_) geometry_ = std::make_unique<FacingMesh>();
    geometry_->Begin(worldToView);
    ribbon_.clear();
    const size_t n = points_.size();
    // Widths and colours follow the distance along the ribbon, not the point count.
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + (points_[i] - points_[i - 1]).magnitude();
    const float total = n > 0 ? along.back() : 0;
    for (size_t i = 0; i < n; ++i) {
        // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1. When all points coincide the total
        // is 0, and the index spaces them instead of a division by zero.
        const float t = total > 0 ? along[i] / total : (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0);
        ribbon_.push_back({points_[i], widthCurve.Evaluate(t) * widthMultiplier, colorGradient.Evaluate(t), t});
    }
    geometry_->AddRibbon(ribbon_, Loops());
    geometry_->Commit();
}

Bounds RibbonRenderer::LocalBounds() const { return geometry_ ? geometry_->bounds() : Bounds(); }

Material* RibbonRenderer::DrawMaterial(int32_t index) const {
    if (index != 0) return nullptr;
    const auto& shared = sharedMaterial();
    return shared ? shared.get() : DefaultEffectMaterial().get();
}

void RibbonRenderer::DrawGeometry(int32_t /*index*/) {
    // There is no mesh until the first PrepareView.
    if (!geometry_ || geometry_->empty()) return;
    geometry_->mesh().Bind();
    geometry_->mesh().DrawSubmesh(0);
}

}  // namespace Engine
