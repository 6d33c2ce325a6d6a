/*
 * Checks which static zones a camera sees by walking from zone to zone through portals, from the
 * projection of one portal up to whole worlds. Portals become screen rectangles, a rectangle
 * becomes a frustum, and CollectVisible gathers the zones reached into a cluster table. The tests
 * share a camera at the origin with a focal distance of 100 pixels, so a point at side offset x
 * and depth d lands at 100 * x / d and the expected numbers can be worked out by hand.
 * CollectVisible takes a stamp that it leaves on what it visits, so a world walked again gets a
 * new stamp and a reused table a Reset. The visibility switch is static and has to be true again
 * after the test that turns it off.
 */
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_static_world.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_tree.h"

#include <gtest/gtest.h>

namespace
{
// Compares within a thousandth of a pixel, since the sides come from float divisions. The checks
// are EXPECT and not ASSERT, so one wrong side does not hide the others, and the text names the
// case that failed.
void ExpectRectangle(const GEOMETRIC_RECTANGLE &rectangle, REAL32 left, REAL32 bottom, REAL32 right,
                     REAL32 top, const char *what)
{
    EXPECT_FALSE(rectangle.ItIsEmpty) << what;
    EXPECT_NEAR(rectangle.Minimum.X, left, 1e-3f) << what;
    EXPECT_NEAR(rectangle.Minimum.Y, bottom, 1e-3f) << what;
    EXPECT_NEAR(rectangle.Maximum.X, right, 1e-3f) << what;
    EXPECT_NEAR(rectangle.Maximum.Y, top, 1e-3f) << what;
}

// A dynamic object whose world sphere is the given one.
SPATIAL_DYNAMIC_OBJECT_REF MakeSphereObject(const MATH_VECTOR_3 &center, REAL32 radius)
{
    // The sphere is written straight into the field's value, so no node tree has to be set up to
    // give the object its bounds.
    SPATIAL_DYNAMIC_OBJECT_REF object(new SPATIAL_DYNAMIC_OBJECT);
    object->RootBoundingSphere.Value = GEOMETRIC_SPHERE(center, radius);
    // The tests pass stamps from 1 to 7, so a stamp of all ones cannot be mistaken for a visit by
    // one of their walks, and a stamp still at this value proves that the object was not stamped.
    object->VisitStamp = 0xFFFFFFFFu;
    return object;
}

// A corridor of zones along -Z, each 10 deep, joined by doors at z = 0, -10, -20, with a fourth
// zone behind the camera through a door at z = 5, and a door out of the zones at z = -35.
struct TEST_CORRIDOR
{
    // The order of the AddZone calls fixes the indices that the tests use: start 0, second 1,
    // third 2, behind 3, fourth 4. The zone references stay valid while World lives, because its
    // table holds counted references to the zones.
    TEST_CORRIDOR() : World(new SPATIAL_STATIC_WORLD)
    {
        SPATIAL_STATIC_ZONE &start =
            AddZone(*World, "start", MATH_VECTOR_3(-5, -5, 0), MATH_VECTOR_3(5, 5, 5));
        SPATIAL_STATIC_ZONE &second =
            AddZone(*World, "second", MATH_VECTOR_3(-5, -5, -10), MATH_VECTOR_3(5, 5, 0));
        SPATIAL_STATIC_ZONE &third =
            AddZone(*World, "third", MATH_VECTOR_3(-5, -5, -20), MATH_VECTOR_3(5, 5, -10));
        SPATIAL_STATIC_ZONE &behind =
            AddZone(*World, "behind", MATH_VECTOR_3(-5, -5, 5), MATH_VECTOR_3(5, 5, 15));
        SPATIAL_STATIC_ZONE &fourth =
            AddZone(*World, "fourth", MATH_VECTOR_3(-5, -5, -30), MATH_VECTOR_3(5, 5, -20));
        // This door stands one unit in front of the eye and not in the eye's own plane, so it has
        // a plain projection: half size 1 at depth 1 gives 100 pixels to each side.
        AddPortal(start, &second, MATH_VECTOR_3(0, 0, -1));
        // At depth 10 the same half size gives 10 pixels, so the view narrows from one door to the
        // next.
        AddPortal(second, &third, MATH_VECTOR_3(0, 0, -10));
        // Positive z is behind a camera that looks along -Z, so this door must not be followed
        // although the start zone lists it.
        AddPortal(start, &behind, MATH_VECTOR_3(0, 0, 5));
        // The fourth zone's door lies far off to the side: out of view.
        AddPortal(third, &fourth, MATH_VECTOR_3(500, 0, -20));
        // A null second zone makes this a door out of the zones. Half size 0.5 at depth 19 gives
        // 50 / 19 = 2.631579 pixels.
        AddPortal(third, nullptr, MATH_VECTOR_3(0, 0, -19), 0.5f);
    }
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> World;
};
} // namespace

TEST(SpatialVisibilityWalk, PortalsProjectToClampedScreenRectangles)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeWalkCamera();
    REAL32 focal_distance = 0.0f, width = 0.0f, height = 0.0f;
    camera->GetScreenMeasures(focal_distance, width, height);
    // The half height is 240 and the tangent of the half angle is 2.4, so the focal distance is
    // 240 / 2.4 = 100.
    EXPECT_NEAR(focal_distance, 100.0f, 1e-3f);
    EXPECT_EQ(width, 640.0f);

    COUNTED_REF_TO_<SPATIAL_STATIC_PORTAL> square(new SPATIAL_STATIC_PORTAL);
    for (const MATH_VECTOR_3 &corner : {MATH_VECTOR_3(-1, -1, -10), MATH_VECTOR_3(1, -1, -10),
                                        MATH_VECTOR_3(1, 1, -10), MATH_VECTOR_3(-1, 1, -10)})
        square->Polygon.PointTable.AppendItem(corner);
    GEOMETRIC_RECTANGLE rectangle;
    ASSERT_TRUE(square->ComputeScreenRectangle(*camera, rectangle));
    // The corners project to 100 * 1 / 10 = 10, and the rectangle is one pixel larger on each
    // side, hence 11.
    ExpectRectangle(rectangle, -11, -11, 11, 11, "square");
    // The call also leaves the view-space corners in TransformedPolygon. They equal the given
    // corners here because the camera sits at the origin and looks along -Z.
    EXPECT_EQ(square->TransformedPolygon.PointTable.GetItemCount(), 4);
    EXPECT_EQ(square->TransformedPolygon.PointTable[2], MATH_VECTOR_3(1, 1, -10));

    // Straddling the camera plane: the crossings are thrown to the screen's edges.
    COUNTED_REF_TO_<SPATIAL_STATIC_PORTAL> straddling(new SPATIAL_STATIC_PORTAL);
    for (const MATH_VECTOR_3 &corner : {MATH_VECTOR_3(-1, -1, 5), MATH_VECTOR_3(1, -1, 5),
                                        MATH_VECTOR_3(1, 1, -5), MATH_VECTOR_3(-1, 1, -5)})
        straddling->Polygon.PointTable.AppendItem(corner);
    ASSERT_TRUE(straddling->ComputeScreenRectangle(*camera, rectangle));
    // The front corners at depth 5 project to x = -20 and 20 and y = 20, and the margin makes the
    // top 21. The edges cross the camera plane at y = 0, which gives the bottom of -1, while their
    // x goes out to the screen's sides at -320 and 320.
    ExpectRectangle(rectangle, -320, -1, 320, 21, "straddling");

    // Seen edge-on: a strip two units wide, grown round the line it projects to.
    COUNTED_REF_TO_<SPATIAL_STATIC_PORTAL> edge_on(new SPATIAL_STATIC_PORTAL);
    for (const MATH_VECTOR_3 &corner : {MATH_VECTOR_3(0, -1, -5), MATH_VECTOR_3(0, -1, -15),
                                        MATH_VECTOR_3(0, 1, -15), MATH_VECTOR_3(0, 1, -5)})
        edge_on->Polygon.PointTable.AppendItem(corner);
    ASSERT_TRUE(edge_on->ComputeScreenRectangle(*camera, rectangle));
    // The near corners give the height, 100 * 1 / 5 = 20 plus the margin. With x = 0 throughout,
    // the width of 2 is nothing but the margin, which keeps the rectangle from being empty.
    ExpectRectangle(rectangle, -1, -21, 1, 21, "edge-on");

    // Wholly behind the camera, or with no corner at all: no rectangle.
    for (const bool it_has_corners : {true, false})
    {
        COUNTED_REF_TO_<SPATIAL_STATIC_PORTAL> portal(new SPATIAL_STATIC_PORTAL);
        if (it_has_corners)
            for (const MATH_VECTOR_3 &corner : {MATH_VECTOR_3(-1, -1, 10), MATH_VECTOR_3(1, -1, 10),
                                                MATH_VECTOR_3(1, 1, 10), MATH_VECTOR_3(-1, 1, 10)})
                portal->Polygon.PointTable.AppendItem(corner);
        // The rectangle still holds the edge-on result at this point, so the return value alone
        // tells that there is nothing to see.
        EXPECT_FALSE(portal->ComputeScreenRectangle(*camera, rectangle)) << it_has_corners;
    }
}

TEST(SpatialVisibilityWalk, PortalFrustumsPassThroughTheEyeAndTheRectangle)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeWalkCamera();
    COUNTED_REF_TO_<SPATIAL_STATIC_ZONE> zone(new SPATIAL_STATIC_ZONE);
    GEOMETRIC_PLANE_FRUSTUM portal_frustum;
    // The plane count is set by the caller before the call, to the near and far planes plus four
    // sides.
    portal_frustum.PlaneCount = 6;
    zone->BuildPortalFrustum(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-10, -10), MATH_VECTOR_2(10, 10)), *camera,
                             camera->Frustum.Value, portal_frustum);
    // The sides come in the order left, top, right, bottom, with normals pointing inwards. The
    // left plane holds the eye and the line x = -10 at depth 100, so its normal is (100, 0, -10) /
    // 100.4988 = (0.995037, 0, -0.099504).
    const MATH_VECTOR_3 normals[4] = {{0.995037f, 0, -0.099504f},
                                      {0, -0.995037f, -0.099504f},
                                      {-0.995037f, 0, -0.099504f},
                                      {0, 0.995037f, -0.099504f}};
    for (INT32 index = 0; index < 4; ++index)
    {
        const GEOMETRIC_PLANE &plane = portal_frustum.PlaneArray[2 + index];
        EXPECT_NEAR(plane.Normal.X, normals[index].X, 1e-5f) << index;
        EXPECT_NEAR(plane.Normal.Y, normals[index].Y, 1e-5f) << index;
        EXPECT_NEAR(plane.Normal.Z, normals[index].Z, 1e-5f) << index;
        // The planes pass through the eye, which is the origin here, so their distance from it is
        // zero.
        EXPECT_NEAR(plane.OriginDistance, 0.0f, 1e-6f) << index;
        EXPECT_GT(plane.GetSignedDistance(MATH_VECTOR_3(0, 0, -1)), 0.0f) << index;
    }
    // Planes 0 and 1 are those of the camera's frustum: a portal narrows the view sideways and
    // leaves the depth range as it was.
    EXPECT_EQ(portal_frustum.PlaneArray[0].Normal, camera->Frustum.Value.PlaneArray[0].Normal);
    EXPECT_EQ(portal_frustum.PlaneArray[1].OriginDistance,
              camera->Frustum.Value.PlaneArray[1].OriginDistance);
}

TEST(SpatialVisibilityWalk, TheWalkSeesTheZonesWhosePortalsAreInView)
{
    TEST_CORRIDOR corridor;
    SPATIAL_STATIC_WORLD &world = *corridor.World;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeWalkCamera();
    // The set is made with 1 and still has to take the three entries expected below.
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE(1));
    SPATIAL_DYNAMIC_OBJECT_REF_ARRAY objects;
    SPATIAL_DYNAMIC_OBJECT_REF seen = MakeSphereObject(MATH_VECTOR_3(0, 0, -15), 1.0f);
    // At depth 15 this sphere projects to x = y = 30, which is on the screen but outside the 11
    // pixel rectangle of the second door. Testing it against the camera's own frustum would
    // wrongly let it through.
    SPATIAL_DYNAMIC_OBJECT_REF hidden = MakeSphereObject(MATH_VECTOR_3(4.5f, 4.5f, -15), 0.1f);
    SPATIAL_DYNAMIC_OBJECT_REF outside = MakeSphereObject(MATH_VECTOR_3(0, 0, -500), 1.0f);
    world.ZoneTable[2]->DynamicObjectTable.AppendItem(seen).AppendItem(hidden);
    world.OutsideDynamicObjectList.AddNewNode()->Item = outside;

    ASSERT_TRUE(SPATIAL_STATIC_WORLD::ItTestsVisibility);
    // The walk starts in zone 0 with stamp 1. The start zone gets the whole screen, and a zone
    // further on gets what is left of the view after the doors before it.
    world.CollectVisible(*set, &objects, *camera, 0, 1);
    EXPECT_EQ(DescribeEntries(*set), "0 1 2") << "not behind the camera, not out of view";
    ExpectRectangle(set->GetEntry(0).Rectangle, -320, -240, 320, 240, "the start zone: the whole screen");
    ExpectRectangle(set->GetEntry(1).Rectangle, -101, -101, 101, 101, "through the first door");
    ExpectRectangle(set->GetEntry(2).Rectangle, -11, -11, 11, 11, "through the second door");
    EXPECT_EQ(set->ClusterCount, 2) << "the start zone lies before the near plane";
    EXPECT_EQ(set->OutsideRectangleCount, 1) << "the door out of the zones";
    // The door's 2.631579 pixels plus the margin of 1 give 3.631579.
    ExpectRectangle(set->OutsideRectangleArray[0], -3.631579f, -3.631579f, 3.631579f, 3.631579f,
                    "out of the zones");

    // The objects of the third zone were decided through its door's frustum; the outside
    // object against the camera's own frustum.
    ASSERT_EQ(objects.GetItemCount(), 2);
    EXPECT_EQ(objects[0].Get(), seen.Get());
    EXPECT_EQ(objects[1].Get(), outside.Get());
    EXPECT_TRUE(seen->ItIsInView);
    EXPECT_FALSE(hidden->ItIsInView);
    // The stamp marks an object as decided, not as visible, so the hidden object carries it too.
    EXPECT_EQ(hidden->VisitStamp, 1u);
    EXPECT_EQ(outside->VisitStamp, 0xFFFFFFFFu) << "outside objects get no stamp";
    // The zone behind the camera was never entered, so its stamp still has the value it was made
    // with.
    EXPECT_EQ(world.ZoneTable[3]->VisitStamp, 0xFFFFFFFFu);

    // Without an array no object is touched; a zone index outside the table walks nothing.
    set->Reset();
    world.CollectVisible(*set, nullptr, *camera, 0, 2);
    // The second walk ran with stamp 2, so a 1 here proves that the objects of the third zone were
    // left alone.
    EXPECT_EQ(hidden->VisitStamp, 1u);
    EXPECT_EQ(DescribeEntries(*set), "0 1 2");
    set->Reset();
    // The corridor has five zones, so index 9 names none of them.
    world.CollectVisible(*set, nullptr, *camera, 9, 3);
    EXPECT_EQ(set->UsedEntryCount, 0);
}

TEST(SpatialVisibilityWalk, WithoutTheTestEveryEnabledZoneIsSeenThroughTheScreen)
{
    TEST_CORRIDOR corridor;
    SPATIAL_STATIC_WORLD &world = *corridor.World;
    world.ZoneTable[1]->ItIsEnabled = false;
    // An index that differs from the table position shows which of the two becomes the entry's
    // key: the result lists 3, not 42.
    world.ZoneTable[3]->ZoneIndex = 42;
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeWalkCamera();
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE);
    SPATIAL_DYNAMIC_OBJECT_REF_ARRAY objects;
    SPATIAL_DYNAMIC_OBJECT_REF twice = MakeSphereObject(MATH_VECTOR_3(0, 0, -15), 1.0f);
    world.ZoneTable[2]->DynamicObjectTable.AppendItem(twice);
    world.ZoneTable[4]->DynamicObjectTable.AppendItem(twice);

    // The switch is static and outlives this test, so it is set back right after the call, before
    // a check can fail.
    SPATIAL_STATIC_WORLD::ItTestsVisibility = false;
    // No walk is made in this mode, so a start index of 77, far outside the table, does no harm.
    world.CollectVisible(*set, &objects, *camera, 77, 4);
    SPATIAL_STATIC_WORLD::ItTestsVisibility = true;
    EXPECT_EQ(DescribeEntries(*set), "0 2 3 4") << "table positions, the disabled zone left out";
    for (INT32 index = 0; index < set->UsedEntryCount; ++index)
        ExpectRectangle(set->GetEntry(index).Rectangle, -320, -240, 320, 240, "the whole screen");
    // The first of the two zones leaves stamp 4 on the object, and the second finds it there and
    // does not add it again.
    EXPECT_EQ(objects.GetItemCount(), 1) << "an object in two zones is decided once";
}

TEST(SpatialVisibilityWalk, ZonesWithoutPortalsShowTheirVisibleZones)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    SPATIAL_STATIC_ZONE &hub = AddZone(*world, "hub", MATH_VECTOR_3(-5, -5, -5), MATH_VECTOR_3(5, 5, 5));
    SPATIAL_STATIC_ZONE &left =
        AddZone(*world, "left", MATH_VECTOR_3(-50, -5, -50), MATH_VECTOR_3(-40, 5, -40));
    SPATIAL_STATIC_ZONE &off = AddZone(*world, "off", MATH_VECTOR_3(40, -5, -50), MATH_VECTOR_3(50, 5, -40));
    // The hub has no portals, so this table alone decides which other zones it shows. The second
    // entry is disabled below and must be left out.
    hub.VisibleZoneTable.AppendItem(SPATIAL_STATIC_ZONE_REF(&left)).AppendItem(SPATIAL_STATIC_ZONE_REF(&off));
    off.ItIsEnabled = false;
    // The left zone's own portals are not walked from here.
    AddPortal(left, &off, MATH_VECTOR_3(-45, 0, -45));
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeWalkCamera();
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE);
    world->CollectVisible(*set, nullptr, *camera, 0, 1);
    EXPECT_EQ(DescribeEntries(*set), "0 1");
    ExpectRectangle(set->GetEntry(1).Rectangle, -320, -240, 320, 240, "the hub's rectangle");
    // The left zone is added with the hub's rectangle but gets no stamp, so its portal to the
    // other zone plays no part.
    EXPECT_NE(left.VisitStamp, 1u) << "a visible zone is not entered";
}

TEST(SpatialVisibilityWalk, AZoneReachedTwiceIsWalkedAgainOnlyThroughALargerView)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    SPATIAL_STATIC_ZONE &start =
        AddZone(*world, "start", MATH_VECTOR_3(-50, -50, -2), MATH_VECTOR_3(50, 50, 5));
    SPATIAL_STATIC_ZONE &target =
        AddZone(*world, "target", MATH_VECTOR_3(-50, -50, -20), MATH_VECTOR_3(50, 50, -2));
    // A small door, then a large one overlapping it, then a small one inside the large one.
    AddPortal(start, &target, MATH_VECTOR_3(-3, 0, -10), 1.0f);
    // This one spans -1 to 41 across and -21 to 21 in height, larger than the first, so the target
    // is walked a second time.
    AddPortal(start, &target, MATH_VECTOR_3(2, 0, -10), 2.0f);
    // Its 9 to 31 by -11 to 11 lies inside the view already walked, so it brings nothing new.
    AddPortal(start, &target, MATH_VECTOR_3(2, 0, -10), 1.0f);
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeWalkCamera();
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE);
    world->CollectVisible(*set, nullptr, *camera, 0, 7);
    EXPECT_EQ(DescribeEntries(*set), "0 1");
    ExpectRectangle(set->GetEntry(1).Rectangle, -41, -21, 41, 21, "both doors' rectangles");
    // The entry's rectangle is the union of the views, from -41 to 41, while VisitRectangle holds
    // the view last walked, from -1 to 41. The gap between the two tells a replaced rectangle from
    // a grown one.
    ExpectRectangle(target.VisitRectangle, -1, -21, 41, 21, "replaced by the larger door's, not grown");
}

TEST(SpatialVisibilityWalk, ASliverOfAPortalIsNotFollowed)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    SPATIAL_STATIC_ZONE &start =
        AddZone(*world, "start", MATH_VECTOR_3(-50, -50, -2), MATH_VECTOR_3(50, 50, 5));
    SPATIAL_STATIC_ZONE &target =
        AddZone(*world, "target", MATH_VECTOR_3(-50, -50, -20), MATH_VECTOR_3(50, 50, -2));
    // Its rectangle reaches half a unit into the screen's right edge.
    AddPortal(start, &target, MATH_VECTOR_3(33.05f, 0, -10), 1.0f);
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakeWalkCamera();
    GEOMETRIC_RECTANGLE rectangle;
    // The projection succeeds, so it is the walk that turns the portal down, for its small width.
    ASSERT_TRUE(start.PortalTable[0]->ComputeScreenRectangle(*camera, rectangle));
    EXPECT_NEAR(rectangle.Maximum.X - rectangle.Minimum.X, 0.5f, 1e-3f);
    COUNTED_REF_TO_<SPATIAL_STATIC_CLUSTER_TABLE> set(new SPATIAL_STATIC_CLUSTER_TABLE);
    world->CollectVisible(*set, nullptr, *camera, 0, 1);
    EXPECT_EQ(DescribeEntries(*set), "0");
    EXPECT_NE(target.VisitStamp, 1u);
}
