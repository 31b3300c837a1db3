#pragma once
/// The drawing half of a territory renderer, as a template over a generation: it keeps its own
/// copy of the calculator's eight layers and brings the views up to date with it in a
/// frame-stepped routine. A loop whose corners did not change keeps its meshes and at most takes
/// a new colour; a new or changed loop is rebuilt, at most `constDrawMaxLineCnt` + 2 before a
/// pass yields its first frame and `constDrawMaxLineCnt` + 1 in each later one; a loop that
/// disappeared is released when the routine ends. Views get copies of the loops, so the copy
/// stays as the calculator traced it.
///
/// `G::LineMgr` is the renderer manager that the views take their materials from and
/// `G::Calculator` the calculator that answers the union colours. Main thread only.
#include <absl/container/flat_hash_map.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/math/color.h"
#include "core/task.h"
#include "territory/land_views.h"
#include "territory/layers.h"

namespace Korvane::Territory {

/// The draw style of one layer.
struct EUnionLandType {
    UnionLineTypeEnum LineType = UnionLineTypeEnum::None;  // None: no outline
    bool Place = false;                                    // also drawn as filled areas
    std::optional<Engine::Color> PlaceColor;               // the fill colour, else the union's at 0.3
    EPlaceType PlaceType = EPlaceType::Inside;
    int32_t Index = 0;  // the layer number, 1 to 8
};

/// The styles of the calculator's layers, in its order.
inline std::array<EUnionLandType, 8> LayerStyles() {
    const Engine::Color effect(0.1527234f, 0.8301887f, 0.1527234f, 0.4f);
    const Engine::Color build(0.1614009f, 0.8773585f, 0.1614009f, 0.1647059f);
    using L = UnionLineTypeEnum;
    return {{
        {L::Solid, false, std::nullopt, EPlaceType::Inside, 1},
        {L::Solid, false, std::nullopt, EPlaceType::Inside, 2},
        {L::Dotted, false, std::nullopt, EPlaceType::Inside, 3},
        {L::Dotted, false, std::nullopt, EPlaceType::Inside, 4},
        {L::None, true, effect, EPlaceType::Inside, 5},
        {L::None, true, build, EPlaceType::Outside, 6},
        {L::BlinkDotted, true, std::nullopt, EPlaceType::Inside, 7},
        {L::None, true, effect, EPlaceType::Inside, 8},
    }};
}

/// Equal within the shared tolerance: the squared differences add up to less than 1e-10.
inline bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

template <class G>
class LandDrawer {
public:
    using Mgr = typename G::LineMgr;
    using Calculator = typename G::Calculator;
    using LodLine = VUnionLandLodLine<G>;
    using MulPlace = VUnionLandMulPlace<G>;
    using Loops = std::map<int32_t, LineMap>;  // layer position -> union -> loops
    using LoopsByKey = absl::flat_hash_map<std::string, CornerLoop>;
    using ColorsByKey = absl::flat_hash_map<std::string, Engine::Color>;

    static constexpr int32_t constDrawMaxLineCnt = 5;
    static inline const Engine::Color m_constFailureColor{0.5f, 0.5f, 0.5f, 1.0f};

    explicit LandDrawer(Mgr& mgr) : mgr_(mgr) {}
    LandDrawer(const LandDrawer&) = delete;
    LandDrawer& operator=(const LandDrawer&) = delete;

    /// Takes a copy of the calculator's layers and clears its new-data flag.
    void GetDrawData(Calculator& calc) {
        calc.SetHasNewLineData(false);
        m_allLineInfo.clear();
        const auto& layers = calc.GetCalcLineList();
        for (size_t p = 0; p < layers.size(); ++p)
            m_allLineInfo[static_cast<int32_t>(p)] = layers[p]->GetAllLine();
    }

    /// Brings the views up to date with the copy, layer after layer. `IsDrawing` holds meanwhile.
    Engine::Routine DrawOneLine(Engine::Ref<Calculator> calc) {
        IsDrawing = true;
        Interruption interruption{*this};
        for (size_t p = 0; p < m_eUnionLandType.size(); ++p) {
            const auto it = m_allLineInfo.find(static_cast<int32_t>(p));
            if (it == m_allLineInfo.end() || it->second.empty()) continue;
            const EUnionLandType& style = m_eUnionLandType[p];
            if (style.LineType != UnionLineTypeEnum::None) {
                auto pass = DoDrawLine(calc, it->second, style);
                co_await std::move(pass);
            }
            if (style.Place) {
                auto pass = DoDrawRect(calc, it->second, style);
                co_await std::move(pass);
            }
        }
        ClearOldLine();
        ClearOldRect();
        interruption.completed = true;
        IsDrawing = false;
    }

    void OnLodChange(int32_t lod) {
        if (lod == m_curLod) return;
        m_curLod = lod;
        for (auto& [key, view] : m_unionLandLines)
            view->OnLodChange(lod);
    }

    /// Gives every view back to its pool and forgets what was drawn.
    void ReleaseAll() {
        IsDrawing = false;
        m_successDrawnLines.clear();
        m_successDrawnPlaces.clear();
        m_tempDrawnLines.clear();
        m_tempDrawnPlaces.clear();
        m_successDrawnLineColors.clear();
        m_successDrawnPlaceColors.clear();
        for (auto& [key, view] : m_unionLandLines)
            ObjectPool<LodLine, G>::Instance().Release(std::move(view));
        for (auto& [key, view] : m_unionLandPlaces)
            ObjectPool<MulPlace, G>::Instance().Release(std::move(view));
        m_unionLandLines.clear();
        m_unionLandPlaces.clear();
    }

    static std::string LoopKey(int32_t layerIndex, int32_t unionID, const CornerLoop& loop) {
        return Engine::Format("{0}_{1}_{2}", layerIndex, unionID, loop.empty() ? 0 : loop.front());
    }

    bool IsDrawing = false;
    int32_t m_curLod = -1;
    float m_curWidth = 1.5f;  // outline width, world units
    std::array<EUnionLandType, 8> m_eUnionLandType = LayerStyles();
    Loops m_allLineInfo;
    absl::flat_hash_map<std::string, std::unique_ptr<LodLine>> m_unionLandLines;
    absl::flat_hash_map<std::string, std::unique_ptr<MulPlace>> m_unionLandPlaces;
    LoopsByKey m_successDrawnLines, m_successDrawnPlaces;
    LoopsByKey m_tempDrawnLines, m_tempDrawnPlaces;
    ColorsByKey m_successDrawnLineColors, m_successDrawnPlaceColors;

private:
    /// A routine stopped before its end (its manager went inactive) leaves the loops it saw as
    /// drawn, so that the next routine reuses or releases their views, and lets drawing start again.
    struct Interruption {
        LandDrawer& drawer;
        bool completed = false;
        ~Interruption() {
            if (completed) return;
            drawer.IsDrawing = false;
            Keep(drawer.m_tempDrawnLines, drawer.m_successDrawnLines);
            Keep(drawer.m_tempDrawnPlaces, drawer.m_successDrawnPlaces);
        }
        static void Keep(LoopsByKey& seen, LoopsByKey& drawn) {
            for (auto& [key, loop] : seen)
                drawn.insert_or_assign(key, std::move(loop));
            seen.clear();
        }
    };

    /// What differs between the outline pass and the area pass.
    template <class View>
    struct Pass {
        absl::flat_hash_map<std::string, std::unique_ptr<View>>& views;
        LoopsByKey& drawn;
        LoopsByKey& seen;
        ColorsByKey& colors;
    };

    Engine::Color LineColor(const Calculator& calc, int32_t unionID, const EUnionLandType& style) const {
        const Engine::Color color = calc.GetUnionColor(unionID);
        if (color.a != 0 && (style.Index == 2 || style.Index == 4)) return m_constFailureColor;
        return color;
    }
    static Engine::Color PlaceColor(const Calculator& calc, int32_t unionID, const EUnionLandType& style) {
        Engine::Color color = calc.GetUnionColor(unionID);
        if (color.a == 0) return color;
        if (style.PlaceColor) return *style.PlaceColor;
        color.a = 0.3f;
        return color;
    }

    Engine::Routine DoDrawLine(Engine::Ref<Calculator> calc, const LineMap& layer, const EUnionLandType& style) {
        Pass<LodLine> pass{m_unionLandLines, m_successDrawnLines, m_tempDrawnLines, m_successDrawnLineColors};
        auto draw = DrawPass(
            calc, layer, style, pass, &LandDrawer::LineColor,
            [this, &style](LodLine& view, const CornerLoop& loop, const Engine::Color& color, const std::string& key) {
                view.OnEnable(loop, color, style.LineType, m_curWidth);
                view.OnLodChange(m_curLod);
                view.SetName(key);
            });
        co_await std::move(draw);
    }

    Engine::Routine DoDrawRect(Engine::Ref<Calculator> calc, const LineMap& layer, const EUnionLandType& style) {
        Pass<MulPlace> pass{m_unionLandPlaces, m_successDrawnPlaces, m_tempDrawnPlaces, m_successDrawnPlaceColors};
        auto draw = DrawPass(
            calc, layer, style, pass,
            [](const LandDrawer&, const Calculator& c, int32_t unionID, const EUnionLandType& s) {
                return PlaceColor(c, unionID, s);
            },
            [&style](MulPlace& view, const CornerLoop& loop, const Engine::Color& color, const std::string&) {
                view.OnEnableByPosIndex(loop, color, style.PlaceType);
            });
        co_await std::move(draw);
    }

    template <class View, class ColorOf, class Build>
    Engine::Routine DrawPass(Engine::Ref<Calculator> calc, const LineMap& layer, const EUnionLandType& style,
                             Pass<View> pass, ColorOf colorOf, Build build) {
        int32_t rebuilt = 0;
        for (const auto& [unionID, loops] : layer) {
            // The calculator may go while the routine waits; what is left is drawn in its colours.
            if (!calc) co_return;
            const Engine::Color color = std::invoke(colorOf, *this, *calc, unionID, style);
            for (const CornerLoop& loop : loops) {
                std::string key = LoopKey(style.Index, unionID, loop);
                if (!Reuse(pass, key, loop, color)) {
                    View& view = ViewFor(pass, key);
                    build(view, loop, color, key);
                    if (rebuilt > constDrawMaxLineCnt) {
                        pass.seen[key] = loop;
                        pass.colors[key] = color;
                        rebuilt = 1;
                        co_await Engine::NextFrame();
                        continue;
                    }
                    ++rebuilt;
                }
                pass.seen[key] = loop;
                pass.colors[key] = color;
            }
        }
    }

    /// Whether the view drawn last time under `key` shows `loop` already; it takes the new colour.
    template <class View>
    bool Reuse(Pass<View>& pass, const std::string& key, const CornerLoop& loop, const Engine::Color& color) {
        const auto drawn = pass.drawn.find(key);
        if (drawn == pass.drawn.end()) return false;
        const bool same = drawn->second == loop;
        pass.drawn.erase(drawn);
        const auto view = pass.views.find(key);
        if (view == pass.views.end()) return false;
        if (!same) {
            view->second->Recycle();
            return false;
        }
        const auto old = pass.colors.find(key);
        if (old == pass.colors.end() || !SameColor(old->second, color)) view->second->UpdateColor(color);
        return true;
    }

    template <class View>
    View& ViewFor(Pass<View>& pass, const std::string& key) {
        std::unique_ptr<View>& view = pass.views[key];
        if (!view) view = ObjectPool<View, G>::Instance().GetOne();
        view->mgr = &mgr_;
        return *view;
    }

    void ClearOldLine() { ClearOld(m_unionLandLines, m_successDrawnLines, m_tempDrawnLines, m_successDrawnLineColors); }
    void ClearOldRect() {
        ClearOld(m_unionLandPlaces, m_successDrawnPlaces, m_tempDrawnPlaces, m_successDrawnPlaceColors);
    }
    template <class View>
    static void ClearOld(absl::flat_hash_map<std::string, std::unique_ptr<View>>& views, LoopsByKey& drawn,
                         LoopsByKey& seen, ColorsByKey& colors) {
        for (const auto& [key, loop] : drawn) {
            colors.erase(key);
            const auto view = views.find(key);
            if (view == views.end()) continue;
            ObjectPool<View, G>::Instance().Release(std::move(view->second));
            views.erase(view);
        }
        drawn.swap(seen);
        seen.clear();
    }

    Mgr& mgr_;
};

}  // namespace Korvane::Territory
