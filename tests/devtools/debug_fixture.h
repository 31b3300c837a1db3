#pragma once
/// What the debug tools' tests share: the host's classes declared up to the developer tools, and
/// the record of the engine log.
#include "devtools_types.h"
#include "support/log_record.h"

namespace Korvane::Testing {

inline void DeclareDebugToolTypes() { DeclareDevtoolsTypes(); }

using Engine::Testing::LogRecord;

}  // namespace Korvane::Testing
