/*
 * Captures the screen without a window's content, blurs it and shows it in the window's
 * placeholder. FGUIBlur adds the component and sets its fields; enabling starts a routine that
 * waits for the end of the frame, prepares the texture and calls Blur, which ends by showing the
 * content again. Start then disables the component but keeps the snapshot, while a later disabling
 * or the destruction releases it.
 */
#include "presentation/ui/ui_blur.h"

#include <cmath>

#include "core/math/mathf.h"
#include "engine/device/device.h"
#include "engine/render/command_buffer.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/component.h"
#include "engine/ui/loader.h"
#include "engine/ui/texture_wrapper.h"
#include "engine/ui/window.h"

namespace Korvane {

namespace {

/// Passes of the blur shader.
constexpr int32_t kBlurAcross = 0;
constexpr int32_t kBlurUp = 1;
constexpr int32_t kShrink = 2;
/// The id of the screen-size copy's temporary target.
constexpr int32_t kScreenCopy = 0x5542;  // "UB"

std::shared_ptr<Engine::Material>& SharedMaterial() {
    static std::shared_ptr<Engine::Material> material;
    return material;
}

}  // namespace

std::shared_ptr<Engine::Material> UIBlur::BlurMaterial() {
    auto& material = SharedMaterial();
    if (material) return material;
    auto shader = Engine::Shader::Find(ShaderName);
    // A missing shader is not remembered, so each call looks again; Blur copes with the null by
    // showing an unblurred copy.
    if (!shader) {
        Engine::Debug::Log("UIBlur Shader '417/post_process' Not Found.");
        return nullptr;
    }
    material = std::make_shared<Engine::Material>(std::move(shader));
    material->SetName(MaterialName);
    return material;
}

void UIBlur::FGUIBlur(const std::shared_ptr<Engine::UI::Window>& wnd, const std::string& blurPlaceHolder) {
    if (!wnd) return;
    const auto pane = wnd->contentPane();
    if (!pane) return;
    const auto child = pane->GetChild(blurPlaceHolder);
    Engine::SceneObject* object = wnd->sceneObject();
    if (!child || !object) return;
    // Adding enables it, which hides the window and starts the capture; the fields it needs are
    // set before the capture runs at the end of the frame.
    auto* blur = object->AddComponent<UIBlur>();
    blur->_fguiWndRoot = wnd;
    // A child that is not a loader gives null here; Blur then skips the placeholder but still
    // brings the window back.
    blur->_blurImagePlaceHolder = std::dynamic_pointer_cast<Engine::UI::Loader>(child);
    blur->OwnerName = wnd->name;
    // The OnEnable run by AddComponent found _fguiWndRoot still empty and could hide nothing, so
    // the content is hidden here.
    blur->ShowUI(false);
}

void UIBlur::ShowUI(bool isShow) {
    const auto wnd = _fguiWndRoot.lock();
    if (!wnd || !wnd->contentPane()) return;
    // Switches the pane's object and not the window's own, which carries this component.
    if (Engine::SceneObject* pane = wnd->contentPane()->sceneObject()) pane->SetActive(isShow);
}

void UIBlur::OnEnable() {
    ShowUI(false);
    StartRoutine(Wait4AllRendererFinished());
}

void UIBlur::Start() {
    _lastDownSample = downSample;
    // Added during a frame, the component starts after that frame's capture: its own disabling
    // must not give back the snapshot just taken.
    startingUp_ = true;
    // The flag is set only around this call, so any later disabling does release the texture.
    SetEnabled(false);
    startingUp_ = false;
}

void UIBlur::OnDisable() {
    if (!startingUp_) ReleaseTextures();
}

Engine::Routine UIBlur::Wait4AllRendererFinished() {
    // By the end of the frame the screen has been drawn without the hidden content, which would
    // otherwise be part of its own background.
    co_await Engine::EndOfFrame();
    // An existing texture is reused unless downSample has moved by more than 0.01; after a release
    // there is none, and a new one is made.
    if (!_blurTexture || std::abs(downSample - _lastDownSample) > 0.01f) {
        _lastDownSample = downSample;
        _blurTexture = SetupTexture();
    }
    Blur();
}

std::shared_ptr<Engine::RenderTexture> UIBlur::SetupTexture() {
    const auto& info = Engine::Device::Info();
    const float aspect = static_cast<float>(info.screenWidth) / static_cast<float>(info.screenHeight);
    const auto width = static_cast<int32_t>(renderTextureWith / downSample);
    // The width comes from the reference width and the height follows the screen's shape: on 2400
    // by 1080 with the defaults, 1920 / 5 gives 384, and 1920 / 2.222 / 5 = 172.8 is rounded up to
    // 173. downSample divides both sides and must stay above zero.
    const auto height = static_cast<int32_t>(std::ceil(renderTextureWith / aspect / downSample));
    if (_blurTexture) Engine::RenderTexture::ReleaseTemporary(_blurTexture);
    auto texture = Engine::RenderTexture::GetTemporary(width, height, 0);
    texture->SetName(OwnerName);
    return texture;
}

void UIBlur::Blur() {
    const auto material = BlurMaterial();
    const auto& info = Engine::Device::Info();
    Engine::CommandBuffer capture;
    capture.name = "UIBlur";
    capture.GetTemporaryRT(kScreenCopy, info.screenWidth, info.screenHeight, 0);
    capture.Blit(Engine::RenderTarget::Camera(), Engine::RenderTarget::Temporary(kScreenCopy));
    // Without a material this is a plain scaled copy, with -1 in place of a pass.
    capture.Blit(Engine::RenderTarget::Temporary(kScreenCopy), Engine::RenderTarget::Of(_blurTexture), material,
                 material ? kShrink : -1);
    capture.ReleaseTemporaryRT(kScreenCopy);
    // Must run before the blits below, which read the shrunken picture from _blurTexture.
    capture.Execute();

    if (material) {
        auto temporary = Engine::RenderTexture::GetTemporary(_blurTexture->width(), _blurTexture->height(), 0);
        // Each round goes across into the temporary and up back into _blurTexture, so the result
        // ends in the texture that is shown.
        for (int round = 0; round < 2; ++round) {
            Engine::Graphics::Blit(_blurTexture, temporary, material.get(), kBlurAcross);
            Engine::Graphics::Blit(temporary, _blurTexture, material.get(), kBlurUp);
        }
        Engine::RenderTexture::ReleaseTemporary(temporary);
    }
    if (const auto loader = _blurImagePlaceHolder.lock()) {
        loader->SetAlpha(1);
        loader->SetTexture(std::make_shared<Engine::UI::TextureWrapper>(_blurTexture));
        loader->SetAutoSize(false);
        loader->SetFill(Engine::UI::LoaderFillType::ScaleNoBorder);
    }
    ShowUI(true);
}

void UIBlur::ReleaseTextures() {
    // The loader lets go before the texture returns to the pool; otherwise it could show what the
    // pool's next user draws.
    if (const auto loader = _blurImagePlaceHolder.lock()) loader->SetTexture(nullptr);
    if (_blurTexture) Engine::RenderTexture::ReleaseTemporary(_blurTexture);
    // With the pointer cleared, OnDestroy after OnDisable does not release the texture twice.
    _blurTexture.reset();
}

}  // namespace Korvane
