/*
 * Tests how the geometric classes are described at run time and how their values travel through
 * streams. The first tests run the module's init functions or construct single objects, then look
 * at which types stand in the type table, in what order and with what layout. The later ones write
 * a value through its type, read it into a second instance and compare the two, often by way of
 * ROUND_TRIP records that carry their own create, check and free functions. The type table and the
 * pending error outlive a single check, so absence is tested behind a fresh-types guard and an
 * expected error is cleared.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_capsule.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_cone.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_contact_filter.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_convex_polygon.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_deformation_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_dynamic_box_tree.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_frustum.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh_reference_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_oriented_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_polygon_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_polyline.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_slice.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_static_triangle_box_tree.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle.h"
#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/META/TEST/meta_test_fresh_types.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Returns a std::string because the characters come from a local text that is gone after the
// return. The default flags ask for the full text; callers add a mode bit to get another form.
std::string GetText(META_TYPE &type, void *value, INT32 flags = META_TEXT_CONVERSION_ToText)
{
    META_TEXT text;
    type.ToText(value, text, flags);
    return text.GetCharacters();
}

// Builds the text expected for a reference that is not null: the prefix and the address in
// decimal. A null reference is written as "0" and has to be compared without this helper.
std::string GetAddressText(const void *address)
{
    return "@obj_" + std::to_string(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
}

// A mesh of two triangles over four points.
COUNTED_REF_TO_<GEOMETRIC_MESH> MakeMesh()
{
    COUNTED_REF_TO_<MATH_POINT_ARRAY> point_table(new MATH_POINT_ARRAY);
    // The fourth point is lifted to z = 1, so the second triangle is tilted and downward rays meet
    // the two triangles at different distances.
    const MATH_VECTOR_3 point_array[] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 1}};
    point_table->SetItems(point_array, 4);
    COUNTED_REF_TO_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY> triangle_table(new GEOMETRIC_INDEXED_TRIANGLE_ARRAY);
    // The two triangles share the edge between points 1 and 2, and both are wound so that their
    // normals point up, against the rays of ExpectSameRayHits.
    triangle_table->AppendItem({{0, 1, 2}});
    triangle_table->AppendItem({{1, 3, 2}});
    COUNTED_REF_TO_<GEOMETRIC_MESH> mesh(new GEOMETRIC_MESH);
    // Build comes after both tables are filled, since it works on their points and triangles. The
    // mesh it leaves has a box tree, which the round-trip test below relies on.
    mesh->Build(point_table.Get(), triangle_table.Get());
    return mesh;
}

// Tells whether two meshes answer a downward ray grid alike.
void ExpectSameRayHits(const GEOMETRIC_MESH &first, const GEOMETRIC_MESH &second)
{
    // Both loops take 0.25, 0.75 and so on up to 3.75, which makes 8 × 8 = 64 rays over the 4 × 4
    // square of MakeMesh. The steps are exact in binary, so both meshes get identical rays.
    for (REAL32 x = 0.25f; x < 4.0f; x += 0.5f)
        for (REAL32 y = 0.25f; y < 4.0f; y += 0.5f)
        {
            // The rays start at z = 5, above the highest point of MakeMesh at z = 1.
            const GEOMETRIC_RAY ray{{x, y, 5.0f}, {0, 0, -1}};
            // Both distances start at 0, so a ray that misses both meshes still has defined values
            // to compare. The coordinates u and v are overwritten by the second call and are not
            // compared.
            REAL32 first_distance = 0, second_distance = 0, u = 0, v = 0;
            // A failed ASSERT leaves this helper but not the test that called it, so the caller's
            // later checks still run.
            ASSERT_EQ(first.FindNearestRayHit(first_distance, u, v, ray, 0),
                      second.FindNearestRayHit(second_distance, u, v, ray, 0));
            EXPECT_EQ(first_distance, second_distance);
        }
}

// The types that the main init function has to define in full. The order here does not matter, as
// each name is looked up on its own. The order test below expects 48 names, the five extra ones
// being types that other definitions bring in.
const char *const BUILT_TYPE_NAME_ARRAY[] = {"GEOMETRIC_DYNAMIC_BOX",
                                             "GEOMETRIC_OBJECT_TABLE",
                                             "GEOMETRIC_BOX",
                                             "GEOMETRIC_DEFORMATION_BOX",
                                             "GEOMETRIC_COLLISION_MESH",
                                             "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE",
                                             "GEOMETRIC_COMPRESSED_MESH",
                                             "GEOMETRIC_CONVEX_POLYGON",
                                             "GEOMETRIC_INDEXED_TRIANGLE",
                                             "GEOMETRIC_MESH",
                                             "GEOMETRIC_POLYGON",
                                             "GEOMETRIC_TRIANGLE_MESH",
                                             "GEOMETRIC_CAPSULE",
                                             "GEOMETRIC_CONE",
                                             "GEOMETRIC_FRUSTUM",
                                             "GEOMETRIC_OBJECT",
                                             "GEOMETRIC_ORIENTED_RECTANGLE",
                                             "GEOMETRIC_PLANE",
                                             "GEOMETRIC_PLANE_FRUSTUM",
                                             "GEOMETRIC_POLYLINE",
                                             "GEOMETRIC_RAY",
                                             "GEOMETRIC_RECTANGLE",
                                             "GEOMETRIC_SEGMENT",
                                             "GEOMETRIC_SLICE",
                                             "GEOMETRIC_SPHERE",
                                             "GEOMETRIC_DYNAMIC_BOX_TREE",
                                             "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE",
                                             "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE",
                                             "GEOMETRIC_STATIC_BOX_TREE",
                                             "GEOMETRIC_STATIC_BOX_TREE_NODE",
                                             "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE",
                                             "GEOMETRIC_COLLISION_MESH_REF",
                                             "GEOMETRIC_COLLISION_MESH_REF_ARRAY",
                                             "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY",
                                             "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF",
                                             "GEOMETRIC_COMPRESSED_MESH_REF",
                                             "GEOMETRIC_COMPRESSED_MESH_REF_ARRAY",
                                             "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY",
                                             "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF",
                                             "GEOMETRIC_OBJECT_ARRAY",
                                             "GEOMETRIC_OBJECT_TABLE_REF",
                                             "GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY",
                                             "GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE"};

} // namespace

TEST(GeometricRegistration, ModuleEntriesBuildTheTypes)
{
    for (const char *name : {"BUILD_GEOMETRIC", "BUILD_GEOMETRIC_TRIANGLE"})
    {
        // The entry is looked up by its name; the ASSERT that follows guards the dereferences
        // after it, for a null entry would otherwise crash the test.
        const MODULE_ENTRY *entry = FindModuleEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        // The dependencies are one string with spaces between the names, so their order and
        // spacing count in this comparison too.
        EXPECT_STREQ(entry->DependencyList, "MEMORY META");
        EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    }
    // Each of the 43 types is built, not as a placeholder; the triangle only by its own entry.
    META_TEST_FRESH_TYPES fresh_types("GEOMETRIC_");
    // The guard declared above has to be alive before this call: with types left from an earlier
    // test in the table, the lookups would succeed even if the init function built nothing.
    FindModuleEntry("BUILD_GEOMETRIC")->RunInitFunction();
    // Keeps the list honest: a name dropped from the array would otherwise just go unchecked. A
    // new type needs both its name in the array and a new count here.
    EXPECT_EQ(std::size(BUILT_TYPE_NAME_ARRAY), 43u);
    for (const char *name : BUILT_TYPE_NAME_ARRAY)
    {
        const META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(name));
        ASSERT_NE(type, nullptr) << name;
        // A placeholder has a name and a byte count but no definition, so finding the name in the
        // table is not enough.
        EXPECT_FALSE(type->IsPlaceholder()) << name;
    }
    // This check must stay between the two init calls. It shows that the main entry does not bring
    // in the triangle, not even as a placeholder, before the second entry builds it.
    EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT("GEOMETRIC_TRIANGLE")), nullptr);
    FindModuleEntry("BUILD_GEOMETRIC_TRIANGLE")->RunInitFunction();
    EXPECT_NE(META_TYPE_TABLE::GetInstance().GetType(META_TEXT("GEOMETRIC_TRIANGLE")), nullptr);
}

// The geometric types enter the table in the building order. A type enters after its base and
// the types of the attributes its definition names, and ahead of the types of the members it
// registers afterwards; the types declared by name only (the dynamic cluster reference, the
// dynamic box and indexed triangle arrays) come in where a definition first names them.
TEST(GeometricRegistration, BuildGeometricBuildsItsTypesInOrder)
{
    META_TEST_FRESH_TYPES fresh_types("GEOMETRIC_");
    FindModuleEntry("BUILD_GEOMETRIC")->RunInitFunction();
    // Two rows show the rule at work: GEOMETRIC_COLLISION_MESH follows GEOMETRIC_TRIANGLE_MESH, a
    // type its definition names, while GEOMETRIC_FRUSTUM stands ahead of GEOMETRIC_PLANE_FRUSTUM,
    // the type of a member registered afterwards. GEOMETRIC_TRIANGLE is absent because its own
    // entry is not run here.
    const char *const expected[] = {"GEOMETRIC_DYNAMIC_BOX",
                                    "GEOMETRIC_DYNAMIC_CLUSTER_REF",
                                    "GEOMETRIC_OBJECT",
                                    "GEOMETRIC_OBJECT_ARRAY",
                                    "GEOMETRIC_OBJECT_TABLE",
                                    "GEOMETRIC_BOX",
                                    "GEOMETRIC_DEFORMATION_BOX",
                                    "GEOMETRIC_TRIANGLE_MESH",
                                    "GEOMETRIC_COLLISION_MESH",
                                    "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE",
                                    "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY",
                                    "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF",
                                    "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY",
                                    "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE",
                                    "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE",
                                    "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF",
                                    "GEOMETRIC_COMPRESSED_MESH",
                                    "GEOMETRIC_POLYGON",
                                    "GEOMETRIC_CONVEX_POLYGON",
                                    "GEOMETRIC_INDEXED_TRIANGLE",
                                    "GEOMETRIC_INDEXED_TRIANGLE_ARRAY",
                                    "GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF",
                                    "GEOMETRIC_STATIC_BOX_TREE_NODE",
                                    "GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE",
                                    "GEOMETRIC_STATIC_BOX_TREE",
                                    "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE",
                                    "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF",
                                    "GEOMETRIC_MESH",
                                    "GEOMETRIC_CAPSULE",
                                    "GEOMETRIC_CONE",
                                    "GEOMETRIC_FRUSTUM",
                                    "GEOMETRIC_PLANE_FRUSTUM",
                                    "GEOMETRIC_ORIENTED_RECTANGLE",
                                    "GEOMETRIC_PLANE",
                                    "GEOMETRIC_POLYLINE",
                                    "GEOMETRIC_RAY",
                                    "GEOMETRIC_RECTANGLE",
                                    "GEOMETRIC_SEGMENT",
                                    "GEOMETRIC_SLICE",
                                    "GEOMETRIC_SPHERE",
                                    "GEOMETRIC_DYNAMIC_BOX_TREE",
                                    "GEOMETRIC_DYNAMIC_BOX_ARRAY",
                                    "GEOMETRIC_COLLISION_MESH_REF",
                                    "GEOMETRIC_COLLISION_MESH_REF_ARRAY",
                                    "GEOMETRIC_COMPRESSED_MESH_REF",
                                    "GEOMETRIC_COMPRESSED_MESH_REF_ARRAY",
                                    "GEOMETRIC_OBJECT_TABLE_REF",
                                    "GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY"};
    // Comparing whole vectors checks names, order and count at once, so a new type or a changed
    // order of definitions has to be entered at its exact place in the list.
    EXPECT_EQ(GetRegisteredTypeNames("GEOMETRIC_"),
              std::vector<std::string>(std::begin(expected), std::end(expected)));
}

namespace
{
// Constructs one object of the class.
template <typename CLASS> void ConstructOne()
{
    // The object lives on the stack and is handed to no counted reference, so it is destroyed at
    // the closing brace. What the caller looks for afterwards is the type its constructor left in
    // the table.
    CLASS object;
}
} // namespace

TEST(GeometricRegistration, FirstConstructionOfACountedClassChecksItsType)
{
    // Instances of ConstructOne share this plain function type, which lets classes of different
    // types stand in one table.
    typedef void (*CONSTRUCT)();
    // Each name must be the one under which the class beside it registers its type, because the
    // loop looks it up both before and after the construction.
    const std::pair<const char *, CONSTRUCT> class_array[] = {
        {"GEOMETRIC_TRIANGLE_MESH", ConstructOne<GEOMETRIC_TRIANGLE_MESH>},
        {"GEOMETRIC_MESH", ConstructOne<GEOMETRIC_MESH>},
        {"GEOMETRIC_COMPRESSED_MESH", ConstructOne<GEOMETRIC_COMPRESSED_MESH>},
        {"GEOMETRIC_COLLISION_MESH", ConstructOne<GEOMETRIC_COLLISION_MESH>},
        {"GEOMETRIC_DYNAMIC_BOX_TREE", ConstructOne<GEOMETRIC_DYNAMIC_BOX_TREE>},
        {"GEOMETRIC_STATIC_BOX_TREE", ConstructOne<GEOMETRIC_STATIC_BOX_TREE>},
        {"GEOMETRIC_STATIC_TRIANGLE_BOX_TREE", ConstructOne<GEOMETRIC_STATIC_TRIANGLE_BOX_TREE>},
        {"GEOMETRIC_COMPRESSED_STATIC_BOX_TREE", ConstructOne<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE>},
        {"GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE",
         ConstructOne<GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE>},
        {"GEOMETRIC_OBJECT_ARRAY", ConstructOne<GEOMETRIC_OBJECT_ARRAY>},
        {"GEOMETRIC_OBJECT_TABLE", ConstructOne<GEOMETRIC_OBJECT_TABLE>},
        {"GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY",
         ConstructOne<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY>},
        {"GEOMETRIC_COMPRESSED_MESH_REF_ARRAY", ConstructOne<GEOMETRIC_COMPRESSED_MESH_REF_ARRAY>},
        {"GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY",
         ConstructOne<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY>},
        {"GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY", ConstructOne<GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY>},
        {"GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE", ConstructOne<GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE>},
    };
    // Where no geometric type is built yet, the first construction of the class builds its type.
    for (const auto &[name, construct] : class_array)
    {
        // Adds the class name to the message of a failure in this pass, which the checks below do
        // not print themselves.
        SCOPED_TRACE(name);
        // A new guard is made in each pass because constructing one class can bring in the types
        // of others. A mesh, for instance, names its table references and box tree, and those
        // would spoil the null check of a later row.
        META_TEST_FRESH_TYPES fresh_types("GEOMETRIC_");
        // Without this check a type left over from an earlier pass could pass for one built by the
        // construction.
        ASSERT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(name)), nullptr);
        // The constructed object is already destroyed when this call returns, so the lookup below
        // also shows that the type outlives it.
        construct();
        const META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(name));
        ASSERT_NE(type, nullptr);
        EXPECT_FALSE(type->IsPlaceholder());
    }

    // A copy is checked the same way and keeps what it copies.
    GEOMETRIC_STATIC_BOX_TREE tree;
    // A plain member and a table item are set to values a new tree would not be expected to hold
    // by chance, so the copy constructor has to carry over both sorts of member.
    tree.MaximumLeafPrimitiveCount = 4;
    tree.PrimitiveIndexTable.AppendItem(7);
    const GEOMETRIC_STATIC_BOX_TREE copy(tree);
    EXPECT_EQ(copy.MaximumLeafPrimitiveCount, 4);
    // The count is asserted first because reading item 0 of an empty table would have no item to
    // read.
    ASSERT_EQ(copy.PrimitiveIndexTable.GetItemCount(), 1);
    EXPECT_EQ(copy.PrimitiveIndexTable[0], 7);
}

TEST(GeometricRegistration, EveryTypeIsRegisteredOnceWithItsLayout)
{
    // No fresh-types guard is set here, so these calls may meet types that are already in the
    // table. The test depends on the types being present, not on who built them.
    FindModuleEntry("BUILD_GEOMETRIC")->RunInitFunction();
    FindModuleEntry("BUILD_GEOMETRIC_TRIANGLE")->RunInitFunction();
    // A description starts with the byte count and continues with "simple", "object" or another
    // kind, the base type after a colon and then the members as Name:Type@offset. For the box this
    // gives 24 bytes with vectors at 0 and 12.
    const std::string vector_3 = ":MATH_VECTOR_3@";
    // Shared by the array types, whose descriptions differ in the byte count in front and the item
    // type behind.
    const std::string array = " object : META_COLLECTION items ";
    // The offsets add up: the rotation at 36 takes 16 bytes up to the flags at 52 and 53, two
    // bytes of padding lead to 56, and planes of 260 bytes each put the second set at 316 and the
    // end at 576.
    const std::string frustum_tail =
        " Translation:MATH_VECTOR_3@24 Rotation:MATH_ROTATION@36 LocalPlaneFrustumHasChanged:bool@52 "
        "WorldPlaneFrustumHasChanged:bool@53 LocalPlaneFrustum:GEOMETRIC_PLANE_FRUSTUM@56 "
        "WorldPlaneFrustum:GEOMETRIC_PLANE_FRUSTUM@316";
    struct CASE
    {
        // Requested while the table below is filled, so the types listed there are all asked for
        // before the first description is compared.
        META_TYPE *Type;
        const char *Name;
        // Owns its text because many descriptions are put together from the fragments above.
        std::string Description;
    };
    // The sizes and offsets are those of the real classes with 8-byte references. Moving, adding
    // or resizing a member changes its row here and the rows of types that hold the class by
    // value: a larger box would shift what follows it in the tree and node types.
    const CASE case_array[] = {
        {GEOMETRIC_BOX::GetStaticMetaType(), "GEOMETRIC_BOX",
         "24 simple Minimum" + vector_3 + "0 Maximum" + vector_3 + "12"},
        {GEOMETRIC_SPHERE::GetStaticMetaType(), "GEOMETRIC_SPHERE",
         "20 simple ItIsEmpty:bool@0 Center" + vector_3 + "4 Radius:REAL32@16"},
        {GEOMETRIC_CAPSULE::GetStaticMetaType(), "GEOMETRIC_CAPSULE",
         "28 simple Origin" + vector_3 + "0 Target" + vector_3 + "12 Radius:REAL32@24"},
        {GEOMETRIC_CONE::GetStaticMetaType(), "GEOMETRIC_CONE",
         "36 simple Position" + vector_3 + "0 Axis" + vector_3 +
             "12 Angle:REAL32@24 AngleSinus:REAL32@28 AngleCosinus:REAL32@32"},
        {GEOMETRIC_PLANE::GetStaticMetaType(), "GEOMETRIC_PLANE",
         "16 simple Normal" + vector_3 + "0 OriginDistance:REAL32@12"},
        {GEOMETRIC_RAY::GetStaticMetaType(), "GEOMETRIC_RAY",
         "24 simple Origin" + vector_3 + "0 Axis" + vector_3 + "12"},
        {GEOMETRIC_SEGMENT::GetStaticMetaType(), "GEOMETRIC_SEGMENT",
         "24 simple Origin" + vector_3 + "0 Target" + vector_3 + "12"},
        {GEOMETRIC_SLICE::GetStaticMetaType(), "GEOMETRIC_SLICE",
         "48 simple ItIsEmpty:bool@0 Center" + vector_3 +
             "4 Radius:REAL32@16 Height:REAL32@20 AngleRange:MATH_RANGE_OF_<REAL32>@24"},
        {GEOMETRIC_ORIENTED_RECTANGLE::GetStaticMetaType(), "GEOMETRIC_ORIENTED_RECTANGLE",
         "36 simple Origin" + vector_3 + "0 FirstEdge" + vector_3 + "12 SecondEdge" + vector_3 + "24"},
        {GEOMETRIC_RECTANGLE::GetStaticMetaType(), "GEOMETRIC_RECTANGLE",
         "32 simple : MATH_RANGE_OF_<MATH_VECTOR_2>"},
        {GEOMETRIC_TRIANGLE::GetStaticMetaType(), "GEOMETRIC_TRIANGLE",
         "36 simple PointArray[ 0 ]" + vector_3 + "0 PointArray[ 1 ]" + vector_3 + "12 PointArray[ 2 ]" +
             vector_3 + "24"},
        {GEOMETRIC_POLYLINE::GetStaticMetaType(), "GEOMETRIC_POLYLINE", "24"},
        {GEOMETRIC_POLYGON::GetStaticMetaType(), "GEOMETRIC_POLYGON", "24"},
        {GEOMETRIC_CONVEX_POLYGON::GetStaticMetaType(), "GEOMETRIC_CONVEX_POLYGON", "48 : GEOMETRIC_POLYGON"},
        {GEOMETRIC_OBJECT::GetStaticMetaType(), "GEOMETRIC_OBJECT", "56 Type:UINT32@0 Name:PRIMITIVE_NAME@4"},
        {GEOMETRIC_OBJECT_TABLE::GetStaticMetaType(), "GEOMETRIC_OBJECT_TABLE",
         "24 object : GEOMETRIC_OBJECT_ARRAY"},
        {GEOMETRIC_INDEXED_TRIANGLE::GetStaticMetaType(), "GEOMETRIC_INDEXED_TRIANGLE",
         "12 simple VertexIndexTable[ 0 ]:INT32@0 VertexIndexTable[ 1 ]:INT32@4 VertexIndexTable[ 2 "
         "]:INT32@8"},
        {GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetStaticMetaType(), "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE",
         "6 simple VertexIndexTable[ 0 ]:UINT16@0 VertexIndexTable[ 1 ]:UINT16@2 VertexIndexTable[ 2 "
         "]:UINT16@4"},
        {GEOMETRIC_TRIANGLE_MESH::GetStaticMetaType(), "GEOMETRIC_TRIANGLE_MESH",
         "64 object : META_OBJECT PointTable:MATH_POINT_ARRAY@16 "
         "VertexIndexTable:PRIMITIVE_INDEX_ARRAY@40"},
        {GEOMETRIC_COLLISION_MESH::GetStaticMetaType(), "GEOMETRIC_COLLISION_MESH",
         "88 object : META_OBJECT TriangleMesh:GEOMETRIC_TRIANGLE_MESH@16 "
         "Material:PRIMITIVE_PROPERTY_SET@80"},
        {GEOMETRIC_MESH::GetStaticMetaType(), "GEOMETRIC_MESH",
         "40 object : META_OBJECT PointTable:MATH_POINT_ARRAY_REF@16 "
         "TriangleTable:GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF@24 "
         "BoxTree:GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF@32"},
        // In the stream's order: the box tree, at 32, comes last.
        {GEOMETRIC_COMPRESSED_MESH::GetStaticMetaType(), "GEOMETRIC_COMPRESSED_MESH",
         "56 object : META_OBJECT PointTable:MATH_COMPRESSED_VECTOR_3_ARRAY_REF@16 "
         "TriangleTable:GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF@24 "
         "PointTableCenter:MATH_VECTOR_3@40 "
         "UpscaleValue:REAL32@52 BoxTree:GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF@32"},
        {GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType(), "GEOMETRIC_STATIC_BOX_TREE_NODE",
         "40 TreePrimitiveIndexTableStartIndex:INT32@0 TreePrimitiveIndexTableIndexCount:INT32@4 "
         "PositiveChildNodeIndex:INT32@8 NegativeChildNodeIndex:INT32@12 BoundingVolume:GEOMETRIC_BOX@16"},
        {GEOMETRIC_STATIC_BOX_TREE::GetStaticMetaType(), "GEOMETRIC_STATIC_BOX_TREE",
         "128 object : META_OBJECT NodeTable:GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE@16 PrimitiveIndexTable:"
         "PRIMITIVE_INDEX_ARRAY@80"},
        {GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GetStaticMetaType(), "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE",
         "144 object : GEOMETRIC_STATIC_BOX_TREE PointTable:MATH_POINT_ARRAY_REF@128 "
         "TriangleTable:GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF@136"},
        {GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetStaticMetaType(), "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE",
         "80 object : META_OBJECT NodeTable:GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY@16 "
         "BoundingVolume:GEOMETRIC_BOX@48"},
        {GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetStaticMetaType(),
         "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE",
         "112 object : GEOMETRIC_COMPRESSED_STATIC_BOX_TREE PointTable:MATH_COMPRESSED_VECTOR_3_ARRAY_REF@80 "
         "PointTableCenter:MATH_VECTOR_3@88 UpscaleValue:REAL32@100 "
         "TriangleTable:GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF@104"},
        {GEOMETRIC_PLANE_FRUSTUM::GetStaticMetaType(), "GEOMETRIC_PLANE_FRUSTUM", "260"},
        {GEOMETRIC_FRUSTUM::GetStaticMetaType(), "GEOMETRIC_FRUSTUM",
         "576 XAngle:REAL32@0 YAngle:REAL32@4 MinimumDistance:REAL32@8 MaximumDistance:REAL32@12 "
         "MinimumHeight:REAL32@16 MaximumHeight:REAL32@20" +
             frustum_tail},
        {GEOMETRIC_DEFORMATION_BOX::GetStaticMetaType(), "GEOMETRIC_DEFORMATION_BOX", "296 object"},
        {GEOMETRIC_DYNAMIC_BOX::GetStaticMetaType(), "GEOMETRIC_DYNAMIC_BOX",
         "8 FirstCluster:GEOMETRIC_DYNAMIC_CLUSTER_REF@0"},
        {GEOMETRIC_DYNAMIC_BOX_TREE::GetStaticMetaType(), "GEOMETRIC_DYNAMIC_BOX_TREE",
         "112 object : META_OBJECT BoundingBox:GEOMETRIC_BOX@12 LevelCount:INT32@36 "
         "BoxTable:GEOMETRIC_DYNAMIC_BOX_ARRAY@40"},
        // References.
        {GetGeometricReferenceMetaType<GEOMETRIC_COLLISION_MESH_REF>(), "GEOMETRIC_COLLISION_MESH_REF",
         "8 reference"},
        {GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_MESH_REF>(), "GEOMETRIC_COMPRESSED_MESH_REF",
         "8 reference"},
        {GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF>(),
         "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF", "8 reference"},
        {GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF>(),
         "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF", "8 reference"},
        {GetGeometricReferenceMetaType<GEOMETRIC_OBJECT_TABLE_REF>(), "GEOMETRIC_OBJECT_TABLE_REF",
         "8 reference"},
        {GetGeometricReferenceMetaType<GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF>(),
         "GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF", "8 reference"},
        {GetGeometricReferenceMetaType<GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF>(),
         "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF", "8 reference"},
        {GetGeometricReferenceMetaType<MATH_POINT_ARRAY_REF>(), "MATH_POINT_ARRAY_REF", "8 reference"},
        {FindMetaType("GEOMETRIC_DYNAMIC_CLUSTER_REF", 8), "GEOMETRIC_DYNAMIC_CLUSTER_REF", "8 placeholder"},
        // Arrays.
        {GEOMETRIC_INDEXED_TRIANGLE_ARRAY::GetStaticMetaType(), "GEOMETRIC_INDEXED_TRIANGLE_ARRAY",
         "24" + array + "GEOMETRIC_INDEXED_TRIANGLE"},
        {GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY::GetStaticMetaType(),
         "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY",
         "24" + array + "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE"},
        {GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY::GetStaticMetaType(),
         "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY", "32 object : META_COLLECTION"},
        {GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY::GetStaticMetaType(), "GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY",
         "24" + array + "GEOMETRIC_STATIC_BOX_TREE_NODE"},
        {GEOMETRIC_OBJECT_ARRAY::GetStaticMetaType(), "GEOMETRIC_OBJECT_ARRAY",
         "24" + array + "GEOMETRIC_OBJECT"},
        {GEOMETRIC_COMPRESSED_MESH_REF_ARRAY::GetStaticMetaType(), "GEOMETRIC_COMPRESSED_MESH_REF_ARRAY",
         "24" + array + "GEOMETRIC_COMPRESSED_MESH_REF"},
        {GEOMETRIC_COLLISION_MESH_REF_ARRAY::GetStaticMetaType(), "GEOMETRIC_COLLISION_MESH_REF_ARRAY",
         "24 object items GEOMETRIC_COLLISION_MESH_REF"},
        {GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE::GetStaticMetaType(), "GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE",
         "56" + array + "GEOMETRIC_STATIC_BOX_TREE_NODE"},
        // Declared by name and byte count only.
        {GEOMETRIC_DYNAMIC_BOX_ARRAY::GetStaticMetaType(), "GEOMETRIC_DYNAMIC_BOX_ARRAY", "24 placeholder"},
        {GEOMETRIC_POLYGON_MESH::GetStaticMetaType(), "GEOMETRIC_POLYGON_MESH", "64 placeholder"},
        {GEOMETRIC_CONTACT_FILTER::GetStaticMetaType(), "GEOMETRIC_CONTACT_FILTER", "24 placeholder"},
    };
    for (const CASE &test_case : case_array)
    {
        // An ASSERT, since the next checks dereference the type.
        ASSERT_NE(test_case.Type, nullptr) << test_case.Name;
        EXPECT_STREQ(test_case.Type->GetName().GetCharacters(), test_case.Name);
        EXPECT_EQ(DescribeRegistration(*test_case.Type), test_case.Description) << test_case.Name;
        // Compares pointers, not names: the table has to hold the very type that the class
        // answers, so a second registration under the same name would show up here.
        EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(test_case.Name)), test_case.Type)
            << test_case.Name;
    }
    // A second request answers the same type.
    EXPECT_EQ(GEOMETRIC_BOX::GetStaticMetaType(), case_array[0].Type);
    // The virtual call on a temporary object has to lead to the same type as the static one,
    // because streams and texts may start from either.
    EXPECT_EQ(GEOMETRIC_MESH().GetMetaType(), GEOMETRIC_MESH::GetStaticMetaType());

    // The compressed triangle tree is a kind of its base and of META_OBJECT, exactly neither.
    META_TYPE *tree_type = GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetStaticMetaType();
    for (META_TYPE *base_type :
         {GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetStaticMetaType(), META_OBJECT::GetStaticMetaType()})
    {
        // IsKindOf follows the chain of bases, here through the compressed box tree to
        // META_OBJECT, while IsExactly compares the type alone. The loop checks a direct and a
        // more distant base.
        EXPECT_TRUE(tree_type->IsKindOf(base_type));
        EXPECT_FALSE(tree_type->IsExactly(base_type));
    }
    // The positive side of IsExactly, with the type taken from an object of the class.
    EXPECT_TRUE(tree_type->IsExactly(GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE().GetMetaType()));
}

namespace
{
// One value to round-trip: its type, the value, a new instance to read into, and the check.
struct ROUND_TRIP
{
    // Printed in the trace of a failure, together with the kind of stream.
    const char *Name;
    // Drives both directions: the type writes Value and fills the instance that MakeRead returns.
    META_TYPE *Type;
    // Borrowed, not owned: it points to a local variable of the test, which has to live until the
    // round trip has run.
    void *Value;
    // Called once for each stream pass, so the text pass cannot profit from what the binary pass
    // has read.
    std::function<void *()> MakeRead;
    // Gets the instance read. The value written is not passed, so the functions made below hold a
    // reference to it themselves.
    std::function<void(void *read)> Check;
    // Has to undo exactly what MakeRead did: Delete of the type for an instance from its New,
    // Release for a counted object with a reference added.
    std::function<void(void *read)> Free;
    // Names and object references need the tables of a stream with header.
    bool ItNeedsHeader = false;
};

// The same round trip on a stream with header only.
ROUND_TRIP WithHeaderOnly(ROUND_TRIP round_trip)
{
    // The record came in by value, so the flag is set on a copy that is then returned. This lets
    // the call wrap a maker inside an initializer list.
    round_trip.ItNeedsHeader = true;
    return round_trip;
}

// Round-trips the value through a binary stream with header and through a text stream.
void RunRoundTrip(const ROUND_TRIP &round_trip)
{
    // Binary comes first. A record that needs the header skips the text pass but still gets its
    // binary one.
    for (const bool it_is_text : {false, true})
    {
        if (it_is_text && round_trip.ItNeedsHeader)
            continue;
        SCOPED_TRACE(std::string(round_trip.Name) + (it_is_text ? " (text)" : " (binary)"));
        // A new stream for each pass, so no bytes or tables of the binary pass reach the text
        // pass.
        TEST_MEMORY_STREAM stream;
        void *read = round_trip.MakeRead();
        WriteAndRead(*round_trip.Type, round_trip.Value, read, stream, it_is_text);
        // The pending error is looked at before the check, because after a failed read the
        // instance may be filled in part and comparing it would only add misleading failures.
        if (IsErrorPending())
        {
            const char *path = nullptr;
            INT32 line = 0;
            // The place of the error has to be fetched before it is cleared; it tells where the
            // error was raised rather than where this test noticed it.
            GetErrorLocation(path, line);
            ADD_FAILURE() << path << ":" << line;
            // Left pending, the error would be taken for a failure of the next pass or the next
            // record.
            ClearPendingError();
            // The check is skipped here, but the instance still has to be freed on this path.
            round_trip.Free(read);
            continue;
        }
        // An ASSERT inside the check leaves only the check function, so the instance is freed
        // below even then.
        round_trip.Check(read);
        round_trip.Free(read);
    }
}

// A round trip of a plain value compared byte for byte over its first byte_count bytes.
template <typename VALUE> ROUND_TRIP MakeByteRoundTrip(const char *name, VALUE &value, size_t byte_count)
{
    // Fits values whose first byte_count bytes are data without padding, since padding bytes need
    // not survive a stream. The value is captured by reference and must outlive the record; the
    // type is captured as a pointer.
    META_TYPE *type = VALUE::GetStaticMetaType();
    return {name,
            type,
            &value,
            [type]() { return type->New(); },
            [&value, byte_count](void *read) { EXPECT_EQ(std::memcmp(read, &value, byte_count), 0); },
            [type](void *read) { type->Delete(read); }};
}

// A round trip of a value compared with a function of the two.
template <typename VALUE>
ROUND_TRIP MakeRoundTrip(const char *name, VALUE &value,
                         std::function<void(const VALUE &, const VALUE &)> compare)
{
    // For types with padding, tables or members that are not stored. The comparison gets the
    // written value first and the read one second. Callers name VALUE explicitly, because it
    // cannot be deduced from a lambda passed for the std::function.
    META_TYPE *type = VALUE::GetStaticMetaType();
    return {name,
            type,
            &value,
            [type]() { return type->New(); },
            [&value, compare](void *read) { compare(value, *static_cast<VALUE *>(read)); },
            [type](void *read) { type->Delete(read); }};
}

// A round trip of a counted object, read into a new object held by a reference.
template <typename OBJECT>
ROUND_TRIP MakeObjectRoundTrip(const char *name, OBJECT &object,
                               std::function<void(const OBJECT &, const OBJECT &)> compare)
{
    // Differs from MakeRoundTrip in how the instance lives: it is created with new and counted,
    // since reading may take and drop references to it.
    return {name,
            OBJECT::GetStaticMetaType(),
            &object,
            []() -> void *
            {
                OBJECT *read = new OBJECT;
                // The reference is added by hand because the record passes the object on as a bare
                // pointer. It keeps the count above zero during the read and is given back by
                // Release in the last function.
                read->AddReference();
                return read;
            },
            [&object, compare](void *read) { compare(object, *static_cast<OBJECT *>(read)); },
            [](void *read) { static_cast<OBJECT *>(read)->Release(); }};
}

std::vector<MATH_VECTOR_3> GetPoints(const MATH_POINT_ARRAY &array)
{
    // As vectors, two point tables can be compared in one check that covers the count as well as
    // the points, and a mismatch prints the items.
    std::vector<MATH_VECTOR_3> points;
    for (INT32 index = 0; index < array.GetItemCount(); ++index)
        points.push_back(array[index]);
    return points;
}
} // namespace

TEST(GeometricRegistration, ValuesRoundTripThroughBinaryAndTextStreams)
{
    GEOMETRIC_BOX box({1, 2, 3}, {4, 5, 6.5f});
    // Neither 0.6 nor 0.8 is exact in binary. As the ray is compared byte for byte after the text
    // pass too, the text has to keep enough digits to give back the same floats.
    GEOMETRIC_RAY ray{{1, -2, 3}, {0, 0.6f, 0.8f}};
    GEOMETRIC_SEGMENT segment{{1, 2, 3}, {-4, -5, -6}};
    GEOMETRIC_CAPSULE capsule{{1, 2, 3}, {4, 5, 6}, 0.5f};
    GEOMETRIC_CONE cone;
    // Sets the angle together with its sine and cosine, so the 36 bytes compared below hold
    // derived values as well as given ones.
    cone.SetAngle(0.75f);
    cone.Position = {1, 1, 1};
    GEOMETRIC_ORIENTED_RECTANGLE oriented_rectangle{{1, 2, 3}, {1, 0, 0}, {0, 2, 0}};
    GEOMETRIC_PLANE plane({0, 0, 1}, -2.5f);
    GEOMETRIC_TRIANGLE triangle{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    // A negative index and the largest signed 32-bit value show that sign and full width survive,
    // in binary and in text.
    GEOMETRIC_INDEXED_TRIANGLE indexed_triangle{{7, -1, 0x7FFFFFFF}};
    // 65535 is the largest unsigned 16-bit value and would come back as -1 if it were treated as
    // signed; 300 needs both of its bytes.
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE compressed_triangle{{1, 65535, 300}};
    GEOMETRIC_SPHERE sphere({1, 2, 3}, 4);
    GEOMETRIC_SLICE slice;
    // The fields are set one by one here, so the flag has to be cleared by hand for the slice to
    // count as filled.
    slice.ItIsEmpty = false;
    slice.Center = {1, 2, 3};
    slice.Radius = 4;
    slice.Height = 5;
    slice.AngleRange = MATH_RANGE_OF_<REAL32>(-1.0f, 2.0f);
    GEOMETRIC_RECTANGLE rectangle({-1, -2}, {3, 4});
    GEOMETRIC_STATIC_BOX_TREE_NODE node;
    // The two child indices keep their initial values. They are still part of the 40 bytes
    // compared below.
    node.TreePrimitiveIndexTableStartIndex = 3;
    node.TreePrimitiveIndexTableIndexCount = 2;
    node.BoundingVolume = box;
    GEOMETRIC_FRUSTUM frustum;
    frustum.XAngle = 1.0f;
    frustum.MaximumDistance = 100.0f;
    frustum.Translation = {1, 2, 3};
    frustum.Rotation = MATH_ROTATION(0, 1, 0, 0);
    // Asking for the world planes makes the written frustum build them, so the raised flags on the
    // frustum read back show that the planes did not travel with it.
    frustum.GetWorldPlaneFrustum();
    GEOMETRIC_POLYLINE polyline;
    polyline.PointTable.AppendItem({1, 2, 3}).AppendItem({4, 5, 6});
    GEOMETRIC_POLYGON polygon;
    polygon.PointTable.AppendItem({7, 8, 9});
    GEOMETRIC_CONVEX_POLYGON convex_polygon;
    convex_polygon.PointTable.AppendItem({0, 0, 0}).AppendItem({1, 0, 0}).AppendItem({0, 1, 0});
    // The plane is deliberately not that of the points: they lie at z = 0, the plane at distance
    // -2.5. Getting it back shows that it was read and not computed anew from the points.
    convex_polygon.Plane = plane;
    convex_polygon.ItHasPlane = true;
    GEOMETRIC_DEFORMATION_BOX deformation_box;
    MATH_VECTOR_3 corner_array[8];
    // Bit 0 of the index gives x, bit 1 gives y and bit 2 gives z, and the upper four corners are
    // moved by 0.1 along x. Index 5 becomes (1.1, 0, 1), so the box leans and is no plain cube.
    for (INT32 index = 0; index < 8; ++index)
        corner_array[index] = {REAL32(index & 1) + 0.1f * REAL32(index >> 2), REAL32((index >> 1) & 1),
                               REAL32(index >> 2)};
    deformation_box.SetFromCorners(corner_array);
    GEOMETRIC_DYNAMIC_BOX dynamic_box;

    // The byte counts are the full sizes from the layout test above. The sphere and the slice have
    // padding after their flags and are compared member by member, as is the rectangle, which
    // holds more than its two corners.
    const ROUND_TRIP round_trip_array[] = {
        MakeByteRoundTrip("box", box, 24),
        MakeByteRoundTrip("ray", ray, 24),
        MakeByteRoundTrip("segment", segment, 24),
        MakeByteRoundTrip("capsule", capsule, 28),
        MakeByteRoundTrip("cone", cone, 36),
        MakeByteRoundTrip("oriented rectangle", oriented_rectangle, 36),
        MakeByteRoundTrip("plane", plane, 16),
        MakeByteRoundTrip("triangle", triangle, 36),
        MakeByteRoundTrip("indexed triangle", indexed_triangle, 12),
        MakeByteRoundTrip("compressed triangle", compressed_triangle, 6),
        MakeRoundTrip<GEOMETRIC_SPHERE>("sphere", sphere,
                                        [](const GEOMETRIC_SPHERE &a, const GEOMETRIC_SPHERE &b)
                                        {
                                            EXPECT_EQ(a.ItIsEmpty, b.ItIsEmpty);
                                            EXPECT_EQ(a.Center, b.Center);
                                            EXPECT_EQ(a.Radius, b.Radius);
                                        }),
        MakeRoundTrip<GEOMETRIC_SLICE>("slice", slice,
                                       [](const GEOMETRIC_SLICE &a, const GEOMETRIC_SLICE &b)
                                       {
                                           EXPECT_EQ(a.ItIsEmpty, b.ItIsEmpty);
                                           EXPECT_EQ(a.Center, b.Center);
                                           EXPECT_EQ(a.Radius, b.Radius);
                                           EXPECT_EQ(a.Height, b.Height);
                                           // The range has an empty flag of its own, separate from
                                           // that of the slice, and both have to come back.
                                           EXPECT_EQ(a.AngleRange.ItIsEmpty, b.AngleRange.ItIsEmpty);
                                           EXPECT_EQ(a.AngleRange.Minimum, b.AngleRange.Minimum);
                                           EXPECT_EQ(a.AngleRange.Maximum, b.AngleRange.Maximum);
                                       }),
        MakeRoundTrip<GEOMETRIC_RECTANGLE>("rectangle", rectangle,
                                           [](const GEOMETRIC_RECTANGLE &a, const GEOMETRIC_RECTANGLE &b)
                                           {
                                               EXPECT_EQ(a.ItIsEmpty, b.ItIsEmpty);
                                               EXPECT_EQ(a.Minimum, b.Minimum);
                                               EXPECT_EQ(a.Maximum, b.Maximum);
                                           }),
        MakeByteRoundTrip("node", node, 40),
        MakeRoundTrip<GEOMETRIC_FRUSTUM>("frustum", frustum,
                                         [](const GEOMETRIC_FRUSTUM &a, const GEOMETRIC_FRUSTUM &b)
                                         {
                                             // The 52 bytes are the six leading floats (24), the
                                             // translation (12) and the rotation (16). They end
                                             // right before the two flags, which may differ
                                             // between the two frustums.
                                             EXPECT_EQ(std::memcmp(&a, &b, 52), 0);
                                             // The planes are not stored: both are built anew.
                                             EXPECT_TRUE(b.LocalPlaneFrustumHasChanged);
                                             EXPECT_TRUE(b.WorldPlaneFrustumHasChanged);
                                         }),
        MakeRoundTrip<GEOMETRIC_POLYLINE>("polyline", polyline,
                                          [](const GEOMETRIC_POLYLINE &a, const GEOMETRIC_POLYLINE &b)
                                          { EXPECT_EQ(GetPoints(a.PointTable), GetPoints(b.PointTable)); }),
        MakeRoundTrip<GEOMETRIC_POLYGON>("polygon", polygon,
                                         [](const GEOMETRIC_POLYGON &a, const GEOMETRIC_POLYGON &b)
                                         { EXPECT_EQ(GetPoints(a.PointTable), GetPoints(b.PointTable)); }),
        MakeRoundTrip<GEOMETRIC_CONVEX_POLYGON>(
            "convex polygon", convex_polygon,
            [](const GEOMETRIC_CONVEX_POLYGON &a, const GEOMETRIC_CONVEX_POLYGON &b)
            {
                EXPECT_EQ(GetPoints(a.PointTable), GetPoints(b.PointTable));
                // 16 bytes cover the normal and the origin distance.
                EXPECT_EQ(std::memcmp(&a.Plane, &b.Plane, 16), 0);
                EXPECT_TRUE(b.ItHasPlane);
            }),
        MakeRoundTrip<GEOMETRIC_DEFORMATION_BOX>(
            "deformation box", deformation_box,
            [](const GEOMETRIC_DEFORMATION_BOX &a, const GEOMETRIC_DEFORMATION_BOX &b)
            {
                EXPECT_EQ(a.ItIsStraight, b.ItIsStraight);
                // The sizes are those of the whole arrays, so each edge and side is compared, not
                // just the first.
                EXPECT_EQ(std::memcmp(a.EdgeArray, b.EdgeArray, sizeof(a.EdgeArray)), 0);
                EXPECT_EQ(std::memcmp(a.SideArray, b.SideArray, sizeof(a.SideArray)), 0);
                EXPECT_EQ(std::memcmp(&a.BasePlane, &b.BasePlane, 16), 0);
                EXPECT_EQ(a.Origin, b.Origin);
                EXPECT_EQ(a.Orientation, b.Orientation);
                // The object keeps its own virtual table.
                EXPECT_EQ(b.GetMetaType(), GEOMETRIC_DEFORMATION_BOX::GetStaticMetaType());
            }),
        MakeRoundTrip<GEOMETRIC_DYNAMIC_BOX>("dynamic box", dynamic_box,
                                             [](const GEOMETRIC_DYNAMIC_BOX &, const GEOMETRIC_DYNAMIC_BOX &b)
                                             { EXPECT_TRUE(b.FirstCluster.IsNull()); }),
    };
    // The records refer to the local values above, which therefore must not change before this
    // loop has run.
    for (const ROUND_TRIP &round_trip : round_trip_array)
        RunRoundTrip(round_trip);

    // The raw values lie after the header as their little-endian images; the deformation box
    // takes 292 bytes with a zero word in front.
    TEST_MEMORY_STREAM stream;
    // From here on the bytes themselves are checked. A round trip alone would not notice a change
    // of layout made alike in writing and reading.
    stream.OpenMetaOutput(false);
    // The order of these two calls fixes the offsets used below: the deformation box starts at 0
    // and the box right after it at 292.
    GEOMETRIC_DEFORMATION_BOX::GetStaticMetaType()->Serialize(&deformation_box, stream);
    GEOMETRIC_BOX::GetStaticMetaType()->Serialize(&box, stream);
    stream.Close();
    // Taken after the stream is closed, because the byte vector can move its storage while it
    // still grows. The offsets below count from the end of the header.
    const UINT8 *image = stream.Bytes.data() + META_STREAM_HEADER_BYTE_COUNT;
    // The zero word in front, followed by a word with the value 1 in little-endian order.
    EXPECT_EQ(std::memcmp(image, "\0\0\0\0\1\0\0\0", 8), 0);
    EXPECT_EQ(std::memcmp(image + 8, &deformation_box.EdgeArray[0].Point, 12), 0);
    // The orientation is the last member of the image: 276 + 16 = 292, which is where the next
    // value begins.
    EXPECT_EQ(std::memcmp(image + 276, &deformation_box.Orientation, 16), 0);
    EXPECT_EQ(std::memcmp(image + 292, &box, 24), 0);
}

TEST(GeometricRegistration, ObjectsRoundTripThroughBinaryAndTextStreams)
{
    COUNTED_REF_TO_<GEOMETRIC_MESH> mesh = MakeMesh();
    GEOMETRIC_TRIANGLE_MESH triangle_mesh;
    // Three points and the indices 0, 1 and 2 below make a single triangle, the source for both
    // the compressed mesh and the collision mesh.
    triangle_mesh.PointTable.AppendItem({0, 0, 0}).AppendItem({1, 0, 0}).AppendItem({0, 1, 0});
    triangle_mesh.VertexIndexTable.AppendItem(0).AppendItem(1).AppendItem(2);
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH> compressed_mesh(new GEOMETRIC_COMPRESSED_MESH);
    // Runs after the points and indices are in place, since the compressed mesh is made from them.
    compressed_mesh->BuildFromTriangleMesh(triangle_mesh);
    GEOMETRIC_COLLISION_MESH collision_mesh;
    // The collision mesh holds its triangle mesh by value, so it gets its own copies of the two
    // tables and shares nothing with the source.
    collision_mesh.TriangleMesh.PointTable.CopyFrom(triangle_mesh.PointTable);
    collision_mesh.TriangleMesh.VertexIndexTable.CopyFrom(triangle_mesh.VertexIndexTable);
    GEOMETRIC_DYNAMIC_BOX_TREE dynamic_tree;
    // The members are set directly and no box is added, so the round trip is about the bounds, the
    // level count and an empty box table.
    dynamic_tree.BoundingBox = GEOMETRIC_BOX({0, 0, 0}, {1, 1, 1});
    dynamic_tree.LevelCount = 3;
    GEOMETRIC_OBJECT_TABLE object_table;
    // Creates both objects in place, so the indexing below has items to refer to.
    object_table.SetItemCount(2);
    // MakeShape sets the kind and returns the shape inside the object for the assignment. The kind
    // and the class have to match, as GetShape is later called with the same class. This first
    // object is left without a name.
    object_table[0].MakeShape<GEOMETRIC_BOX>(GEOMETRIC_OBJECT_KIND_Box) = GEOMETRIC_BOX({1, 2, 3}, {4, 5, 6});
    object_table[1].Name = PRIMITIVE_NAME("second");
    object_table[1].MakeShape<MATH_VECTOR_3>(GEOMETRIC_OBJECT_KIND_Point) = {7, 8, 9};

    // Meshes refer to other objects, and the object table holds names, so these run on a stream
    // with header only. The triangle mesh and the dynamic tree hold their tables by value and go
    // through the text stream as well.
    const ROUND_TRIP round_trip_array[] = {
        WithHeaderOnly(MakeObjectRoundTrip<GEOMETRIC_MESH>(
            "mesh", *mesh,
            [](const GEOMETRIC_MESH &a, const GEOMETRIC_MESH &b)
            {
                // The box tree is dereferenced next, so a null one has to end the check here.
                ASSERT_FALSE(b.BoxTree.IsNull());
                EXPECT_EQ(b.BoxTree->NodeCount, a.BoxTree->NodeCount);
                // The tree shares the mesh's tables.
                EXPECT_EQ(b.BoxTree->PointTable.Get(), b.PointTable.Get());
                // Equal node counts say little about the contents of the nodes; the rays show that
                // the tree read back leads to the same triangles.
                ExpectSameRayHits(a, b);
            })),
        WithHeaderOnly(MakeObjectRoundTrip<GEOMETRIC_COMPRESSED_MESH>(
            "compressed mesh", *compressed_mesh,
            [](const GEOMETRIC_COMPRESSED_MESH &a, const GEOMETRIC_COMPRESSED_MESH &b)
            {
                // The centre and the scale belong to the stored form of the points: with either
                // one changed, the same compressed values would stand for other positions.
                EXPECT_EQ(a.PointTableCenter, b.PointTableCenter);
                EXPECT_EQ(a.UpscaleValue, b.UpscaleValue);
                ASSERT_FALSE(b.BoxTree.IsNull());
                EXPECT_EQ(b.BoxTree->NodeCount, a.BoxTree->NodeCount);
                EXPECT_EQ(b.BoxTree->NodeTable.GetItemCount(), a.BoxTree->NodeTable.GetItemCount());
                // Compares the first 12 bytes of the first node. The item counts were compared
                // just before, so both tables can be expected to have one.
                EXPECT_EQ(std::memcmp(&b.BoxTree->NodeTable[0], &a.BoxTree->NodeTable[0], 12), 0);
                // The ray goes down at x = y = 0.25, inside the only triangle because 0.25 + 0.25
                // is less than 1. The 0 expected below is thus the answer for a ray aimed at the
                // mesh.
                const GEOMETRIC_RAY ray{{0.25f, 0.25f, 1}, {0, 0, -1}};
                EXPECT_EQ(b.HasRayHit(ray, 0), 0);
            })),
        MakeObjectRoundTrip<GEOMETRIC_TRIANGLE_MESH>(
            "triangle mesh", triangle_mesh,
            [](const GEOMETRIC_TRIANGLE_MESH &a, const GEOMETRIC_TRIANGLE_MESH &b)
            {
                EXPECT_EQ(GetPoints(a.PointTable), GetPoints(b.PointTable));
                // One triangle has three indices; the last one has the value 2, which also differs
                // from that of a zeroed table.
                EXPECT_EQ(b.VertexIndexTable.GetItemCount(), 3);
                EXPECT_EQ(b.VertexIndexTable[2], 2);
            }),
        WithHeaderOnly(MakeObjectRoundTrip<GEOMETRIC_COLLISION_MESH>(
            "collision mesh", collision_mesh,
            [](const GEOMETRIC_COLLISION_MESH &a, const GEOMETRIC_COLLISION_MESH &b)
            {
                EXPECT_EQ(GetPoints(a.TriangleMesh.PointTable), GetPoints(b.TriangleMesh.PointTable));
                EXPECT_EQ(b.TriangleMesh.VertexIndexTable.GetItemCount(), 3);
                // The material is left as it was constructed, so this compares two property sets
                // that were not filled.
                EXPECT_EQ(a.Material, b.Material);
            })),
        MakeObjectRoundTrip<GEOMETRIC_DYNAMIC_BOX_TREE>(
            "dynamic box tree", dynamic_tree,
            [](const GEOMETRIC_DYNAMIC_BOX_TREE &a, const GEOMETRIC_DYNAMIC_BOX_TREE &b)
            {
                EXPECT_EQ(std::memcmp(&a.BoundingBox, &b.BoundingBox, 24), 0);
                EXPECT_EQ(b.LevelCount, 3);
            }),
        WithHeaderOnly(MakeObjectRoundTrip<GEOMETRIC_OBJECT_TABLE>(
            "object table", object_table,
            [](const GEOMETRIC_OBJECT_TABLE &a, const GEOMETRIC_OBJECT_TABLE &b)
            {
                // Both objects have to be there before they are indexed.
                ASSERT_EQ(b.GetItemCount(), 2);
                EXPECT_EQ(b[0].Type, UINT32(GEOMETRIC_OBJECT_KIND_Box));
                // The shape lies in a raw area of the object, so its 24 bytes are compared through
                // the class the kind stands for.
                EXPECT_EQ(std::memcmp(&b[0].GetShape<GEOMETRIC_BOX>(), &a[0].GetShape<GEOMETRIC_BOX>(), 24),
                          0);
                // The name comes through the stream's name table, which is why this record needs
                // the header.
                EXPECT_EQ(b[1].Name, PRIMITIVE_NAME("second"));
                EXPECT_EQ(b[1].GetShape<MATH_VECTOR_3>(), MATH_VECTOR_3(7, 8, 9));
            })),
    };
    for (const ROUND_TRIP &round_trip : round_trip_array)
        RunRoundTrip(round_trip);
}

TEST(GeometricRegistration, GeometricObjectStreamsEveryKind)
{
    COUNTED_REF_TO_<GEOMETRIC_MESH> mesh = MakeMesh();
    // The position in the vector is the kind of the object: index 0 stays without a shape, and 1
    // to 14 are filled below. The loops rely on this match.
    std::vector<GEOMETRIC_OBJECT> object_array(15);
    // The kinds are written as numbers so that each line shows index and kind side by side. Both
    // have to change together with the class.
    object_array[1].MakeShape<MATH_VECTOR_3>(1) = {1, 2, 3};
    object_array[2].MakeShape<MATH_POSE>(2) = MATH_POSE({1, 2, 3}, MATH_ROTATION(0, 0, 1, 0));
    object_array[3].MakeShape<GEOMETRIC_POLYLINE>(3).PointTable.AppendItem({1, 1, 1}).AppendItem({2, 2, 2});
    object_array[4].MakeShape<GEOMETRIC_BOX>(4) = GEOMETRIC_BOX({1, 2, 3}, {4, 5, 6});
    object_array[5].MakeShape<GEOMETRIC_CONE>(5).SetAngle(1.0f);
    object_array[6].MakeShape<GEOMETRIC_PLANE>(6) = GEOMETRIC_PLANE({0, 1, 0}, 2);
    object_array[7].MakeShape<GEOMETRIC_RECTANGLE>(7) = GEOMETRIC_RECTANGLE({1, 2}, {3, 4});
    object_array[8].MakeShape<GEOMETRIC_ORIENTED_RECTANGLE>(8) = {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}};
    object_array[9].MakeShape<GEOMETRIC_SEGMENT>(9) = {{1, 2, 3}, {4, 5, 6}};
    // The reference points into the object in the vector, so the vector must keep its size from
    // here on; a reallocation would leave it dangling.
    GEOMETRIC_SLICE &slice = object_array[10].MakeShape<GEOMETRIC_SLICE>(10);
    slice.ItIsEmpty = false;
    slice.Center = {1, 2, 3};
    slice.Radius = 4;
    slice.Height = 5;
    slice.AngleRange = MATH_RANGE_OF_<REAL32>(0.5f, 1.5f);
    object_array[11].MakeShape<GEOMETRIC_SPHERE>(11) = GEOMETRIC_SPHERE({1, 2, 3}, 4);
    GEOMETRIC_CONVEX_POLYGON &polygon = object_array[12].MakeShape<GEOMETRIC_CONVEX_POLYGON>(12);
    polygon.PointTable.AppendItem({0, 0, 0}).AppendItem({1, 0, 0}).AppendItem({0, 1, 0});
    // The object takes a counted reference to the mesh made above, so the loop can compare the
    // mesh read back with the very one written.
    object_array[13].MakeShape<COUNTED_REF_TO_<GEOMETRIC_MESH>>(13) = mesh.Get();
    // A compressed mesh without contents is enough here, as the loop checks only the kind and the
    // name for 14.
    object_array[14].MakeShape<COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH>>(14) =
        new GEOMETRIC_COMPRESSED_MESH;
    // Each object gets a name of its own, so a name read from the wrong place would not match.
    for (INT32 kind = 0; kind < 15; ++kind)
        object_array[size_t(kind)].Name = PRIMITIVE_NAME(("shape_" + std::to_string(kind)).c_str());

    META_TYPE *type = GEOMETRIC_OBJECT::GetStaticMetaType();
    for (INT32 kind = 0; kind < 15; ++kind)
    {
        SCOPED_TRACE(kind);
        GEOMETRIC_OBJECT &object = object_array[size_t(kind)];
        TEST_MEMORY_STREAM stream;
        // A stale shape is dropped before reading.
        GEOMETRIC_OBJECT read;
        read.MakeShape<GEOMETRIC_POLYLINE>(3).PointTable.AppendItem({9, 9, 9});
        // The last argument selects the binary form, which object references and names need for
        // their tables.
        WriteAndRead(*type, &object, &read, stream, false);
        ASSERT_FALSE(IsErrorPending());
        // Checked ahead of the shape, since GetShape below is called with the class that belongs
        // to the kind.
        EXPECT_EQ(read.Type, UINT32(kind));
        EXPECT_EQ(read.Name, object.Name);
        // The texts agree; a mesh read is a new object at its own address.
        if (kind < INT32(GEOMETRIC_OBJECT_KIND_Mesh))
        {
            // The comparison by text covers the kinds below the mesh, including those that have no
            // byte count in the map further down. From the mesh on, the text would contain an
            // address.
            EXPECT_EQ(GetText(*type, &read), GetText(*type, &object));
        }
        if (kind == 13)
        {
            // A new mesh is made on reading.
            const GEOMETRIC_MESH *read_mesh = read.GetShape<COUNTED_REF_TO_<GEOMETRIC_MESH>>().Get();
            ASSERT_NE(read_mesh, nullptr);
            // A different address shows that reading made a new mesh instead of handing back the
            // one written.
            EXPECT_NE(read_mesh, mesh.Get());
            ExpectSameRayHits(*mesh, *read_mesh);
        }
        else if (kind == 3 || kind == 12)
        {
            EXPECT_EQ(GetPoints(read.GetShape<GEOMETRIC_POLYLINE>().PointTable),
                      GetPoints(object.GetShape<GEOMETRIC_POLYLINE>().PointTable));
        }
        else if (kind == 10)
        {
            const GEOMETRIC_SLICE &read_slice = read.GetShape<GEOMETRIC_SLICE>();
            // The slice has padding after its flags, so members are compared in place of bytes.
            EXPECT_FALSE(read_slice.ItIsEmpty);
            EXPECT_EQ(read_slice.Height, 5.0f);
            EXPECT_FALSE(read_slice.AngleRange.ItIsEmpty);
            EXPECT_EQ(read_slice.AngleRange.Maximum, 1.5f);
        }
        else
        {
            // Values without padding come back byte for byte.
            const std::map<INT32, size_t> byte_count_map = {{1, 12}, {2, 28}, {4, 24}, {5, 36},
                                                            {6, 16}, {8, 36}, {9, 24}};
            // Kinds 0, 7, 11 and 14 also come here but are not in the map. For 0, 7 and 11 the
            // text comparison above already covers the shape; for 14 the kind and the name are
            // what is checked.
            if (byte_count_map.count(kind) != 0)
            {
                EXPECT_EQ(std::memcmp(read.ShapeArea, object.ShapeArea, byte_count_map.at(kind)), 0);
            }
        }
    }

    // Kind 0: its attributes and 48 raw bytes, whatever the area held; no pointer and no
    // virtual-table word goes into the image of a rectangle.
    TEST_MEMORY_STREAM stream;
    // This form has no header in front, so the offsets below count from the first byte of the
    // stream.
    stream.OpenBinaryOutput();
    GEOMETRIC_OBJECT empty;
    // The area is filled with a pattern that would show up in the image if the raw memory of an
    // object without a shape were written.
    std::memset(empty.ShapeArea, 0xAB, sizeof(empty.ShapeArea));
    type->Serialize(&empty, stream);
    // Object 7 is the rectangle from (1, 2) to (3, 4).
    type->Serialize(&object_array[7], stream);
    stream.Close();
    // Each object takes 4 bytes for the kind, 4 for the name and 48 for the shape, so two of them
    // take 112. An ASSERT, because the checks below read at fixed offsets.
    ASSERT_EQ(stream.Bytes.size(), size_t(2 * (4 + 4 + 48)));
    // Bytes 8 to 55 are the shape of the first object, behind its kind and name. They have to be
    // zero in spite of the pattern.
    EXPECT_EQ(std::vector<UINT8>(stream.Bytes.begin() + 8, stream.Bytes.begin() + 56),
              std::vector<UINT8>(48, 0));
    // The second object begins at 56, and its own kind and name take 8 bytes more.
    const UINT8 *rectangle_image = stream.Bytes.data() + 56 + 8;
    EXPECT_EQ(std::vector<UINT8>(rectangle_image, rectangle_image + 8),
              (std::vector<UINT8>{0, 0, 0, 0, 0, 0, 0, 0}));
    const REAL32 corner_array[4] = {1, 2, 3, 4};
    // After the 8 zero bytes come the two corners, four floats in the order minimum x, minimum y,
    // maximum x, maximum y.
    EXPECT_EQ(std::memcmp(rectangle_image + 8, corner_array, 16), 0);

    // The text: "empty" only in mode 2, the name in front.
    EXPECT_EQ(GetText(*type, &empty), "empty");
    // With the mode bit added, an object without a name and shape gives no text at all.
    EXPECT_EQ(GetText(*type, &empty, META_TEXT_CONVERSION_ToText | 1), "");
    // This object has the same kind as the one above but also a name, which is followed by a
    // space.
    EXPECT_EQ(GetText(*type, &object_array[0]), "shape_0 empty");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with these characters.
    EXPECT_EQ(GetText(*type, &object_array[1]).rfind("shape_1 X = 1", 0), 0u);
}

TEST(GeometricRegistration, GeometricObjectCopiesAndClears)
{
    COUNTED_REF_TO_<GEOMETRIC_MESH> mesh = MakeMesh();
    // The count is taken before any object holds the mesh, and the later checks are relative to
    // it. They do not depend on how many references MakeMesh itself leaves.
    const UINT16 reference_count = mesh->GetReferenceCount();
    {
        GEOMETRIC_OBJECT object;
        object.Name = PRIMITIVE_NAME("holder");
        object.MakeShape<COUNTED_REF_TO_<GEOMETRIC_MESH>>(GEOMETRIC_OBJECT_KIND_Mesh) = mesh.Get();
        // The copy shares the mesh instead of duplicating it: the object and the copy each hold
        // one reference, hence the 2 below.
        GEOMETRIC_OBJECT copy(object);
        EXPECT_EQ(copy.GetShape<COUNTED_REF_TO_<GEOMETRIC_MESH>>().Get(), mesh.Get());
        EXPECT_EQ(mesh->GetReferenceCount(), reference_count + 2);
        EXPECT_EQ(copy.Name, object.Name);
        // Clear has to drop the reference as well as the kind. The count falls by one while the
        // original object still holds the mesh.
        copy.Clear();
        EXPECT_EQ(copy.Type, 0u);
        EXPECT_EQ(mesh->GetReferenceCount(), reference_count + 1);

        // A polyline is copied with its own point table.
        GEOMETRIC_OBJECT polyline;
        polyline.MakeShape<GEOMETRIC_POLYLINE>(GEOMETRIC_OBJECT_KIND_Polyline)
            .PointTable.AppendItem({1, 2, 3});
        // Assigns to an object that has just been cleared and so takes on a new kind together with
        // its shape.
        copy = polyline;
        // Changes the copy only. Had the two shared one point table, the check on the original
        // below would see zeros.
        copy.GetShape<GEOMETRIC_POLYLINE>().PointTable[0] = {0, 0, 0};
        EXPECT_EQ(polyline.GetShape<GEOMETRIC_POLYLINE>().PointTable[0], MATH_VECTOR_3(1, 2, 3));
    }
    // The objects went out of scope at the brace above, so a count still raised here would mean a
    // reference that was not given back.
    EXPECT_EQ(mesh->GetReferenceCount(), reference_count);

    // A kind past 14 read from a stream is refused and leaves the object empty.
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    // The record is written by hand in the order in which an object reads it, the kind first and
    // then the name. 15 is the first value past the last kind, 14.
    stream.WriteUINT32(15);
    stream.WriteName("");
    stream.Close();
    stream.OpenBinaryInput();
    GEOMETRIC_OBJECT read;
    // The object starts with a shape, so ending at kind 0 shows that the refused read also dropped
    // what was there before.
    read.MakeShape<GEOMETRIC_POLYLINE>(3);
    GEOMETRIC_OBJECT::GetStaticMetaType()->Serialize(&read, stream);
    EXPECT_TRUE(IsErrorPending());
    // This error was expected. Left pending, it would be reported by a later test that asks for
    // errors.
    ClearPendingError();
    stream.CloseBase();
    EXPECT_EQ(read.Type, 0u);
}

TEST(GeometricRegistration, ReferencesAndArrays)
{
    META_TYPE *reference_type = GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_MESH_REF>();
    GEOMETRIC_COMPRESSED_MESH_REF reference;
    // A null reference is written as a plain 0 without the address prefix.
    EXPECT_EQ(GetText(*reference_type, &reference), "0");
    // The reference takes the new mesh over and keeps it alive to the end of the test; the mesh
    // array below holds the same one.
    reference = new GEOMETRIC_COMPRESSED_MESH;
    EXPECT_EQ(GetText(*reference_type, &reference), GetAddressText(reference.Get()));

    // An array of compressed triangles streams its count and count × 6 bytes, also item-wise.
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY triangle_array;
    // Appending returns the array, so the calls can be chained. 0xFFFF shows that the full 16 bits
    // are written.
    triangle_array.AppendItem({{1, 2, 3}}).AppendItem({{4, 5, 0xFFFF}});
    META_TYPE *array_type = GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY::GetStaticMetaType();
    // The count 2 takes four bytes and the six indices take two bytes each, low byte first: 4 + 2
    // × 6 = 16 bytes.
    const std::vector<UINT8> expected = {2, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0xFF, 0xFF};
    for (const bool it_is_item_wise : {false, true})
    {
        TEST_MEMORY_STREAM stream;
        stream.OpenBinaryOutput();
        // Writing the items one by one or as a block has to give the same bytes, so a reader need
        // not know which way was used.
        stream.SetItIsItemWise(it_is_item_wise);
        array_type->SerializeAttributes(&triangle_array, stream);
        stream.Close();
        EXPECT_EQ(stream.Bytes, expected);
    }
    // The seven characters are four spaces, the sign and one space. Only the start of the text is
    // compared, not how a triangle is written.
    EXPECT_EQ(GetText(*array_type, &triangle_array).substr(0, 7), "    += ");

    // A table of compressed mesh references keeps shared meshes shared.
    GEOMETRIC_COMPRESSED_MESH_REF_ARRAY mesh_array;
    // The same mesh twice and then a null reference: the first two show whether sharing survives,
    // the third whether null does.
    mesh_array.AppendItem(reference).AppendItem(reference).AppendItem(GEOMETRIC_COMPRESSED_MESH_REF());
    EXPECT_EQ(GetText(*mesh_array.GetMetaType(), &mesh_array),
              "    += " + GetAddressText(reference.Get()) + "\n    += " + GetAddressText(reference.Get()) +
                  "\n    += 0\n");
    TEST_MEMORY_STREAM stream;
    // Held by a counted reference, as it is a counted object, while the array written lives on the
    // stack.
    COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH_REF_ARRAY> read(new GEOMETRIC_COMPRESSED_MESH_REF_ARRAY);
    WriteAndRead(*mesh_array.GetMetaType(), &mesh_array, read.Get(), stream, false);
    ASSERT_FALSE(IsErrorPending());
    ASSERT_EQ(read->GetItemCount(), 3);
    // Needed ahead of the comparison below, which two null references would pass as well.
    EXPECT_NE((*read)[0].Get(), nullptr);
    // Equal addresses mean that the mesh was read once and is referred to twice, and not turned
    // into two separate copies.
    EXPECT_EQ((*read)[0].Get(), (*read)[1].Get());
    EXPECT_EQ((*read)[2].Get(), nullptr);

    // A plain table of collision mesh references.
    GEOMETRIC_COLLISION_MESH_REF_ARRAY collision_array;
    // The array's own reference keeps the new mesh alive after the temporary one is gone.
    collision_array.AppendItem(GEOMETRIC_COLLISION_MESH_REF(new GEOMETRIC_COLLISION_MESH));
    GEOMETRIC_COLLISION_MESH_REF_ARRAY read_collision_array;
    TEST_MEMORY_STREAM collision_stream;
    WriteAndRead(*GEOMETRIC_COLLISION_MESH_REF_ARRAY::GetStaticMetaType(), &collision_array,
                 &read_collision_array, collision_stream, false);
    ASSERT_FALSE(IsErrorPending());
    // The item is read right below, so the count has to be right first.
    ASSERT_EQ(read_collision_array.GetItemCount(), 1);
    EXPECT_NE(read_collision_array[0].Get(), nullptr);

    // New types: the contact filter's constructors, the dynamic tree's dispenser.
    EXPECT_EQ(GEOMETRIC_CONTACT_FILTER().Count, 1);
    // 3.4028235e38 is the largest finite 32-bit float. The two values checked here stand at
    // opposite ends of the range, the first at the top and the second at the bottom.
    EXPECT_EQ(GEOMETRIC_CONTACT_FILTER(4).FirstValue, 3.4028235e38f);
    EXPECT_EQ(GEOMETRIC_CONTACT_FILTER(2.5f).SecondValue, -3.4028235e38f);
    GEOMETRIC_DYNAMIC_BOX_TREE dynamic_tree;
    EXPECT_EQ(dynamic_tree.LevelCount, 0);
    // A new tree has given out no index yet, so the first one taken is 0.
    EXPECT_EQ(dynamic_tree.IndexDispenser.TakeIndex(), 0);
    // An object of kind 0 has no shape, and the answer for it is false wherever the sphere lies.
    EXPECT_FALSE(SphereIntersectsVolume(GEOMETRIC_SPHERE({0, 0, 0}, 1), GEOMETRIC_OBJECT()));
}
