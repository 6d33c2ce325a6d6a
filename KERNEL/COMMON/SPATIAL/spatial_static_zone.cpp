/*
 * Walks from zone to zone through portals to gather what a camera can see, and follows a moving
 * point from one zone to the next. CollectVisible records a zone, narrows the screen rectangle and
 * the frustum to each portal, and calls itself on the zone beyond; a zone without portals records
 * its listed visible zones instead. Stamps on zones and objects mark what the current walk has
 * handled, so a new walk needs a new stamp. Because each rectangle handed on lies within the one
 * before, a walk that returns to a zone on its own path stops there.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_portal.h"

namespace
{
// The stamp of a zone no walk has entered: the walks' stamps count up from 0.
constexpr UINT32 NEVER_VISITED = 0xFFFFFFFFu;
// The least width and height of a rectangle worth walking through.
constexpr REAL32 MINIMUM_RECTANGLE_EXTENT = 1.0f;

// Tells whether the point lies in the box, bounds included.
bool IsInside(const MATH_VECTOR_3 &point, const GEOMETRIC_BOX &box)
{
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        if (!(point[axis] >= box.Minimum[axis] && point[axis] <= box.Maximum[axis]))
            return false;
    }
    return true;
}

// Tells whether the rectangle lies within the other; the empty flags are not consulted.
bool IsWithin(const GEOMETRIC_RECTANGLE &rectangle, const GEOMETRIC_RECTANGLE &other)
{
    // Equal edges count as within, so a second entry through the very same rectangle is turned
    // away.
    return rectangle.Minimum.X >= other.Minimum.X && rectangle.Minimum.Y >= other.Minimum.Y &&
           rectangle.Maximum.X <= other.Maximum.X && rectangle.Maximum.Y <= other.Maximum.Y;
}

// Returns the view-space point in world space, divided by its w.
MATH_VECTOR_3 TransformPoint(const MATH_MATRIX_4X4 &matrix, REAL32 x, REAL32 y, REAL32 z)
{
    REAL32 product[4];
    matrix.GetRowProduct(product, x, y, z, 1.0f);
    return MATH_VECTOR_3(product[0] / product[3], product[1] / product[3], product[2] / product[3]);
}
} // namespace

// VisitRectangle gets no value here because it is read only when the zone's stamp equals the
// walk's, and CollectVisible stores the two together.
SPATIAL_STATIC_ZONE::SPATIAL_STATIC_ZONE()
    : ZoneIndex(0), ZoneVertexCenter(MATH_VECTOR_3::Zero), ZoneVertexScale(1.0f), ItIsEnabled(true),
      VisitStamp(NEVER_VISITED)
{
    CheckFirstConstruction(this);
}

bool SPATIAL_STATIC_ZONE::TrackMovingPoint(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to,
                                           INT32 &zone_index)
{
    // The portals are tried in table order, so when the move crosses two of them the first in the
    // table wins, not the nearer one.
    for (INT32 index = 0; index < PortalTable.GetItemCount(); ++index)
    {
        SPATIAL_STATIC_PORTAL *portal = PortalTable[index].Get();
        if (portal == nullptr)
            continue;
        const SPATIAL_STATIC_ZONE *other_zone = portal->GetOtherZone(this);
        if (other_zone != nullptr && portal->IsCrossedBySegment(from, to))
        {
            zone_index = other_zone->ZoneIndex;
            return true;
        }
    }
    if (VisibleZoneTable.IsEmpty())
        return false;
    GEOMETRIC_BOX bounds;
    GetBounds(bounds);
    // This zone's own bounds come first, so a point where bounds overlap stays in this zone. The
    // index is written although the result is false, which here means no change of zone.
    if (IsInside(to, bounds))
    {
        zone_index = ZoneIndex;
        return false;
    }
    for (INT32 index = 0; index < VisibleZoneTable.GetItemCount(); ++index)
    {
        const SPATIAL_STATIC_ZONE *zone = VisibleZoneTable[index].Get();
        if (zone == nullptr)
            continue;
        zone->GetBounds(bounds);
        if (IsInside(to, bounds))
        {
            zone_index = zone->ZoneIndex;
            return true;
        }
    }
    return false;
}

bool SPATIAL_STATIC_ZONE::FindDynamicObjectByName(SPATIAL_DYNAMIC_OBJECT_REF &object,
                                                  const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < DynamicObjectTable.GetItemCount(); ++index)
    {
        SPATIAL_DYNAMIC_OBJECT *candidate = DynamicObjectTable[index].Get();
        if (candidate != nullptr && !candidate->RootNode.IsNull() && candidate->RootNode->Name == name)
        {
            object.Assign(candidate);
            return true;
        }
    }
    return false;
}

void SPATIAL_STATIC_ZONE::UpdateDynamicObjects()
{
    for (INT32 index = 0; index < DynamicObjectTable.GetItemCount(); ++index)
    {
        if (SPATIAL_DYNAMIC_OBJECT *object = DynamicObjectTable[index].Get())
            object->Update();
    }
}

void SPATIAL_STATIC_ZONE::GetBounds(GEOMETRIC_BOX &box) const
{
    box = GEOMETRIC_BOX::Empty;
    if (!BoxTree.IsNull())
        BoxTree->GetClusterBox(box);
}

void SPATIAL_STATIC_ZONE::CollectVisible(SPATIAL_STATIC_CLUSTER_TABLE &set,
                                         SPATIAL_DYNAMIC_OBJECT_REF_ARRAY *object_array,
                                         const SPATIAL_CAMERA &camera, const GEOMETRIC_PLANE_FRUSTUM &frustum,
                                         const GEOMETRIC_RECTANGLE &rectangle, UINT32 stamp)
{
    if (!ItIsEnabled)
        return;
    // Nothing new can be seen through a rectangle this walk has already looked through.
    if (VisitStamp == stamp && IsWithin(rectangle, VisitRectangle))
        return;
    // Both are stored before any portal is followed, since the zone beyond can lead straight back
    // here; without them the two zones would call each other without end.
    VisitStamp = stamp;
    VisitRectangle = rectangle;
    AddToVisibleSet(set, object_array, frustum, rectangle, ZoneIndex, stamp);
    if (!PortalTable.IsEmpty())
    {
        for (INT32 index = 0; index < PortalTable.GetItemCount(); ++index)
        {
            SPATIAL_STATIC_PORTAL *portal = PortalTable[index].Get();
            if (portal == nullptr)
                continue;
            SPATIAL_STATIC_ZONE *other_zone = portal->GetOtherZone(this);
            GEOMETRIC_RECTANGLE portal_rectangle;
            if (!portal->ComputeScreenRectangle(camera, portal_rectangle))
            {
                // Without a usable rectangle the walk does not go on through the portal, but the
                // neighbour's objects are still tested against this zone's frustum. An object is
                // listed by its root position, and its sphere can reach across the portal.
                if (object_array != nullptr && other_zone != nullptr)
                    other_zone->CollectDynamicObjects(*object_array, frustum, stamp);
                continue;
            }
            GEOMETRIC_RECTANGLE seen;
            // Keeps only the part of the portal seen from here. With 0 to 100 visited, a portal
            // from 90 to 200 leaves 90 to 100 and is followed; one from 99.5 leaves half a unit
            // and is dropped. The negated comparisons drop NaN extents too.
            if (!VisitRectangle.GetIntersection(seen, portal_rectangle) ||
                !(seen.Maximum.X - seen.Minimum.X >= MINIMUM_RECTANGLE_EXTENT) ||
                !(seen.Maximum.Y - seen.Minimum.Y >= MINIMUM_RECTANGLE_EXTENT))
                continue;
            // With no live zone beyond, the portal opens to the outside, and just the visible part
            // of it is recorded.
            if (other_zone == nullptr)
            {
                set.AddOutsideRectangle(seen);
                continue;
            }
            GEOMETRIC_PLANE_FRUSTUM portal_frustum;
            BuildPortalFrustum(seen, camera, frustum, portal_frustum);
            // BuildPortalFrustum fills six planes, two taken over and four new, but does not set
            // the count, which must be right before the frustum is used for tests.
            portal_frustum.PlaneCount = 6;
            other_zone->CollectVisible(set, object_array, camera, portal_frustum, seen, stamp);
        }
        return;
    }
    // Reached only by a zone without portals. The listed zones are recorded with this zone's
    // rectangle and frustum unchanged, one step deep: their own portals and visible zones are not
    // followed, and they are not stamped.
    for (INT32 index = 0; index < VisibleZoneTable.GetItemCount(); ++index)
    {
        SPATIAL_STATIC_ZONE *zone = VisibleZoneTable[index].Get();
        if (zone != nullptr && zone->ItIsEnabled)
            zone->AddToVisibleSet(set, object_array, frustum, VisitRectangle, zone->ZoneIndex, stamp);
    }
}

void SPATIAL_STATIC_ZONE::AddToVisibleSet(SPATIAL_STATIC_CLUSTER_TABLE &set,
                                          SPATIAL_DYNAMIC_OBJECT_REF_ARRAY *object_array,
                                          const GEOMETRIC_PLANE_FRUSTUM &frustum,
                                          const GEOMETRIC_RECTANGLE &rectangle, INT32 key, UINT32 stamp)
{
    // Neither the enabled flag nor the zone's stamp is checked before this point, so a caller has
    // to check them first.
    set.AddZone(key, rectangle, ZoneVertexCenter, ZoneVertexScale);
    if (!BoxTree.IsNull())
        BoxTree->CollectVisibleClusters(set, frustum, stamp);
    if (object_array != nullptr)
        CollectDynamicObjects(*object_array, frustum, stamp);
}

void SPATIAL_STATIC_ZONE::CollectDynamicObjects(SPATIAL_DYNAMIC_OBJECT_REF_ARRAY &object_array,
                                                const GEOMETRIC_PLANE_FRUSTUM &frustum, UINT32 stamp)
{
    if (!ItIsEnabled)
        return;
    for (INT32 index = 0; index < DynamicObjectTable.GetItemCount(); ++index)
    {
        SPATIAL_DYNAMIC_OBJECT *object = DynamicObjectTable[index].Get();
        if (object == nullptr || object->VisitStamp == stamp)
            continue;
        // Stamping before the test settles the object for this stamp whatever the outcome: one
        // that passes is not appended again through a second portal, and one that fails is not
        // tested again with another frustum.
        object->VisitStamp = stamp;
        const GEOMETRIC_SPHERE &sphere = object->RootBoundingSphere.Value;
        // An object this method does not reach keeps the flag of an earlier walk, so the flag
        // should be read together with the stamp.
        object->ItIsInView = frustum.IntersectsSphere(sphere.Center, sphere.Radius);
        if (object->ItIsInView)
            object_array.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(object));
    }
}

void SPATIAL_STATIC_ZONE::BuildPortalFrustum(const GEOMETRIC_RECTANGLE &rectangle,
                                             const SPATIAL_CAMERA &camera,
                                             const GEOMETRIC_PLANE_FRUSTUM &frustum,
                                             GEOMETRIC_PLANE_FRUSTUM &portal_frustum) const
{
    REAL32 focal_distance = 0.0f;
    REAL32 width = 0.0f;
    REAL32 height = 0.0f;
    camera.GetScreenMeasures(focal_distance, width, height);
    const MATH_MATRIX_4X4 &view_to_world = camera.InverseObserverMatrix.Value;
    // The corners run round the rectangle from minimum X and Y. Their depth is -focal_distance
    // because the image plane lies on the negative Z side in view space, and the rectangle must
    // use the same units as the focal distance.
    const MATH_VECTOR_3 corners[4] = {
        TransformPoint(view_to_world, rectangle.Minimum.X, rectangle.Minimum.Y, -focal_distance),
        TransformPoint(view_to_world, rectangle.Maximum.X, rectangle.Minimum.Y, -focal_distance),
        TransformPoint(view_to_world, rectangle.Maximum.X, rectangle.Maximum.Y, -focal_distance),
        TransformPoint(view_to_world, rectangle.Minimum.X, rectangle.Maximum.Y, -focal_distance)};
    const MATH_VECTOR_3 &eye = camera.ObserverMatrix.Position.Value;
    GEOMETRIC_PLANE *planes = portal_frustum.PlaneArray;
    // These two come from the incoming frustum, so the camera's own pair is passed down unchanged
    // from portal to portal.
    planes[0] = frustum.PlaneArray[0];
    planes[1] = frustum.PlaneArray[1];
    // The side planes share the eye and take the corners in turn, 3 after 0, then 2, 1 and 0
    // again: minimum X, maximum Y, maximum X, minimum Y. Going round in one direction gives all
    // four the same facing; swapping two points would turn a plane over and reverse its test.
    planes[2].SetFromPoints(eye, corners[0], corners[3]);
    planes[3].SetFromPoints(eye, corners[3], corners[2]);
    planes[4].SetFromPoints(eye, corners[2], corners[1]);
    planes[5].SetFromPoints(eye, corners[1], corners[0]);
}

META_DEFINE_CLASS_BUILDER(SPATIAL_STATIC_ZONE)

void SPATIAL_STATIC_ZONE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_STATIC_ZONE", sizeof(SPATIAL_STATIC_ZONE),
                        META_OBJECT::GetStaticMetaType());
}

void SPATIAL_STATIC_ZONE::RegisterMetaMembers(META_TYPE &type)
{
    typedef SPATIAL_STATIC_ZONE ZONE;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    // The enabled flag, the visit stamp and the visit rectangle are left out, so they are not
    // registered as persistent fields; the constructor gives the flag and the stamp their starting
    // values.
    const ATTRIBUTE attributes[] = {
        {"BoxTree", META_FIELD_OFFSET(ZONE, BoxTree),
         SPATIAL_STATIC_CLUSTER_BOX_TREE_REF::GetStaticMetaType()},
        {"ZoneIdentifier", META_FIELD_OFFSET(ZONE, ZoneIdentifier), PRIMITIVE_TEXT::GetStaticMetaType()},
        {"DynamicObjectTable", META_FIELD_OFFSET(ZONE, DynamicObjectTable),
         SPATIAL_DYNAMIC_OBJECT_REF_ARRAY::GetStaticMetaType()},
        {"PortalTable", META_FIELD_OFFSET(ZONE, PortalTable),
         SPATIAL_STATIC_PORTAL_REF_ARRAY::GetStaticMetaType()},
        {"VisibleZoneTable", META_FIELD_OFFSET(ZONE, VisibleZoneTable),
         SPATIAL_STATIC_ZONE_REF_ARRAY::GetStaticMetaType()},
        {"ZoneIndex", META_FIELD_OFFSET(ZONE, ZoneIndex), GetStaticMetaTypeOf<INT32>()},
        {"ZoneVertexCenter", META_FIELD_OFFSET(ZONE, ZoneVertexCenter), MATH_VECTOR_3::GetStaticMetaType()},
        {"ZoneVertexScale", META_FIELD_OFFSET(ZONE, ZoneVertexScale), GetStaticMetaTypeOf<REAL32>()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
