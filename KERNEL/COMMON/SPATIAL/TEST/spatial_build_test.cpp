/*
 * Checks what the spatial module registers with the meta type system. The module entry is found by
 * name and its init function run, then types are looked up in the type table and their registered
 * attributes compared with the C++ classes. Expected sizes and offsets are computed from the
 * classes, while names, types and attribute order are written out by hand. At the end objects are
 * created through their meta types, which shows that the registration can also construct them.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_static_world.h"

#include <gtest/gtest.h>

TEST(SpatialBuild, BuildSpatialMakesTheTypesWithTheirAttributesInOrder)
{
    // Asserted rather than expected, because the entry is dereferenced in the lines that follow.
    const MODULE_ENTRY *build = FindModuleEntry("BUILD_SPATIAL");
    ASSERT_NE(build, nullptr);
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    // Run directly, so the lookups below do not depend on the program's own startup having called
    // it.
    build->RunInitFunction();
    // Names must match the registered spelling exactly, with no space after the comma in template
    // arguments. Where a long name is split over two lines, the missing comma between the literals
    // is intended: the compiler joins them into one name.
    for (const char *name :
         {"CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<SPATIAL_CAMERA,MATH_MATRIX_4X4>",
          "CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<SPATIAL_CAMERA,MATH_MATRIX_4X4>",
          "SPATIAL_CAMERA",
          "SPATIAL_COLLISION_WORLD",
          "SPATIAL_DYNAMIC_HIERARCHY_NODE",
          "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<SPATIAL_DYNAMIC_OBJECT,GEOMETRIC_SPHERE>",
          "CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<SPATIAL_DYNAMIC_OBJECT,GEOMETRIC_SPHERE>",
          "SPATIAL_DYNAMIC_OBJECT",
          "SPATIAL_ORTHOGRAPHIC_CAMERA",
          "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<SPATIAL_PERSPECTIVE_CAMERA,GEOMETRIC_PLANE_"
          "FRUSTUM>",
          "CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<SPATIAL_PERSPECTIVE_CAMERA,GEOMETRIC_PLANE_FRUSTUM>",
          "SPATIAL_PERSPECTIVE_CAMERA",
          "SPATIAL_PERSPECTIVE_CAMERA_INFO",
          "SPATIAL_WORLD",
          "SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK",
          "SPATIAL_DYNAMIC_HIERARCHY_NODE_REF",
          "SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY",
          "SPATIAL_DYNAMIC_OBJECT_REF",
          "SPATIAL_DYNAMIC_OBJECT_REF_ARRAY",
          "SPATIAL_PERSPECTIVE_CAMERA_REF",
          "COUNTED_LINK_TO_<SPATIAL_CAMERA>",
          "COUNTED_LINK_TO_<SPATIAL_PERSPECTIVE_CAMERA>",
          "COUNTED_LINK_TO_<SPATIAL_DYNAMIC_OBJECT>",
          "MATH_SAMPLED_CURVE_OF_<MATH_EULER>",
          "PRIMITIVE_ARRAY_OF_<MATH_EULER>"})
    {
        META_TYPE_REF type;
        // A failed lookup ends the test before the type is dereferenced. Being found is not
        // enough: the type must also no longer be a placeholder.
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(name), type)) << name;
        EXPECT_FALSE(type->IsPlaceholder()) << name;
    }

    typedef SPATIAL_DYNAMIC_HIERARCHY_NODE NODE;
    // Each attribute is written as name, colon, type, @ and offset, with one space between
    // attributes. The offsets come from the class itself, so a layout change passes as long as the
    // registration follows it, while a renamed, retyped or reordered attribute fails.
    const std::string node =
        "ParentNode:SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK@" +
        std::to_string(META_FIELD_OFFSET(NODE, ParentNode)) +
        " ChildNodeTable:SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY@" +
        std::to_string(META_FIELD_OFFSET(NODE, ChildNodeTable)) + " Visibility:VARIABLE_REAL@" +
        std::to_string(META_FIELD_OFFSET(NODE, Visibility)) + " Translation:VARIABLE_TRANSLATION@" +
        std::to_string(META_FIELD_OFFSET(NODE, Translation)) + " Rotation:VARIABLE_ROTATION@" +
        std::to_string(META_FIELD_OFFSET(NODE, Rotation)) +
        " LocalToParentMatrix:VARIABLE_TRANSFORM_MATRIX@" +
        std::to_string(META_FIELD_OFFSET(NODE, LocalToParentMatrix));
    // The description starts with the size and the ancestor: a class of 400 bytes would read "400
    // object : VARIABLE_HIERARCHY_NODE ParentNode:...".
    EXPECT_EQ(DescribeRegistration(*NODE::GetStaticMetaType()),
              std::to_string(sizeof(NODE)) + " object : VARIABLE_HIERARCHY_NODE " + node);

    typedef SPATIAL_DYNAMIC_OBJECT OBJECT;
    const std::string object =
        "RootNode:SPATIAL_DYNAMIC_HIERARCHY_NODE_REF@" + std::to_string(META_FIELD_OFFSET(OBJECT, RootNode)) +
        " ItIsVisible:VARIABLE_BOOL@" + std::to_string(META_FIELD_OFFSET(OBJECT, ItIsVisible)) +
        " RootBoundingSphere:VARIABLE_SPHERE@" +
        std::to_string(META_FIELD_OFFSET(OBJECT, RootBoundingSphere)) + " BoundingSphere:VARIABLE_SPHERE@" +
        std::to_string(META_FIELD_OFFSET(OBJECT, BoundingSphere)) +
        " TransformRootNode:SPATIAL_DYNAMIC_HIERARCHY_NODE_REF@" +
        std::to_string(META_FIELD_OFFSET(OBJECT, TransformRootNode));
    EXPECT_EQ(DescribeRegistration(*OBJECT::GetStaticMetaType()),
              std::to_string(sizeof(OBJECT)) + " object : META_OBJECT " + object);

    // The camera is matched by pieces instead of the whole text. The first piece joins the
    // ancestor directly to ObserverMatrix, so that attribute has to stay the first; the other two
    // may stand anywhere after it.
    const std::string camera = DescribeRegistration(*SPATIAL_CAMERA::GetStaticMetaType());
    EXPECT_NE(camera.find(" object : SPATIAL_DYNAMIC_OBJECT ObserverMatrix:VARIABLE_OBSERVER_MATRIX@"),
              std::string::npos)
        << camera;
    EXPECT_NE(camera.find(" ObserverProjectionMatrix:VARIABLE_TRANSFORM_MATRIX@"), std::string::npos)
        << camera;
    EXPECT_NE(camera.find(" Frustum:VARIABLE_PLANE_FRUSTUM@"), std::string::npos) << camera;
    const META_TYPE &perspective = *SPATIAL_PERSPECTIVE_CAMERA::GetStaticMetaType();
    // The count is asserted first, since the next lines read attribute 0.
    ASSERT_EQ(perspective.GetStaticAttributeCount(), 1);
    EXPECT_EQ(perspective.GetStaticAttribute(0)->GetFlags(), 0x28u);
    EXPECT_STREQ(perspective.GetStaticAttribute(0)->GetName().GetCharacters(), "PerspectiveMatrixScaling");

    // The stored forms: attributes in registration order.
    const struct
    {
        META_TYPE *Type;
        // Attribute names joined by single spaces; an empty text means that the type registers
        // none.
        const char *Attributes;
    } stored[] = {{SPATIAL_STATIC_WORLD::GetStaticMetaType(), "ZoneTable"},
                  {SPATIAL_STATIC_ZONE::GetStaticMetaType(),
                   "BoxTree ZoneIdentifier DynamicObjectTable PortalTable "
                   "VisibleZoneTable ZoneIndex ZoneVertexCenter ZoneVertexScale"},
                  {SPATIAL_STATIC_PORTAL::GetStaticMetaType(),
                   "Polygon TransformedPolygon ZoneIdentifierTable ZoneTable"},
                  {SPATIAL_STATIC_CLUSTER::GetStaticMetaType(), "BoundingBox"},
                  {SPATIAL_STATIC_CLUSTER_BOX_TREE::GetStaticMetaType(), "StaticClusterTable"},
                  {SPATIAL_STATIC_CLUSTER_TABLE::GetStaticMetaType(), ""},
                  {SPATIAL_STATIC_ZONE_CLUSTER_TABLE::GetStaticMetaType(), ""}};
    for (const auto &row : stored)
    {
        std::string attributes;
        // Static attributes are counted apart from these: the row of SPATIAL_STATIC_WORLD lists
        // just ZoneTable, although the type also has the static ItTestsVisibility checked further
        // down.
        for (INT32 index = 0; index < row.Type->GetAttributeCount(); ++index)
        {
            const META_ATTRIBUTE &attribute = *row.Type->GetAttribute(index);
            // The space goes in front of each name but the first, so a lone "BoundingBox" gets
            // none. The std::string on the right makes the plus a concatenation instead of pointer
            // arithmetic.
            attributes += (index > 0 ? " " : "") + std::string(attribute.GetName().GetCharacters());
            EXPECT_EQ(attribute.GetFlags(), 0x30u) << attribute.GetName().GetCharacters();
        }
        EXPECT_EQ(attributes, row.Attributes) << row.Type->GetName().GetCharacters();
    }
    EXPECT_STREQ(SPATIAL_STATIC_CLUSTER_BOX_TREE::GetStaticMetaType()
                     ->GetAncestor(0)
                     ->GetType()
                     ->GetName()
                     .GetCharacters(),
                 "GEOMETRIC_STATIC_BOX_TREE");
    const META_TYPE &static_world = *SPATIAL_STATIC_WORLD::GetStaticMetaType();
    ASSERT_EQ(static_world.GetStaticAttributeCount(), 1);
    EXPECT_STREQ(static_world.GetStaticAttribute(0)->GetName().GetCharacters(), "ItTestsVisibility");
    EXPECT_EQ(static_world.GetStaticAttribute(0)->GetFlags(), 0x38u);

    // Made through their types.
    for (META_TYPE *type :
         {NODE::GetStaticMetaType(), OBJECT::GetStaticMetaType(), SPATIAL_CAMERA::GetStaticMetaType(),
          SPATIAL_PERSPECTIVE_CAMERA::GetStaticMetaType()})
    {
        // The cast holds because the listed types are counted objects. The reference keeps the new
        // object for one pass of the loop and lets it go at the end.
        COUNTED_REF_TO_<META_COUNTED_OBJECT> made(static_cast<META_COUNTED_OBJECT *>(type->New()));
        ASSERT_FALSE(made.IsNull());
        // Fails for a class that reports its base's meta type instead of its own, or a type that
        // creates an object of another class.
        EXPECT_EQ(made->GetMetaType(), type);
    }
}
