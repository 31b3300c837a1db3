#pragma once
/// A read-only view of an array of fixed-size records of type T in a block of bytes, read by
/// position without parsing the block as a whole. T is a plain record with the platform's natural
/// layout; each read copies one record out. Several threads may read while the block is unchanged.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/bytes.h"
#include "core/error.h"
#include "framework/debuger.h"

namespace Korvane {

template <class T>
class XMemoryParser {
    static_assert(std::is_trivially_copyable_v<T>, "records are copied out byte for byte");

public:
    /// Keeps the block. One that holds fewer than `maxCount` records raises Engine::ArgumentError.
    XMemoryParser(Engine::Bytes bytes, int32_t maxCount) : MaxCount(maxCount), SourceBytes(std::move(bytes)) {
        if (maxCount < 0 || SourceBytes.size() / sizeof(T) < static_cast<uint64_t>(maxCount)) {
            throw Engine::ArgumentError("XMemoryParser: " + std::to_string(SourceBytes.size()) +
                                        " bytes hold fewer than " + std::to_string(maxCount) + " records of " +
                                        std::to_string(sizeof(T)) + " bytes");
        }
        SourceBytesPtr = SourceBytes.data();
    }
    /// Over memory that the caller keeps alive and that holds `maxCount` records; owns nothing.
    XMemoryParser(const void* address, int32_t maxCount)
        : MaxCount(maxCount), SourceBytesPtr(static_cast<const uint8_t*>(address)) {}

    XMemoryParser(const XMemoryParser&) = delete;
    XMemoryParser& operator=(const XMemoryParser&) = delete;

    /// A copy of the record at `index`; outside 0 to MaxCount - 1 the assertion fails (logged and
    /// raised) and nothing is read.
    T Item(int32_t index) const {
        Debuger::Assert(index >= 0 && index < MaxCount);
        T record;
        std::memcpy(&record, SourceBytesPtr + static_cast<uintptr_t>(index) * sizeof(T), sizeof(T));
        return record;
    }
    T operator[](int32_t index) const { return Item(index); }

    const int32_t MaxCount;

private:
    Engine::Bytes SourceBytes;  // empty for a view over an address
    const uint8_t* SourceBytesPtr = nullptr;
};

}  // namespace Korvane
