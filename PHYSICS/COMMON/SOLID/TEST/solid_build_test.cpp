/*
 * Checks how the solid types appear in the meta type system and in the module table. Five types
 * are fully registered by the BUILD_SOLID step and must be found by name after it has run. The
 * other classes give only a name and a size and stay placeholders. A type that moves from one
 * group to the other has to move between the two tests as well.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "PHYSICS/COMMON/SOLID/solid_car.h"
#include "PHYSICS/COMMON/SOLID/solid_character.h"
#include "PHYSICS/COMMON/SOLID/solid_contact_filter.h"
#include "PHYSICS/COMMON/SOLID/solid_locomoting_object.h"
#include "PHYSICS/COMMON/SOLID/solid_region.h"
#include "PHYSICS/COMMON/SOLID/solid_sensor.h"
#include "PHYSICS/COMMON/SOLID/solid_shape_cast_object.h"
#include "PHYSICS/COMMON/SOLID/solid_skeleton.h"
#include "PHYSICS/COMMON/SOLID/solid_static_object.h"
#include "PHYSICS/COMMON/SOLID/solid_world.h"

#include <gtest/gtest.h>

#include <string>

TEST(SolidBuild, BuildSolidMakesTheFiveReflectedTypesAndThePhysicsLibraryFollowsTheKernel)
{
    const MODULE_ENTRY *build = FindModuleEntry("BUILD_SOLID");
    const MODULE_ENTRY *library = FindModuleEntry("QOR_PHYSICS");
    // Asserted rather than expected, because both pointers are dereferenced below.
    ASSERT_NE(build, nullptr);
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    EXPECT_STREQ(library->DependencyList, "QOR_KERNEL");
    EXPECT_STREQ(library->LibraryName, "");
    // Run by hand, so the lookups below do not depend on the program's module start.
    build->RunInitFunction();

    for (const char *name : {"SOLID_REGION", "SOLID_CONTROLLABLE_OBJECT_REF", "SOLID_DYNAMIC_OBJECT_REF",
                             "SOLID_REGION_REF", "SOLID_STATIC_OBJECT_REF"})
    {
        META_TYPE_REF type;
        // Looked up by name, because calling GetStaticMetaType here could itself create the type
        // and hide a missing entry.
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(name), type)) << name;
        EXPECT_FALSE(type->IsPlaceholder()) << name;
    }
    // The text holds the size, the kind, the base type and then each attribute as name, type and
    // offset. Size and offset are computed, so a change of layout passes, while an added, renamed
    // or retyped attribute fails.
    EXPECT_EQ(DescribeRegistration(*SOLID_REGION::GetStaticMetaType()),
              std::to_string(sizeof(SOLID_REGION)) +
                  " object : META_OBJECT CollisionMeshTable:GEOMETRIC_COLLISION_MESH_REF_ARRAY@" +
                  std::to_string(META_FIELD_OFFSET(SOLID_REGION, CollisionMeshTable)));
    for (META_TYPE *type :
         {SOLID_CONTROLLABLE_OBJECT_REF::GetStaticMetaType(), SOLID_DYNAMIC_OBJECT_REF::GetStaticMetaType(),
          SOLID_REGION_REF::GetStaticMetaType(), SOLID_STATIC_OBJECT_REF::GetStaticMetaType()})
        EXPECT_TRUE(type->ItIsReference()) << type->GetName().GetCharacters();
    // New works from the meta type alone and knows no static class, hence the cast. The region
    // must come out constructed, with an empty mesh table.
    const SOLID_REGION_REF made(static_cast<SOLID_REGION *>(SOLID_REGION::GetStaticMetaType()->New()));
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(made->CollisionMeshTable.GetItemCount(), 0);
}

TEST(SolidBuild, TheOtherTypesAreDeclaredByNameAndSize)
{
    struct CASE
    {
        META_TYPE *Type;
        const char *Name;
        size_t ByteCount;
    };
    // Each meta type is asked of a temporary object that is gone before the loop runs. The pointer
    // stays usable because a meta type belongs to the class, not to the instance.
    const CASE cases[] = {
        {SOLID_WORLD().GetMetaType(), "SOLID_WORLD", sizeof(SOLID_WORLD)},
        {SOLID_STATIC_OBJECT().GetMetaType(), "SOLID_STATIC_OBJECT", sizeof(SOLID_STATIC_OBJECT)},
        {SOLID_DYNAMIC_OBJECT().GetMetaType(), "SOLID_DYNAMIC_OBJECT", sizeof(SOLID_DYNAMIC_OBJECT)},
        {SOLID_SENSOR().GetMetaType(), "SOLID_SENSOR", sizeof(SOLID_SENSOR)},
        {SOLID_CONTROLLABLE_OBJECT().GetMetaType(), "SOLID_CONTROLLABLE_OBJECT",
         sizeof(SOLID_CONTROLLABLE_OBJECT)},
        {SOLID_CAR().GetMetaType(), "SOLID_CAR", sizeof(SOLID_CAR)},
        {SOLID_LOCOMOTING_OBJECT().GetMetaType(), "SOLID_LOCOMOTING_OBJECT", sizeof(SOLID_LOCOMOTING_OBJECT)},
        {SOLID_CHARACTER().GetMetaType(), "SOLID_CHARACTER", sizeof(SOLID_CHARACTER)},
        {SOLID_SHAPE_CAST_OBJECT().GetMetaType(), "SOLID_SHAPE_CAST_OBJECT", sizeof(SOLID_SHAPE_CAST_OBJECT)},
        {SOLID_CONTACT_FILTER().GetMetaType(), "SOLID_CONTACT_FILTER", sizeof(SOLID_CONTACT_FILTER)},
        {SOLID_SKELETON().GetMetaType(), "SOLID_SKELETON", sizeof(SOLID_SKELETON)},
    };
    for (const CASE &test : cases)
    {
        EXPECT_STREQ(test.Type->GetName().GetCharacters(), test.Name);
        // For a class of 64 bytes the whole text would be "64 placeholder". The comparison is
        // exact, so a base type or an attribute in the description fails the test.
        EXPECT_EQ(DescribeRegistration(*test.Type), std::to_string(test.ByteCount) + " placeholder")
            << test.Name;
    }
}
