/*
 * Tests a container that gives each distinct item a position from 0 to Count() - 1 and can look
 * that position up from the item. SetOf builds the sets and Read turns one back into a vector
 * while checking that both directions agree, so a comparison through Read tests the index too.
 * Removal fills the gap with the last item, and the expected orders follow from that rule. A long
 * random run at the end compares the set with a plain vector that is changed by the same rules.
 */
#include "framework/indexed_set.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/delegate.h"

namespace Korvane {
namespace {

using Strings = std::vector<std::string>;

// Uses Add, which throws on a duplicate, so the items passed in must be distinct.
IndexedSet<std::string> SetOf(const Strings& items) {
    IndexedSet<std::string> set;
    for (const auto& item : items)
        set.Add(item);
    return set;
}

/// The items by position, after checking that every position and the index agree.
template <class T>
std::vector<T> Read(const IndexedSet<T>& set) {
    std::vector<T> items;
    for (int32_t i = 0; i < set.Count(); ++i) {
        items.push_back(set.Item(i));
        // Non-fatal, because the ASSERT form cannot be used in a function that returns a value.
        EXPECT_EQ(set.IndexOf(set.Item(i)), i) << "index out of step at position " << i;
    }
    return items;
}

// Each case runs by item and by position, as both routes must leave the same order. Taking x from
// x, y, z puts z at position 0 and gives z, y; taking the last item moves nothing.
TEST(IndexedSet, RemovingMovesTheLastItemIntoTheFreedPlace) {
    struct Case {
        Strings items;
        std::string removed;
        Strings left;
    };
    const Case cases[] = {
        {{"x", "y", "z"}, "x", {"z", "y"}},
        {{"x", "y", "z"}, "y", {"x", "z"}},
        {{"x", "y", "z"}, "z", {"x", "y"}},
        {{"x"}, "x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("removing " + c.removed);
        IndexedSet<std::string> byItem = SetOf(c.items);
        EXPECT_TRUE(byItem.Remove(c.removed));
        EXPECT_EQ(Read(byItem), c.left);
        EXPECT_FALSE(byItem.Contains(c.removed));
        EXPECT_EQ(byItem.IndexOf(c.removed), -1);

        IndexedSet<std::string> byIndex = SetOf(c.items);
        byIndex.RemoveAt(byIndex.IndexOf(c.removed));
        EXPECT_EQ(Read(byIndex), c.left);
    }
}

TEST(IndexedSet, AnItemIsHeldOnce) {
    IndexedSet<std::string> set;
    EXPECT_TRUE(set.AddUnique("x"));
    EXPECT_FALSE(set.AddUnique("x"));
    // Add throws on a duplicate where AddUnique returns false; neither changes the count.
    EXPECT_THROW(set.Add("x"), Engine::ArgumentError);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.IndexOf("x"), 0);

    EXPECT_EQ(set.IndexOf("absent"), -1);
    EXPECT_FALSE(set.Remove("absent"));
    EXPECT_EQ(Read(set), Strings{"x"});
}

TEST(IndexedSet, SettingAPositionReplacesItsItem) {
    IndexedSet<std::string> set = SetOf({"x", "y", "z"});
    set.SetItem(1, "w");
    EXPECT_EQ(Read(set), (Strings{"x", "w", "z"}));
    // The replaced item must leave the index as well, or lookups would still find it.
    EXPECT_FALSE(set.Contains("y"));

    set.SetItem(1, "w");  // the item it already holds
    EXPECT_EQ(Read(set), (Strings{"x", "w", "z"}));

    EXPECT_THROW(set.SetItem(0, "z"), Engine::ArgumentError);  // held at another position
    EXPECT_EQ(Read(set), (Strings{"x", "w", "z"}));
}

TEST(IndexedSet, APositionOutsideTheItemsIsRefusedBeforeAnyChange) {
    IndexedSet<std::string> set = SetOf({"x", "y"});
    // Two items make 0 and 1 the valid positions, so 2 is the first one past the end.
    for (const int32_t index : {-1, 2, 100}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(set.Item(index), Engine::OutOfRangeError);
        EXPECT_THROW(set.SetItem(index, "new"), Engine::OutOfRangeError);
        EXPECT_THROW(set.RemoveAt(index), Engine::OutOfRangeError);
        EXPECT_EQ(Read(set), (Strings{"x", "y"}));
        // Catches a SetItem that enters the new item in the index before it checks the position.
        EXPECT_FALSE(set.Contains("new"));
    }
    IndexedSet<std::string> empty;
    EXPECT_THROW(empty.RemoveAt(0), Engine::OutOfRangeError);
}

TEST(IndexedSet, RemoveAllTestsTheMovedItemNext) {
    IndexedSet<std::string> set = SetOf({"w", "x", "y", "z"});
    Strings tested;
    // After a removal the same position is tested again, since the last item now stands there.
    // Here w stays, x at 1 goes and z moves in, z stays, and y at 2 goes.
    set.RemoveAll([&](const std::string& item) {
        tested.push_back(item);
        return item == "x" || item == "y";
    });
    EXPECT_EQ(tested, (Strings{"w", "x", "z", "y"}));
    EXPECT_EQ(Read(set), (Strings{"w", "z"}));

    set.RemoveAll([](const std::string&) { return true; });
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.Contains("w"));
}

TEST(IndexedSet, SortRenumbersTheIndex) {
    IndexedSet<int> set;
    for (const int n : {5, 3, 9, 1, 7})
        set.Add(n);
    // The comparison returns a signed number, negative when a comes first, and not a bool as
    // std::sort expects.
    set.Sort([](int a, int b) { return b - a; });  // descending
    EXPECT_EQ(Read(set), (std::vector<int>{9, 7, 5, 3, 1}));
    EXPECT_TRUE(set.Remove(9));  // the index must still find every item where it now is
    // 9 stood at position 0, so the last item, 1, takes its place.
    EXPECT_EQ(Read(set), (std::vector<int>{1, 7, 5, 3}));
}

TEST(IndexedSet, InsertionAndEnumeratorsAreRefused) {
    IndexedSet<std::string> set = SetOf({"x", "y"});
    // Written as try and catch because the message is checked along with the type.
    try {
        set.Insert(0, "a");
        FAIL() << "Insert went through";
    } catch (const Engine::NotSupportedError& e) {
        EXPECT_STREQ(e.what(),
                     "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    }
    EXPECT_THROW(set.GetEnumerator(), Engine::NotImplementedError);
    EXPECT_EQ(Read(set), (Strings{"x", "y"}));
    EXPECT_FALSE(set.IsReadOnly());
}

TEST(IndexedSet, CopyToWritesTheItemsInOrderFromTheIndex) {
    const IndexedSet<std::string> set = SetOf({"x", "y"});
    Strings array(4, "-");
    set.CopyTo(array, 1);
    EXPECT_EQ(array, (Strings{"-", "x", "y", "-"}));
    set.CopyTo(array, 2);  // exactly enough room
    EXPECT_EQ(array, (Strings{"-", "x", "x", "y"}));

    EXPECT_THROW(set.CopyTo(array, -1), Engine::OutOfRangeError);
    // From 3 there is one slot for two items. The refusal must come before the first write, which
    // the final check confirms.
    EXPECT_THROW(set.CopyTo(array, 3), Engine::ArgumentError);
    // Even with nothing to copy, an index of 5 is refused for an array of length 4.
    EXPECT_THROW(IndexedSet<std::string>().CopyTo(array, 5), Engine::ArgumentError);
    EXPECT_EQ(array, (Strings{"-", "x", "x", "y"}));
}

// Two methods here and two instances in the test let target and function vary separately.
struct Listener : Engine::Handled {
    void OnEvent() {}
    void OnOther() {}
};
void FreeListener() {}

TEST(IndexedSet, DelegatesAreOneItemWhenTheyNameTheSameTargetAndFunction) {
    using Callback = Engine::Delegate<void()>;
    Listener a;
    Listener b;
    IndexedSet<Callback> set;
    EXPECT_TRUE(set.AddUnique(Callback::Bind(&a, &Listener::OnEvent)));
    EXPECT_TRUE(set.AddUnique(Callback::Bind(&a, &Listener::OnOther)));
    EXPECT_TRUE(set.AddUnique(Callback::Bind(&b, &Listener::OnEvent)));
    EXPECT_TRUE(set.AddUnique(Callback(&FreeListener)));
    // Kept in a variable so that the same delegate can be offered a second time.
    const Callback lambda = Callback::From([] {});
    EXPECT_TRUE(set.AddUnique(lambda));

    EXPECT_FALSE(set.AddUnique(Callback::Bind(&a, &Listener::OnEvent)));
    EXPECT_FALSE(set.AddUnique(Callback(&FreeListener)));
    EXPECT_FALSE(set.AddUnique(lambda));
    EXPECT_TRUE(set.AddUnique(Callback::From([] {})));  // another callable is another item
    EXPECT_EQ(set.Count(), 6);

    EXPECT_TRUE(set.Remove(Callback::Bind(&a, &Listener::OnEvent)));
    EXPECT_EQ(set.IndexOf(Callback::Bind(&a, &Listener::OnEvent)), -1);
    // The removed delegate was at position 0 and the last one moved there, so this one keeps its
    // 2.
    EXPECT_EQ(set.IndexOf(Callback::Bind(&b, &Listener::OnEvent)), 2);
}

TEST(IndexedSet, StaysInStepWithAPlainListThroughRandomChanges) {
    // The fixed seed makes a failing run repeat exactly.
    std::mt19937 random(7);
    IndexedSet<int> set;
    std::vector<int> model;
    for (int step = 0; step < 4000; ++step) {
        const int value = static_cast<int>(random() % 300);
        const auto at = std::find(model.begin(), model.end(), value);
        switch (random() % 4) {
            case 0:
            case 1:
                ASSERT_EQ(set.AddUnique(value), at == model.end());
                if (at == model.end()) model.push_back(value);
                break;
            case 2:
                ASSERT_EQ(set.Remove(value), at != model.end());
                // Mirrors the set's removal: the last element overwrites the gap, which also works
                // when the item is itself the last.
                if (at != model.end()) {
                    *at = model.back();
                    model.pop_back();
                }
                break;
            default:
                // Bulk removal runs only on steps divisible by 50; otherwise this branch changes
                // nothing.
                if (!model.empty() && step % 50 == 0) {
                    set.RemoveAll([](int n) { return n % 3 == 0; });
                    std::erase_if(model, [](int n) { return n % 3 == 0; });
                    // RemoveAll moves items about while erase_if keeps their order, so both sides
                    // are sorted to bring them back in line.
                    std::sort(model.begin(), model.end());
                    set.Sort([](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; });
                }
        }
        ASSERT_EQ(set.Count(), static_cast<int32_t>(model.size()));
    }
    EXPECT_EQ(Read(set), model);
}

}  // namespace
}  // namespace Korvane
