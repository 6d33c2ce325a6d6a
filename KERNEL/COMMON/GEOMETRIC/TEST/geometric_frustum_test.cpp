/*
 * Checks box culling against sets of planes, first with planes added by hand and then with a
 * frustum that derives them from angles, distances, heights, rotation and translation. Changes to
 * those settings reach the plane sets through a build call or through the world getter, which also
 * clears the changed flags. Most probes are boxes of zero size, so that a box test acts as a point
 * test.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_frustum.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <gtest/gtest.h>

namespace
{
GEOMETRIC_BOX MakePointBox(const MATH_VECTOR_3 &point)
{
    return {point, point};
}

GEOMETRIC_BOX MakeBox(const MATH_VECTOR_3 &center, REAL32 half_extent)
{
    // Despite the full cube it produces, the parameter is half a side: center 2 and 0.5 give 1.5
    // to 2.5.
    const MATH_VECTOR_3 half(half_extent, half_extent, half_extent);
    return {center - half, center + half};
}
} // namespace

TEST(GeometricPlaneFrustum, BoxTestAgainstPlanes)
{
    GEOMETRIC_PLANE_FRUSTUM frustum;
    EXPECT_EQ(frustum.PlaneCount, 6);
    // Without planes nothing can reject a box, so even the empty box and a very distant one pass.
    frustum.SetEmpty();
    EXPECT_TRUE(frustum.IntersectsBox(GEOMETRIC_BOX::Empty));
    EXPECT_TRUE(frustum.IntersectsBox(MakeBox({1e30f, 0.0f, 0.0f}, 1.0f)));

    // Keeps the side where x >= 2. A box passes when its farthest corner along the normal reaches
    // the plane: 1.5 + 0.5 = 2 just touches and passes, 1.4999 + 0.5 falls short.
    frustum.AddPlane({{1.0f, 0.0f, 0.0f}, 2.0f});
    // One plane is enough to reject the empty box, which passed while there were none.
    EXPECT_FALSE(frustum.IntersectsBox(GEOMETRIC_BOX::Empty));
    EXPECT_TRUE(frustum.IntersectsBox(MakeBox({2.0f, 0.0f, 0.0f}, 0.5f)));
    EXPECT_TRUE(frustum.IntersectsBox(MakeBox({1.5f, 0.0f, 0.0f}, 0.5f)));
    EXPECT_FALSE(frustum.IntersectsBox(MakeBox({1.4999f, 0.0f, 0.0f}, 0.5f)));
    EXPECT_FALSE(frustum.IntersectsBox({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}));
}

TEST(GeometricFrustum, DefaultLocalFrustumHasFivePlanes)
{
    GEOMETRIC_FRUSTUM frustum;
    // The angles are full openings in radians, 120 and 90 degrees, so each side gets half. At
    // depth 1 the limits are tan 60 = 1.732 and tan 45 = 1, which the probes below bracket.
    EXPECT_EQ(frustum.XAngle, 2.0943952f);
    EXPECT_EQ(frustum.YAngle, 1.5707964f);
    EXPECT_EQ(frustum.MaximumDistance, 3.4028235e38f);
    EXPECT_EQ(frustum.Rotation, MATH_ROTATION::Identity);
    EXPECT_TRUE(frustum.LocalPlaneFrustumHasChanged);
    frustum.BuildLocalPlaneFrustum();
    // A reference to the member, so the checks after the second build see the new planes.
    const GEOMETRIC_PLANE_FRUSTUM &local = frustum.LocalPlaneFrustum;
    ASSERT_EQ(local.PlaneCount, 5);
    EXPECT_TRUE(local.IntersectsBox(MakePointBox({0.0f, 0.0f, -1.0f})));
    EXPECT_FALSE(local.IntersectsBox(MakePointBox({0.0f, 0.0f, 1.0f})));
    EXPECT_FALSE(local.IntersectsBox(GEOMETRIC_BOX::Empty));
    // 60 degrees to each side horizontally, 45 vertically.
    EXPECT_TRUE(local.IntersectsBox(MakePointBox({1.7f, 0.0f, -1.0f})));
    EXPECT_FALSE(local.IntersectsBox(MakePointBox({1.8f, 0.0f, -1.0f})));
    EXPECT_TRUE(local.IntersectsBox(MakePointBox({0.0f, -0.99f, -1.0f})));
    EXPECT_FALSE(local.IntersectsBox(MakePointBox({0.0f, -1.01f, -1.0f})));

    frustum.MinimumDistance = 2.0f;
    frustum.MaximumDistance = 10.0f;
    // Without this call the reference would still show the planes built from the old distances.
    frustum.BuildLocalPlaneFrustum();
    EXPECT_EQ(local.PlaneCount, 6);
    EXPECT_FALSE(local.IntersectsBox(MakePointBox({0.0f, 0.0f, -1.0f})));
    EXPECT_TRUE(local.IntersectsBox(MakePointBox({0.0f, 0.0f, -5.0f})));
    EXPECT_FALSE(local.IntersectsBox(MakePointBox({0.0f, 0.0f, -11.0f})));
}

TEST(GeometricFrustum, WorldFrustumIsPlacedAndBounded)
{
    GEOMETRIC_FRUSTUM frustum;
    frustum.Translation = {10.0f, 0.0f, 0.0f};
    // Turned a quarter about Y: local -z looks along world -x.
    frustum.Rotation.SetYRotation(MATH_HALF_PI);
    // The two height limits add two planes to the default five. The probes at y = 1 and y = -1 are
    // 5 ahead, well inside the 45 degree sides, so the height planes must be what rejects them.
    frustum.MinimumHeight = -0.5f;
    frustum.MaximumHeight = 0.5f;
    // The getter brings the local planes up to date as well, as both flags are clear afterwards.
    const GEOMETRIC_PLANE_FRUSTUM &world = frustum.GetWorldPlaneFrustum();
    EXPECT_FALSE(frustum.LocalPlaneFrustumHasChanged);
    EXPECT_FALSE(frustum.WorldPlaneFrustumHasChanged);
    EXPECT_EQ(world.PlaneCount, 7);
    EXPECT_TRUE(world.IntersectsBox(MakePointBox({5.0f, 0.0f, 0.0f})));
    EXPECT_FALSE(world.IntersectsBox(MakePointBox({15.0f, 0.0f, 0.0f})));
    EXPECT_FALSE(world.IntersectsBox(MakePointBox({5.0f, 1.0f, 0.0f})));
    EXPECT_FALSE(world.IntersectsBox(MakePointBox({5.0f, -1.0f, 0.0f})));

    // Copying takes the settings but not the built planes: both counts are 0 and both flags are
    // set, and the copy builds its own 7 planes when first asked.
    GEOMETRIC_FRUSTUM copy(frustum);
    EXPECT_EQ(copy.Translation, frustum.Translation);
    EXPECT_EQ(copy.MaximumHeight, 0.5f);
    EXPECT_EQ(copy.LocalPlaneFrustum.PlaneCount, 0);
    EXPECT_EQ(copy.WorldPlaneFrustum.PlaneCount, 0);
    EXPECT_TRUE(copy.LocalPlaneFrustumHasChanged && copy.WorldPlaneFrustumHasChanged);
    EXPECT_TRUE(copy.GetWorldPlaneFrustum().IntersectsBox(MakePointBox({5.0f, 0.0f, 0.0f})));
    EXPECT_EQ(copy.WorldPlaneFrustum.PlaneCount, 7);

    copy.Reset();
    EXPECT_EQ(copy.MaximumHeight, 3.4028235e38f);
    EXPECT_EQ(copy.Translation, MATH_VECTOR_3::Zero);
}
