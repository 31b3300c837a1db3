#pragma once
/// A button: a component whose controller "button" shows its state (pages "up", "down", "over",
/// "selectedOver"; "selectedOver" falls back to "down"), with a title (its child "title") and an
/// icon (its child "icon"). A check button toggles on click, a radio button selects. A click plays
/// the button's sound through the global hooks a game attaches: by name when the button has one,
/// else the default sound.
#include <string>

#include "core/enum.h"
#include "core/event.h"
#include "engine/ui/component.h"

namespace Engine::UI {

KORVANE_ENUM(ButtonMode, int32_t, Common = 0, Check = 1, Radio = 2);

class Button : public Component {
public:
    Button();

    ButtonMode mode = ButtonMode::Common;
    /// A sound name; empty plays the default sound.
    std::string sound;
    bool soundEnabled = true;
    /// Whether a click changes the selection of a check or radio button.
    bool changeStateOnClick = true;

    std::string title() const { return title_; }
    void SetTitle(const std::string& title);
    std::string selectedTitle() const { return selectedTitle_; }
    void SetSelectedTitle(const std::string& title);
    std::string text() const override { return title_; }
    void SetText(const std::string& text) override { SetTitle(text); }
    std::string icon() const override { return icon_; }
    void SetIcon(const std::string& url) override;
    bool selected() const { return selected_; }
    void SetSelected(bool selected);
    /// The page of the "button" controller now shown.
    std::string state() const { return state_; }

    /// Ties the selection to a page of a controller: selecting the button selects the page, and
    /// the button is selected while the page is. Radio buttons of one controller make a group.
    void SetRelatedController(const std::shared_ptr<Controller>& controller, const std::string& page);
    std::shared_ptr<Controller> relatedController() const { return related_.lock(); }

    /// Presses and releases the button as a touch would, click and sound included.
    void FireClick();

    /// Raised when a click changes the selection.
    Event<EventPtr> onChanged;

    /// The global sound hooks: by name, and the default sound.
    static Event<std::string>& playSoundByName();
    static Event<>& playDefaultSound();

    void OnConstructed() override;
    void SetupItem(const Json& item) override;
    void Setup(const Json& description) override;

private:
    void SetState(const std::string& page);
    void ShowTitleAndIcon();
    void Clicked();

    std::weak_ptr<Controller> related_;
    std::string relatedPage_;
    std::string title_, selectedTitle_, icon_, state_ = "up";
    bool selected_ = false;
    bool down_ = false;
    bool over_ = false;
};

}  // namespace Engine::UI
