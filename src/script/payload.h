#pragma once
/// The two native payload transforms of the scripting library. `escape` hides a byte buffer and
/// `strip` brings it back: strip(escape(x)) == x for every x. The socket layer runs its payloads
/// through them, and the bundle offset of a file name rests on the escaped name, so the result
/// must never change between runs or builds.
///
/// This is a keyed obfuscation, not encryption: anyone with this source undoes it.
///
/// Contract, shared with every caller:
/// - `content` holds `len` bytes (at least 1); the function neither keeps nor frees it.
/// - The result is a new buffer from `malloc`, `*outlen` bytes long; the caller frees it.
/// - `*outlen` left at 0 means "unchanged": no buffer is returned (an empty or missing input).
/// - `*outlen` set to -1 with no buffer means the result could not be allocated.
/// - The functions keep no state and may run on several threads at once.
#include <cstdint>

namespace Engine::Script {

using PayloadFunction = unsigned char* (*)(const unsigned char* content, int32_t len, int32_t* outlen);

}  // namespace Engine::Script

extern "C" {
unsigned char* escape(const unsigned char* content, int32_t len, int32_t* outlen);
unsigned char* strip(const unsigned char* content, int32_t len, int32_t* outlen);
}
