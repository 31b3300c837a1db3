#pragma once
/// Something that answers whether a point of its own space hits it. The toolkit's objects and the
/// engine's own controls test touches through it.
#include "core/math/vector.h"

namespace Engine::UI {

class HitTestTarget {
public:
    virtual ~HitTestTarget() = default;
    virtual bool HitTestLocal(const Vector2& local) const = 0;
};

}  // namespace Engine::UI
