/*
 * Writes both rectangle types as text in one layout, floats to two decimals and ints whole.
 */
#include "core/math/rect.h"

#include "core/format.h"

namespace Engine {

std::string Rect::ToString() const {
    return Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", x, y, width, height);
}

std::string RectInt::ToString() const { return Format("(x:{0}, y:{1}, width:{2}, height:{3})", x, y, width, height); }

}  // namespace Engine
