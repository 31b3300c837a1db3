#pragma once
/// A set of unique items that reads by position like a list and adds, finds and removes in
/// constant time like a hash set: listener sets and working lists that are walked with a counted
/// loop over `Count` and `Item`. Order is not kept: removing an item moves the last one into its
/// place. There is no insertion at a position and no walk by enumerator.
///
/// Items are hashed and compared with T's own std::hash and ==. Main thread only.
#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"

namespace Korvane {

template <class T>
class IndexedSet {
public:
    IndexedSet() = default;

    const T& Item(int32_t index) const { return m_List[Checked(index)]; }
    const T& operator[](int32_t index) const { return Item(index); }
    /// Puts `item` at `index` in place of the item there. Setting a position to the item it
    /// already holds changes nothing; an item held at another position is refused.
    void SetItem(int32_t index, T item);

    /// The position of `item`, -1 when absent.
    int32_t IndexOf(const T& item) const {
        const auto it = m_Dictionary.find(item);
        return it == m_Dictionary.end() ? -1 : it->second;
    }
    [[noreturn]] void Insert(int32_t /*index*/, const T& /*item*/) {
        throw Engine::NotSupportedError(
            "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    }
    /// Moves the last item into `index`.
    void RemoveAt(int32_t index);

    int32_t Count() const { return static_cast<int32_t>(m_List.size()); }
    bool IsReadOnly() const { return false; }

    /// Appends `item`, which must not be present yet.
    void Add(T item);
    /// Appends `item` unless it is present; true when it was appended.
    bool AddUnique(T item) {
        if (m_Dictionary.contains(item)) return false;
        Add(std::move(item));
        return true;
    }
    void Clear() {
        m_List.clear();
        m_Dictionary.clear();
    }
    bool Contains(const T& item) const { return m_Dictionary.contains(item); }
    /// Copies the items in list order into `array` from `arrayIndex` on.
    void CopyTo(std::span<T> array, int32_t arrayIndex) const;
    /// Removes `item` as RemoveAt does; false when it is absent.
    bool Remove(const T& item) {
        const auto it = m_Dictionary.find(item);
        if (it == m_Dictionary.end()) return false;
        RemoveAt(it->second);
        return true;
    }

    /// A set cannot be walked by an enumerator; walk it by position.
    [[noreturn]] void GetEnumerator() const {
        throw Engine::NotImplementedError("An indexed set cannot be walked by an enumerator; use Count and Item.");
    }

    /// Removes every item for which `predicate(item)` is true. The item moved into a freed place
    /// is tested next, so each item is tested once; the survivors lose their order.
    template <class Predicate>
    void RemoveAll(Predicate&& predicate) {
        for (int32_t i = 0; i < Count();) {
            if (predicate(std::as_const(m_List[static_cast<size_t>(i)]))) {
                RemoveAt(i);
            } else {
                ++i;
            }
        }
    }

    /// Sorts by `comparison(a, b)`, which is below 0 when a goes first and must be a consistent
    /// order. Items that compare equal end in no fixed order.
    template <class Comparison>
    void Sort(Comparison&& comparison) {
        std::sort(m_List.begin(), m_List.end(), [&](const T& a, const T& b) { return comparison(a, b) < 0; });
        for (size_t i = 0; i < m_List.size(); ++i)
            m_Dictionary.find(m_List[i])->second = static_cast<int32_t>(i);
    }

private:
    /// The map takes its probe position and its tag from different bits of the hash, and
    /// std::hash of an integer is the integer itself, so the hash is spread over all bits first.
    struct Hasher {
        size_t operator()(const T& item) const {
            uint64_t h = static_cast<uint64_t>(std::hash<T>()(item));
            h ^= h >> 33;
            h *= 0xFF51AFD7ED558CCDull;
            h ^= h >> 33;
            return static_cast<size_t>(h);
        }
    };

    size_t Checked(int32_t index) const {
        if (index < 0 || index >= Count()) {
            throw Engine::OutOfRangeError("Index " + std::to_string(index) + " is outside the set of " +
                                          std::to_string(Count()) + " items.");
        }
        return static_cast<size_t>(index);
    }

    std::vector<T> m_List;
    absl::flat_hash_map<T, int32_t, Hasher, std::equal_to<T>> m_Dictionary;  // item -> its place in m_List
};

template <class T>
void IndexedSet<T>::Add(T item) {
    const auto [it, added] = m_Dictionary.try_emplace(item, Count());
    if (!added)
        throw Engine::ArgumentError("The item is already in the set, at index " + std::to_string(it->second) + ".");
    try {
        m_List.push_back(std::move(item));
    } catch (...) {
        m_Dictionary.erase(it);
        throw;
    }
}

template <class T>
void IndexedSet<T>::RemoveAt(int32_t index) {
    const size_t at = Checked(index);
    m_Dictionary.erase(m_List[at]);
    if (at + 1 != m_List.size()) {
        m_List[at] = std::move(m_List.back());
        m_Dictionary.find(m_List[at])->second = index;
    }
    m_List.pop_back();
}

template <class T>
void IndexedSet<T>::SetItem(int32_t index, T item) {
    const size_t at = Checked(index);
    if (const auto it = m_Dictionary.find(item); it != m_Dictionary.end()) {
        if (it->second == index) return;
        throw Engine::ArgumentError("The item is already in the set, at index " + std::to_string(it->second) + ".");
    }
    m_Dictionary.emplace(item, index);
    m_Dictionary.erase(m_List[at]);
    m_List[at] = std::move(item);
}

template <class T>
void IndexedSet<T>::CopyTo(std::span<T> array, int32_t arrayIndex) const {
    if (arrayIndex < 0) throw Engine::OutOfRangeError("The array index must not be negative.");
    const auto from = static_cast<size_t>(arrayIndex);
    if (from > array.size() || array.size() - from < m_List.size()) {
        throw Engine::ArgumentError("The array is too small to take the set from index " + std::to_string(arrayIndex) +
                                    ".");
    }
    std::copy(m_List.begin(), m_List.end(), array.begin() + static_cast<std::ptrdiff_t>(from));
}

}  // namespace Korvane
