/*
 * Builds the text form of a ray from its two vectors.
 */
#include "core/math/ray.h"

#include "core/format.h"

namespace Engine {

std::string Ray::ToString() const { return Format("Origin: {0}, Dir: {1}", origin, direction); }

}  // namespace Engine
