#pragma once
/// The host call stack as frames with file, line and method, and as text. One symbol resolver
/// serves the process and each address is resolved once.
#include <string>
#include <vector>

namespace Engine {

struct StackFrame {
    std::string file;    // the source file, or empty without debug information
    int line = 0;        // 0 without debug information
    std::string method;  // the function's name
};

class StackTrace {
public:
    /// The frames of the calling thread, innermost first, skipping `skip` frames above the caller.
    static std::vector<StackFrame> Capture(int skip = 0, int maxFrames = 48);
    /// One line a frame: "method (file:line)".
    static std::string CaptureText(int skip = 0, int maxFrames = 48);
    static std::string ToText(const std::vector<StackFrame>& frames);
};

}  // namespace Engine
