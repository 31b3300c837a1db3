#pragma once
/// The scene views of territory loops, as templates over a generation: an outline band, a fill of
/// one simple loop, the fills of a loop cut at its repeated corners, and the pair of outline and
/// fill that the renderer switches between by map LOD. Each view owns one scene object with its
/// own dynamic mesh. Views are pooled per generation, and a colour change never rebuilds a mesh.
///
/// Where its materials come from is the generation's (`G::ViewsOwnMaterials`):
/// - shared: the renderer manager (`G::LineMgr`) holds one material a type, a view's colour goes
///   into a per-renderer property block, and a build places the view under the manager's roots;
/// - own: a build asks the single manager (`G::LineMgr::Instance()`) for the path of its type and
///   takes a material reference and a copy of its own (`ViewMaterial`), which holds its colour;
///   the views stay under class-wide roots of their own ("UnionLandLineRoot" for outlines at
///   0.01 above the map, "UnionLandRectRoot" for areas at the map's height).
///
/// A view whose scene object was destroyed from outside (a scene load takes the pooled, detached
/// ones with it) makes a new one at its next build.
#include <absl/container/flat_hash_map.h>

#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "core/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/properties.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/kv_log.h"
#include "territory/cell_codec.h"
#include "territory/line_geometry.h"
#include "territory/loop_cutter.h"
#include "territory/object_pool.h"
#include "territory/triangulator.h"
#include "territory/view_material.h"

namespace Korvane::Territory {

KORVANE_ENUM(EPlaceType, int32_t, Inside = 0, Outside = 1);

/// A scene object with a mesh holder, a fresh mesh and a renderer, inactive at first.
class MeshView {
public:
    explicit MeshView(const char* name) : name_(name) { EnsureObject(); }
    virtual ~MeshView() = default;
    MeshView(const MeshView&) = delete;
    MeshView& operator=(const MeshView&) = delete;

    void SetActive(bool active) {
        if (_go) _go->SetActive(active);
    }
    Engine::SceneObject* GetObj() const { return _go.Get(); }
    /// Hidden and detached, as the pool keeps it.
    virtual void Recycle() {
        if (!_go) return;
        _go->SetActive(false);
        _go->GetTransform()->SetParent(nullptr, true);
    }
    virtual void Dispose() {
        Recycle();
        if (_go) Engine::DestroyImmediate(_go.Get());
        _go = nullptr;
    }
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return mesh_; }
    Engine::MeshRenderer* GetRenderer() const { return _mr.Get(); }
    const Engine::MaterialPropertyBlock& PropertyBlock() const { return _materialPropertyBlock; }

protected:
    /// True when it made a new object.
    bool EnsureObject() {
        if (_go) return false;
        Engine::SceneObject* object = Engine::SceneObject::Create(name_);
        object->SetActive(false);
        mesh_ = std::make_shared<Engine::Mesh>();
        _mf = object->AddComponent<Engine::MeshFilter>();
        _mf->mesh = mesh_;
        _mr = object->AddComponent<Engine::MeshRenderer>();
        _go = object;
        return true;
    }
    void ApplyColor(const Engine::Color& color) {
        _materialPropertyBlock.SetColor("_Color", color);
        _mr->SetPropertyBlock(_materialPropertyBlock);
    }
    /// Shown under `parent` at `height` above it.
    void Place(Engine::SceneObject* parent, float height) {
        _go->SetActive(true);
        _go->GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr, false);
        _go->GetTransform()->SetLocalPosition(Engine::Vector3(0, height, 0));
    }

    Engine::Ref<Engine::SceneObject> _go;
    Engine::Ref<Engine::MeshFilter> _mf;
    Engine::Ref<Engine::MeshRenderer> _mr;
    std::shared_ptr<Engine::Mesh> mesh_;
    Engine::MaterialPropertyBlock _materialPropertyBlock;
    std::shared_ptr<Engine::Material> _lineMat;  // the manager's

private:
    const char* name_;
};

inline constexpr float kViewHeight = 0.01f;  // world units above the map plane

/// A view that asks its generation's single renderer manager for its material found none.
inline void LogNoManager(const std::string& type) {
    KVDebug::KVLog::Error(
        "territory view of type {0}: no renderer manager to take its material path from, drawn "
        "without a material",
        {type});
}

/// A class-wide root of views that hold their own materials, made at the top level when missing.
inline Engine::SceneObject* ClassRoot(Engine::Ref<Engine::SceneObject>& root, const char* name) {
    if (!root) root = Engine::SceneObject::Create(name);
    return root.Get();
}

/// One outline band.
template <class G>
class VUnionLandLine : public MeshView, public LineGeometry {
public:
    using Mgr = typename G::LineMgr;

    static constexpr bool OwnMaterials = G::ViewsOwnMaterials;

    VUnionLandLine() : MeshView("VUnionLandLine") {
        if constexpr (OwnMaterials) AttachToRoot();
    }

    /// The parent of every outline of this generation.
    static Engine::Ref<Engine::SceneObject>& Root() {
        static Engine::Ref<Engine::SceneObject> root;
        return root;
    }

    /// The caller's loop is only read.
    void OnEnableByPosIndex(const std::vector<int32_t>& corners, const Engine::Color& color, UnionLineTypeEnum lineType,
                            float width) {
        _corners.clear();
        for (const int32_t index : corners) {
            const auto [x, y] = CellCodec::IndexToPosXY(index);
            _corners.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(y));
        }
        _lineType = lineType;
        _width = width;
        _color = color;
        OnViewEnabled();
    }
    void UpdateColor(const Engine::Color& color) {
        _color = color;
        if constexpr (OwnMaterials) {
            material_.SetColor(color);
        } else if (_mr) {
            ApplyColor(color);
        }
    }
    void UpdateLineType(UnionLineTypeEnum lineType) {
        if (lineType == _lineType) return;
        _lineType = lineType;
        ReleaseMaterial();
        OnViewEnabled();
    }
    void UpdateWidth(float newWidth) {
        if (std::abs(_width - newWidth) < 0.01f) return;
        _width = newWidth;
        if (!Reshape()) LogUnknownType();
        if (!_go) return;
        mesh_->SetVertices(_points);
        mesh_->SetUVs(_uvs);
    }
    void ReleaseMaterial() {
        if constexpr (OwnMaterials) material_.Release(_mr.Get());
    }
    void Recycle() override {
        mgr = nullptr;
        if constexpr (OwnMaterials) {
            ReleaseMaterial();
            SetActive(false);
        } else {
            MeshView::Recycle();
        }
    }
    const ViewMaterial& OwnMaterial() const { return material_; }

    Engine::Color _color;
    Mgr* mgr = nullptr;  // set by the owner before every build

private:
    void OnViewEnabled() {
        if (EnsureObject() && OwnMaterials) AttachToRoot();
        if (!Build()) {
            LogUnknownType();
        } else if constexpr (OwnMaterials) {
            Mgr* source = Mgr::Instance();
            if (!source) LogNoManager(Engine::EnumName(_lineType));
            material_.Take(source ? source->GetLineMatPath(_lineType) : std::string(), *_mr);
        } else {
            _lineMat = mgr ? mgr->GetLineMaterial(_lineType) : nullptr;
            _mr->SetSharedMaterial(_lineMat);
        }
        UpdateColor(_color);
        mesh_->Clear();
        mesh_->SetVertices(_points);
        mesh_->SetUVs(_uvs);
        mesh_->SetTriangles(_triangles);
        if constexpr (OwnMaterials) {
            _go->SetActive(true);
        } else {
            Place(mgr ? mgr->LineRoot.Get() : nullptr, kViewHeight);
        }
    }
    void AttachToRoot() {
        _go->GetTransform()->SetParent(ClassRoot(Root(), "UnionLandLineRoot")->GetTransform(), false);
        _go->GetTransform()->SetLocalPosition(Engine::Vector3(0, kViewHeight, 0));
    }
    void LogUnknownType() const {
        KVDebug::KVLog::Error("未知类型的领土线,请传入UnionLineTypeEnum类型,  type=={0}",
                              {Engine::EnumName(_lineType)});
    }

    ViewMaterial material_;
};

/// The fill of one simple loop; a clockwise loop is a hole, drawn with the hole material and no
/// colour.
template <class G>
class VUnionLandPlace : public MeshView {
public:
    using Mgr = typename G::LineMgr;

    static constexpr bool OwnMaterials = G::ViewsOwnMaterials;

    VUnionLandPlace() : MeshView("VUnionLandPlace") {}

    void OnEnableByPosIndex(const std::vector<int32_t>& corners, const Engine::Color& color, EPlaceType placeType) {
        _placeType = placeType;
        _color = color;
        _vec2D.clear();
        _corners.clear();
        for (const int32_t index : corners) {
            const auto [x, y] = CellCodec::IndexToPosXY(index);
            _vec2D.emplace_back(static_cast<float>(x), static_cast<float>(y));
            _corners.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(y));
        }
        OnViewEnabled();
    }
    void UpdateColor(const Engine::Color& color) {
        _color = color;
        if (_triangulator.IsFlip() || !_mr) return;
        if constexpr (OwnMaterials) {
            material_.SetColor(color);
        } else {
            ApplyColor(color);
        }
    }
    void ReleaseMaterial() {
        if constexpr (OwnMaterials) material_.Release(_mr.Get());
    }
    void Recycle() override {
        mgr = nullptr;
        if constexpr (OwnMaterials) {
            ReleaseMaterial();
            SetActive(false);
        } else {
            MeshView::Recycle();
        }
    }
    bool IsHole() const { return _triangulator.IsFlip(); }
    const ViewMaterial& OwnMaterial() const { return material_; }

    Engine::Color _color;
    Mgr* mgr = nullptr;  // set by the owner before every build

private:
    void OnViewEnabled() {
        EnsureObject();
        _triangulator.Triangulate(_vec2D);
        const bool hole = _triangulator.IsFlip();
        if constexpr (OwnMaterials) {
            Mgr* source = Mgr::Instance();
            if (!source) LogNoManager(Engine::EnumName(_placeType));
            std::string path;
            if (source) path = hole ? source->GetPlaceHoleMatPath(_placeType) : source->GetPlaceMatPath(_placeType);
            material_.Take(path, *_mr);
            material_.SetColor(hole ? _maskColor : _color);
        } else {
            if (mgr) _lineMat = hole ? mgr->GetPlaceHoleMaterial(_placeType) : mgr->GetPlaceMaterial(_placeType);
            _mr->SetSharedMaterial(_lineMat);
            ApplyColor(hole ? _maskColor : _color);
        }
        mesh_->Clear();
        mesh_->SetVertices(_corners);
        mesh_->SetTriangles(_triangulator.Triangles());
        _go->SetActive(true);
    }

    std::vector<Engine::Vector3> _corners;
    std::vector<Engine::Vector2> _vec2D;
    EPlaceType _placeType = EPlaceType::Inside;
    Engine::Color _maskColor{0, 0, 0, 0};
    Triangulator _triangulator;
    ViewMaterial material_;
};

/// The fills of one traced loop, cut into simple loops at its repeated corners.
template <class G>
class VUnionLandMulPlace {
public:
    using Mgr = typename G::LineMgr;
    using Place = VUnionLandPlace<G>;

    static constexpr bool OwnMaterials = G::ViewsOwnMaterials;

    VUnionLandMulPlace() { EnsureObject(); }

    /// The parent of every area of this generation.
    static Engine::Ref<Engine::SceneObject>& Root() {
        static Engine::Ref<Engine::SceneObject> root;
        return root;
    }
    VUnionLandMulPlace(const VUnionLandMulPlace&) = delete;
    VUnionLandMulPlace& operator=(const VUnionLandMulPlace&) = delete;

    /// Cuts a copy of `corners`: the caller's loop is only read.
    void OnEnableByPosIndex(const std::vector<int32_t>& corners, const Engine::Color& color, EPlaceType placeType) {
        EnsureObject();
        ReleaseChildren();
        _loop.assign(corners.begin(), corners.end());
        _loops.clear();
        GetExCorners(_loop, _loops);
        for (const auto& loop : _loops) {
            std::unique_ptr<Place> place = ObjectPool<Place, G>::Instance().GetOne();
            place->mgr = mgr;
            place->OnEnableByPosIndex(loop, color, placeType);
            place->GetObj()->GetTransform()->SetParent(_go->GetTransform(), false);
            if (!OwnMaterials) place->GetObj()->GetTransform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
            _childPlace.push_back(std::move(place));
        }
        _go->SetActive(true);
        if constexpr (!OwnMaterials) {
            _go->GetTransform()->SetParent(mgr && mgr->PlaceRoot ? mgr->PlaceRoot->GetTransform() : nullptr, false);
            _go->GetTransform()->SetLocalPosition(Engine::Vector3(0, kViewHeight, 0));
        }
    }
    void GetExCorners(std::vector<int32_t>& corners, std::vector<std::vector<int32_t>>& result) {
        CutAtRepeatedCorners(corners, result, _posIndex2Index);
    }
    void UpdateColor(const Engine::Color& color) {
        for (auto& place : _childPlace)
            place->UpdateColor(color);
    }
    void SetActive(bool active) {
        if (_go) _go->SetActive(active);
    }
    Engine::SceneObject* GetObj() const { return _go.Get(); }
    const std::vector<std::unique_ptr<Place>>& Children() const { return _childPlace; }

    void Recycle() {
        ReleaseChildren();
        mgr = nullptr;
        if (!_go) return;
        _go->SetActive(false);
        if (!OwnMaterials) _go->GetTransform()->SetParent(nullptr, true);
    }
    void Dispose() {
        Recycle();
        if (_go) Engine::DestroyImmediate(_go.Get());
        _go = nullptr;
    }

    Mgr* mgr = nullptr;

private:
    void EnsureObject() {
        if (_go) return;
        Engine::SceneObject* object = Engine::SceneObject::Create("VUnionLandMulPlace");
        object->SetActive(false);
        _go = object;
        if constexpr (OwnMaterials)
            object->GetTransform()->SetParent(ClassRoot(Root(), "UnionLandRectRoot")->GetTransform(), false);
    }
    void ReleaseChildren() {
        for (auto& place : _childPlace)
            ObjectPool<Place, G>::Instance().Release(std::move(place));
        _childPlace.clear();
    }

    Engine::Ref<Engine::SceneObject> _go;
    std::vector<std::unique_ptr<Place>> _childPlace;
    absl::flat_hash_map<int32_t, int32_t> _posIndex2Index;
    std::vector<int32_t> _loop;                // the copy being cut
    std::vector<std::vector<int32_t>> _loops;  // its simple loops
};

/// The outline and the fill of one loop: the outline near the ground (LOD 0), the fill above.
template <class G>
class VUnionLandLodLine {
public:
    using Mgr = typename G::LineMgr;
    using Line = VUnionLandLine<G>;
    using MulPlace = VUnionLandMulPlace<G>;

    VUnionLandLodLine() = default;
    VUnionLandLodLine(const VUnionLandLodLine&) = delete;
    VUnionLandLodLine& operator=(const VUnionLandLodLine&) = delete;

    void OnEnable(const std::vector<int32_t>& corners, const Engine::Color& color, UnionLineTypeEnum lineType,
                  float width) {
        _corners = corners;
        _color = color;
        _lineType = lineType;
        _width = width;
        if (!_line) _line = ObjectPool<Line, G>::Instance().GetOne();
        _line->mgr = mgr;
        _line->OnEnableByPosIndex(_corners, color, lineType, width);
        if (!_place) _place = ObjectPool<MulPlace, G>::Instance().GetOne();
        _place->mgr = mgr;
        _place->OnEnableByPosIndex(_corners, color, EPlaceType::Inside);
    }
    void OnLodChange(int32_t lod) {
        if (lod == _curLod || !_line || !_place) return;
        _curLod = lod;
        _line->SetActive(lod == 0);
        _place->SetActive(lod != 0);
    }
    void UpdateColor(const Engine::Color& color) {
        _color = color;
        if (_line) _line->UpdateColor(color);
        if (_place) _place->UpdateColor(color);
    }
    void UpdateLineType(UnionLineTypeEnum lineType) {
        if (lineType == _lineType) return;
        _lineType = lineType;
        if (_line && (G::ViewsOwnMaterials || _line->_lineType != lineType)) _line->UpdateLineType(lineType);
    }
    void SetName(const std::string&) {}
    void Recycle() {
        _curLod = -1;
        mgr = nullptr;
        ObjectPool<Line, G>::Instance().Release(std::move(_line));
        ObjectPool<MulPlace, G>::Instance().Release(std::move(_place));
    }
    void Dispose() { Recycle(); }

    const Line* GetLine() const { return _line.get(); }
    const MulPlace* GetPlace() const { return _place.get(); }

    Mgr* mgr = nullptr;

private:
    int32_t _curLod = -1;
    UnionLineTypeEnum _lineType = UnionLineTypeEnum::None;
    float _width = 0;
    Engine::Color _color;
    std::vector<int32_t> _corners;
    std::unique_ptr<Line> _line;
    std::unique_ptr<MulPlace> _place;
};

}  // namespace Korvane::Territory
