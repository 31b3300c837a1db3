#pragma once
/// A list: items laid out in a column, a row, or flowing in lines, made from an item url (the
/// default item unless the call names another) and kept in a pool when removed, so that refilling
/// a list reuses its items. With an item renderer, setting numItems makes that many items and
/// hands each to the renderer with its index. A click on an item selects it and raises
/// onClickItem with the item as the initiator. Items outside the list are cut off; dragging or
/// the wheel scrolls along the layout (a drag of more than a few pixels is no click). A virtual
/// list (a column or a row of items of the default item's size) makes only the items in view and
/// hands each to the renderer with the index it shows as it comes into view.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "engine/ui/component.h"

namespace Engine::UI {

KORVANE_ENUM(ListLayoutType, int32_t, SingleColumn = 0, SingleRow = 1, FlowHorizontal = 2, FlowVertical = 3);
KORVANE_ENUM(ListSelectionMode, int32_t, Single = 0, None = 1);

class List : public Component {
public:
    List();

    std::string defaultItem;
    Delegate<void(int32_t, std::shared_ptr<Object>)> itemRenderer;
    /// The url of the item at an index, for lists of mixed items; empty means the default item.
    Delegate<std::string(int32_t)> itemProvider;
    ListSelectionMode selectionMode = ListSelectionMode::Single;

    ListLayoutType layout() const { return layout_; }
    void SetLayout(ListLayoutType layout);
    float lineGap() const { return lineGap_; }
    void SetLineGap(float gap);
    float columnGap() const { return columnGap_; }
    void SetColumnGap(float gap);

    /// An item from the pool, or a new one; none for an unknown url.
    std::shared_ptr<Object> GetFromPool(const std::string& url = {});
    std::shared_ptr<Object> AddItemFromPool(const std::string& url = {});
    void ReturnToPool(const std::shared_ptr<Object>& item);
    void RemoveChildToPool(const std::shared_ptr<Object>& item);
    void RemoveChildToPoolAt(int32_t index);
    void RemoveChildrenToPool();

    int32_t numItems() const { return virtual_ ? count_ : numChildren(); }
    void SetNumItems(int32_t count);
    int32_t selectedIndex() const { return selected_; }
    void SetSelectedIndex(int32_t index);
    /// Lays the items out again; adding and removing do it already.
    void RefreshLayout();

    /// How far the content is scrolled, in the list's units; kept within the content.
    Vector2 scrollPosition() const { return scroll_; }
    void SetScrollPosition(const Vector2& position);
    /// The size the items take, gaps included.
    Vector2 contentSize() const { return content_; }
    /// Scrolls the least that shows the item at an index whole.
    void ScrollToView(int32_t index);
    /// Turns the list virtual; needs an item renderer.
    void SetVirtual();
    /// The item index a child shows, and the child that shows an item (-1 when out of view).
    int32_t ChildIndexToItemIndex(int32_t childIndex) const;
    int32_t ItemIndexToChildIndex(int32_t itemIndex) const;

    Event<EventPtr> onClickItem;

    void Dispose() override;
    void Setup(const Json& description) override;

protected:
    void OnChildrenChanged() override;
    void OnSizeChanged() override { RefreshLayout(); }

private:
    void Wire(const std::shared_ptr<Object>& item);
    void ItemClicked(const std::shared_ptr<Object>& item);
    bool Vertical() const;
    void RefreshVirtual();
    void ClampScroll();

    std::map<std::string, std::vector<std::shared_ptr<Object>>> pool_;
    std::vector<std::weak_ptr<Object>> wired_;
    ListLayoutType layout_ = ListLayoutType::SingleColumn;
    float lineGap_ = 0, columnGap_ = 0;
    int32_t selected_ = -1;
    Vector2 scroll_, content_;
    Vector2 dragStart_, scrollAtDrag_;
    bool dragged_ = false;
    bool virtual_ = false;
    bool laying_ = false;
    int32_t count_ = 0;       // items of a virtual list
    int32_t firstShown_ = 0;  // the item the first child of a virtual list shows
    Vector2 itemSize_;
};

}  // namespace Engine::UI
