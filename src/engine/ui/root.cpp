/*
 * Fits the root to the screen by one uniform scale and keeps the modal shade in its place among
 * the root's children. The design size is shared by the whole process and carries a version, so
 * ApplyScreen can be called every frame and does work only when the screen or that version has
 * changed. ShowWindow and HideWindow change the children first, then let AdjustModalLayer place
 * the shade by the new order.
 */
#include "engine/ui/root.h"

#include <algorithm>

#include "engine/ui/graph.h"
#include "engine/ui/stage.h"
#include "engine/ui/window.h"

namespace Engine::UI {

namespace {

// The version starts at 1 and a root's own copy at 0, so a new root's first ApplyScreen goes
// through.
struct ContentScale {
    int32_t designWidth = 0;
    int32_t designHeight = 0;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    uint64_t version = 1;
};

ContentScale& TheScale() {
    static ContentScale scale;
    return scale;
}

// Gives 1 when a size is not positive, so ApplyScreen never divides by zero. A 1920 x 1080 design
// on a 1280 x 1024 screen has 0.667 by width and 0.948 by height; the default mode takes the
// smaller.
float FactorFor(int32_t screenWidth, int32_t screenHeight) {
    const ContentScale& s = TheScale();
    if (s.designWidth <= 0 || s.designHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    const float byWidth = static_cast<float>(screenWidth) / static_cast<float>(s.designWidth);
    const float byHeight = static_cast<float>(screenHeight) / static_cast<float>(s.designHeight);
    switch (s.mode) {
        case ScreenMatchMode::MatchWidth:
            return byWidth;
        case ScreenMatchMode::MatchHeight:
            return byHeight;
        default:
            return std::min(byWidth, byHeight);
    }
}

}  // namespace

// Changes no root by itself; the raised version makes the next ApplyScreen recompute.
void Root::SetContentScaleFactor(int32_t designWidth, int32_t designHeight, ScreenMatchMode mode) {
    ContentScale& s = TheScale();
    s.designWidth = designWidth;
    s.designHeight = designHeight;
    s.mode = mode;
    ++s.version;
}

float Root::contentScaleFactor() {
    if (auto root = Root::TryInstance()) return root->scaleX();
    return 1;
}

void Root::ApplyScreen(int32_t screenWidth, int32_t screenHeight) {
    if (screenWidth == screenWidth_ && screenHeight == screenHeight_ && scaleVersion_ == TheScale().version) return;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    scaleVersion_ = TheScale().version;
    const float factor = FactorFor(screenWidth, screenHeight);
    SetScale(factor, factor);
    // Size times scale gives the screen again: 1280 x 1024 at 0.667 makes a root of 1920 x 1536
    // units.
    SetSize(static_cast<float>(screenWidth) / factor, static_cast<float>(screenHeight) / factor);
}

void Root::ShowWindow(const std::shared_ptr<Window>& window) {
    AddChild(window);
    AdjustModalLayer();
}

void Root::HideWindow(const std::shared_ptr<Window>& window) {
    // A window that sits under another parent is left there.
    if (window->parent().get() == this) RemoveChild(window);
    AdjustModalLayer();
}

std::shared_ptr<Graph> Root::modalLayer() {
    if (!modal_) {
        modal_ = std::make_shared<Graph>();
        modal_->name = "ModalLayer";
        modal_->SetSize(width(), height());
        modal_->DrawRect(0, Color(0, 0, 0, 0), Color(0, 0, 0, 0.4f));
        modal_->AddRelation(shared_from_this(), RelationType::Size);
    }
    return modal_;
}

bool Root::hasModalWindow() const {
    return std::any_of(children().begin(), children().end(), [](const std::shared_ptr<Object>& c) {
        auto* w = dynamic_cast<Window*>(c.get());
        return w && w->modal;
    });
}

// Searches from the last child down, so the modal window found is the topmost one. With none, the
// shade leaves the tree but is kept in modal_ for the next time.
void Root::AdjustModalLayer() {
    int32_t top = -1;
    for (int32_t i = numChildren() - 1; i >= 0; --i) {
        auto* w = dynamic_cast<Window*>(children()[static_cast<size_t>(i)].get());
        if (w && w->modal) {
            top = i;
            break;
        }
    }
    auto layer = modalLayer();
    if (top < 0) {
        if (layer->parent()) RemoveChild(layer);
        return;
    }
    const int32_t at = GetChildIndex(layer);
    if (at < 0) {
        // Inserting at the window's index pushes the window up by one, so the shade lands directly
        // below it.
        AddChildAt(layer, top);
    } else {
        // Moving the shade from below the window shifts the window down first: shade at 1 and
        // window at 4 means target 3, and the window ends at 4 again. A shade at 5 with the window
        // at 2 goes to 2, and the window moves to 3.
        SetChildIndex(layer, at < top ? top - 1 : top);
    }
}

}  // namespace Engine::UI
