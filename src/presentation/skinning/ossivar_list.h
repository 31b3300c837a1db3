#pragma once
/// Lists of the GPU skinning family. `OssivarBetterList` is a buffer with a size that grows by a
/// fixed step and keeps its buffer when cleared, so a culling group can be handed the buffer
/// itself; `OssivarCycleList` walks its items round and round.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Korvane {

template <class T>
class OssivarBetterList {
public:
    explicit OssivarBetterList(int32_t increment = 1) : bufferIncrement(std::max(increment, 1)) {}

    /// The storage; items past `size` are spare capacity.
    std::vector<T> buffer;
    int32_t size = 0;
    int32_t bufferIncrement = 1;  // items the buffer grows by when full

    int32_t Capacity() const { return static_cast<int32_t>(buffer.size()); }

    void Add(const T& item) {
        if (size == Capacity()) Grow(Capacity() + bufferIncrement);
        buffer[static_cast<size_t>(size++)] = item;
    }
    void AddRange(const std::vector<T>& items) {
        const auto count = static_cast<int32_t>(items.size());
        if (count == 0) return;
        if (buffer.empty()) {
            Grow(std::max(bufferIncrement, count));
        } else if (Capacity() - size < count) {
            Grow(std::max(Capacity() + bufferIncrement, size + count));
        }
        std::copy(items.begin(), items.end(), buffer.begin() + size);
        size += count;
    }
    /// Shifts the later items down; an index outside the items is ignored.
    void RemoveAt(int32_t index) {
        if (index < 0 || index >= size) return;
        std::move(buffer.begin() + index + 1, buffer.begin() + size, buffer.begin() + index);
        buffer[static_cast<size_t>(--size)] = T{};
    }
    /// The last item, removed; the default value when empty.
    T Pop() {
        if (size == 0) return T{};
        T item = buffer[static_cast<size_t>(size - 1)];
        buffer[static_cast<size_t>(--size)] = T{};
        return item;
    }
    T Peek() const { return size == 0 ? T{} : buffer[static_cast<size_t>(size - 1)]; }
    /// Keeps the buffer.
    void Clear() { size = 0; }
    /// Drops the buffer.
    void Release() {
        buffer = {};
        size = 0;
    }
    T& operator[](int32_t i) { return buffer[static_cast<size_t>(i)]; }
    const T& operator[](int32_t i) const { return buffer[static_cast<size_t>(i)]; }

private:
    void Grow(int32_t capacity) { buffer.resize(static_cast<size_t>(capacity)); }
};

template <class T>
class OssivarCycleList {
public:
    OssivarBetterList<T> list;
    int32_t pointer = 0;

    void Set(const std::vector<T>& items) {
        list.Clear();
        list.AddRange(items);
        pointer = 0;
    }
    /// Advances, back to the first item after the last.
    void Next() {
        if (++pointer >= list.size) pointer = 0;
    }
    /// The item at the pointer; the default value past the end.
    T Peek() const { return pointer < list.size ? list[pointer] : T{}; }
};

}  // namespace Korvane
