// Fuzz target of the bundle reader: any bytes, at any offset, must give an index or a reason,
// and every entry of an accepted index must lie inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/assets/bundle_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint64_t offset = data[0] % 16;
    const Engine::ByteSpan file(data + 1, size - 1);
    const Engine::BundleIndexResult result = Engine::ParseBundleIndex(file, offset, 0);
    if (!result.index) return 0;
    const uint64_t dataStart = result.index->dataStart;
    for (const Engine::BundleEntry& e : result.index->entries) {
        if (dataStart + e.offset + e.size > file.size()) std::abort();
    }
    return 0;
}
