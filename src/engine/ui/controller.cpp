/*
 * Keeps the page names and the selected index, and on a change has the parent component apply the
 * new page before listeners hear of it. Selection by name also ends in SetSelectedIndex, so both
 * ways raise the same event.
 */
#include "engine/ui/controller.h"

#include <algorithm>

#include "engine/ui/component.h"

namespace Engine::UI {

void Controller::SetSelectedIndex(int32_t index) {
    if (index < -1 || index >= pageCount() || index == selected_) return;
    previous_ = selected_;
    selected_ = index;
    // The parent goes first, so handlers run after it has applied the page; with no live parent
    // only the event is raised.
    if (auto p = parent_.lock()) p->ApplyController(*this);
    auto context = std::make_shared<EventContext>();
    context->type = EventType::Changed;
    context->text = selectedPage();
    onChanged.Invoke(context);
}

std::string Controller::selectedPage() const { return GetPageName(selected_); }

void Controller::SetSelectedPage(const std::string& page) {
    if (const int32_t index = PageIndex(page); index >= 0) SetSelectedIndex(index);
}

std::string Controller::GetPageName(int32_t index) const {
    return index >= 0 && index < pageCount() ? pages_[static_cast<size_t>(index)] : std::string();
}

void Controller::AddPage(const std::string& page) {
    pages_.push_back(page);
    // This selects without raising onChanged. After a selection of -1, adding a page selects page
    // 0, not the new one.
    if (selected_ < 0) selected_ = 0;
}

bool Controller::HasPage(const std::string& page) const { return PageIndex(page) >= 0; }

int32_t Controller::PageIndex(const std::string& page) const {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int32_t>(it - pages_.begin());
}

}  // namespace Engine::UI
