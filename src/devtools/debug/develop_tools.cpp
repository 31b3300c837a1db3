#include "devtools/debug/develop_tools.h"

#include "content/resources/gate_config.h"
#include "core/format.h"
#include "engine/scene/player.h"

namespace Korvane {

namespace {

constexpr int32_t kFontSize = 40;
constexpr float kInset = 20;  // pixels from the left and from the top

}  // namespace

void DevelopTools::Start() {
    if (GateConfig::IsProduction()) {
        SetEnabled(false);
        return;
    }
    _guiStyle.textColor = Engine::Color(0, 1, 0, 1);
    _guiStyle.fontSize = kFontSize;
    _guiStyle.paddingLeft = kInset;
    _guiStyle.paddingTop = kInset;
}

void DevelopTools::Update() {
    const auto now = static_cast<float>(Engine::Time::realtimeSinceStartup());
    if (now - _lastCalcTime <= _reCalcTime) return;
    const auto frames = static_cast<int32_t>(Engine::Time::frameCount());
    _fps = static_cast<float>(frames - _lastFrameCount) / (now - _lastCalcTime);
    _lastFrameCount = frames;
    _lastCalcTime = now;
}

void DevelopTools::OnGUI() {
    // Not before its start has chosen the style, or switched it off on a production stage.
    if (!showFps || !Started()) return;
    Engine::UI::Controls::Gui::LayoutLabel(Engine::Format("FPS: {0:N1}", _fps), _guiStyle);
}

}  // namespace Korvane
