/*
 * Checks that a world passes ray queries on to its collision world, and how the current world is
 * kept while worlds come and go. The query test moves from no provider to the base provider and
 * then to a recording one, whose Distance field steers the answer. The second test also looks at
 * the meta types of the world and of an entity.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_entity.h"
#include "KERNEL/COMMON/SPATIAL/spatial_world.h"

#include <gtest/gtest.h>

namespace
{
// A provider that hits everything at the distance it is given and keeps what it was asked.
class TEST_COLLISION_WORLD : public SPATIAL_COLLISION_WORLD
{
public:
    // The record is filled in even for a miss, which a negative Distance stands for, so a caller
    // that reads the record without the return value gets a wrong distance.
    bool IntersectRay(SPATIAL_HIT &hit, const GEOMETRIC_RAY &ray, INT32 flag) override
    {
        Flag = flag;
        hit.Point = ray.Origin;
        hit.Distance = Distance;
        return Distance >= 0.0f;
    }
    bool IntersectRayWith(SPATIAL_HIT &hit, const GEOMETRIC_RAY &ray, INT32 flag, REAL32 extra) override
    {
        // Extra changes only on this path, which shows which of the two methods the world called.
        // The rest goes through IntersectRay, so the flag is kept as well.
        Extra = extra;
        return IntersectRay(hit, ray, flag);
    }
    REAL32 Distance = 7.0f;
    INT32 Flag = 0;
    REAL32 Extra = 0.0f;
};
} // namespace

TEST(SpatialWorld, QueriesGoToTheCollisionWorldWhenThereIsOne)
{
    COUNTED_REF_TO_<SPATIAL_WORLD> world(new SPATIAL_WORLD);
    const GEOMETRIC_RAY ray{{1, 10, 2}, {0, -1, 0}};
    SPATIAL_HIT hit;
    hit.Distance = 5.0f;
    EXPECT_FALSE(world->FindHit(hit, ray));
    EXPECT_EQ(hit.Distance, 5.0f) << "the record stays as given";
    // The largest finite float stands for no hit, so a plain less-than against another distance
    // still works.
    EXPECT_EQ(world->GetHitDistance(ray), 3.4028235e38f);

    // The base provider finds nothing.
    world->SetCollisionWorld(new SPATIAL_COLLISION_WORLD);
    EXPECT_FALSE(world->FindHit(hit, ray));
    EXPECT_EQ(world->GetHitDistance(ray, 1.0f), 3.4028235e38f);
    const SPATIAL_HIT fresh;
    EXPECT_EQ(fresh.Point.X, 3.4028235e38f);
    EXPECT_EQ(fresh.Normal, MATH_VECTOR_3(0, 0, 0));

    COUNTED_REF_TO_<TEST_COLLISION_WORLD> provider(new TEST_COLLISION_WORLD);
    world->SetCollisionWorld(provider.Get());
    EXPECT_TRUE(world->FindHit(hit, ray));
    // A query that names no flag reaches the provider with flag 1.
    EXPECT_EQ(provider->Flag, 1);
    EXPECT_EQ(hit.Point, MATH_VECTOR_3(1, 10, 2));
    EXPECT_EQ(world->GetHitDistance(ray), 7.0f);
    EXPECT_EQ(world->GetHitDistance(ray, 2.5f), 7.0f);
    EXPECT_EQ(provider->Extra, 2.5f);
    // The provider now writes -1 into the record and returns false. The result must come from the
    // return value, or -1 would pass for a very near hit.
    provider->Distance = -1.0f;
    EXPECT_EQ(world->GetHitDistance(ray), 3.4028235e38f);
}

TEST(SpatialWorld, TheLastWorldMadeIsCurrentWhileItLives)
{
    // The current world is global state, so the one found here is put back at the end for other
    // tests.
    SPATIAL_WORLD *previous = SPATIAL_WORLD::GetCurrentWorld();
    {
        COUNTED_REF_TO_<SPATIAL_WORLD> first(new SPATIAL_WORLD);
        EXPECT_EQ(SPATIAL_WORLD::GetCurrentWorld(), first.Get());
        {
            COUNTED_REF_TO_<SPATIAL_WORLD> second(new SPATIAL_WORLD);
            EXPECT_EQ(SPATIAL_WORLD::GetCurrentWorld(), second.Get());
            // The second world is no longer current when it dies at the end of this block, so its
            // end must leave the first one in place.
            SPATIAL_WORLD::SetCurrentWorld(first.Get());
        }
        EXPECT_EQ(SPATIAL_WORLD::GetCurrentWorld(), first.Get()) << "only the current world clears it";
    }
    // The end of the current world leaves none, and does not bring back the one that was current
    // before it.
    EXPECT_EQ(SPATIAL_WORLD::GetCurrentWorld(), nullptr);
    SPATIAL_WORLD::SetCurrentWorld(previous);

    const META_TYPE &type = *SPATIAL_WORLD::GetStaticMetaType();
    ASSERT_EQ(type.GetAttributeCount(), 1);
    EXPECT_STREQ(type.GetAttribute(0)->GetName().GetCharacters(), "StaticWorld");
    EXPECT_STREQ(type.GetAttribute(0)->GetType()->GetName().GetCharacters(), "SPATIAL_STATIC_WORLD_REF");
    // The attribute is a counted reference, which takes the room of one pointer.
    EXPECT_EQ(type.GetAttribute(0)->GetType()->GetByteCount(), INT32(sizeof(void *)));

    // An entity is a node whose type is declared by name.
    COUNTED_REF_TO_<SPATIAL_ENTITY> entity(new SPATIAL_ENTITY);
    EXPECT_STREQ(entity->GetMetaType()->GetName().GetCharacters(), "SPATIAL_ENTITY");
    // The entity's type has a name of its own but the byte count of the node type.
    EXPECT_EQ(entity->GetMetaType()->GetByteCount(), INT32(sizeof(SPATIAL_DYNAMIC_HIERARCHY_NODE)));
    EXPECT_EQ(entity->Visibility.Value, 1.0f);
}
