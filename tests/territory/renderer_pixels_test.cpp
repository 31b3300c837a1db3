// A traced territory drawn in a headless frame with shaders written for it: solid, dashed and
// blinking outlines near the ground, fills and a hole from above.
#include <gtest/gtest.h>

#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "engine/render/shader.h"
#include "engine/render_fixture.h"
#include "framework/kv_log.h"
#include "renderer_fixture.h"
#include "territory/union_land3/v_union_land_line_mgr.h"

namespace Korvane::UnionLand3::Testing {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Testing::Near;

constexpr const char* kBand = R"(
#pragma queue Geometry
#pragma cull back
KORVANE_INSTANCED(vec4, _Color);
#ifdef VERTEX
out vec2 uv;
void main() {
    uv = k_UV;
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() {
#if DASHED
    if (fract(uv.x) >= 0.5) discard;
#endif
    float blink = 1.0;
#if BLINK
    blink = 0.75 + 0.25 * cos(k_Time.y * 6.2831853);
#endif
    k_Target = vec4(KORVANE_PROP(_Color).rgb * blink, 1.0);
}
#endif
)";

// Holes draw first and keep the fill above them from drawing where they are.
constexpr const char* kFill = R"(
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite on
#pragma ztest less
#pragma cull back
KORVANE_INSTANCED(vec4, _Color);
#ifdef VERTEX
void main() { gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main() { k_Target = KORVANE_PROP(_Color); }
#endif
)";

std::string Variant(const char* defines) { return std::string(defines) + kBand; }

class RendererPixels : public Engine::Testing::RenderTest {
protected:
    RendererPixels() {
        KVDebug::KVLog::Init();
        calc = UnionLandLineCalculate::CreateMgr("world");
        renderer = VUnionLandLineMgr::CreateMgr("world");
        Hold("territory/solid", Engine::Shader::Create("Test/Solid", Variant("#define DASHED 0\n#define BLINK 0\n")));
        Hold("territory/dotted", Engine::Shader::Create("Test/Dotted", Variant("#define DASHED 1\n#define BLINK 0\n")));
        Hold("territory/blink", Engine::Shader::Create("Test/Blink", Variant("#define DASHED 1\n#define BLINK 1\n")));
        auto fill = Engine::Shader::Create("Test/Fill", kFill);
        Hold("territory/fill", fill);
        Hold("territory/hole", fill)->SetRenderQueue(2900);
        renderer->SetLineMatPath(UnionLineTypeEnum::Solid, "territory/solid");
        renderer->SetLineMatPath(UnionLineTypeEnum::Dotted, "territory/dotted");
        renderer->SetLineMatPath(UnionLineTypeEnum::BlinkDotted, "territory/blink");
        renderer->SetPlaceMatPath(EPlaceType::Inside, "territory/fill");
        renderer->SetPlaceMatPath(EPlaceType::Outside, "territory/fill");
        renderer->SetPlaceHoleMatPath(EPlaceType::Inside, "territory/hole");
        renderer->SetVisible(true);

        SceneObject* object = Engine::SceneObject::Create("camera");
        object->GetTransform()->SetEulerAngles(Engine::Vector3(90, 0, 0));  // looking down, z up the screen
        camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    ~RendererPixels() override {
        VUnionLandLineMgr::DeleteAllMgr();
        UnionLandLineCalculate::DeleteAllMgr();
        player.Frame();
        ResMgr::ClearAssetCache();
        KVDebug::KVLog::DeInit();
    }
    using SceneObject = Engine::SceneObject;

    std::shared_ptr<Engine::Material> Hold(const std::string& path, std::shared_ptr<Engine::Shader> shader) {
        return HoldMaterial(path, std::move(shader));
    }
    void Report(int16_t unionID, int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t createAt, bool source) {
        calc->AddTerritoryData(unionID, Tools::PosXYToIndex(x0, y0), source, createAt, x0, x1, y0, y1, x0, x1, y0, y1);
    }
    void DrawAll() {
        player.Frame();
        calc->ClearUpdateData();
        for (int i = 0; i < 10; ++i)
            player.Frame();
        ASSERT_FALSE(renderer->IsDrawing());
    }
    /// Centres the camera on world (x, z), `size` world units from the middle to the top.
    void Look(float x, float z, float size) {
        camera->GetTransform()->SetPosition(Engine::Vector3(x, 20, z));
        camera->orthographicSize = size;
        player.Frame();
        unitsPerPixel = 2 * size / kHeight;
        centre = {x, z};
    }
    /// The pixel that shows world (x, z).
    Color32 At(float x, float z) const {
        return Pixel(static_cast<int32_t>(kWidth / 2 + (x - centre.first) / unitsPerPixel),
                     static_cast<int32_t>(kHeight / 2 + (z - centre.second) / unitsPerPixel));
    }

    UnionLandLineCalculate* calc = nullptr;
    VUnionLandLineMgr* renderer = nullptr;
    Engine::Camera* camera = nullptr;
    float unitsPerPixel = 1;
    std::pair<float, float> centre;
};

TEST_F(RendererPixels, OutlinesNearTheGroundAndFillsFromAbove) {
    const Color32 black(0, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255);
    calc->SetUnionColor(1, Color(0, 0, 1, 1));
    calc->SetUnionColor(2, Color(0, 1, 0, 1));
    Report(1, 10, 29, 10, 29, 5, true);   // effective: a solid outline cells 10 to 29
    Report(2, 50, 59, 10, 19, -1, true);  // planned: a dashed one
    // A ring of union 1 around a hole, open at its corner cell so that both are one loop.
    Report(1, 70, 74, 10, 10, 5, true);
    Report(1, 70, 70, 11, 14, 5, true);
    Report(1, 71, 73, 14, 14, 5, true);
    Report(1, 74, 74, 11, 13, 5, true);
    DrawAll();
    renderer->OnLodChange(0);

    Look(20, 20, 12);  // half a unit a pixel
    EXPECT_TRUE(Near(At(10.5f, 20), blue));
    EXPECT_TRUE(Near(At(29.5f, 20), blue));
    EXPECT_TRUE(Near(At(20, 20), black));  // the band is 1.5 wide, inside the loop
    EXPECT_TRUE(Near(At(8.5f, 20), black));

    Look(50.6f, 10.05f, 0.5f);  // 48 pixels a unit: the dashes are 3.6 pixels wide, 0.3 long
    EXPECT_TRUE(Near(At(50.15f, 10.04f), green));
    EXPECT_TRUE(Near(At(50.45f, 10.04f), black));
    EXPECT_TRUE(Near(At(50.75f, 10.04f), green));
    EXPECT_TRUE(Near(At(50.15f, 10.2f), black));

    renderer->OnLodChange(1);
    Look(72.5f, 12.5f, 4);
    EXPECT_TRUE(Near(At(70.5f, 12.5f), blue));
    EXPECT_TRUE(Near(At(72.5f, 12.5f), black));  // the hole
    EXPECT_TRUE(Near(At(74.5f, 14.5f), black));  // the open corner cell

    // A selected planned building blinks inside its dashed outline over a fill of its colour.
    Report(3, 50, 59, 30, 39, -1, false);
    calc->SetSelectTerritory(3, Tools::PosXYToIndex(50, 30), true);
    DrawAll();
    renderer->OnLodChange(0);
    Look(50.6f, 30.2f, 0.5f);
    // The corner moves 0.15 along its bisector, to (50.106, 30.106); the first dash runs 0.3 from it.
    const Color32 band = At(50.25f, 30.14f);
    EXPECT_GE(band.r, 126);  // its brightness swings between half and full
    EXPECT_EQ(band.g, 0);
    EXPECT_TRUE(Near(At(50.25f, 30.04f), Color32(128, 128, 128, 255)));  // a planned failure: grey
    EXPECT_TRUE(Near(At(51.4f, 30.6f), Color32(77, 0, 0, 255), 4));      // red at 0.3 over black
    EXPECT_TRUE(Near(At(50.55f, 30.14f), Color32(77, 0, 0, 255), 4));    // between two dashes
    EXPECT_TRUE(Near(At(50.2f, 29.8f), black));
}

}  // namespace
}  // namespace Korvane::UnionLand3::Testing
