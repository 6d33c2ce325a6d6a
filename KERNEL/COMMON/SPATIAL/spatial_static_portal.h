#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_convex_polygon.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"

class SPATIAL_CAMERA;

// A convex polygon in world space through which one zone sees into another; it joins two zones
// by weak links, in no particular order.
class SPATIAL_STATIC_PORTAL : public META_OBJECT
{
public:
    GEOMETRIC_CONVEX_POLYGON Polygon;
    // The polygon in the view space of the camera that last projected it.
    GEOMETRIC_CONVEX_POLYGON TransformedPolygon;
    PRIMITIVE_VECTOR_OF_<PRIMITIVE_TEXT, 2> ZoneIdentifierTable;
    PRIMITIVE_VECTOR_OF_<SPATIAL_STATIC_ZONE_LINK, 2> ZoneTable;

    // Empty polygons, empty identifiers, no zone.
    SPATIAL_STATIC_PORTAL();
    SPATIAL_STATIC_PORTAL(const SPATIAL_STATIC_PORTAL &) = delete;
    SPATIAL_STATIC_PORTAL &operator=(const SPATIAL_STATIC_PORTAL &) = delete;

    // Returns the zone on the other side from the zone: the second link's zone when the first
    // names the zone alive, else the first link's; null when that one is gone.
    SPATIAL_STATIC_ZONE *GetOtherZone(const SPATIAL_STATIC_ZONE *zone) const;
    // Tells whether the portal leads from the zone to a live zone.
    bool HasOtherZone(const SPATIAL_STATIC_ZONE *zone) const { return GetOtherZone(zone) != nullptr; }
    // Tells whether the segment crosses the polygon (a parameter in [0, 1), not parallel within
    // 1e-6, the point inside).
    bool IsCrossedBySegment(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to);
    // Projects the polygon through the camera (writing TransformedPolygon) and gives the screen
    // rectangle that holds it, grown by 1 and cut to the screen; false when the polygon lies
    // behind the camera or the rectangle has no area.
    bool ComputeScreenRectangle(const SPATIAL_CAMERA &camera, GEOMETRIC_RECTANGLE &rectangle);

    META_DECLARE_CLASS()
    // Adds Polygon, TransformedPolygon, ZoneIdentifierTable and ZoneTable.
    static void RegisterMetaMembers(META_TYPE &type);
};
