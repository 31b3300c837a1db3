/*
 * Numbers graphics contexts from a counter that End leaves alone, so no generation repeats: Begin,
 * End, Begin gives 1, 0, 2.
 */
#include "engine/device/gpu_context.h"

namespace Engine {

namespace {

struct Generations {
    uint64_t last = 0;
    uint64_t current = 0;
};

Generations& State() {
    static Generations state;
    return state;
}

}  // namespace

uint64_t GpuContext::Generation() { return State().current; }

void GpuContext::Begin() { State().current = ++State().last; }

void GpuContext::End() { State().current = 0; }

}  // namespace Engine
