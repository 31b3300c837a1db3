#pragma once
// A headless frame looking down on the map, with shaders written for territory views under
// "territory/<kind>" paths: solid, dashed and blinking bands, fills, and holes that draw first and
// keep the fill above them from drawing where they are.
#include <memory>
#include <string>
#include <utility>

#include "content/resources/res_mgr.h"
#include "engine/render/shader.h"
#include "engine/render_fixture.h"
#include "framework/kv_log.h"
#include "renderer_fixture.h"

namespace Korvane::Territory::Testing {

using Engine::Color;
using Engine::Color32;
using Engine::Testing::Near;

inline constexpr const char* kBand = R"(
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

inline constexpr const char* kFill = R"(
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

inline std::string Variant(const char* defines) { return std::string(defines) + kBand; }

class TerritoryPixels : public Engine::Testing::RenderTest {
protected:
    TerritoryPixels() {
        KVDebug::KVLog::Init();
        Hold("territory/solid", Engine::Shader::Create("Test/Solid", Variant("#define DASHED 0\n#define BLINK 0\n")));
        Hold("territory/dotted", Engine::Shader::Create("Test/Dotted", Variant("#define DASHED 1\n#define BLINK 0\n")));
        Hold("territory/blink", Engine::Shader::Create("Test/Blink", Variant("#define DASHED 1\n#define BLINK 1\n")));
        auto fill = Engine::Shader::Create("Test/Fill", kFill);
        Hold("territory/fill", fill);
        Hold("territory/hole", fill)->SetRenderQueue(2900);

        Engine::SceneObject* object = Engine::SceneObject::Create("camera");
        object->GetTransform()->SetEulerAngles(Engine::Vector3(90, 0, 0));  // looking down, z up the screen
        camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    ~TerritoryPixels() override {
        ResMgr::ClearAssetCache();
        KVDebug::KVLog::DeInit();
    }

    /// Gives a renderer of either generation the paths of the shaders above.
    template <class Mgr, class Line, class Place>
    static void SetPaths(Mgr& renderer) {
        renderer.SetLineMatPath(Line::Solid, "territory/solid");
        renderer.SetLineMatPath(Line::Dotted, "territory/dotted");
        renderer.SetLineMatPath(Line::BlinkDotted, "territory/blink");
        renderer.SetPlaceMatPath(Place::Inside, "territory/fill");
        renderer.SetPlaceMatPath(Place::Outside, "territory/fill");
        renderer.SetPlaceHoleMatPath(Place::Inside, "territory/hole");
    }
    std::shared_ptr<Engine::Material> Hold(const std::string& path, std::shared_ptr<Engine::Shader> shader) {
        return UnionLand3::Testing::HoldMaterial(path, std::move(shader));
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

    Engine::Camera* camera = nullptr;
    float unitsPerPixel = 1;
    std::pair<float, float> centre;
};

}  // namespace Korvane::Territory::Testing
