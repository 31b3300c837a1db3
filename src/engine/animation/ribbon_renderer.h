#pragma once
/// The common part of trails and lines: a ribbon drawn through points, as wide as its width curve
/// (over 0 at the start to 1 at the end, times the multiplier) and coloured by its gradient along
/// the same span; drawn with "Sprites/Default" unless given a material.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/curve.h"
#include "engine/animation/facing_mesh.h"
#include "engine/animation/gradient.h"
#include "engine/render/renderer.h"

namespace Engine {

class RibbonRenderer : public Renderer {
public:
    RibbonRenderer();
    ~RibbonRenderer() override;

    AnimationCurve widthCurve{{0, 1}};
    float widthMultiplier = 1;
    Gradient colorGradient;

    float startWidth() const;
    float endWidth() const;
    void SetStartWidth(float width);
    void SetEndWidth(float width);
    Color startColor() const { return colorGradient.Evaluate(0); }
    Color endColor() const { return colorGradient.Evaluate(1); }
    void SetStartColor(const Color& c) { colorGradient = Gradient::Between(c, endColor()); }
    void SetEndColor(const Color& c) { colorGradient = Gradient::Between(startColor(), c); }

    // Drawing
    void PrepareView(const Matrix4x4& worldToView) override;
    bool WorldSpaceGeometry() const override { return true; }
    Bounds LocalBounds() const override;
    int32_t DrawCount() const override;
    Material* DrawMaterial(int32_t index) const override;
    void DrawGeometry(int32_t index) override;

protected:
    /// The ribbon's points in world space, from start to end; fewer than two draw nothing.
    virtual void WorldPoints(std::vector<Vector3>& points) const = 0;
    virtual bool Loops() const { return false; }

private:
    std::unique_ptr<FacingMesh> geometry_;
    mutable std::vector<Vector3> points_;  // gathered when the pipeline asks what to draw
    std::vector<RibbonPoint> ribbon_;
};

}  // namespace Engine
