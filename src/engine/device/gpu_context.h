#pragma once
/// The life of the graphics context, as a generation number. GPU objects remember the generation
/// they were made in: one of an earlier context is gone already and is neither used nor freed, and
/// objects that keep their data on the host make themselves again in the new one.
#include <cstdint>

namespace Engine {

class GpuContext {
public:
    /// The current context's generation, or 0 when none is open.
    static uint64_t Generation();
    static bool Alive(uint64_t generation) { return generation != 0 && generation == Generation(); }

    static void Begin();
    static void End();
};

}  // namespace Engine
