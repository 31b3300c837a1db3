#pragma once
/// Sets the draw order of its object's renderer, or of every renderer below it, inactive ones
/// included: a sorting order and a sorting layer by name.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace Korvane {

class MakeSort : public Engine::Component {
public:
    int32_t sort = 0;
    std::string name = "Default";
    bool allChild = false;

    void Refresh();

    void Start() override { Refresh(); }
};

}  // namespace Korvane
