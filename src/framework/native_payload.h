#pragma once
/// Calls a native payload function of the scripting library under its buffer contract: the input
/// goes over as a malloc'ed copy, the result comes back as a malloc'ed buffer that is copied into
/// a byte array and freed, and an output length of 0 hands the input back unchanged.
#include "core/bytes.h"
#include "script/payload.h"

namespace Korvane {

/// An empty buffer is returned as it is, without calling `function`. A native failure (a negative
/// length or no buffer) raises Engine::Error; a buffer longer than 2^31 - 1 bytes raises
/// Engine::ArgumentError.
Engine::Bytes RunPayload(Engine::Script::PayloadFunction function, Engine::Bytes content);

}  // namespace Korvane
