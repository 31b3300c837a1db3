/*
 * Manages off-screen colour targets with optional depth, and a pool that reuses them. GPU objects
 * are made lazily: binding or sampling goes through Create, which returns at once if they exist in
 * the living context and rebuilds them after a context loss. GetTemporary takes a target out of
 * the pool and ReleaseTemporary puts it back, its GPU objects kept for the next taker.
 */
#include "engine/render/render_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/error.h"
#include "core/format.h"
#include "engine/device/gpu_context.h"
#include "engine/device/window.h"

namespace Engine {

namespace {

struct Pool {
    // Targets waiting for reuse; one that is handed out is not in this list.
    std::vector<std::shared_ptr<RenderTexture>> free;
    std::shared_ptr<RenderTexture> active;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

std::atomic<int64_t> gLive{0};

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth) : depth_(depth) {
    // Throws before the live count goes up: the destructor does not run for a failed constructor,
    // so the count stays balanced.
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        throw ArgumentError(Format("a render texture of {0}x{1} pixels is out of range", width, height));
    }
    width_ = width;
    height_ = height;
    ++gLive;
}

RenderTexture::~RenderTexture() {
    Release();
    --gLive;
}

bool RenderTexture::IsCreated() const { return texture_ && GpuContext::Alive(generation_); }

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    const bool alive = GpuContext::Alive(generation_);
    // The old names died with their context, so they are forgotten, not deleted.
    if (!alive) frameBuffer_ = depthBuffer_ = 0;
    // Made in the middle of a draw (sampled before it was ever drawn into), it leaves the bound
    // target as it found it.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EnsureTexture();
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling();
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Any positive depth gets the same 24-bit depth and 8-bit stencil buffer.
    if (depth_ > 0) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Storage made from a null pointer has undefined contents, hence the clear to transparent
    // black. The depth mask must be on, or glClear would skip the depth buffer.
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | (depth_ > 0 ? GL_DEPTH_BUFFER_BIT : 0u));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!complete) throw Error(Format("render texture \"{0}\" is incomplete", Name()));
    return true;
}

void RenderTexture::Release() {
    // After a context loss the names mean nothing, or belong to objects of the new context, so
    // they are only zeroed.
    if (GpuContext::Alive(generation_)) {
        if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    }
    frameBuffer_ = depthBuffer_ = 0;
    FreeTexture();
}

uint32_t RenderTexture::NativeTexture() {
    Create();
    glBindTexture(GL_TEXTURE_2D, texture_);
    ApplySampling();
    return texture_;
}

void RenderTexture::BindTarget() {
    Create();
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, width_, height_);
}

void RenderTexture::Bind(RenderTexture* target) {
    if (target) {
        target->BindTarget();
    } else if (Window* window = Window::Current()) {
        window->BindFrame();
    } else {
        throw InvalidOperationError("drawing needs an open window");
    }
}

std::shared_ptr<RenderTexture> RenderTexture::CopyOf(RenderTexture* source, const Rect& region) {
    const auto width = static_cast<GLint>(region.width);
    const auto height = static_cast<GLint>(region.height);
    auto copy = GetTemporary(width, height, 0);
    // Binding the source first lets its framebuffer name be queried, which also works for the
    // window's frame. BindTarget then binds the copy for both reading and drawing, so the read
    // side is pointed back at the source before the blit.
    Bind(source);
    GLint from = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &from);
    copy->BindTarget();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(from));
    const auto x = static_cast<GLint>(region.x);
    const auto y = static_cast<GLint>(region.y);
    glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Bind(source);
    return copy;
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return ThePool().active; }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { ThePool().active = std::move(target); }

// Only an exact match of width, height and depth is reused. A reused target still holds its
// earlier picture, so callers must clear or cover it.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depth) {
    auto& free = ThePool().free;
    for (auto it = free.begin(); it != free.end(); ++it) {
        if ((*it)->width() == width && (*it)->height() == height && (*it)->depth() == depth) {
            auto target = *it;
            free.erase(it);
            return target;
        }
    }
    auto target = std::make_shared<RenderTexture>(width, height, depth);
    target->SetName("TempBuffer");
    return target;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& target) {
    auto& free = ThePool().free;
    // Releasing twice adds it once; a duplicate entry would hand the same target to two takers.
    if (target && std::find(free.begin(), free.end(), target) == free.end()) free.push_back(target);
}

int64_t RenderTexture::LiveCount() { return gLive.load(); }

void RenderTexture::ReleaseUnusedTemporaries() {
    // A count of 1 means the pool is the only owner; targets still referenced elsewhere stay
    // pooled.
    std::erase_if(ThePool().free, [](const auto& t) { return t.use_count() == 1; });
}

}  // namespace Engine
