#pragma once
/// The shapes of hit tests and culling in one include: rays, planes, boxes, rectangles and the
/// view frustum.
#include "core/math/bounds.h"
#include "core/math/frustum.h"
#include "core/math/plane.h"
#include "core/math/ray.h"
#include "core/math/rect.h"
