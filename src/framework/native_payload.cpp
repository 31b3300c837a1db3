#include "framework/native_payload.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "core/error.h"

namespace Korvane {
namespace {

struct FreeBuffer {
    void operator()(unsigned char* buffer) const { std::free(buffer); }
};
using NativeBuffer = std::unique_ptr<unsigned char, FreeBuffer>;

}  // namespace

Engine::Bytes RunPayload(Engine::Script::PayloadFunction function, Engine::Bytes content) {
    if (content.empty()) return content;
    if (content.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw Engine::ArgumentError("A payload holds at most 2^31 - 1 bytes, not " + std::to_string(content.size()));
    }
    NativeBuffer input(static_cast<unsigned char*>(std::malloc(content.size())));
    if (!input) throw std::bad_alloc();
    std::memcpy(input.get(), content.data(), content.size());
    int32_t outlen = 0;
    unsigned char* const result = function(input.get(), static_cast<int32_t>(content.size()), &outlen);
    input.reset();
    // Unchanged: whatever address came back is not ours to touch.
    if (outlen == 0) return content;
    NativeBuffer output(result);
    if (outlen < 0 || !output) throw Engine::Error("The native payload transform failed");
    return Engine::Bytes(output.get(), output.get() + outlen);
}

}  // namespace Korvane
