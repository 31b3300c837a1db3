/*
 * Captures the calling thread's stack with backward-cpp and turns each address into a StackFrame.
 * Unwinding happens without the lock, while symbol lookup and the address cache share one mutex,
 * so several threads may capture at once. ToText works on finished frames alone and needs no lock.
 */
#include "engine/device/stack_trace.h"

#include <mutex>
#include <unordered_map>

// Must precede the include, since backward.hpp reads it to choose libdw for debug information.
#define BACKWARD_HAS_DW 1
#include <backward.hpp>

namespace Engine {

namespace {

struct Resolver {
    std::mutex mutex;
    backward::TraceResolver resolver;
    std::unordered_map<void*, StackFrame> cache;
    bool loaded = false;
};

Resolver& TheResolver() {
    static Resolver r;
    return r;
}

}  // namespace

std::vector<StackFrame> StackTrace::Capture(int skip, int maxFrames) {
    backward::StackTrace trace;
    // With the defaults, 0 + 2 frames are skipped, so 50 are loaded and at most 48 remain.
    const size_t skipped = static_cast<size_t>(skip) + 2;  // this function and the loader's own
    trace.load_here(static_cast<size_t>(maxFrames) + skipped);
    trace.skip_n_firsts(skipped);
    std::vector<StackFrame> frames;
    frames.reserve(trace.size());
    Resolver& r = TheResolver();
    std::lock_guard lock(r.mutex);
    if (!r.loaded) {
        r.resolver.load_stacktrace(trace);
        r.loaded = true;
    }
    for (size_t i = 0; i < trace.size(); ++i) {
        void* address = trace[i].addr;
        auto found = r.cache.find(address);
        // Resolving an address is slow, so its frame is kept for the life of the process, even
        // when no source was found.
        if (found == r.cache.end()) {
            const backward::ResolvedTrace resolved = r.resolver.resolve(trace[i]);
            StackFrame frame;
            frame.method = resolved.source.function.empty() ? resolved.object_function : resolved.source.function;
            frame.file = resolved.source.filename;
            frame.line = static_cast<int>(resolved.source.line);
            found = r.cache.emplace(address, std::move(frame)).first;
        }
        frames.push_back(found->second);
    }
    return frames;
}

// Adds one to skip for its own frame.
std::string StackTrace::CaptureText(int skip, int maxFrames) { return ToText(Capture(skip + 1, maxFrames)); }

std::string StackTrace::ToText(const std::vector<StackFrame>& frames) {
    std::string text;
    for (const auto& frame : frames) {
        if (!text.empty()) text += '\n';
        text += frame.method.empty() ? "??" : frame.method;
        if (!frame.file.empty()) text += " (" + frame.file + ":" + std::to_string(frame.line) + ")";
    }
    return text;
}

}  // namespace Engine
