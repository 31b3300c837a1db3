#pragma once
/// A window: a content pane shown on the root, above what was shown before. Its frame is the
/// pane's child "frame"; a "closeButton" in the frame hides the window. A modal window shades and
/// blocks what lies below it. Touching a window brings it to the front.
#include <memory>

#include "engine/ui/component.h"

namespace Engine::UI {

class Window : public Component {
public:
    Window();

    bool modal = false;
    bool bringToFrontOnClick = true;

    std::shared_ptr<Component> contentPane() const { return contentPane_; }
    /// Takes a pane (replacing the last one) and the pane's size.
    void SetContentPane(const std::shared_ptr<Component>& pane);
    /// The pane's child "frame", if it is a component.
    std::shared_ptr<Component> frame() const;

    void Show();
    void Hide();
    bool isShowing() const;
    void BringToFront();
    void ToggleStatus() { isShowing() ? Hide() : Show(); }

    Event<> onShown, onHidden;

protected:
    virtual void OnShown() {}
    virtual void OnHide() {}

private:
    std::shared_ptr<Component> contentPane_;
};

}  // namespace Engine::UI
