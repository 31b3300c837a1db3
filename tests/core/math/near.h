#pragma once
// Tolerant comparisons for the maths tests, and printing through ToString so that failures show
// the values.
#include <gtest/gtest.h>

#include <ostream>

#include "core/math/quaternion.h"
#include "core/math/vector.h"

namespace Engine {

template <class T>
requires requires(const T& t) { t.ToString(); }
void PrintTo(const T& value, std::ostream* out) { *out << value.ToString(); }

/// Component by component within tolerance.
template <class V>
::testing::AssertionResult Near(const V& actual, const V& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < V::Size; ++i) {
        if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << actual.ToString() << " is not within " << tolerance << " of " << expected.ToString();
        }
    }
    return ::testing::AssertionSuccess();
}

/// The same rotation to within tolerance degrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 0.01f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " is " << angle << " degrees from "
                                         << expected.ToString();
}

}  // namespace Engine
