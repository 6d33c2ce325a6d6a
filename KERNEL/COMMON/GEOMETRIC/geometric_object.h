#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <new>

class META_STREAM;
class META_TEXT;
class META_TYPE;

// The kinds of shape a GEOMETRIC_OBJECT holds.
enum GEOMETRIC_OBJECT_KIND : UINT32
{
    GEOMETRIC_OBJECT_KIND_Empty = 0,
    // MATH_VECTOR_3
    GEOMETRIC_OBJECT_KIND_Point = 1,
    // MATH_POSE
    GEOMETRIC_OBJECT_KIND_Pose = 2,
    GEOMETRIC_OBJECT_KIND_Polyline = 3,
    GEOMETRIC_OBJECT_KIND_Box = 4,
    GEOMETRIC_OBJECT_KIND_Cone = 5,
    GEOMETRIC_OBJECT_KIND_Plane = 6,
    GEOMETRIC_OBJECT_KIND_Rectangle = 7,
    GEOMETRIC_OBJECT_KIND_OrientedRectangle = 8,
    GEOMETRIC_OBJECT_KIND_Segment = 9,
    GEOMETRIC_OBJECT_KIND_Slice = 10,
    GEOMETRIC_OBJECT_KIND_Sphere = 11,
    GEOMETRIC_OBJECT_KIND_ConvexPolygon = 12,
    // COUNTED_REF_TO_<GEOMETRIC_MESH>
    GEOMETRIC_OBJECT_KIND_Mesh = 13,
    // COUNTED_REF_TO_<GEOMETRIC_COMPRESSED_MESH>
    GEOMETRIC_OBJECT_KIND_CompressedMesh = 14,
    GEOMETRIC_OBJECT_KIND_Count = 15
};

// A named shape of one of fourteen kinds, held in place in the shape area. The point arrays of
// polylines and convex polygons are owned, meshes are shared through counted references; the
// other shapes are plain values. Stored, the shape area of the plain kinds is a 48-byte image.
class GEOMETRIC_OBJECT
{
public:
    static constexpr INT32 SHAPE_IMAGE_BYTE_COUNT = 48;
    static constexpr INT32 SHAPE_AREA_BYTE_COUNT = 48;

    UINT32 Type;
    PRIMITIVE_NAME Name;
    alignas(8) UINT8 ShapeArea[SHAPE_AREA_BYTE_COUNT];

    // Empty, unnamed.
    GEOMETRIC_OBJECT();
    // A copy of the other (Copy).
    GEOMETRIC_OBJECT(const GEOMETRIC_OBJECT &other);
    // Copy.
    GEOMETRIC_OBJECT &operator=(const GEOMETRIC_OBJECT &other);
    // Clear.
    ~GEOMETRIC_OBJECT();

    // Destroys the shape (frees the point array of kinds 3 and 12, releases the mesh of kinds 13
    // and 14) and sets Type to 0; the name stays.
    void Clear();
    // Clears, then takes the other's Type, name and shape: point arrays copied, meshes shared,
    // the other shapes copied byte for byte.
    void Copy(const GEOMETRIC_OBJECT &other);

    // Clears and makes a default shape of the class for the kind in the shape area; returns it.
    template <typename SHAPE> SHAPE &MakeShape(UINT32 kind)
    {
        static_assert(sizeof(SHAPE) <= SHAPE_AREA_BYTE_COUNT && alignof(SHAPE) <= 8);
        Clear();
        SHAPE *shape = new (ShapeArea) SHAPE();
        Type = kind;
        return *shape;
    }
    // Returns the shape held, as the class of its kind.
    template <typename SHAPE> SHAPE &GetShape()
    {
        return *std::launder(reinterpret_cast<SHAPE *>(ShapeArea));
    }
    template <typename SHAPE> const SHAPE &GetShape() const
    {
        return *std::launder(reinterpret_cast<const SHAPE *>(ShapeArea));
    }

    // Returns the type the shape of the kind is written and streamed through (kinds 1 to 12),
    // null for the others.
    static META_TYPE *GetShapeMetaType(UINT32 kind);

    // Writes or reads the object: Type and Name, then the shape by kind (see the source). Reading
    // clears first; a kind above 14 is a PRIMITIVE_DATA_ERROR and leaves the object empty.
    void Serialize(META_STREAM &stream);
    // The text: the name, then the text of the shape ("empty" for kind 0 when the flags are
    // exactly META_TEXT_CONVERSION_ToText).
    void ToText(META_TEXT &text, INT32 flags);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes Type and Name.
    static void RegisterMetaMembers(META_TYPE &type);

private:
public:
    // Writes the 48-byte image of the plain shape held, or reads one of the kind.
    void SerializeShapeImage(META_STREAM &stream, UINT32 kind);
};
