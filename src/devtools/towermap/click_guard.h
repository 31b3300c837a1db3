#pragma once
/// The editor's buttons run file and model operations that may fail (a missing file, a broken
/// map, a refused name): the failure ends that click's operation and is logged as an error.
#include <exception>
#include <string>

#include "engine/scene/log.h"

namespace TowerMapEditor {

template <class F>
bool Guarded(F&& operation) {
    try {
        operation();
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        return false;
    }
}

}  // namespace TowerMapEditor
