/*
 * Keeps one shape of a changeable kind inside a fixed byte area, with Type as the only record of
 * which class lives there. Clear, Copy and Serialize therefore switch on Type, and a shape is
 * built only after Clear has ended the previous one. Streaming writes Type and Name first, then
 * sends the shape one of three ways: through its own meta type, through the referenced mesh, or as
 * a fixed image laid out by GetImageFields. The type class near the end connects text, copy and
 * visit to the meta type system.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_object.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_cone.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_convex_polygon.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_oriented_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_polyline.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_slice.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <bit>
#include <cstring>

// The shape image holds the values as they lie in memory (little-endian floats).
static_assert(std::endian::native == std::endian::little);

namespace
{
// Clear needs a plain name for each reference class to call its destructor explicitly.
typedef COUNTED_REF_TO_<GEOMETRIC_MESH> MESH_REF;
typedef COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH> COMPRESSED_MESH_REF;

// GetShape casts the area without a check, and Copy builds in it without one, so a shape that
// outgrows the area has to stop the build here.
static_assert(sizeof(MATH_POSE) <= GEOMETRIC_OBJECT::SHAPE_AREA_BYTE_COUNT);
static_assert(sizeof(GEOMETRIC_SLICE) <= GEOMETRIC_OBJECT::SHAPE_AREA_BYTE_COUNT);
static_assert(sizeof(GEOMETRIC_CONVEX_POLYGON) <= GEOMETRIC_OBJECT::SHAPE_AREA_BYTE_COUNT);
static_assert(sizeof(GEOMETRIC_ORIENTED_RECTANGLE) <= GEOMETRIC_OBJECT::SHAPE_AREA_BYTE_COUNT);

// One field of a shape image: its offset in the image, its address in the shape and its byte
// count; 0 bytes stands for a flag of one byte.
struct IMAGE_FIELD
{
    // Offset counts from the start of the image, while Address points into the live object and is
    // valid only as long as that shape stays in place.
    INT32 Offset;
    void *Address;
    INT32 ByteCount;
};

// The fields of the image of a plain shape, in the documented layout; returns their number.
INT32 GetImageFields(GEOMETRIC_OBJECT &object, IMAGE_FIELD field_array[8])
{
    // Nothing checks the count against the array of 8; the slice is the longest case with 7
    // fields.
    INT32 count = 0;
    const auto add = [&](INT32 offset, void *address, INT32 byte_count) {
        field_array[count++] = {offset, address, byte_count};
    };
    // The same table serves writing and reading, so both directions agree on the layout. Changing
    // an offset or a size changes the stored form of that kind.
    switch (object.Type)
    {
    case GEOMETRIC_OBJECT_KIND_Point:
        add(0, &object.GetShape<MATH_VECTOR_3>(), 12);
        break;
    case GEOMETRIC_OBJECT_KIND_Pose:
        // The position takes bytes 0 to 11 and the orientation bytes 12 to 27.
        add(0, &object.GetShape<MATH_POSE>().Position, 12);
        add(12, &object.GetShape<MATH_POSE>().Orientation, 16);
        break;
    case GEOMETRIC_OBJECT_KIND_Box:
        add(0, &object.GetShape<GEOMETRIC_BOX>(), 24);
        break;
    case GEOMETRIC_OBJECT_KIND_Plane:
        add(0, &object.GetShape<GEOMETRIC_PLANE>(), 16);
        break;
    case GEOMETRIC_OBJECT_KIND_Rectangle:
    {
        // Bytes 0 to 3 and 5 to 7 belong to no field; the flag is the single byte at 4 and the two
        // corners end at byte 23.
        GEOMETRIC_RECTANGLE &rectangle = object.GetShape<GEOMETRIC_RECTANGLE>();
        add(4, &rectangle.ItIsEmpty, 0);
        add(8, &rectangle.Minimum, 8);
        add(16, &rectangle.Maximum, 8);
        break;
    }
    case GEOMETRIC_OBJECT_KIND_OrientedRectangle:
        // A shape with a single entry is stored as one run of bytes, so the member order of its
        // class is also its stored order.
        add(0, &object.GetShape<GEOMETRIC_ORIENTED_RECTANGLE>(), 36);
        break;
    case GEOMETRIC_OBJECT_KIND_Segment:
        add(0, &object.GetShape<GEOMETRIC_SEGMENT>(), 24);
        break;
    case GEOMETRIC_OBJECT_KIND_Slice:
    {
        // The angle range is nested, with its own flag at 28; bytes 24 to 27 stay zero. The last
        // field ends at byte 39, within the 48 of the image.
        GEOMETRIC_SLICE &slice = object.GetShape<GEOMETRIC_SLICE>();
        add(0, &slice.ItIsEmpty, 0);
        add(4, &slice.Center, 12);
        add(16, &slice.Radius, 4);
        add(20, &slice.Height, 4);
        add(28, &slice.AngleRange.ItIsEmpty, 0);
        add(32, &slice.AngleRange.Minimum, 4);
        add(36, &slice.AngleRange.Maximum, 4);
        break;
    }
    case GEOMETRIC_OBJECT_KIND_Sphere:
    {
        GEOMETRIC_SPHERE &sphere = object.GetShape<GEOMETRIC_SPHERE>();
        add(0, &sphere.ItIsEmpty, 0);
        add(4, &sphere.Center, 12);
        add(16, &sphere.Radius, 4);
        break;
    }
    // An empty object adds no field, so its image is written as 48 zero bytes.
    default:
        break;
    }
    return count;
}

// Makes the default shape of a plain kind in place, keeping the kind.
void MakePlainShape(GEOMETRIC_OBJECT &object, UINT32 kind)
{
    switch (kind)
    {
    case GEOMETRIC_OBJECT_KIND_Point:
        object.MakeShape<MATH_VECTOR_3>(kind);
        break;
    case GEOMETRIC_OBJECT_KIND_Pose:
        object.MakeShape<MATH_POSE>(kind);
        break;
    case GEOMETRIC_OBJECT_KIND_Box:
        object.MakeShape<GEOMETRIC_BOX>(kind);
        break;
    case GEOMETRIC_OBJECT_KIND_Plane:
        object.MakeShape<GEOMETRIC_PLANE>(kind);
        break;
    case GEOMETRIC_OBJECT_KIND_Rectangle:
        object.MakeShape<GEOMETRIC_RECTANGLE>(kind);
        break;
    case GEOMETRIC_OBJECT_KIND_OrientedRectangle:
        object.MakeShape<GEOMETRIC_ORIENTED_RECTANGLE>(kind);
        break;
    case GEOMETRIC_OBJECT_KIND_Segment:
        object.MakeShape<GEOMETRIC_SEGMENT>(kind);
        break;
    case GEOMETRIC_OBJECT_KIND_Slice:
        object.MakeShape<GEOMETRIC_SLICE>(kind);
        break;
    case GEOMETRIC_OBJECT_KIND_Sphere:
        object.MakeShape<GEOMETRIC_SPHERE>(kind);
        break;
    // Reached for the empty kind, which has no shape to construct.
    default:
        object.Type = kind;
        break;
    }
}

// Writes or reads the referenced mesh through its own type; reading makes a new mesh.
template <typename MESH> void SerializeMesh(GEOMETRIC_OBJECT &object, META_STREAM &stream)
{
    COUNTED_REF_TO_<MESH> &reference = object.GetShape<COUNTED_REF_TO_<MESH>>();
    if (stream.ItIsInput())
        reference = new MESH;
    // A null reference is written as a new, empty mesh, so the stream has the same form either
    // way, and it reads back as an empty mesh rather than as null. The local reference releases
    // that temporary mesh at the end.
    COUNTED_REF_TO_<MESH> written(reference.IsNull() ? new MESH : reference.Get());
    written->GetMetaType()->Serialize(written.Get(), stream);
}
} // namespace

GEOMETRIC_OBJECT::GEOMETRIC_OBJECT() : Type(GEOMETRIC_OBJECT_KIND_Empty), ShapeArea()
{
}

// The default constructor runs first because Copy begins with Clear, which reads Type; on an unset
// Type it could destroy a shape that was never made.
GEOMETRIC_OBJECT::GEOMETRIC_OBJECT(const GEOMETRIC_OBJECT &other) : GEOMETRIC_OBJECT()
{
    Copy(other);
}

GEOMETRIC_OBJECT &GEOMETRIC_OBJECT::operator=(const GEOMETRIC_OBJECT &other)
{
    Copy(other);
    return *this;
}

GEOMETRIC_OBJECT::~GEOMETRIC_OBJECT()
{
    Clear();
}

void GEOMETRIC_OBJECT::Clear()
{
    // Only these four kinds own or share something that needs a destructor; the bytes of the
    // others are simply abandoned.
    switch (Type)
    {
    case GEOMETRIC_OBJECT_KIND_Polyline:
        GetShape<GEOMETRIC_POLYLINE>().~GEOMETRIC_POLYLINE();
        break;
    case GEOMETRIC_OBJECT_KIND_ConvexPolygon:
        GetShape<GEOMETRIC_CONVEX_POLYGON>().~GEOMETRIC_CONVEX_POLYGON();
        break;
    case GEOMETRIC_OBJECT_KIND_Mesh:
        GetShape<MESH_REF>().~MESH_REF();
        break;
    case GEOMETRIC_OBJECT_KIND_CompressedMesh:
        GetShape<COMPRESSED_MESH_REF>().~COMPRESSED_MESH_REF();
        break;
    default:
        break;
    }
    // Marks the area as free, so a second Clear, or the destructor after a Clear, does not destroy
    // the same shape twice.
    Type = GEOMETRIC_OBJECT_KIND_Empty;
}

void GEOMETRIC_OBJECT::Copy(const GEOMETRIC_OBJECT &other)
{
    // Copying onto itself would otherwise clear the source before it is read.
    if (&other == this)
        return;
    Clear();
    Name = other.Name;
    // After Clear the area holds no live object, so these four are copy constructed in place.
    // Assignment would treat leftover bytes as a valid array or reference, and a byte copy would
    // leave two owners without a second count or array.
    switch (other.Type)
    {
    case GEOMETRIC_OBJECT_KIND_Polyline:
        new (ShapeArea) GEOMETRIC_POLYLINE(other.GetShape<GEOMETRIC_POLYLINE>());
        break;
    case GEOMETRIC_OBJECT_KIND_ConvexPolygon:
        new (ShapeArea) GEOMETRIC_CONVEX_POLYGON(other.GetShape<GEOMETRIC_CONVEX_POLYGON>());
        break;
    case GEOMETRIC_OBJECT_KIND_Mesh:
        new (ShapeArea) MESH_REF(other.GetShape<MESH_REF>());
        break;
    case GEOMETRIC_OBJECT_KIND_CompressedMesh:
        new (ShapeArea) COMPRESSED_MESH_REF(other.GetShape<COMPRESSED_MESH_REF>());
        break;
    default:
        std::memcpy(ShapeArea, other.ShapeArea, sizeof(ShapeArea));
        break;
    }
    // Set last, so the object counts as empty until its new shape is complete.
    Type = other.Type;
}

// Serialize uses this type for the polyline, the cone and the convex polygon only; the other nine
// kinds are streamed as an image and need it just for their text.
META_TYPE *GEOMETRIC_OBJECT::GetShapeMetaType(UINT32 kind)
{
    switch (kind)
    {
    case GEOMETRIC_OBJECT_KIND_Point:
        return MATH_VECTOR_3::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Pose:
        return MATH_POSE::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Polyline:
        return GEOMETRIC_POLYLINE::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Box:
        return GEOMETRIC_BOX::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Cone:
        return GEOMETRIC_CONE::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Plane:
        return GEOMETRIC_PLANE::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Rectangle:
        return GEOMETRIC_RECTANGLE::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_OrientedRectangle:
        return GEOMETRIC_ORIENTED_RECTANGLE::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Segment:
        return GEOMETRIC_SEGMENT::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Slice:
        return GEOMETRIC_SLICE::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_Sphere:
        return GEOMETRIC_SPHERE::GetStaticMetaType();
    case GEOMETRIC_OBJECT_KIND_ConvexPolygon:
        return GEOMETRIC_CONVEX_POLYGON::GetStaticMetaType();
    default:
        return nullptr;
    }
}

void GEOMETRIC_OBJECT::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    const bool it_reads = stream.ItIsInput();
    // Clearing comes first because the attributes overwrite Type, after which the old shape could
    // no longer be destroyed as what it is.
    if (it_reads)
        Clear();
    GetStaticMetaType()->SerializeAttributes(this, stream);
    // Type now holds whatever number the stream gave, with no shape behind it. It goes back to
    // empty on failure, or a later Clear would act on it: 13 would release a mesh reference that
    // was never made.
    if (it_reads && (IsErrorPending() || Type >= GEOMETRIC_OBJECT_KIND_Count))
    {
        // Tells a bad kind from an error already pending, so the earlier error is not raised over.
        const bool it_is_bad_kind = !IsErrorPending();
        Type = GEOMETRIC_OBJECT_KIND_Empty;
        if (it_is_bad_kind)
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad geometric object kind");
        return;
    }
    if (IsErrorPending())
        return;
    // Read, the kind is the one of the shape about to be made: nothing is held yet.
    const UINT32 kind = Type;
    // MakeShape starts with Clear. Were Type still 3, Clear would run the polyline destructor on
    // bytes that hold no polyline.
    if (it_reads)
        Type = GEOMETRIC_OBJECT_KIND_Empty;
    switch (kind)
    {
    case GEOMETRIC_OBJECT_KIND_Polyline:
        if (it_reads)
            MakeShape<GEOMETRIC_POLYLINE>(kind);
        GetShapeMetaType(kind)->Serialize(ShapeArea, stream);
        break;
    case GEOMETRIC_OBJECT_KIND_ConvexPolygon:
        if (it_reads)
            MakeShape<GEOMETRIC_CONVEX_POLYGON>(kind);
        GetShapeMetaType(kind)->Serialize(ShapeArea, stream);
        break;
    case GEOMETRIC_OBJECT_KIND_Cone:
        if (it_reads)
            MakeShape<GEOMETRIC_CONE>(kind);
        GetShapeMetaType(kind)->Serialize(ShapeArea, stream);
        break;
    case GEOMETRIC_OBJECT_KIND_Mesh:
        if (it_reads)
            MakeShape<MESH_REF>(kind);
        SerializeMesh<GEOMETRIC_MESH>(*this, stream);
        break;
    case GEOMETRIC_OBJECT_KIND_CompressedMesh:
        if (it_reads)
            MakeShape<COMPRESSED_MESH_REF>(kind);
        SerializeMesh<GEOMETRIC_COMPRESSED_MESH>(*this, stream);
        break;
    // The nine plain kinds and the empty kind share the fixed image.
    default:
        SerializeShapeImage(stream, kind);
        break;
    }
}

void GEOMETRIC_OBJECT::SerializeShapeImage(META_STREAM &stream, UINT32 kind)
{
    // Zeroed first, so bytes between and after the fields are stored as 0 instead of stray memory.
    UINT8 image[SHAPE_IMAGE_BYTE_COUNT] = {};
    IMAGE_FIELD field_array[8] = {};
    if (stream.ItIsOutput())
    {
        const INT32 field_count = GetImageFields(*this, field_array);
        for (INT32 index = 0; index < field_count; ++index)
        {
            const IMAGE_FIELD &field = field_array[index];
            // Flags are stored as exactly 0 or 1, one byte each.
            if (field.ByteCount == 0)
                image[field.Offset] = *static_cast<const bool *>(field.Address) ? 1 : 0;
            else
                std::memcpy(image + field.Offset, field.Address, size_t(field.ByteCount));
        }
        // The full 48 bytes go out whatever the kind; a sphere fills only the first 20.
        stream.SerializeBytes(image, SHAPE_IMAGE_BYTE_COUNT);
        return;
    }
    stream.SerializeBytes(image, SHAPE_IMAGE_BYTE_COUNT);
    // A failed read stops before any shape is made, so the object stays empty.
    if (IsErrorPending())
        return;
    // The shape must exist before the table is built, since GetImageFields picks its fields by
    // object.Type and takes addresses inside the shape.
    MakePlainShape(*this, kind);
    const INT32 field_count = GetImageFields(*this, field_array);
    for (INT32 index = 0; index < field_count; ++index)
    {
        const IMAGE_FIELD &field = field_array[index];
        // Any nonzero byte reads as true. Copying the raw byte into a bool could give it a value
        // other than 0 or 1.
        if (field.ByteCount == 0)
            *static_cast<bool *>(field.Address) = image[field.Offset] != 0;
        else
            std::memcpy(field.Address, image + field.Offset, size_t(field.ByteCount));
    }
}

void GEOMETRIC_OBJECT::ToText(META_TEXT &text, INT32 flags)
{
    // Without the ToText bit, or with an error pending, the caller's text is left as it was.
    if (IsErrorPending() || (flags & META_TEXT_CONVERSION_ToText) == 0)
        return;
    META_TEXT shape_text;
    if (Type == GEOMETRIC_OBJECT_KIND_Empty)
    {
        // With further flags set, an empty object adds no word of its own and the result is the
        // name alone.
        if (flags == META_TEXT_CONVERSION_ToText)
            shape_text = "empty";
    }
    else if (Type == GEOMETRIC_OBJECT_KIND_Mesh || Type == GEOMETRIC_OBJECT_KIND_CompressedMesh)
    {
        // The cast gives both branches one common pointer type, so the text comes from the mesh's
        // own meta type. A null reference adds no text.
        META_COUNTED_OBJECT *mesh = Type == GEOMETRIC_OBJECT_KIND_Mesh
                                        ? static_cast<META_COUNTED_OBJECT *>(GetShape<MESH_REF>().Get())
                                        : GetShape<COMPRESSED_MESH_REF>().Get();
        if (mesh != nullptr)
            mesh->GetMetaType()->ToText(mesh, shape_text, flags);
    }
    else if (META_TYPE *shape_type = GetShapeMetaType(Type))
        shape_type->ToText(ShapeArea, shape_text, flags);
    // The result replaces the caller's text. The space goes in only between two nonempty parts:
    // name "a" with an empty shape gives "a empty", and without name text it is just "empty".
    text.SetEmpty();
    text.AppendCharacters(Name.GetText().GetCharacters());
    if (!text.IsEmpty() && !shape_text.IsEmpty())
        text.AppendCharacters(" ");
    text.Append(shape_text);
}

// Registration.

namespace
{
// GEOMETRIC_OBJECT: its own text, copy and visit of a shared mesh.
class GEOMETRIC_OBJECT_TYPE : public META_TYPE
{
public:
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        static_cast<GEOMETRIC_OBJECT *>(address)->ToText(text, flags);
    }
    // The destination must already be a constructed object, because its Copy clears the old shape
    // first.
    void Copy(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<GEOMETRIC_OBJECT *>(destination)
                ->Copy(*static_cast<const GEOMETRIC_OBJECT *>(source));
    }
    // Only the two mesh kinds hold a counted reference, so the other kinds have no shared target
    // to report.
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
} // namespace

// Ties the class to the type above, so generic code that copies, prints or visits through the meta
// type reaches these overrides.
META_DEFINE_CLASS_BUILDER(GEOMETRIC_OBJECT, META_CLASS_TYPE_OF_<GEOMETRIC_OBJECT, GEOMETRIC_OBJECT_TYPE>)

void GEOMETRIC_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineGeometricValueMetaType(type, "GEOMETRIC_OBJECT", sizeof(GEOMETRIC_OBJECT), false);
}

// Serialize streams these attributes through SerializeAttributes. The shape area is not among
// them, since how to read it depends on Type; Serialize handles it afterwards.
void GEOMETRIC_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    AddGeometricAttribute(type, "Type", META_FIELD_OFFSET(GEOMETRIC_OBJECT, Type),
                          GetStaticMetaTypeOf<UINT32>());
    AddGeometricAttribute(type, "Name", META_FIELD_OFFSET(GEOMETRIC_OBJECT, Name),
                          PRIMITIVE_NAME::GetStaticMetaType());
}
