/*
 * Checks how a static world places, updates, finds and removes dynamic objects, how a moving point
 * changes zone, and how segment queries combine the zones' trees. Adding an object looks for the
 * first zone whose root box holds its position and falls back to the world's outside list. Removal
 * looks in that list first and turns to the zones only when the object is not there. The helper
 * objects count their updates and the helper clusters hit at fixed distances, so each effect can
 * be read off directly.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_static_world.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_tree.h"

#include <gtest/gtest.h>

namespace
{
// A dynamic object at the position, named, that counts its updates.
class TEST_PLACED_OBJECT : public SPATIAL_DYNAMIC_OBJECT
{
public:
    TEST_PLACED_OBJECT(const char *name, const MATH_VECTOR_3 &position)
    {
        // The root node must be set first, because the position is stored in it.
        SetRootNode(MakeNode(name));
        RootNode->Translation.Value = position;
    }
    // Replaces the base update by a count, so the number shows exactly how often the world called
    // it.
    void OnUpdate() override { ++UpdateCount; }
    INT32 UpdateCount = 0;
};

COUNTED_REF_TO_<TEST_PLACED_OBJECT> MakeObject(const char *name, const MATH_VECTOR_3 &position)
{
    return COUNTED_REF_TO_<TEST_PLACED_OBJECT>(new TEST_PLACED_OBJECT(name, position));
}

// The count of entries of the object in the zone's table.
INT32 CountEntries(const SPATIAL_STATIC_ZONE &zone, const SPATIAL_DYNAMIC_OBJECT *object)
{
    INT32 count = 0;
    // Compares addresses and counts repeats, since a table may hold the same object more than
    // once.
    for (INT32 index = 0; index < zone.DynamicObjectTable.GetItemCount(); ++index)
        count += zone.DynamicObjectTable[index].Get() == object ? 1 : 0;
    return count;
}

// A cluster whose segment queries hit at a fixed distance.
class TEST_SOLID_CLUSTER : public SPATIAL_STATIC_CLUSTER
{
public:
    explicit TEST_SOLID_CLUSTER(REAL32 distance) : Distance(distance)
    {
        // Long enough in x that the test segment, which runs along the x axis, meets the box in
        // every zone that has such a cluster.
        BoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(-100, -1, -1), MATH_VECTOR_3(100, 1, 1));
    }
    bool FindClosestHit(MATH_VECTOR_3 &point, REAL32 &distance, const GEOMETRIC_SEGMENT &) const override
    {
        point = MATH_VECTOR_3(Distance, 0, 0);
        distance = Distance;
        return true;
    }
    bool FindClosestHitWithNormal(MATH_VECTOR_3 &point, REAL32 &distance, MATH_VECTOR_3 &normal,
                                  const GEOMETRIC_SEGMENT &segment) const override
    {
        // A fixed normal that is not zero, so a test can see whether a query asked for one.
        normal = MATH_VECTOR_3(0, 1, 0);
        return FindClosestHit(point, distance, segment);
    }
    REAL32 Distance;
};
} // namespace

TEST(SpatialStaticWorld, ObjectsGoToTheFirstZoneWhoseRootBoxHoldsThem)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    COUNTED_REF_TO_<TEST_PLACED_OBJECT> early = MakeObject("early", MATH_VECTOR_3(0, 0, 0));
    // The world has no zones yet, so the object goes to the outside list. It stays there when
    // zones are added later, even though the first one would hold it.
    world->AddDynamicObject(*early);
    EXPECT_EQ(early->ZoneIndex, 0);
    EXPECT_EQ(early->UpdateCount, 0) << "no zone, no update";
    EXPECT_EQ(world->OutsideDynamicObjectList.GetItemCount(), 1);

    // Takes index 0 but has no tree and therefore no box, so no object can land in it. The next
    // two zones get indices 1 and 2 and overlap from x = 5 to x = 10.
    SPATIAL_STATIC_ZONE &treeless = AddZone(*world, "treeless");
    SPATIAL_STATIC_ZONE &first = AddZone(*world, "first", MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(10, 10, 10));
    SPATIAL_STATIC_ZONE &second =
        AddZone(*world, "second", MATH_VECTOR_3(5, 0, 0), MATH_VECTOR_3(20, 10, 10));
    struct CASE
    {
        MATH_VECTOR_3 Position;
        INT32 ZoneIndex;
        const char *Name;
    };
    // Outside objects report index 0, the same as an object in the first zone, so the index alone
    // does not tell the two apart.
    const CASE cases[] = {{{10, 10, 10}, 1, "on a face: inside"},
                          {{7, 5, 5}, 1, "in both: the first zone"},
                          {{15, 5, 5}, 2, "in the second only"},
                          {{25, 5, 5}, 0, "in none: outside, index 0"}};
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<TEST_PLACED_OBJECT> object = MakeObject(test_case.Name, test_case.Position);
        world->AddDynamicObject(*object);
        EXPECT_EQ(object->ZoneIndex, test_case.ZoneIndex) << test_case.Name;
        // Once the world has zones, adding updates the object one time, even when it ends up
        // outside.
        EXPECT_EQ(object->UpdateCount, 1) << test_case.Name;
        // One reference is the local one and the other belongs to the single table or list that
        // took the object.
        EXPECT_EQ(object->GetReferenceCount(), 2) << test_case.Name;
    }
    // The objects at x = 10 and x = 7 are in the first zone and the one at x = 15 is in the
    // second. The outside list holds the early object and the one at x = 25.
    EXPECT_EQ(first.DynamicObjectTable.GetItemCount(), 2);
    EXPECT_EQ(second.DynamicObjectTable.GetItemCount(), 1);
    EXPECT_EQ(treeless.DynamicObjectTable.GetItemCount(), 0);
    EXPECT_EQ(world->OutsideDynamicObjectList.GetItemCount(), 2);

    // Updates reach every held object, in disabled zones too; look-ups by the root node's name.
    second.ItIsEnabled = false;
    world->UpdateDynamicObjects();
    // The early object was not updated when added, so this is its first update. The call for
    // outside objects alone, further down, brings it to two.
    EXPECT_EQ(early->UpdateCount, 1);
    SPATIAL_DYNAMIC_OBJECT_REF found;
    ASSERT_TRUE(world->FindDynamicObjectByName(found, PRIMITIVE_NAME("in the second only")));
    EXPECT_EQ(found->ZoneIndex, 2);
    ASSERT_TRUE(world->FindDynamicObjectByName(found, PRIMITIVE_NAME("early")));
    EXPECT_EQ(found.Get(), early.Get());
    EXPECT_FALSE(world->FindDynamicObjectByName(found, PRIMITIVE_NAME("absent")));
    EXPECT_EQ(found.Get(), early.Get()) << "unchanged on a miss";
    world->UpdateOutsideDynamicObjects();
    EXPECT_EQ(early->UpdateCount, 2);
}

TEST(SpatialStaticWorld, RemovalTakesTheListNodeOrOneEntryPerZone)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    SPATIAL_STATIC_ZONE &first = AddZone(*world, "first", MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(10, 10, 10));
    SPATIAL_STATIC_ZONE &second =
        AddZone(*world, "second", MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(10, 10, 10));
    COUNTED_REF_TO_<TEST_PLACED_OBJECT> shared = MakeObject("shared", MATH_VECTOR_3(1, 1, 1));
    world->AddDynamicObject(*shared);
    // Both zones have the same box, so adding chose the first. The two entries appended by hand
    // make one in the first zone and two in the second.
    second.DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(shared.Get()));
    second.DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(shared.Get()));
    COUNTED_REF_TO_<TEST_PLACED_OBJECT> outside = MakeObject("outside", MATH_VECTOR_3(50, 1, 1));
    world->AddDynamicObject(*outside);
    // A stray entry for an object that is really in the outside list, to show whether removal goes
    // on to the zones after finding it there.
    first.DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(outside.Get()));

    // An object in the outside list leaves the zones alone.
    world->RemoveDynamicObject(*outside);
    EXPECT_EQ(world->OutsideDynamicObjectList.GetItemCount(), 0);
    EXPECT_EQ(CountEntries(first, outside.Get()), 1);
    EXPECT_EQ(outside->ZoneIndex, 0) << "the index stays";

    // Otherwise one entry goes from every zone.
    world->RemoveDynamicObject(*shared);
    // The first zone goes from one entry to none and the second from two to one: a single pass
    // takes one entry per zone, not every duplicate.
    EXPECT_EQ(CountEntries(first, shared.Get()), 0);
    EXPECT_EQ(CountEntries(second, shared.Get()), 1);
    EXPECT_EQ(shared->ZoneIndex, 0);

    // An object the world does not hold changes nothing; removal by name follows the same rule.
    COUNTED_REF_TO_<TEST_PLACED_OBJECT> stranger = MakeObject("stranger", MATH_VECTOR_3(1, 1, 1));
    world->RemoveDynamicObject(*stranger);
    world->RemoveDynamicObjectByName(PRIMITIVE_NAME("stranger"));
    // One stray entry of the outside object and one left of the shared object must both survive
    // the removals of a stranger.
    EXPECT_EQ(CountEntries(first, outside.Get()) + CountEntries(second, shared.Get()), 2);
    // The name is found through the entry left in the second zone. Removing it leaves the local
    // reference as the only one.
    world->RemoveDynamicObjectByName(PRIMITIVE_NAME("shared"));
    EXPECT_EQ(CountEntries(second, shared.Get()), 0);
    EXPECT_EQ(shared->GetReferenceCount(), 1);

    // The world's destruction lets go of every object it held.
    world->AddDynamicObject(*stranger);
    // A link does not keep the zone alive, so it shows whether the world's end destroys it. The
    // plain references to the zones must not be used after the reset.
    COUNTED_LINK_TO_<SPATIAL_STATIC_ZONE> zone_link(&first);
    world.Reset();
    EXPECT_EQ(stranger->GetReferenceCount(), 1);
    EXPECT_FALSE(zone_link.IsValid());
}

TEST(SpatialStaticWorld, MovingPointsChangeZoneThroughPortalsOrVisibleZones)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    SPATIAL_STATIC_ZONE &room = AddZone(*world, "room", MATH_VECTOR_3(-5, -5, -10), MATH_VECTOR_3(5, 5, 10));
    SPATIAL_STATIC_ZONE &hall = AddZone(*world, "hall", MATH_VECTOR_3(-5, -5, -30), MATH_VECTOR_3(5, 5, -10));
    SPATIAL_STATIC_ZONE &yard = AddZone(*world, "yard", MATH_VECTOR_3(20, -5, -10), MATH_VECTOR_3(30, 5, 10));
    // The door stands at z = 0, in the middle of the room's own box, which runs from z = -10 to z
    // = 10. Bounds alone therefore cannot detect this crossing, only the portal can.
    SPATIAL_STATIC_PORTAL &door = AddPortal(room, &hall, MATH_VECTOR_3(0, 0, 0));
    EXPECT_EQ(door.GetOtherZone(&room), &hall);
    EXPECT_EQ(door.GetOtherZone(&hall), &room);
    EXPECT_TRUE(door.HasOtherZone(&yard)) << "from any other zone: the first link's zone";

    struct CASE
    {
        MATH_VECTOR_3 From;
        MATH_VECTOR_3 To;
        bool Answer;
        INT32 ZoneIndex;
        const char *Name;
    };
    // Through the door's square at z = 0 (the room's bounds hold both ends).
    const CASE door_cases[] = {{{0, 0, 1}, {0, 0, -1}, true, 1, "across the door"},
                               {{0, 0, 1}, {0, 0, 0}, false, -7, "ending on its plane"},
                               {{0, 0, 0}, {0, 0, -1}, true, 1, "starting on its plane"},
                               {{3, 0, 1}, {3, 0, -1}, false, -7, "beside the door"},
                               {{0, 0, 1}, {0, 0, 2}, false, -7, "not reaching it"}};
    for (const CASE &test_case : door_cases)
    {
        // No zone has index -7, so finding it afterwards shows that the call left the value alone.
        INT32 zone_index = -7;
        EXPECT_EQ(room.TrackMovingPoint(test_case.From, test_case.To, zone_index), test_case.Answer)
            << test_case.Name;
        EXPECT_EQ(zone_index, test_case.ZoneIndex) << test_case.Name;
    }

    // With visible zones: the own bounds first, then the visible zones' bounds.
    room.VisibleZoneTable.AppendItem(SPATIAL_STATIC_ZONE_REF(&yard));
    // Portals are tried before bounds, so the door wins although z = -1 is still in the room's
    // box. Staying in the room answers false yet writes the room's index 0, whereas a point in no
    // box answers false and writes nothing. A caller must look at both results to tell these
    // apart.
    const CASE visible_cases[] = {{{0, 0, 1}, {0, 0, -1}, true, 1, "the door still wins"},
                                  {{0, 0, 1}, {1, 0, 2}, false, 0, "still in the room"},
                                  {{0, 0, 1}, {25, 0, 0}, true, 2, "into the yard"},
                                  {{0, 0, 1}, {50, 0, 0}, false, -7, "nowhere"}};
    for (const CASE &test_case : visible_cases)
    {
        INT32 zone_index = -7;
        EXPECT_EQ(room.TrackMovingPoint(test_case.From, test_case.To, zone_index), test_case.Answer)
            << test_case.Name;
        EXPECT_EQ(zone_index, test_case.ZoneIndex) << test_case.Name;
    }

    // A zone without a tree has no bounds; a dead first link leads nowhere from either zone.
    room.BoxTree.Reset();
    INT32 zone_index = -7;
    EXPECT_FALSE(room.TrackMovingPoint(MATH_VECTOR_3(0, 0, 1), MATH_VECTOR_3(0, 0, 2), zone_index));
    EXPECT_EQ(zone_index, -7);
    // This zone is not in the world, so the local reference alone keeps it. Its portal lives on
    // through the hall, which it also joins.
    COUNTED_REF_TO_<SPATIAL_STATIC_ZONE> doomed(new SPATIAL_STATIC_ZONE);
    SPATIAL_STATIC_PORTAL &old_door = AddPortal(*doomed, &hall, MATH_VECTOR_3(0, 0, -20));
    doomed.Reset();
    EXPECT_EQ(old_door.GetOtherZone(&hall), nullptr);
    // From the room, which is on neither side, the answer would be the first link's zone, and that
    // zone is gone.
    EXPECT_FALSE(old_door.HasOtherZone(&room));
    // The move passes the dead door at z = -20, which must not be reported as a change of zone.
    EXPECT_FALSE(hall.TrackMovingPoint(MATH_VECTOR_3(0, 0, -19), MATH_VECTOR_3(0, 0, -21), zone_index));
}

TEST(SpatialStaticWorld, SegmentQueriesAskEveryZonesTree)
{
    COUNTED_REF_TO_<SPATIAL_STATIC_WORLD> world(new SPATIAL_STATIC_WORLD);
    // A zone without a tree comes first, so the queries have to pass over it and go on.
    AddZone(*world, "empty");
    // The farther hit is in the earlier zone, so the first hit found and the nearest one differ.
    AddZone(*world, "far").BoxTree = MakeTree({new TEST_SOLID_CLUSTER(8.0f)});
    AddZone(*world, "near").BoxTree = MakeTree({new TEST_SOLID_CLUSTER(3.0f)});
    const GEOMETRIC_SEGMENT segment{{-50, 0, 0}, {50, 0, 0}};
    MATH_VECTOR_3 point;
    MATH_VECTOR_3 normal;
    REAL32 distance = 0.0f;
    ASSERT_TRUE(world->FindClosestHit(point, distance, segment));
    EXPECT_EQ(distance, 3.0f);
    ASSERT_TRUE(world->FindClosestHitWithNormal(point, distance, normal, segment));
    EXPECT_EQ(normal, MATH_VECTOR_3(0, 1, 0));
    SPATIAL_HIT hit;
    // With true the query compares all zones and fills in the normal; with false it stops at the
    // first zone that hits, at distance 8.
    ASSERT_TRUE(world->IntersectSegment(hit, segment, true));
    EXPECT_EQ(hit.Distance, 3.0f);
    EXPECT_EQ(hit.Normal, MATH_VECTOR_3(0, 1, 0));
    ASSERT_TRUE(world->IntersectSegment(hit, segment, false));
    EXPECT_EQ(hit.Distance, 8.0f) << "the first zone that hits";
    // The hit is used again and still held (0, 1, 0), so a zero normal shows that the query clears
    // it.
    EXPECT_EQ(hit.Normal, MATH_VECTOR_3(0, 0, 0));
    // At y = 50 the segment passes far above the boxes, which end at y = 1. The miss leaves the
    // largest finite 32-bit float as the distance instead of the 8 from the query before.
    EXPECT_FALSE(world->IntersectSegment(hit, GEOMETRIC_SEGMENT{{0, 50, 0}, {1, 50, 0}}, true));
    EXPECT_EQ(hit.Distance, 3.4028235e38f);
}
