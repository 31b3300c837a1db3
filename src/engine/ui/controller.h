#pragma once
/// A controller of a component: named pages, one of them selected. Children can be shown only on
/// some pages, which is how a button shows its states and a panel its tabs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/ui/event_context.h"

namespace Engine::UI {

class Component;

class Controller : public std::enable_shared_from_this<Controller> {
public:
    std::string name;

    int32_t selectedIndex() const { return selected_; }
    /// Selects a page by index; -1 selects none. Raises onChanged when the page changes.
    void SetSelectedIndex(int32_t index);
    int32_t previousIndex() const { return previous_; }
    /// The selected page's name, empty when none is selected.
    std::string selectedPage() const;
    /// Selects the page of that name; an unknown name changes nothing.
    void SetSelectedPage(const std::string& page);
    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
    std::string GetPageName(int32_t index) const;
    void AddPage(const std::string& page);
    bool HasPage(const std::string& page) const;
    int32_t PageIndex(const std::string& page) const;

    std::shared_ptr<Component> parent() const { return parent_.lock(); }

    Event<EventPtr> onChanged;

private:
    friend class Component;
    std::weak_ptr<Component> parent_;
    std::vector<std::string> pages_;
    int32_t selected_ = -1;
    int32_t previous_ = -1;
};

}  // namespace Engine::UI
