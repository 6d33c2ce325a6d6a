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
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle.h"
#include "KERNEL/COMMON/MATH/math_array_type_of_.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array_ref.h"
#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

// The registration of the geometric types: their definitions, attributes and type operations.

namespace
{
// Sets the name and byte count of a value type, its simple flag, the object flag off.
void DefineValueType(META_TYPE &type, const char *name, INT32 byte_count, bool it_is_simple)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.SetItIsSimple(it_is_simple);
    type.SetItIsObject(false);
}

// Adds a persistent attribute (0x30).
void AddAttribute(META_TYPE &type, const char *name, uintptr_t offset, META_TYPE *attribute_type)
{
    type.AddAttribute(name, offset, attribute_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
}

// Sets the Define of a counted array: name, byte count, object flag, item type (also as
// template argument when there is one) and the ancestor when given.
void DefineArrayType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type,
                     META_TYPE *ancestor_type)
{
    type.SetItemType(item_type);
    DefineClassMetaType(type, name, byte_count, ancestor_type);
    type.SetItIsObject(true);
    if (item_type != nullptr)
        type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
}

// The operations of a named counted reference of the library.
template <typename REFERENCE>
class GEOMETRIC_REFERENCE_TYPE_OF_
    : public META_CLASS_TYPE_OF_<REFERENCE, META_COUNTED_HOLDER_TYPE_OF_<REFERENCE>>
{
public:
    typedef typename META_COUNTED_HOLDER_TYPE_OF_<REFERENCE>::TARGET TARGET;
    static const char *ReferenceName;

    void Define() override
    {
        DefineClassMetaType(*this, ReferenceName, INT32(sizeof(REFERENCE)), nullptr);
        this->SetItIsReference(true);
        this->SetItIsObject(false);
        // The expected type of the object read.
        this->AddTemplateArgument(META_QUALIFIED_TYPE(TARGET::GetStaticMetaType(), false, false, false));
    }
};

template <typename REFERENCE> const char *GEOMETRIC_REFERENCE_TYPE_OF_<REFERENCE>::ReferenceName = nullptr;

template <typename REFERENCE> META_TYPE *BuildReferenceType(META_TYPE_REF &slot, const char *name)
{
    GEOMETRIC_REFERENCE_TYPE_OF_<REFERENCE>::ReferenceName = name;
    return BuildMetaType(
        slot, []() -> META_TYPE * { return new GEOMETRIC_REFERENCE_TYPE_OF_<REFERENCE>(); }, false, nullptr);
}

// The text of a polyline or polygon: the text of its point table.
template <typename CLASS> class GEOMETRIC_POINT_CHAIN_TYPE_OF_ : public META_TYPE
{
public:
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        static_cast<CLASS *>(address)->ToText(text, flags);
    }
};

// GEOMETRIC_OBJECT: its own text, copy and visit of a shared mesh.
class GEOMETRIC_OBJECT_TYPE : public META_TYPE
{
public:
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        static_cast<GEOMETRIC_OBJECT *>(address)->ToText(text, flags);
    }
    void Copy(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<GEOMETRIC_OBJECT *>(destination)
                ->Copy(*static_cast<const GEOMETRIC_OBJECT *>(source));
    }
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        GEOMETRIC_OBJECT &object = *static_cast<GEOMETRIC_OBJECT *>(address);
        if (object.Type == GEOMETRIC_OBJECT_KIND_Mesh)
            VisitCountedTarget(object.GetShape<COUNTED_REF_TO_<GEOMETRIC_MESH>>().Get(), visited_array);
        else if (object.Type == GEOMETRIC_OBJECT_KIND_CompressedMesh)
            VisitCountedTarget(object.GetShape<COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH>>().Get(),
                               visited_array);
    }
};

// A frustum read from a stream builds both plane frusta anew.
class GEOMETRIC_FRUSTUM_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        GEOMETRIC_FRUSTUM &frustum = *static_cast<GEOMETRIC_FRUSTUM *>(address);
        frustum.LocalPlaneFrustumHasChanged = true;
        frustum.WorldPlaneFrustumHasChanged = true;
    }
};

// A box tree read from a stream counts the nodes of its node table.
template <typename TREE> class GEOMETRIC_TREE_TYPE_OF_ : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        TREE &tree = *static_cast<TREE *>(address);
        tree.NodeCount = tree.NodeTable.GetItemCount();
    }
};

// The node rope streams its count and then each node through the node type; reading empties
// the rope first.
class GEOMETRIC_NODE_ROPE_TYPE : public MATH_ARRAY_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE>
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE &rope =
            *static_cast<GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE *>(address);
        META_TYPE *node_type = GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType();
        const INT32 count =
            SerializeItemCount(stream, rope.GetItemCount(), GetMinimumStreamByteCount(node_type));
        if (count < 0)
            return;
        if (!stream.ItIsOutput())
        {
            rope.SetItemCount(0);
            rope.SetItemCount(count);
        }
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
            node_type->Serialize(&rope[index], stream);
    }
};

// The compressed nodes stream their count and one block of 12-byte nodes (node by node when the
// stream is item-wise).
class GEOMETRIC_COMPRESSED_NODE_ARRAY_TYPE : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY &array =
            *static_cast<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY *>(address);
        constexpr INT32 NODE_BYTE_COUNT = INT32(sizeof(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE));
        const INT32 count = SerializeItemCount(stream, array.GetItemCount(), NODE_BYTE_COUNT);
        if (count < 0)
            return;
        if (!stream.ItIsOutput())
            array.SetItemCount(count);
        if (count > 0)
            SerializeItemBytes(stream, &array[0], count, NODE_BYTE_COUNT);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY *>(destination)
                ->CopyFrom(*static_cast<const GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY *>(source));
    }
};

static_assert(sizeof(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE) == 12);
} // namespace

// References.

#define GEOMETRIC_DEFINE_REFERENCE(REFERENCE, NAME)                                                          \
    template <> META_TYPE *GetGeometricReferenceMetaType<REFERENCE>()                                        \
    {                                                                                                        \
        static META_TYPE_REF type_slot;                                                                      \
        return BuildReferenceType<REFERENCE>(type_slot, NAME);                                               \
    }

GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_COLLISION_MESH_REF, "GEOMETRIC_COLLISION_MESH_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_COMPRESSED_MESH_REF, "GEOMETRIC_COMPRESSED_MESH_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF,
                           "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF,
                           "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_OBJECT_TABLE_REF, "GEOMETRIC_OBJECT_TABLE_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF, "GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF")
GEOMETRIC_DEFINE_REFERENCE(GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF, "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF")
GEOMETRIC_DEFINE_REFERENCE(MATH_POINT_ARRAY_REF, "MATH_POINT_ARRAY_REF")

// Plain values streamed as their raw bytes.

#define GEOMETRIC_DEFINE_RAW_VALUE(CLASS, BYTE_COUNT)                                                        \
    static_assert(sizeof(CLASS) == BYTE_COUNT);                                                              \
    META_DEFINE_CLASS_BUILDER(CLASS)                                                                         \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineValueType(type, #CLASS, BYTE_COUNT, true);                                                     \
    }                                                                                                        \
    void CLASS::Serialize(META_STREAM &stream)                                                               \
    {                                                                                                        \
        SerializeMathValue(stream, this, BYTE_COUNT);                                                        \
    }

GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_BOX, 24)
GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_RAY, 24)
GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_SEGMENT, 24)
GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_CAPSULE, 28)
GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_CONE, 36)
GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_ORIENTED_RECTANGLE, 36)
GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_PLANE, 16)
GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_TRIANGLE, 36)
GEOMETRIC_DEFINE_RAW_VALUE(GEOMETRIC_INDEXED_TRIANGLE, 12)

void GEOMETRIC_BOX::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "Minimum", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Maximum", 12, MATH_VECTOR_3::GetStaticMetaType());
}

void GEOMETRIC_RAY::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "Origin", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Axis", 12, MATH_VECTOR_3::GetStaticMetaType());
}

void GEOMETRIC_SEGMENT::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "Origin", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Target", 12, MATH_VECTOR_3::GetStaticMetaType());
}

void GEOMETRIC_CAPSULE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "Origin", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Target", 12, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Radius", 24, GetStaticMetaTypeOf<REAL32>());
}

void GEOMETRIC_CONE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "Position", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Axis", 12, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Angle", 24, GetStaticMetaTypeOf<REAL32>());
    AddAttribute(type, "AngleSinus", 28, GetStaticMetaTypeOf<REAL32>());
    AddAttribute(type, "AngleCosinus", 32, GetStaticMetaTypeOf<REAL32>());
}

void GEOMETRIC_ORIENTED_RECTANGLE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "Origin", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "FirstEdge", 12, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "SecondEdge", 24, MATH_VECTOR_3::GetStaticMetaType());
}

void GEOMETRIC_PLANE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "Normal", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "OriginDistance", 12, GetStaticMetaTypeOf<REAL32>());
}

void GEOMETRIC_TRIANGLE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "PointArray[ 0 ]", 0, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "PointArray[ 1 ]", 12, MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "PointArray[ 2 ]", 24, MATH_VECTOR_3::GetStaticMetaType());
}

void GEOMETRIC_INDEXED_TRIANGLE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "VertexIndexTable[ 0 ]", 0, GetStaticMetaTypeOf<INT32>());
    AddAttribute(type, "VertexIndexTable[ 1 ]", 4, GetStaticMetaTypeOf<INT32>());
    AddAttribute(type, "VertexIndexTable[ 2 ]", 8, GetStaticMetaTypeOf<INT32>());
}

// Values streamed attribute by attribute.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE)

void GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE", 6, true);
}

void GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "VertexIndexTable[ 0 ]", 0, GetStaticMetaTypeOf<UINT16>());
    AddAttribute(type, "VertexIndexTable[ 1 ]", 2, GetStaticMetaTypeOf<UINT16>());
    AddAttribute(type, "VertexIndexTable[ 2 ]", 4, GetStaticMetaTypeOf<UINT16>());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_SPHERE)

void GEOMETRIC_SPHERE::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_SPHERE", 20, true);
}

void GEOMETRIC_SPHERE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "ItIsEmpty", META_FIELD_OFFSET(GEOMETRIC_SPHERE, ItIsEmpty),
                 GetStaticMetaTypeOf<bool>());
    AddAttribute(type, "Center", META_FIELD_OFFSET(GEOMETRIC_SPHERE, Center),
                 MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Radius", META_FIELD_OFFSET(GEOMETRIC_SPHERE, Radius), GetStaticMetaTypeOf<REAL32>());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_SLICE)

void GEOMETRIC_SLICE::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_SLICE", sizeof(GEOMETRIC_SLICE), true);
}

void GEOMETRIC_SLICE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "ItIsEmpty", META_FIELD_OFFSET(GEOMETRIC_SLICE, ItIsEmpty),
                 GetStaticMetaTypeOf<bool>());
    AddAttribute(type, "Center", META_FIELD_OFFSET(GEOMETRIC_SLICE, Center),
                 MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Radius", META_FIELD_OFFSET(GEOMETRIC_SLICE, Radius), GetStaticMetaTypeOf<REAL32>());
    AddAttribute(type, "Height", META_FIELD_OFFSET(GEOMETRIC_SLICE, Height), GetStaticMetaTypeOf<REAL32>());
    AddAttribute(type, "AngleRange", META_FIELD_OFFSET(GEOMETRIC_SLICE, AngleRange),
                 GetStaticMetaTypeOf<MATH_RANGE_OF_<REAL32>>());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_RECTANGLE)

void GEOMETRIC_RECTANGLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_RECTANGLE", sizeof(GEOMETRIC_RECTANGLE),
                        GetStaticMetaTypeOf<MATH_RANGE_OF_<MATH_VECTOR_2>>());
    type.SetItIsSimple(true);
    type.SetItIsObject(false);
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_STATIC_BOX_TREE_NODE)

void GEOMETRIC_STATIC_BOX_TREE_NODE::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_STATIC_BOX_TREE_NODE", 40, false);
}

void GEOMETRIC_STATIC_BOX_TREE_NODE::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "TreePrimitiveIndexTableStartIndex", 0, GetStaticMetaTypeOf<INT32>());
    AddAttribute(type, "TreePrimitiveIndexTableIndexCount", 4, GetStaticMetaTypeOf<INT32>());
    AddAttribute(type, "PositiveChildNodeIndex", 8, GetStaticMetaTypeOf<INT32>());
    AddAttribute(type, "NegativeChildNodeIndex", 12, GetStaticMetaTypeOf<INT32>());
    AddAttribute(type, "BoundingVolume", 16, GEOMETRIC_BOX::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_PLANE_FRUSTUM)

void GEOMETRIC_PLANE_FRUSTUM::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_PLANE_FRUSTUM", sizeof(GEOMETRIC_PLANE_FRUSTUM), false);
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_FRUSTUM, META_CLASS_TYPE_OF_<GEOMETRIC_FRUSTUM, GEOMETRIC_FRUSTUM_TYPE>)

void GEOMETRIC_FRUSTUM::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_FRUSTUM", sizeof(GEOMETRIC_FRUSTUM), false);
}

void GEOMETRIC_FRUSTUM::RegisterMetaMembers(META_TYPE &type)
{
    typedef GEOMETRIC_FRUSTUM FRUSTUM;
    META_TYPE *real_type = GetStaticMetaTypeOf<REAL32>();
    AddAttribute(type, "XAngle", META_FIELD_OFFSET(FRUSTUM, XAngle), real_type);
    AddAttribute(type, "YAngle", META_FIELD_OFFSET(FRUSTUM, YAngle), real_type);
    AddAttribute(type, "MinimumDistance", META_FIELD_OFFSET(FRUSTUM, MinimumDistance), real_type);
    AddAttribute(type, "MaximumDistance", META_FIELD_OFFSET(FRUSTUM, MaximumDistance), real_type);
    AddAttribute(type, "MinimumHeight", META_FIELD_OFFSET(FRUSTUM, MinimumHeight), real_type);
    AddAttribute(type, "MaximumHeight", META_FIELD_OFFSET(FRUSTUM, MaximumHeight), real_type);
    AddAttribute(type, "Translation", META_FIELD_OFFSET(FRUSTUM, Translation),
                 MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "Rotation", META_FIELD_OFFSET(FRUSTUM, Rotation), MATH_ROTATION::GetStaticMetaType());
    AddAttribute(type, "LocalPlaneFrustumHasChanged", META_FIELD_OFFSET(FRUSTUM, LocalPlaneFrustumHasChanged),
                 GetStaticMetaTypeOf<bool>());
    AddAttribute(type, "WorldPlaneFrustumHasChanged", META_FIELD_OFFSET(FRUSTUM, WorldPlaneFrustumHasChanged),
                 GetStaticMetaTypeOf<bool>());
    AddAttribute(type, "LocalPlaneFrustum", META_FIELD_OFFSET(FRUSTUM, LocalPlaneFrustum),
                 GEOMETRIC_PLANE_FRUSTUM::GetStaticMetaType());
    AddAttribute(type, "WorldPlaneFrustum", META_FIELD_OFFSET(FRUSTUM, WorldPlaneFrustum),
                 GEOMETRIC_PLANE_FRUSTUM::GetStaticMetaType());
}

// Point chains.

META_DEFINE_CLASS_BUILDER(
    GEOMETRIC_POLYLINE,
    META_CLASS_TYPE_OF_<GEOMETRIC_POLYLINE, GEOMETRIC_POINT_CHAIN_TYPE_OF_<GEOMETRIC_POLYLINE>>)

void GEOMETRIC_POLYLINE::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_POLYLINE", sizeof(GEOMETRIC_POLYLINE), false);
}

void GEOMETRIC_POLYLINE::Serialize(META_STREAM &stream)
{
    // The embedded table goes as its count and items, without an object identity.
    MATH_POINT_ARRAY::GetStaticMetaType()->SerializeAttributes(&PointTable, stream);
}

void GEOMETRIC_POLYLINE::ToText(META_TEXT &text, INT32 flags)
{
    MATH_POINT_ARRAY::GetStaticMetaType()->ToText(&PointTable, text, flags);
}

META_DEFINE_CLASS_BUILDER(
    GEOMETRIC_POLYGON,
    META_CLASS_TYPE_OF_<GEOMETRIC_POLYGON, GEOMETRIC_POINT_CHAIN_TYPE_OF_<GEOMETRIC_POLYGON>>)

void GEOMETRIC_POLYGON::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_POLYGON", sizeof(GEOMETRIC_POLYGON), false);
}

void GEOMETRIC_POLYGON::Serialize(META_STREAM &stream)
{
    // The embedded table goes as its count and items, without an object identity.
    MATH_POINT_ARRAY::GetStaticMetaType()->SerializeAttributes(&PointTable, stream);
}

void GEOMETRIC_POLYGON::ToText(META_TEXT &text, INT32 flags)
{
    MATH_POINT_ARRAY::GetStaticMetaType()->ToText(&PointTable, text, flags);
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_CONVEX_POLYGON)

void GEOMETRIC_CONVEX_POLYGON::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_CONVEX_POLYGON", sizeof(GEOMETRIC_CONVEX_POLYGON),
                        GEOMETRIC_POLYGON::GetStaticMetaType());
    type.SetItIsObject(false);
}

void GEOMETRIC_CONVEX_POLYGON::Serialize(META_STREAM &stream)
{
    GEOMETRIC_POLYGON::Serialize(stream);
    GEOMETRIC_PLANE::GetStaticMetaType()->Serialize(&Plane, stream);
    GetStaticMetaTypeOf<bool>()->Serialize(&ItHasPlane, stream);
}

// The shape of one of fourteen kinds.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_OBJECT, META_CLASS_TYPE_OF_<GEOMETRIC_OBJECT, GEOMETRIC_OBJECT_TYPE>)

void GEOMETRIC_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_OBJECT", sizeof(GEOMETRIC_OBJECT), false);
}

void GEOMETRIC_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "Type", META_FIELD_OFFSET(GEOMETRIC_OBJECT, Type), GetStaticMetaTypeOf<UINT32>());
    AddAttribute(type, "Name", META_FIELD_OFFSET(GEOMETRIC_OBJECT, Name),
                 PRIMITIVE_NAME::GetStaticMetaType());
}

bool SphereIntersectsVolume(const GEOMETRIC_SPHERE &, const GEOMETRIC_OBJECT &)
{
    return false;
}

// Meshes.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_TRIANGLE_MESH)

void GEOMETRIC_TRIANGLE_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_TRIANGLE_MESH", sizeof(GEOMETRIC_TRIANGLE_MESH),
                        META_OBJECT::GetStaticMetaType());
    AddAttribute(type, "PointTable", META_FIELD_OFFSET(GEOMETRIC_TRIANGLE_MESH, PointTable),
                 MATH_POINT_ARRAY::GetStaticMetaType());
    AddAttribute(type, "VertexIndexTable", META_FIELD_OFFSET(GEOMETRIC_TRIANGLE_MESH, VertexIndexTable),
                 PRIMITIVE_INDEX_ARRAY::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COLLISION_MESH)

void GEOMETRIC_COLLISION_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_COLLISION_MESH", sizeof(GEOMETRIC_COLLISION_MESH),
                        META_OBJECT::GetStaticMetaType());
    AddAttribute(type, "TriangleMesh", META_FIELD_OFFSET(GEOMETRIC_COLLISION_MESH, TriangleMesh),
                 GEOMETRIC_TRIANGLE_MESH::GetStaticMetaType());
    AddAttribute(type, "Material", META_FIELD_OFFSET(GEOMETRIC_COLLISION_MESH, Material),
                 PRIMITIVE_PROPERTY_SET::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_MESH)

void GEOMETRIC_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_MESH", sizeof(GEOMETRIC_MESH), META_OBJECT::GetStaticMetaType());
    AddAttribute(type, "PointTable", META_FIELD_OFFSET(GEOMETRIC_MESH, PointTable),
                 GetGeometricReferenceMetaType<MATH_POINT_ARRAY_REF>());
    AddAttribute(type, "TriangleTable", META_FIELD_OFFSET(GEOMETRIC_MESH, TriangleTable),
                 GetGeometricReferenceMetaType<GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF>());
    AddAttribute(type, "BoxTree", META_FIELD_OFFSET(GEOMETRIC_MESH, BoxTree),
                 GetGeometricReferenceMetaType<GEOMETRIC_STATIC_TRIANGLE_BOX_TREE_REF>());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_MESH)

void GEOMETRIC_COMPRESSED_MESH::DefineMetaType(META_TYPE &type)
{
    typedef GEOMETRIC_COMPRESSED_MESH MESH;
    DefineClassMetaType(type, "GEOMETRIC_COMPRESSED_MESH", sizeof(MESH), META_OBJECT::GetStaticMetaType());
    AddAttribute(type, "PointTable", META_FIELD_OFFSET(MESH, PointTable),
                 MATH_COMPRESSED_VECTOR_3_ARRAY_REF::GetStaticMetaType());
    AddAttribute(type, "TriangleTable", META_FIELD_OFFSET(MESH, TriangleTable),
                 GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF>());
    AddAttribute(type, "PointTableCenter", META_FIELD_OFFSET(MESH, PointTableCenter),
                 MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "UpscaleValue", META_FIELD_OFFSET(MESH, UpscaleValue), GetStaticMetaTypeOf<REAL32>());
    AddAttribute(type, "BoxTree", META_FIELD_OFFSET(MESH, BoxTree),
                 GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF>());
}

META_DEFINE_NAMED_CLASS(GEOMETRIC_POLYGON_MESH, "GEOMETRIC_POLYGON_MESH")

// Box trees.

META_DEFINE_CLASS_BUILDER(
    GEOMETRIC_STATIC_BOX_TREE,
    META_CLASS_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE, GEOMETRIC_TREE_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE>>)

void GEOMETRIC_STATIC_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_STATIC_BOX_TREE", sizeof(GEOMETRIC_STATIC_BOX_TREE),
                        META_OBJECT::GetStaticMetaType());
    AddAttribute(type, "NodeTable", META_FIELD_OFFSET(GEOMETRIC_STATIC_BOX_TREE, NodeTable),
                 GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE::GetStaticMetaType());
    AddAttribute(type, "PrimitiveIndexTable",
                 META_FIELD_OFFSET(GEOMETRIC_STATIC_BOX_TREE, PrimitiveIndexTable),
                 PRIMITIVE_INDEX_ARRAY::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_STATIC_TRIANGLE_BOX_TREE)

void GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    typedef GEOMETRIC_STATIC_TRIANGLE_BOX_TREE TREE;
    DefineClassMetaType(type, "GEOMETRIC_STATIC_TRIANGLE_BOX_TREE", sizeof(TREE),
                        GEOMETRIC_STATIC_BOX_TREE::GetStaticMetaType());
    AddAttribute(type, "PointTable", META_FIELD_OFFSET(TREE, PointTable),
                 GetGeometricReferenceMetaType<MATH_POINT_ARRAY_REF>());
    AddAttribute(type, "TriangleTable", META_FIELD_OFFSET(TREE, TriangleTable),
                 GetGeometricReferenceMetaType<GEOMETRIC_INDEXED_TRIANGLE_ARRAY_REF>());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE,
                          META_CLASS_TYPE_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE,
                                              GEOMETRIC_TREE_TYPE_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE>>)

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    typedef GEOMETRIC_COMPRESSED_STATIC_BOX_TREE TREE;
    DefineClassMetaType(type, "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE", sizeof(TREE),
                        META_OBJECT::GetStaticMetaType());
    AddAttribute(type, "NodeTable", META_FIELD_OFFSET(TREE, NodeTable),
                 GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY::GetStaticMetaType());
    AddAttribute(type, "BoundingVolume", META_FIELD_OFFSET(TREE, BoundingVolume),
                 GEOMETRIC_BOX::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE)

void GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    typedef GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE TREE;
    DefineClassMetaType(type, "GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE", sizeof(TREE),
                        GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetStaticMetaType());
    AddAttribute(type, "PointTable", META_FIELD_OFFSET(TREE, PointTable),
                 MATH_COMPRESSED_VECTOR_3_ARRAY_REF::GetStaticMetaType());
    AddAttribute(type, "PointTableCenter", META_FIELD_OFFSET(TREE, PointTableCenter),
                 MATH_VECTOR_3::GetStaticMetaType());
    AddAttribute(type, "UpscaleValue", META_FIELD_OFFSET(TREE, UpscaleValue), GetStaticMetaTypeOf<REAL32>());
    AddAttribute(type, "TriangleTable", META_FIELD_OFFSET(TREE, TriangleTable),
                 GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF>());
}

META_DEFINE_NAMED_CLASS(GEOMETRIC_DYNAMIC_CLUSTER, "GEOMETRIC_DYNAMIC_CLUSTER")

META_DEFINE_CLASS_BUILDER(GEOMETRIC_DYNAMIC_BOX)

void GEOMETRIC_DYNAMIC_BOX::DefineMetaType(META_TYPE &type)
{
    DefineValueType(type, "GEOMETRIC_DYNAMIC_BOX", sizeof(GEOMETRIC_DYNAMIC_BOX), false);
}

void GEOMETRIC_DYNAMIC_BOX::RegisterMetaMembers(META_TYPE &type)
{
    AddAttribute(type, "FirstCluster", META_FIELD_OFFSET(GEOMETRIC_DYNAMIC_BOX, FirstCluster),
                 FindMetaType("GEOMETRIC_DYNAMIC_CLUSTER_REF",
                              INT32(sizeof(COUNTED_REF_TO_<GEOMETRIC_DYNAMIC_CLUSTER>))));
}

META_DEFINE_NAMED_CLASS(GEOMETRIC_DYNAMIC_BOX_ARRAY, "GEOMETRIC_DYNAMIC_BOX_ARRAY")

GEOMETRIC_DYNAMIC_BOX_TREE::GEOMETRIC_DYNAMIC_BOX_TREE() : LevelCount(0), IndexDispenser(4)
{
    CheckFirstConstruction(this);
}

GEOMETRIC_DYNAMIC_BOX_TREE::GEOMETRIC_DYNAMIC_BOX_TREE(const GEOMETRIC_DYNAMIC_BOX_TREE &other)
    : META_OBJECT(other)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_DYNAMIC_BOX_TREE)

void GEOMETRIC_DYNAMIC_BOX_TREE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_DYNAMIC_BOX_TREE", sizeof(GEOMETRIC_DYNAMIC_BOX_TREE),
                        META_OBJECT::GetStaticMetaType());
}

void GEOMETRIC_DYNAMIC_BOX_TREE::RegisterMetaMembers(META_TYPE &type)
{
    typedef GEOMETRIC_DYNAMIC_BOX_TREE TREE;
    AddAttribute(type, "BoundingBox", META_FIELD_OFFSET(TREE, BoundingBox),
                 GEOMETRIC_BOX::GetStaticMetaType());
    AddAttribute(type, "LevelCount", META_FIELD_OFFSET(TREE, LevelCount), GetStaticMetaTypeOf<INT32>());
    AddAttribute(type, "BoxTable", META_FIELD_OFFSET(TREE, BoxTable),
                 GEOMETRIC_DYNAMIC_BOX_ARRAY::GetStaticMetaType());
}

META_DEFINE_NAMED_CLASS(GEOMETRIC_CONTACT_FILTER, "GEOMETRIC_CONTACT_FILTER")

// Containers.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_INDEXED_TRIANGLE_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY,
                                              MATH_ARRAY_TYPE_OF_<GEOMETRIC_INDEXED_TRIANGLE_ARRAY>>)

void GEOMETRIC_INDEXED_TRIANGLE_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineArrayType(type, "GEOMETRIC_INDEXED_TRIANGLE_ARRAY", sizeof(GEOMETRIC_INDEXED_TRIANGLE_ARRAY),
                    GEOMETRIC_INDEXED_TRIANGLE::GetStaticMetaType(), META_COLLECTION::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY,
    META_CLASS_TYPE_OF_<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY,
                        MATH_ARRAY_TYPE_OF_<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY>>)

void GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineArrayType(type, "GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY",
                    sizeof(GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY),
                    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetStaticMetaType(),
                    META_COLLECTION::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY,
                                              GEOMETRIC_COMPRESSED_NODE_ARRAY_TYPE>)

void GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineArrayType(type, "GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY",
                    sizeof(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY), nullptr,
                    META_COLLECTION::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY,
                                              MATH_ARRAY_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY>>)

void GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineArrayType(
        type, "GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY", sizeof(GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY),
        GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType(), META_COLLECTION::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE,
                          META_CLASS_TYPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE, GEOMETRIC_NODE_ROPE_TYPE>)

void GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE::DefineMetaType(META_TYPE &type)
{
    DefineArrayType(type, "GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE", sizeof(GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE),
                    GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType(),
                    META_COLLECTION::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(
    GEOMETRIC_OBJECT_ARRAY,
    META_CLASS_TYPE_OF_<GEOMETRIC_OBJECT_ARRAY, MATH_ARRAY_TYPE_OF_<GEOMETRIC_OBJECT_ARRAY>>)

void GEOMETRIC_OBJECT_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineArrayType(type, "GEOMETRIC_OBJECT_ARRAY", sizeof(GEOMETRIC_OBJECT_ARRAY),
                    GEOMETRIC_OBJECT::GetStaticMetaType(), META_COLLECTION::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_OBJECT_TABLE)

void GEOMETRIC_OBJECT_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_OBJECT_TABLE", sizeof(GEOMETRIC_OBJECT_TABLE),
                        GEOMETRIC_OBJECT_ARRAY::GetStaticMetaType());
    type.SetItIsObject(false);
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COMPRESSED_MESH_REF_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_COMPRESSED_MESH_REF_ARRAY,
                                              META_ARRAY_TYPE_OF_<GEOMETRIC_COMPRESSED_MESH_REF_ARRAY>>)

void GEOMETRIC_COMPRESSED_MESH_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineArrayType(type, "GEOMETRIC_COMPRESSED_MESH_REF_ARRAY", sizeof(GEOMETRIC_COMPRESSED_MESH_REF_ARRAY),
                    GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_MESH_REF>(),
                    META_COLLECTION::GetStaticMetaType());
}

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COLLISION_MESH_REF_ARRAY,
                          META_CLASS_TYPE_OF_<GEOMETRIC_COLLISION_MESH_REF_ARRAY,
                                              META_ARRAY_TYPE_OF_<GEOMETRIC_COLLISION_MESH_REF_ARRAY>>)

void GEOMETRIC_COLLISION_MESH_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineArrayType(type, "GEOMETRIC_COLLISION_MESH_REF_ARRAY", sizeof(GEOMETRIC_COLLISION_MESH_REF_ARRAY),
                    GetGeometricReferenceMetaType<GEOMETRIC_COLLISION_MESH_REF>(), nullptr);
}

// Constructors of the counted arrays: the first object of each class checks its virtual table.

#define GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(CLASS, BASE)                                                   \
    CLASS::CLASS()                                                                                           \
    {                                                                                                        \
        CheckFirstConstruction(this);                                                                        \
    }                                                                                                        \
    CLASS::CLASS(const CLASS &other) : BASE(other)                                                           \
    {                                                                                                        \
        CheckFirstConstruction(this);                                                                        \
    }

GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_OBJECT_ARRAY, PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_OBJECT>)
GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_OBJECT_TABLE, GEOMETRIC_OBJECT_ARRAY)
GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY,
                                      PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE>)
GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_COMPRESSED_MESH_REF_ARRAY,
                                      PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_COMPRESSED_MESH_REF>)
GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE,
                                      PRIMITIVE_ROPE_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE>)
GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY,
                                      PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_STATIC_BOX_TREE_NODE>)
GEOMETRIC_DEFINE_CHECKED_CONSTRUCTORS(GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY,
                                      PRIMITIVE_ARRAY_OF_<GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE>)

namespace
{
// Builds the types of the geometric library.
void BuildGeometricTypes()
{
    GEOMETRIC_DYNAMIC_BOX::GetStaticMetaType();
    GEOMETRIC_OBJECT_TABLE::GetStaticMetaType();
    GEOMETRIC_BOX::GetStaticMetaType();
    GEOMETRIC_DEFORMATION_BOX::GetStaticMetaType();
    GEOMETRIC_COLLISION_MESH::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_MESH::GetStaticMetaType();
    GEOMETRIC_CONVEX_POLYGON::GetStaticMetaType();
    GEOMETRIC_INDEXED_TRIANGLE::GetStaticMetaType();
    GEOMETRIC_MESH::GetStaticMetaType();
    GEOMETRIC_POLYGON::GetStaticMetaType();
    GEOMETRIC_TRIANGLE_MESH::GetStaticMetaType();
    GEOMETRIC_CAPSULE::GetStaticMetaType();
    GEOMETRIC_CONE::GetStaticMetaType();
    GEOMETRIC_FRUSTUM::GetStaticMetaType();
    GEOMETRIC_OBJECT::GetStaticMetaType();
    GEOMETRIC_ORIENTED_RECTANGLE::GetStaticMetaType();
    GEOMETRIC_PLANE::GetStaticMetaType();
    GEOMETRIC_PLANE_FRUSTUM::GetStaticMetaType();
    GEOMETRIC_POLYLINE::GetStaticMetaType();
    GEOMETRIC_RAY::GetStaticMetaType();
    GEOMETRIC_RECTANGLE::GetStaticMetaType();
    GEOMETRIC_SEGMENT::GetStaticMetaType();
    GEOMETRIC_SLICE::GetStaticMetaType();
    GEOMETRIC_SPHERE::GetStaticMetaType();
    GEOMETRIC_DYNAMIC_BOX_TREE::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetStaticMetaType();
    GEOMETRIC_STATIC_BOX_TREE::GetStaticMetaType();
    GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType();
    GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GetStaticMetaType();
    GetGeometricReferenceMetaType<GEOMETRIC_COLLISION_MESH_REF>();
    GEOMETRIC_COLLISION_MESH_REF_ARRAY::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY::GetStaticMetaType();
    GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF>();
    GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_MESH_REF>();
    GEOMETRIC_COMPRESSED_MESH_REF_ARRAY::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY::GetStaticMetaType();
    GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF>();
    GEOMETRIC_OBJECT_ARRAY::GetStaticMetaType();
    GetGeometricReferenceMetaType<GEOMETRIC_OBJECT_TABLE_REF>();
    GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY::GetStaticMetaType();
    GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE::GetStaticMetaType();
}

// Builds the type of the triangle.
void BuildGeometricTriangleType()
{
    GEOMETRIC_TRIANGLE::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildGeometricTypes, "BUILD_GEOMETRIC", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_INIT(BuildGeometricTriangleType, "BUILD_GEOMETRIC_TRIANGLE", "MEMORY META", "QOR_KERNEL");
