#pragma once
/// Puts a blurred snapshot of the screen behind a window: the window's content is hidden for one
/// frame, the frame is captured at its end, shrunk and blurred into a small render texture, and
/// shown in the window's placeholder loader. The texture stays while the component is disabled
/// and goes back to the pool when it is enabled and disabled again, or destroyed.
#include <cstdint>
#include <memory>
#include <string>

#include "core/task.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class RenderTexture;
namespace UI {
class Loader;
class Window;
}  // namespace UI
}  // namespace Engine

namespace Korvane {

class UIBlur : public Engine::Component {
public:
    static constexpr const char* ShaderName = "417/post_process";
    static constexpr const char* MaterialName = "__UIBlurMat";
    static constexpr const char* ShaderProtperyToID_UIBlurTmpTex = "__UIBlurTmpTex";
    static inline int32_t Version = 1;

    /// Blurs behind `wnd` into its content pane's child named `blurPlaceHolder`; nothing without one.
    static void FGUIBlur(const std::shared_ptr<Engine::UI::Window>& wnd, const std::string& blurPlaceHolder);
    /// The shared blur material, made on first use; none while the shader is missing.
    static std::shared_ptr<Engine::Material> BlurMaterial();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override { ReleaseTextures(); }

    void ShowUI(bool isShow);
    const std::shared_ptr<Engine::RenderTexture>& BlurTexture() const { return _blurTexture; }

    float renderTextureWith = 1920;  // reference width of the blur texture before down-sampling
    float downSample = 5;
    float _lastDownSample = 5;
    std::string OwnerName;
    std::weak_ptr<Engine::UI::Loader> _blurImagePlaceHolder;
    std::weak_ptr<Engine::UI::Window> _fguiWndRoot;

private:
    Engine::Routine Wait4AllRendererFinished();
    std::shared_ptr<Engine::RenderTexture> SetupTexture();
    void Blur();
    void ReleaseTextures();

    std::shared_ptr<Engine::RenderTexture> _blurTexture;
    bool startingUp_ = false;
};

}  // namespace Korvane
