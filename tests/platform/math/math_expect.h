/*
 * Gives the math tests readable failure messages and tolerant comparisons. The PrintTo overloads
 * live in namespace engine so that argument-dependent lookup finds them, both from GoogleTest's
 * own printer and from Describe. The comparison helpers return an AssertionResult for use inside
 * EXPECT_TRUE or ASSERT_TRUE, and build their text with Describe on failure. EulerGrid supplies
 * the shared input for tests that sweep over rotations.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/scalar_math.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

// Full-precision printing so failed expectations show the real numbers, not ToString()'s rounded ones.
namespace engine {

// Nine significant digits are enough to tell any two different floats apart, so values that differ
// in the last bit also print differently.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ")";
}

inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << std::setprecision(9) << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

inline void PrintTo(const Color& c, std::ostream* os) {
    *os << std::setprecision(9) << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline void PrintTo(const Matrix4x4& m, std::ostream* os) { *os << "\n" << m.ToString(); }

}  // namespace engine

namespace mathtest {

// PrintTo is looked up through the argument's namespace when the template is instantiated, so T
// needs an overload beside its own type.
template <typename T>
std::string Describe(const T& value) {
    std::ostringstream out;
    PrintTo(value, &out);
    return out.str();
}

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
    const float distance = engine::Vector3::Distance(actual, expected);
    // A NaN distance fails this comparison and so is reported as a failure.
    if (distance <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is " << distance << " from " << Describe(expected);
}

// Same rotation, whatever the quaternions' signs: compares where they send the three axes.
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual, engine::Quaternion expected,
                                               float tolerance = 1e-5f) {
    // A rotation is linear, so agreeing on three independent axes means agreeing on every vector.
    // This lets q and -q pass as equal, which a comparison of components would reject.
    for (const engine::Vector3 axis : {engine::Vector3::right, engine::Vector3::up, engine::Vector3::forward}) {
        const float distance = engine::Vector3::Distance(actual * axis, expected * axis);
        // Written as a negated <= so that NaN counts as a mismatch; a plain > would let it
        // through.
        if (!(distance <= tolerance)) {
            return ::testing::AssertionFailure() << Describe(actual) << " is not the rotation " << Describe(expected)
                                                 << ": it moves " << Describe(axis) << " to " << Describe(actual * axis)
                                                 << " instead of " << Describe(expected * axis);
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected,
                                       float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        if (!(std::abs(actual.m[i] - expected.m[i]) <= tolerance)) {
            // Storage is column-major, so index 14 is reported as row 14 % 4 = 2, column 14 / 4 =
            // 3. The first mismatch ends the comparison.
            return ::testing::AssertionFailure()
                   << "element (" << i % 4 << ", " << i / 4 << ") differs:" << Describe(actual) << "\nexpected"
                   << Describe(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// Angles in degrees that agree modulo 360.
inline ::testing::AssertionResult SameAngle(float actual, float expected, float tolerance = 1e-3f) {
    // Wraps the difference, so 359.9999 and 0 count as neighbours.
    const float difference = engine::ScalarMath::DeltaAngle(actual, expected);
    if (std::abs(difference) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is " << difference << " degrees from " << expected;
}

// Euler angles on a coarse grid over the whole sphere of rotations, including the poles and every axis flip.
inline std::vector<engine::Vector3> EulerGrid() {
    std::vector<engine::Vector3> angles;
    // The steps 15, 22.5 and 30 are exact in float, so the loops hit -90, 90 and the end value 180
    // without drift. That gives 25 * 17 * 13 = 5525 triples; -180 and 180 are both kept although
    // they describe the same turn.
    for (float x = -180.0f; x <= 180.0f; x += 15.0f) {
        for (float y = -180.0f; y <= 180.0f; y += 22.5f) {
            for (float z = -180.0f; z <= 180.0f; z += 30.0f) {
                angles.push_back({x, y, z});
            }
        }
    }
    return angles;
}

}  // namespace mathtest
