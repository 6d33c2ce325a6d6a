#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"

class GEOMETRIC_BOX;
class SPATIAL_CAMERA;
class SPATIAL_STATIC_CLUSTER_TABLE;

// A region of the static world: its clusters indexed by a box tree, the dynamic objects placed in
// it, the portals on its boundary and the zones it sees without portals. The visibility walk
// enters it at most once per stamp and rectangle.
class SPATIAL_STATIC_ZONE : public META_OBJECT
{
public:
    SPATIAL_STATIC_CLUSTER_BOX_TREE_REF BoxTree;
    PRIMITIVE_TEXT ZoneIdentifier;
    // In the order they were placed.
    SPATIAL_DYNAMIC_OBJECT_REF_ARRAY DynamicObjectTable;
    SPATIAL_STATIC_PORTAL_REF_ARRAY PortalTable;
    // Seen from this zone without portals, and searched by TrackMovingPoint.
    SPATIAL_STATIC_ZONE_REF_ARRAY VisibleZoneTable;
    // The key of the zone in the visible set, and its position in the world's zone table.
    INT32 ZoneIndex;
    MATH_VECTOR_3 ZoneVertexCenter;
    REAL32 ZoneVertexScale;
    // A zone that is not enabled takes no part in the visibility walk.
    bool ItIsEnabled;
    // The stamp and the screen rectangle of the last walk that entered the zone.
    UINT32 VisitStamp;
    GEOMETRIC_RECTANGLE VisitRectangle;

    // No box tree, empty tables and identifier, index 0, enabled, never visited.
    SPATIAL_STATIC_ZONE();
    SPATIAL_STATIC_ZONE(const SPATIAL_STATIC_ZONE &) = delete;
    SPATIAL_STATIC_ZONE &operator=(const SPATIAL_STATIC_ZONE &) = delete;

    // Follows a point that moved from `from` to `to` out of this zone: through the first portal
    // the move crosses into a live zone (true, that zone's index), else, when the zone sees other
    // zones, into the first of them whose bounds hold the end point (true) unless this zone's
    // own bounds hold it (false, this zone's index); false and out unchanged otherwise.
    bool TrackMovingPoint(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to, INT32 &zone_index);
    // Sets the reference to the first object of the table whose root node bears the name; false,
    // the reference unchanged, when none does.
    bool FindDynamicObjectByName(SPATIAL_DYNAMIC_OBJECT_REF &object, const PRIMITIVE_NAME &name) const;
    // Updates every object of the table.
    void UpdateDynamicObjects();
    // Gives the union of the boxes of the zone's clusters, the empty box without any.
    void GetBounds(GEOMETRIC_BOX &box) const;

    // The zone walk: unless the zone is disabled or was entered under the stamp through a
    // rectangle that holds this one, records it in the set with the rectangle, collects its
    // visible clusters (and, given an array, dynamic objects) with the frustum, and goes on
    // through its portals with narrowed frustums and rectangles, or, without portals, records
    // its visible zones.
    void CollectVisible(SPATIAL_STATIC_CLUSTER_TABLE &set, SPATIAL_DYNAMIC_OBJECT_REF_ARRAY *object_array,
                        const SPATIAL_CAMERA &camera, const GEOMETRIC_PLANE_FRUSTUM &frustum,
                        const GEOMETRIC_RECTANGLE &rectangle, UINT32 stamp);
    // Unless the zone is disabled: decides each object not yet decided under the stamp, appending
    // to the array those whose world sphere passes the frustum and setting their visible flag.
    void CollectDynamicObjects(SPATIAL_DYNAMIC_OBJECT_REF_ARRAY &object_array,
                               const GEOMETRIC_PLANE_FRUSTUM &frustum, UINT32 stamp);
    // Gives the frustum through the screen rectangle: the frustum's near and far planes, and side
    // planes through the eye and the rectangle's corners on the image plane, taken to world
    // space. The planes' count is left to the caller.
    void BuildPortalFrustum(const GEOMETRIC_RECTANGLE &rectangle, const SPATIAL_CAMERA &camera,
                            const GEOMETRIC_PLANE_FRUSTUM &frustum,
                            GEOMETRIC_PLANE_FRUSTUM &portal_frustum) const;

    META_DECLARE_CLASS()
    // Adds BoxTree, ZoneIdentifier, DynamicObjectTable, PortalTable, VisibleZoneTable, ZoneIndex,
    // ZoneVertexCenter and ZoneVertexScale.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Records the zone in the set with the rectangle and collects its clusters and objects.
    void AddToVisibleSet(SPATIAL_STATIC_CLUSTER_TABLE &set, SPATIAL_DYNAMIC_OBJECT_REF_ARRAY *object_array,
                         const GEOMETRIC_PLANE_FRUSTUM &frustum, const GEOMETRIC_RECTANGLE &rectangle,
                         INT32 key, UINT32 stamp);
};
