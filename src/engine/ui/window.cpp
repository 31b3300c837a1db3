/*
 * Puts a window on the UI root and takes it off again, with hooks and events around both. Whether
 * a window is showing is not stored but read from its parent, and Show and Hide go by that, so
 * neither raises its notice twice in a row. The content pane sits at child index 0 and gives the
 * window its size.
 */
#include "engine/ui/window.h"

#include "engine/ui/root.h"
#include "engine/ui/stage.h"

namespace Engine::UI {

Window::Window() {
    opaque = true;
    onTouchBegin.Add(Delegate<void(EventPtr)>::From([this](const EventPtr&) {
        if (bringToFrontOnClick && isShowing()) BringToFront();
    }));
}

void Window::SetContentPane(const std::shared_ptr<Component>& pane) {
    if (pane == contentPane_) return;
    if (contentPane_) RemoveChild(contentPane_);
    contentPane_ = pane;
    if (!pane) return;
    AddChildAt(pane, 0);
    SetSize(pane->width(), pane->height());
    pane->AddRelation(shared_from_this(), RelationType::Size);
    if (auto f = frame()) {
        if (auto close = f->GetChild("closeButton")) {
            // The handler holds a weak reference, as a strong one would close a cycle: window,
            // pane, button, handler, window.
            std::weak_ptr<Object> self = weak_from_this();
            close->onClick.Add(Delegate<void(EventPtr)>::From([self](const EventPtr&) {
                if (auto w = std::dynamic_pointer_cast<Window>(self.lock())) w->Hide();
            }));
        }
    }
}

std::shared_ptr<Component> Window::frame() const {
    return contentPane_ ? std::dynamic_pointer_cast<Component>(contentPane_->GetChild("frame")) : nullptr;
}

void Window::Show() {
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    const bool wasShowing = isShowing();
    Root::Instance()->ShowWindow(self);
    // A window already showing still goes to the root above, but raises no second notice.
    if (wasShowing) return;
    OnShown();
    onShown.Invoke();
}

void Window::Hide() {
    if (!isShowing()) return;
    // Keeps the window alive through its removal from the root and the notices after it.
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    Root::Instance()->HideWindow(self);
    OnHide();
    onHidden.Invoke();
}

bool Window::isShowing() const {
    auto p = parent();
    // Without the test of `p`, a window with no parent would count as showing if there were no
    // root.
    return p && p == Root::TryInstance();
}

void Window::BringToFront() {
    auto root = Root::Instance();
    if (parent() != root) return;
    root->SetChildIndex(shared_from_this(), root->numChildren() - 1);
    root->AdjustModalLayer();
}

}  // namespace Engine::UI
