#pragma once
/// The argument list of a log call, for the numbered placeholders of its text. A call without a
/// list and a call with an empty one are different calls: each log front says which of them
/// formats. Written as a braced list at the call, `Log::Info("{0} of {1}", {done, total})`, or
/// handed over as a span built at run time (by the script bindings).
///
/// The list refers to the caller's values, so it lives only as long as the call it is passed to.
#include <initializer_list>
#include <span>
#include <vector>

#include "core/format.h"

namespace Korvane {

class LogArgs {
public:
    LogArgs() = default;
    LogArgs(std::initializer_list<Engine::FormatArg> args) : args_(args.begin(), args.size()) {}
    LogArgs(std::span<const Engine::FormatArg> args) : args_(args) {}
    LogArgs(const std::vector<Engine::FormatArg>& args) : args_(args) {}

    std::span<const Engine::FormatArg> Span() const { return args_; }
    bool Empty() const { return args_.empty(); }
    size_t Size() const { return args_.size(); }

private:
    std::span<const Engine::FormatArg> args_;
};

}  // namespace Korvane
