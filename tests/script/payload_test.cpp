/*
 * Checks the lookup of native functions by name and the two payload transforms behind it: their
 * answer to empty input, how a changed byte spreads, and that strip undoes escape.
 */
#include "script/payload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "script/native_entries.h"

namespace Engine::Script {
namespace {

// The function returns a buffer that the caller must release with free, and its length through
// outlen. A null buffer with length 0 gives an empty vector.
std::vector<unsigned char> Call(PayloadFunction function, const std::vector<unsigned char>& input) {
    int32_t outlen = 0;
    unsigned char* out = function(input.data(), static_cast<int32_t>(input.size()), &outlen);
    std::vector<unsigned char> result(out, out + outlen);
    std::free(out);
    return result;
}

TEST(NativeEntries, FindsThePayloadTransformsByExactName) {
    EXPECT_EQ(FindNativeEntry("escape"), reinterpret_cast<NativeEntry>(&::escape));
    EXPECT_EQ(FindNativeEntry("strip"), reinterpret_cast<NativeEntry>(&::strip));
    for (const char* unknown : {"", "Escape", "strip ", "unknown"})
        EXPECT_EQ(FindNativeEntry(unknown), nullptr) << unknown;
}

TEST(Payload, NothingToTransformReturnsNoBuffer) {
    const unsigned char byte = 'x';
    // Covers both ways of having no input: a valid pointer with length 0, and a null pointer with
    // length 1.
    for (const auto function : {&::escape, &::strip}) {
        int32_t outlen = 0;
        EXPECT_EQ(function(&byte, 0, &outlen), nullptr);
        EXPECT_EQ(outlen, 0);
        EXPECT_EQ(function(nullptr, 1, &outlen), nullptr);
        EXPECT_EQ(outlen, 0);
    }
}

TEST(Payload, AChangedByteShowsInEveryByteBehindIt) {
    std::vector<unsigned char> a(64, 'a');
    std::vector<unsigned char> b = a;
    // The bytes before index 10 must match in both outputs, and each one from there on must
    // differ.
    b[10] = 'b';
    const auto escapedA = Call(&::escape, a);
    const auto escapedB = Call(&::escape, b);
    for (size_t i = 0; i < a.size(); ++i) {
        if (i < 10) {
            EXPECT_EQ(escapedA[i], escapedB[i]) << i;
        } else {
            EXPECT_NE(escapedA[i], escapedB[i]) << i;
        }
    }
    EXPECT_EQ(Call(&::strip, escapedB), b);
}

}  // namespace
}  // namespace Engine::Script
