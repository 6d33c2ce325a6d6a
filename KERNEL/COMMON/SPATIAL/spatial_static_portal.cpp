#include "KERNEL/COMMON/SPATIAL/spatial_static_portal.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"

#include <algorithm>

namespace
{
// How far off the screen an edge's crossing of the camera plane is thrown, in its direction.
constexpr REAL32 CROSSING_SCALE = 1000000.0f;

// Adds the point to the rectangle; the first point makes it that point.
void AddPoint(GEOMETRIC_RECTANGLE &rectangle, REAL32 x, REAL32 y)
{
    if (rectangle.ItIsEmpty)
    {
        rectangle = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(x, y), MATH_VECTOR_2(x, y));
        return;
    }
    rectangle.Minimum.X = std::min(rectangle.Minimum.X, x);
    rectangle.Minimum.Y = std::min(rectangle.Minimum.Y, y);
    rectangle.Maximum.X = std::max(rectangle.Maximum.X, x);
    rectangle.Maximum.Y = std::max(rectangle.Maximum.Y, y);
}
} // namespace

SPATIAL_STATIC_PORTAL::SPATIAL_STATIC_PORTAL()
{
    CheckFirstConstruction(this);
}

SPATIAL_STATIC_ZONE *SPATIAL_STATIC_PORTAL::GetOtherZone(const SPATIAL_STATIC_ZONE *zone) const
{
    const SPATIAL_STATIC_ZONE *first = ZoneTable[0].Get();
    return first != nullptr && first == zone ? ZoneTable[1].Get() : ZoneTable[0].Get();
}

bool SPATIAL_STATIC_PORTAL::IsCrossedBySegment(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to)
{
    return Polygon.IntersectsSegment(from, to);
}

bool SPATIAL_STATIC_PORTAL::ComputeScreenRectangle(const SPATIAL_CAMERA &camera,
                                                   GEOMETRIC_RECTANGLE &rectangle)
{
    REAL32 focal_distance = 0.0f;
    REAL32 width = 0.0f;
    REAL32 height = 0.0f;
    camera.GetScreenMeasures(focal_distance, width, height);
    rectangle = GEOMETRIC_RECTANGLE();
    const MATH_MATRIX_4X4 &world_to_view = camera.ObserverMatrix.Value;
    const INT32 point_count = Polygon.PointTable.GetItemCount();
    MATH_POINT_ARRAY &view_points = TransformedPolygon.PointTable;
    view_points.SetItemCount(point_count);
    TransformedPolygon.ItHasPlane = false;
    for (INT32 index = 0; index < point_count; ++index)
    {
        const MATH_VECTOR_3 &point = Polygon.PointTable[index];
        REAL32 product[4];
        world_to_view.GetRowProduct(product, point.X, point.Y, point.Z, 1.0f);
        view_points[index] =
            MATH_VECTOR_3(product[0] / product[3], product[1] / product[3], product[2] / product[3]);
    }
    for (INT32 index = 0; index < point_count; ++index)
    {
        const MATH_VECTOR_3 &first = view_points[index];
        const MATH_VECTOR_3 &second = view_points[(index + 1) % point_count];
        // A corner on the camera plane has no screen position; its edges' crossings stand for it.
        if (first.Z < 0.0f)
            AddPoint(rectangle, -first.X / first.Z * focal_distance, -first.Y / first.Z * focal_distance);
        if ((first.Z > 0.0f) != (second.Z > 0.0f))
        {
            const REAL32 parameter = (0.0f - first.Z) / (second.Z - first.Z);
            const MATH_VECTOR_3 crossing = first + (second - first) * parameter;
            AddPoint(rectangle, crossing.X * focal_distance * CROSSING_SCALE,
                     crossing.Y * focal_distance * CROSSING_SCALE);
        }
    }
    if (rectangle.ItIsEmpty)
        return false;
    rectangle.Minimum.X = std::max(rectangle.Minimum.X - 1.0f, -width * 0.5f);
    rectangle.Minimum.Y = std::max(rectangle.Minimum.Y - 1.0f, -height * 0.5f);
    rectangle.Maximum.X = std::min(rectangle.Maximum.X + 1.0f, width * 0.5f);
    rectangle.Maximum.Y = std::min(rectangle.Maximum.Y + 1.0f, height * 0.5f);
    return rectangle.Minimum.X < rectangle.Maximum.X && rectangle.Minimum.Y < rectangle.Maximum.Y;
}

META_DEFINE_CLASS_BUILDER(SPATIAL_STATIC_PORTAL)

void SPATIAL_STATIC_PORTAL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_STATIC_PORTAL", sizeof(SPATIAL_STATIC_PORTAL),
                        META_OBJECT::GetStaticMetaType());
}

void SPATIAL_STATIC_PORTAL::RegisterMetaMembers(META_TYPE &type)
{
    typedef SPATIAL_STATIC_PORTAL PORTAL;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    const ATTRIBUTE attributes[] = {
        {"Polygon", META_FIELD_OFFSET(PORTAL, Polygon), GEOMETRIC_CONVEX_POLYGON::GetStaticMetaType()},
        {"TransformedPolygon", META_FIELD_OFFSET(PORTAL, TransformedPolygon),
         GEOMETRIC_CONVEX_POLYGON::GetStaticMetaType()},
        {"ZoneIdentifierTable", META_FIELD_OFFSET(PORTAL, ZoneIdentifierTable),
         PRIMITIVE_VECTOR_OF_<PRIMITIVE_TEXT, 2>::GetStaticMetaType()},
        {"ZoneTable", META_FIELD_OFFSET(PORTAL, ZoneTable),
         PRIMITIVE_VECTOR_OF_<SPATIAL_STATIC_ZONE_LINK, 2>::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
