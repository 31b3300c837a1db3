/*
 * Lays out, scrolls and recycles the items of a list. Scrolling moves no container: each layout
 * pass works out the content size, clamps the scroll and places every shown child with the scroll
 * subtracted. RefreshLayout does this for ordinary lists and hands over to RefreshVirtual for
 * virtual ones, where a few children stand for a window of items. Changes to children, gaps, size
 * or scroll lead back to these two methods, and laying_ keeps a virtual pass from starting another
 * inside itself. Removed items wait in a pool keyed by url until a refill takes them.
 */
#include "engine/ui/list.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/package.h"

namespace Engine::UI {

namespace {
constexpr float kDragThreshold = 8;  // pixels a touch moves before it scrolls instead of clicking
constexpr float kWheelStep = 40;     // list units a wheel step scrolls
}  // namespace

List::List() {
    clipChildren = true;
    opaque = true;
    using Listener = Delegate<void(EventPtr)>;
    // The drag start is kept in the list's own space, together with the scroll at that moment.
    // dragged_ is reset only here, so it still holds when the click that ends a drag arrives, and
    // ItemClicked can ignore it.
    onTouchBegin.Add(Listener::From([this](const EventPtr& e) {
        dragStart_ = GlobalToLocal(e->position);
        scrollAtDrag_ = scroll_;
        dragged_ = false;
    }));
    onTouchMove.Add(Listener::From([this](const EventPtr& e) {
        const Vector2 delta = GlobalToLocal(e->position) - dragStart_;
        const float along = Vertical() ? delta.y : delta.x;
        // The threshold counts only until the drag begins. After that, moves back towards the
        // start keep scrolling too.
        if (!dragged_ && std::abs(along) < kDragThreshold) return;
        dragged_ = true;
        // Content follows the finger, hence the minus: from a scroll of 100, a drag of -20 gives
        // 120. Working from the start values instead of adding step to step keeps clamped moves
        // from piling up.
        SetScrollPosition(scrollAtDrag_ - (Vertical() ? Vector2(0, along) : Vector2(along, 0)));
    }));
    onMouseWheel.Add(Listener::From([this](const EventPtr& e) {
        // A positive wheel delta scrolls back towards the start: a delta of 1 gives a step of -40.
        const float step = -e->wheelDelta * kWheelStep;
        SetScrollPosition(scroll_ + (Vertical() ? Vector2(0, step) : Vector2(step, 0)));
    }));
}

// FlowHorizontal counts as vertical because it fills rows sideways and stacks them downwards, so
// its content grows in y.
bool List::Vertical() const {
    return layout_ == ListLayoutType::SingleColumn || layout_ == ListLayoutType::FlowHorizontal;
}

// The inner max gives content smaller than the view an upper bound of 0, as std::clamp needs a
// high end no lower than its low end. Content 300 high in a list 200 high scrolls from 0 to 100.
void List::ClampScroll() {
    scroll_.x = std::clamp(scroll_.x, 0.0f, std::max(content_.x - width(), 0.0f));
    scroll_.y = std::clamp(scroll_.y, 0.0f, std::max(content_.y - height(), 0.0f));
}

void List::SetScrollPosition(const Vector2& position) {
    scroll_ = position;
    ClampScroll();
    virtual_ ? RefreshVirtual() : RefreshLayout();
}

void List::ScrollToView(int32_t index) {
    Rect item;
    if (virtual_) {
        // A virtual item may have no child to measure, so its place is computed from the index.
        // The index is not checked here; the clamp in SetScrollPosition limits the result.
        const float line = (Vertical() ? itemSize_.y + lineGap_ : itemSize_.x + columnGap_) * static_cast<float>(index);
        item = Vertical() ? Rect(0, line, itemSize_.x, itemSize_.y) : Rect(line, 0, itemSize_.x, itemSize_.y);
    } else if (index >= 0 && index < numChildren()) {
        const auto child = GetChildAt(index);
        // Child positions already have the scroll taken off, so adding it back gives the place
        // within the content.
        item = Rect(child->x() + scroll_.x, child->y() + scroll_.y, child->width(), child->height());
    } else {
        return;
    }
    Vector2 to = scroll_;
    // The far edge is handled first and the near edge last, so an item larger than the view shows
    // its beginning. With a view 100 high at scroll 0, an item from 150 to 190 scrolls to 90,
    // while one from 150 to 300 first gives 200 and then 150.
    if (item.yMax() > scroll_.y + height()) to.y = item.yMax() - height();
    if (item.y < to.y) to.y = item.y;
    if (item.xMax() > scroll_.x + width()) to.x = item.xMax() - width();
    if (item.x < to.x) to.x = item.x;
    SetScrollPosition(to);
}

void List::SetVirtual() {
    if (virtual_) return;
    RemoveChildrenToPool();
    virtual_ = true;
    // One default item is measured to stand for all of them. Without one, itemSize_ stays zero,
    // and with no gap RefreshVirtual stops before it divides by the line length.
    if (auto sample = GetFromPool()) {
        itemSize_ = Vector2(sample->width(), sample->height());
        ReturnToPool(sample);
    }
}

int32_t List::ChildIndexToItemIndex(int32_t childIndex) const {
    return virtual_ ? firstShown_ + childIndex : childIndex;
}

// With firstShown_ 4 and three children, item 5 is child 1, while item 9 would be child 5 and
// gives -1.
int32_t List::ItemIndexToChildIndex(int32_t itemIndex) const {
    const int32_t child = virtual_ ? itemIndex - firstShown_ : itemIndex;
    return child >= 0 && child < numChildren() ? child : -1;
}

void List::RefreshVirtual() {
    const bool vertical = Vertical();
    const float line = vertical ? itemSize_.y + lineGap_ : itemSize_.x + columnGap_;
    // The last item has no gap after it: ten items of 20 with a gap of 5 take 25 * 10 - 5 = 245.
    const float length = line * static_cast<float>(count_) - (count_ > 0 ? (vertical ? lineGap_ : columnGap_) : 0);
    content_ = vertical ? Vector2(itemSize_.x, std::max(length, 0.0f)) : Vector2(std::max(length, 0.0f), itemSize_.y);
    // A lower count may have shortened the content, so the scroll is clamped before the window is
    // taken from it.
    ClampScroll();
    if (line <= 0) return;
    const float from = vertical ? scroll_.y : scroll_.x;
    const float view = vertical ? height() : width();
    // The window runs from first up to but not including last. With lines of 25, a scroll of 60
    // and a view of 100, first is floor(2.4) = 2 and last is ceil(6.4) = 7, so five children are
    // needed.
    const int32_t first = std::clamp(static_cast<int32_t>(std::floor(from / line)), 0, std::max(count_ - 1, 0));
    const int32_t last = std::clamp(static_cast<int32_t>(std::ceil((from + view) / line)), 0, count_);
    // While this is set, OnChildrenChanged still wires new items but starts no layout, which would
    // otherwise re-enter this method with the window half filled.
    laying_ = true;
    while (numChildren() > last - first)
        RemoveChildToPoolAt(numChildren() - 1);
    // The loop also ends when no item can be made, leaving fewer children instead of spinning.
    while (numChildren() < last - first && AddItemFromPool()) {
    }
    laying_ = false;
    // Set before the renderer runs, so that ChildIndexToItemIndex is already right inside it.
    firstShown_ = first;
    // Children are bound by position, not by item: after a scroll of one line the same child shows
    // the next item. The renderer runs for each child on every refresh, so it has to set
    // everything that differs between items.
    for (int32_t k = 0; k < numChildren(); ++k) {
        const auto child = GetChildAt(k);
        const float at = line * static_cast<float>(first + k) - from;
        child->SetXY(vertical ? 0 : at, vertical ? at : 0);
        if (itemRenderer) itemRenderer(first + k, child);
    }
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

// The key is the package item's url, while GetFromPool looks up a normalized url, so an item is
// found again only where the two agree.
void List::ReturnToPool(const std::shared_ptr<Object>& item) {
    if (!item || item->isDisposed()) return;
    const std::string key = item->packageItem() ? item->packageItem()->url() : std::string();
    pool_[key].push_back(item);
}

void List::RemoveChildToPool(const std::shared_ptr<Object>& item) {
    // Pooling depends on the removal, so an item that RemoveChild does not hand back cannot enter
    // the pool by this path.
    if (RemoveChild(item)) ReturnToPool(item);
}

void List::RemoveChildToPoolAt(int32_t index) { ReturnToPool(RemoveChildAt(index)); }

void List::RemoveChildrenToPool() {
    while (numChildren() > 0)
        RemoveChildToPoolAt(numChildren() - 1);
}

void List::SetNumItems(int32_t count) {
    count = std::max(count, 0);
    if (virtual_) {
        count_ = count;
        if (selected_ >= count) selected_ = -1;
        RefreshVirtual();
        return;
    }
    while (numChildren() > count)
        RemoveChildToPoolAt(numChildren() - 1);
    for (int32_t i = 0; i < count; ++i) {
        if (i >= numChildren()) {
            // The provider is asked only for indexes that have no child yet. Children already
            // present keep the kind they were made with and are just rendered again.
            const std::string url = itemProvider ? itemProvider(i) : std::string();
            if (!AddItemFromPool(url)) return;
        }
        if (itemRenderer) itemRenderer(i, GetChildAt(i));
    }
    if (selected_ >= count) selected_ = -1;
}

void List::SetSelectedIndex(int32_t index) {
    // An index out of range clears the selection. In a virtual list only the children in view have
    // their buttons updated.
    selected_ = index >= 0 && index < numItems() ? index : -1;
    for (int32_t i = 0; i < numChildren(); ++i) {
        if (auto b = std::dynamic_pointer_cast<Button>(GetChildAt(i)); b && b->mode != ButtonMode::Common)
            b->SetSelected(ChildIndexToItemIndex(i) == selected_);
    }
}

// OnChildrenChanged calls this for every child each time, and an item back from the pool still has
// its handler. wired_ remembers who has one, since a second would report each click twice.
void List::Wire(const std::shared_ptr<Object>& item) {
    std::erase_if(wired_, [](const std::weak_ptr<Object>& w) { return w.expired(); });
    for (const auto& w : wired_)
        if (w.lock() == item) return;
    wired_.push_back(item);
    // The item owns the handler through onClick, so a strong pointer to the item would keep it
    // alive forever. The parent check below ignores clicks on items that have since left this
    // list.
    std::weak_ptr<Object> self = weak_from_this(), weakItem = item;
    item->onClick.Add(Delegate<void(EventPtr)>::From([self, weakItem](const EventPtr&) {
        auto list = std::dynamic_pointer_cast<List>(self.lock());
        auto clicked = weakItem.lock();
        if (list && clicked && clicked->parent() == list) list->ItemClicked(clicked);
    }));
}

void List::ItemClicked(const std::shared_ptr<Object>& item) {
    if (dragged_) return;
    // Selection comes before the event, so listeners of onClickItem read the new index.
    if (selectionMode == ListSelectionMode::Single) SetSelectedIndex(ChildIndexToItemIndex(GetChildIndex(item)));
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
    if (!laying_) RefreshLayout();
}

// Works in two passes, because the scroll can be clamped only once the content size is known: the
// first finds places within the content, the second subtracts the scroll. Invisible children take
// no room and are not moved.
void List::RefreshLayout() {
    if (virtual_) {
        if (!laying_) RefreshVirtual();
        return;
    }
    float x = 0, y = 0, lineSize = 0, right = 0, bottom = 0;
    std::vector<std::pair<Object*, Vector2>> places;
    for (const auto& child : children()) {
        if (!child->visible()) continue;
        const float w = child->width(), h = child->height();
        Vector2 at;
        switch (layout_) {
            case ListLayoutType::SingleColumn:
                at = {0, y}, y += h + lineGap_;
                break;
            case ListLayoutType::SingleRow:
                at = {x, 0}, x += w + columnGap_;
                break;
            case ListLayoutType::FlowHorizontal:
                // An item that would pass the right edge starts a new line. In a width of 100 with
                // items of 40 and a gap of 10, x goes 0, 50, and the third would end at 140, so it
                // wraps. The x > 0 test keeps an item wider than the list from leaving an empty
                // line above it.
                if (x > 0 && x + w > width()) x = 0, y += lineSize + lineGap_, lineSize = 0;
                at = {x, y}, x += w + columnGap_, lineSize = std::max(lineSize, h);
                break;
            case ListLayoutType::FlowVertical:
                if (y > 0 && y + h > height()) y = 0, x += lineSize + columnGap_, lineSize = 0;
                at = {x, y}, y += h + lineGap_, lineSize = std::max(lineSize, w);
                break;
        }
        places.emplace_back(child.get(), at);
        // Taken from the items' far edges, so the gap after the last one is not counted.
        right = std::max(right, at.x + w);
        bottom = std::max(bottom, at.y + h);
    }
    content_ = Vector2(right, bottom);
    ClampScroll();
    for (const auto& [child, at] : places)
        child->SetXY(at.x - scroll_.x, at.y - scroll_.y);
}

void List::Dispose() {
    if (isDisposed()) return;
    auto keep = shared_from_this();
    // Pooled items are no longer children, so the list disposes them itself.
    for (auto& [url, items] : pool_)
        for (const auto& item : items)
            item->Dispose();
    pool_.clear();
    Component::Dispose();
}

void List::Setup(const Json& d) {
    Component::Setup(d);
    // Read before the items below, because GetFromPool falls back on it for an empty url.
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
