#pragma once
/// The object-wrapper pool that the world map's objects come from. The boot makes it; a map
/// opened without the boot (a tool, a test) gets it made on first use rather than a crash.
#include "content/pools/obj_wrapper.h"

namespace Korvane {

inline ObjWrapperMgr& MapPool() {
    if (!ObjWrapperMgr::Instance()) ObjWrapperMgr::CreateMgr();
    return *ObjWrapperMgr::Instance();
}

}  // namespace Korvane
