/*
 * Pins down the arithmetic of the three-float vector down to single roundings. Most results are
 * compared exactly, so the order of additions and the way a vector is scaled are part of what is
 * fixed here. The edge cases are the zero vector, NaN and negative zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "softbody/CVector.h"

namespace {

void expectVector(const CVector& v, float x, float y, float z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

TEST(CVector, CrossProductFollowsTheRightHand) {
    struct Case {
        CVector a, b, expected;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
        {{1, 2, 3}, {2, 4, 6}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        CVector n = cross(c.a, c.b);
        EXPECT_TRUE(n == c.expected) << n.x << " " << n.y << " " << n.z;
    }
}

TEST(CVector, EqualityComparesTheFloats) {
    EXPECT_TRUE(CVector(1, 2, 3) == CVector(1, 2, 3));
    EXPECT_TRUE(CVector(0, 0, 0) == CVector(-0.0f, 0, 0));
    EXPECT_FALSE(CVector(1, 2, 3) == CVector(1, 2, 3.5f));
    // NaN differs even from itself, so a vector holding one never equals anything.
    CVector withNaN(1, std::nanf(""), 3);
    EXPECT_FALSE(withNaN == withNaN);
}

TEST(CVector, ZeroVectorHasNoLengthAndStaysZeroWhenNormalised) {
    CVector zero;
    EXPECT_EQ(dot(zero, zero), 0.0f);
    EXPECT_EQ(length(zero), 0.0f);
    // Dividing by the zero length would turn the components into NaN.
    normalise(zero);
    expectVector(zero, 0, 0, 0);
}

TEST(CVector, NormalisingMultipliesByOneReciprocal) {
    CVector v(3, 4, 12);
    normalise(v);
    // The length is 13, as 9 + 16 + 144 = 169. Multiplying by a rounded 1 / 13 can differ in the
    // last bit from dividing by 13.
    const float inverse = 1.0f / 13.0f;
    expectVector(v, 3 * inverse, 4 * inverse, 12 * inverse);
    EXPECT_NEAR(length(v), 1.0f, 1e-6f);
}

TEST(CVector, ScalesEitherWayRound) {
    expectVector(2.0f * CVector(1, 2, 3), 2, 4, 6);
    expectVector(CVector(1, 2, 3) * 2.0f, 2, 4, 6);
    expectVector(CVector(1, 2, 3) + CVector(10, 20, 30), 11, 22, 33);
    expectVector(CVector(1, 2, 3) - CVector(10, 20, 30), -9, -18, -27);
}

TEST(CVector, DotSumsYThenXThenZ) {
    // Near 1e8 a float cannot hold +1: which terms meet first decides what survives.
    EXPECT_EQ(dot(CVector(1, 1e8f, -1e8f), CVector(1, 1, 1)), 0.0f);  // not (y + z) + x
    EXPECT_EQ(dot(CVector(-1e8f, 1e8f, 1), CVector(1, 1, 1)), 1.0f);  // not x + (y + z)
}

TEST(CVector, AssignmentCopiesButDoesNotChain) {
    static_assert(std::is_void<decltype(std::declval<CVector&>() = CVector())>::value,
                  "assignment gives nothing back");
    static_assert(sizeof(CVector) == 3 * sizeof(float), "three floats and nothing else");
    CVector a(1, 2, 3);
    CVector b;
    b = a;
    expectVector(b, 1, 2, 3);
}

}  // namespace
