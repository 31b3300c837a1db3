#include "engine/ui/list.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/package.h"

namespace Engine::UI {

List::List() {
    clipChildren = true;
    opaque = true;
}

void List::SetLayout(ListLayoutType layout) {
    layout_ = layout;
    RefreshLayout();
}

void List::SetLineGap(float gap) {
    lineGap_ = gap;
    RefreshLayout();
}

void List::SetColumnGap(float gap) {
    columnGap_ = gap;
    RefreshLayout();
}

std::shared_ptr<Object> List::GetFromPool(const std::string& url) {
    const std::string key = UIPackage::NormalizeURL(url.empty() ? defaultItem : url);
    if (auto it = pool_.find(key); it != pool_.end() && !it->second.empty()) {
        auto item = it->second.back();
        it->second.pop_back();
        return item;
    }
    return UIPackage::CreateObjectFromURL(key);
}

std::shared_ptr<Object> List::AddItemFromPool(const std::string& url) {
    auto item = GetFromPool(url);
    if (item) AddChild(item);
    return item;
}

void List::ReturnToPool(const std::shared_ptr<Object>& item) {
    if (!item || item->isDisposed()) return;
    const std::string key = item->packageItem() ? item->packageItem()->url() : std::string();
    pool_[key].push_back(item);
}

void List::RemoveChildToPool(const std::shared_ptr<Object>& item) {
    if (RemoveChild(item)) ReturnToPool(item);
}

void List::RemoveChildToPoolAt(int32_t index) { ReturnToPool(RemoveChildAt(index)); }

void List::RemoveChildrenToPool() {
    while (numChildren() > 0)
        RemoveChildToPoolAt(numChildren() - 1);
}

void List::SetNumItems(int32_t count) {
    count = std::max(count, 0);
    while (numChildren() > count)
        RemoveChildToPoolAt(numChildren() - 1);
    for (int32_t i = 0; i < count; ++i) {
        if (i >= numChildren()) {
            const std::string url = itemProvider ? itemProvider(i) : std::string();
            if (!AddItemFromPool(url)) return;
        }
        if (itemRenderer) itemRenderer(i, GetChildAt(i));
    }
    if (selected_ >= count) selected_ = -1;
}

void List::SetSelectedIndex(int32_t index) {
    selected_ = index >= 0 && index < numChildren() ? index : -1;
    for (int32_t i = 0; i < numChildren(); ++i) {
        if (auto b = std::dynamic_pointer_cast<Button>(GetChildAt(i)); b && b->mode != ButtonMode::Common)
            b->SetSelected(i == selected_);
    }
}

void List::Wire(const std::shared_ptr<Object>& item) {
    std::erase_if(wired_, [](const std::weak_ptr<Object>& w) { return w.expired(); });
    for (const auto& w : wired_)
        if (w.lock() == item) return;
    wired_.push_back(item);
    std::weak_ptr<Object> self = weak_from_this(), weakItem = item;
    item->onClick.Add(Delegate<void(EventPtr)>::From([self, weakItem](const EventPtr&) {
        auto list = std::dynamic_pointer_cast<List>(self.lock());
        auto clicked = weakItem.lock();
        if (list && clicked && clicked->parent() == list) list->ItemClicked(clicked);
    }));
}

void List::ItemClicked(const std::shared_ptr<Object>& item) {
    if (selectionMode == ListSelectionMode::Single) SetSelectedIndex(GetChildIndex(item));
    auto e = std::make_shared<EventContext>();
    e->type = EventType::Click;
    e->initiator = item;
    e->sender = weak_from_this();
    e->text = item->name;
    onClickItem.Invoke(e);
}

void List::OnChildrenChanged() {
    for (const auto& child : children())
        Wire(child);
    RefreshLayout();
}

void List::RefreshLayout() {
    float x = 0, y = 0, lineSize = 0;
    for (const auto& child : children()) {
        if (!child->visible()) continue;
        switch (layout_) {
            case ListLayoutType::SingleColumn:
                child->SetXY(0, y);
                y += child->height() + lineGap_;
                break;
            case ListLayoutType::SingleRow:
                child->SetXY(x, 0);
                x += child->width() + columnGap_;
                break;
            case ListLayoutType::FlowHorizontal:
                if (x > 0 && x + child->width() > width()) x = 0, y += lineSize + lineGap_, lineSize = 0;
                child->SetXY(x, y);
                x += child->width() + columnGap_;
                lineSize = std::max(lineSize, child->height());
                break;
            case ListLayoutType::FlowVertical:
                if (y > 0 && y + child->height() > height()) y = 0, x += lineSize + columnGap_, lineSize = 0;
                child->SetXY(x, y);
                y += child->height() + lineGap_;
                lineSize = std::max(lineSize, child->width());
                break;
        }
    }
}

void List::Dispose() {
    if (isDisposed()) return;
    auto keep = shared_from_this();
    for (auto& [url, items] : pool_)
        for (const auto& item : items)
            item->Dispose();
    pool_.clear();
    Component::Dispose();
}

void List::Setup(const Json& d) {
    Component::Setup(d);
    defaultItem = d["defaultItem"].AsString(defaultItem);
    const std::string layout = d["layout"].AsString("column");
    layout_ = layout == "row"              ? ListLayoutType::SingleRow
              : layout == "flowHorizontal" ? ListLayoutType::FlowHorizontal
              : layout == "flowVertical"   ? ListLayoutType::FlowVertical
                                           : ListLayoutType::SingleColumn;
    lineGap_ = static_cast<float>(d["lineGap"].AsDouble(lineGap_));
    columnGap_ = static_cast<float>(d["columnGap"].AsDouble(columnGap_));
    const Json& items = d["items"];
    for (size_t i = 0; i < items.Size(); ++i) {
        auto item = AddItemFromPool(items[i]["url"].AsString());
        if (!item) continue;
        if (items[i].Contains("title")) item->SetText(items[i]["title"].AsString());
        if (items[i].Contains("icon")) item->SetIcon(items[i]["icon"].AsString());
        if (items[i].Contains("name")) item->name = items[i]["name"].AsString();
    }
    RefreshLayout();
}

}  // namespace Engine::UI
