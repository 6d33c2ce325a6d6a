/*
 * Spreads dynamic objects over the zones' tables and an outside list, updates, finds and removes
 * them there, and runs visibility and segment queries over the zones. An object's place is decided
 * by FindZoneIndex when it is added; removal and lookup search the list and the tables and do not
 * use the object's zone index. CollectVisible hands over to the portal walk of one zone or takes
 * the enabled zones in turn, then tests the outside objects. The segment queries ask the zones'
 * box trees in table order and keep one hit.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"

namespace
{
// Tells whether the point lies in the box, bounds included.
bool IsInside(const MATH_VECTOR_3 &point, const GEOMETRIC_BOX &box)
{
    for (INT32 axis = 0; axis < 3; ++axis)
    {
        // The negated test makes a NaN coordinate count as outside. With bounds 0 to 10 on an
        // axis, 10 is inside and 10.5 is not.
        if (!(point[axis] >= box.Minimum[axis] && point[axis] <= box.Maximum[axis]))
            return false;
    }
    return true;
}

// Tells whether the object's root node bears the name.
bool IsNamed(const SPATIAL_DYNAMIC_OBJECT *object, const PRIMITIVE_NAME &name)
{
    return object != nullptr && !object->RootNode.IsNull() && object->RootNode->Name == name;
}
} // namespace

// One static switch serves every world, so a change to it affects CollectVisible for all of them.
bool SPATIAL_STATIC_WORLD::ItTestsVisibility = true;

SPATIAL_STATIC_WORLD::SPATIAL_STATIC_WORLD()
{
    CheckFirstConstruction(this);
}

SPATIAL_STATIC_WORLD::~SPATIAL_STATIC_WORLD()
{
    OutsideDynamicObjectList.SetEmpty();
    ZoneTable.SetEmpty();
}

void SPATIAL_STATIC_WORLD::AddDynamicObject(SPATIAL_DYNAMIC_OBJECT &object)
{
    if (!ZoneTable.IsEmpty() && !object.TransformRootNode.IsNull())
    {
        // The update comes before the position is read, so the zone is chosen from the state that
        // the update leaves.
        object.Update();
        const INT32 index = FindZoneIndex(object.TransformRootNode->GetWorldPosition());
        if (index >= 0)
        {
            object.ZoneIndex = index;
            ZoneTable[index]->DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(&object));
            return;
        }
    }
    else if (!ZoneTable.IsEmpty())
        object.Update();
    // Index 0 is also that of the first zone, so the index alone does not tell an outside object
    // from one placed there.
    object.ZoneIndex = 0;
    OutsideDynamicObjectList.AddNewNode()->Item.Assign(&object);
}

INT32 SPATIAL_STATIC_WORLD::FindZoneIndex(const MATH_VECTOR_3 &position) const
{
    for (INT32 index = 0; index < ZoneTable.GetItemCount(); ++index)
    {
        const SPATIAL_STATIC_ZONE *zone = ZoneTable[index].Get();
        // A zone without a tree, or whose tree has no root node, has no box to test and is passed
        // over. Where root boxes overlap, table order decides: a position inside zones 2 and 5
        // gives 2.
        if (zone != nullptr && !zone->BoxTree.IsNull() && zone->BoxTree->HasRootNode() &&
            IsInside(position, zone->BoxTree->GetRootBox()))
            return index;
    }
    return -1;
}

// A match in the list ends the search before any zone is looked at. The test is handed null for an
// empty reference, so it has to cope with null, as both callers' tests do.
template <typename TEST> void SPATIAL_STATIC_WORLD::RemoveFirstMatch(const TEST &test)
{
    PRIMITIVE_LIST_OF_<SPATIAL_DYNAMIC_OBJECT_REF>::PRIMITIVE_LIST_ITERATOR iterator;
    for (OutsideDynamicObjectList.InitializeIterator(iterator); iterator.HasNode();
         OutsideDynamicObjectList.AdvanceIterator(iterator))
    {
        if (test(iterator.GetItem()->Get()))
        {
            // The method returns at once because the iterator still stands on the node just
            // removed and must not be advanced from it.
            OutsideDynamicObjectList.RemoveNode(iterator.GetNode());
            return;
        }
    }
    for (INT32 zone_index = 0; zone_index < ZoneTable.GetItemCount(); ++zone_index)
    {
        SPATIAL_STATIC_ZONE *zone = ZoneTable[zone_index].Get();
        if (zone == nullptr)
            continue;
        SPATIAL_DYNAMIC_OBJECT_REF_ARRAY &table = zone->DynamicObjectTable;
        for (INT32 index = 0; index < table.GetItemCount(); ++index)
        {
            if (test(table[index].Get()))
            {
                // The entry may hold the object's last reference: keep it until the table is in order.
                const SPATIAL_DYNAMIC_OBJECT_REF kept(table[index]);
                // Replaces one entry with none, which closes the gap: A, B, C with index 1 becomes
                // A, C.
                table.ResizeRange(index, 1, 0);
                // Ends the search in this zone only. The later zones are still searched, so a test
                // by name can take one object out of each of them.
                break;
            }
        }
    }
}

void SPATIAL_STATIC_WORLD::RemoveDynamicObject(const SPATIAL_DYNAMIC_OBJECT &object)
{
    RemoveFirstMatch([&object](const SPATIAL_DYNAMIC_OBJECT *candidate) { return candidate == &object; });
}

void SPATIAL_STATIC_WORLD::RemoveDynamicObjectByName(const PRIMITIVE_NAME &name)
{
    RemoveFirstMatch([&name](const SPATIAL_DYNAMIC_OBJECT *candidate) { return IsNamed(candidate, name); });
}

bool SPATIAL_STATIC_WORLD::FindDynamicObjectByName(SPATIAL_DYNAMIC_OBJECT_REF &object,
                                                   const PRIMITIVE_NAME &name) const
{
    const OUTSIDE_NODE *first_node = OutsideDynamicObjectList.GetFirstNode();
    for (const OUTSIDE_NODE *node = first_node; node != nullptr;)
    {
        if (IsNamed(node->Item.Get(), name))
        {
            object.Assign(node->Item.Get());
            return true;
        }
        node = node->NextNode.Get();
        // The links can lead from the last node back to the first, so the walk ends on a return to
        // its start as well as on null.
        if (node == first_node)
            break;
    }
    for (INT32 index = 0; index < ZoneTable.GetItemCount(); ++index)
    {
        const SPATIAL_STATIC_ZONE *zone = ZoneTable[index].Get();
        if (zone != nullptr && zone->FindDynamicObjectByName(object, name))
            return true;
    }
    return false;
}

void SPATIAL_STATIC_WORLD::UpdateDynamicObjects()
{
    UpdateOutsideDynamicObjects();
    for (INT32 index = 0; index < ZoneTable.GetItemCount(); ++index)
    {
        if (SPATIAL_STATIC_ZONE *zone = ZoneTable[index].Get())
            zone->UpdateDynamicObjects();
    }
}

void SPATIAL_STATIC_WORLD::UpdateOutsideDynamicObjects()
{
    PRIMITIVE_LIST_OF_<SPATIAL_DYNAMIC_OBJECT_REF>::PRIMITIVE_LIST_ITERATOR iterator;
    for (OutsideDynamicObjectList.InitializeIterator(iterator); iterator.HasNode();
         OutsideDynamicObjectList.AdvanceIterator(iterator))
    {
        if (SPATIAL_DYNAMIC_OBJECT *object = iterator.GetItem()->Get())
            object->Update();
    }
}

// The stamp must differ from one walk to the next, because zones and zone objects that already
// bear it can be passed over as handled.
void SPATIAL_STATIC_WORLD::CollectVisible(SPATIAL_STATIC_CLUSTER_TABLE &set,
                                          SPATIAL_DYNAMIC_OBJECT_REF_ARRAY *object_array,
                                          const SPATIAL_CAMERA &camera, INT32 zone_index, UINT32 stamp)
{
    REAL32 focal_distance = 0.0f;
    REAL32 width = 0.0f;
    REAL32 height = 0.0f;
    camera.GetScreenMeasures(focal_distance, width, height);
    // The screen rectangle is centred on the origin, so measures of 640 by 480 give -320 to 320
    // and -240 to 240.
    const GEOMETRIC_RECTANGLE screen(MATH_VECTOR_2(-width * 0.5f, -height * 0.5f),
                                     MATH_VECTOR_2(width * 0.5f, height * 0.5f));
    const GEOMETRIC_PLANE_FRUSTUM &frustum = camera.Frustum.Value;
    if (ItTestsVisibility)
    {
        // A position such as the -1 of FindZoneIndex fails this test; no zone is then walked, and
        // only outside objects can still be collected.
        if (ZoneTable.IsValidIndex(zone_index) && !ZoneTable[zone_index].IsNull())
            ZoneTable[zone_index]->CollectVisible(set, object_array, camera, frustum, screen, stamp);
    }
    else
    {
        for (INT32 index = 0; index < ZoneTable.GetItemCount(); ++index)
        {
            SPATIAL_STATIC_ZONE *zone = ZoneTable[index].Get();
            if (zone == nullptr || !zone->ItIsEnabled)
                continue;
            // The table position serves as the key here, while the portal walk uses the zone's
            // ZoneIndex; the two must agree for a key to mean the same zone in both modes.
            set.AddZone(index, screen, zone->ZoneVertexCenter, zone->ZoneVertexScale);
            if (!zone->BoxTree.IsNull())
                zone->BoxTree->CollectVisibleClusters(set, frustum, stamp);
            if (object_array != nullptr)
                zone->CollectDynamicObjects(*object_array, frustum, stamp);
        }
    }
    if (object_array == nullptr)
        return;
    PRIMITIVE_LIST_OF_<SPATIAL_DYNAMIC_OBJECT_REF>::PRIMITIVE_LIST_ITERATOR iterator;
    for (OutsideDynamicObjectList.InitializeIterator(iterator); iterator.HasNode();
         OutsideDynamicObjectList.AdvanceIterator(iterator))
    {
        SPATIAL_DYNAMIC_OBJECT *object = iterator.GetItem()->Get();
        if (object == nullptr)
            continue;
        const GEOMETRIC_SPHERE &sphere = object->RootBoundingSphere.Value;
        // Outside objects are tested against the whole camera frustum; their visit stamp and
        // in-view flag are neither read nor written here.
        if (frustum.IntersectsSphere(sphere.Center, sphere.Radius))
            object_array->AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(object));
    }
}

bool SPATIAL_STATIC_WORLD::FindClosestHit(MATH_VECTOR_3 &point, REAL32 &distance,
                                          const GEOMETRIC_SEGMENT &segment) const
{
    // The comparison below needs a start value above the distance of a real hit. Without a hit the
    // caller gets this value back, and its point is left as it was.
    distance = SPATIAL_HIT::NO_DISTANCE;
    bool it_hits = false;
    for (INT32 index = 0; index < ZoneTable.GetItemCount(); ++index)
    {
        const SPATIAL_STATIC_ZONE *zone = ZoneTable[index].Get();
        MATH_VECTOR_3 hit_point;
        REAL32 hit_distance = 0.0f;
        if (zone == nullptr || zone->BoxTree.IsNull() ||
            !zone->BoxTree->FindClosestHit(hit_point, hit_distance, segment))
            continue;
        it_hits = true;
        // The strict comparison keeps the earlier zone on a tie: distances 7, 3 and 3 give the
        // second zone's point.
        if (hit_distance < distance)
        {
            point = hit_point;
            distance = hit_distance;
        }
    }
    return it_hits;
}

bool SPATIAL_STATIC_WORLD::FindClosestHitWithNormal(MATH_VECTOR_3 &point, REAL32 &distance,
                                                    MATH_VECTOR_3 &normal,
                                                    const GEOMETRIC_SEGMENT &segment) const
{
    distance = SPATIAL_HIT::NO_DISTANCE;
    bool it_hits = false;
    for (INT32 index = 0; index < ZoneTable.GetItemCount(); ++index)
    {
        const SPATIAL_STATIC_ZONE *zone = ZoneTable[index].Get();
        MATH_VECTOR_3 hit_point;
        MATH_VECTOR_3 hit_normal;
        REAL32 hit_distance = 0.0f;
        if (zone == nullptr || zone->BoxTree.IsNull() ||
            !zone->BoxTree->FindClosestHitWithNormal(hit_point, hit_distance, hit_normal, segment))
            continue;
        it_hits = true;
        // The three results are copied together so that they describe the same zone's hit.
        if (hit_distance < distance)
        {
            point = hit_point;
            distance = hit_distance;
            normal = hit_normal;
        }
    }
    return it_hits;
}

bool SPATIAL_STATIC_WORLD::IntersectSegment(SPATIAL_HIT &hit, const GEOMETRIC_SEGMENT &segment,
                                            bool closest) const
{
    hit = SPATIAL_HIT();
    if (closest)
        return FindClosestHitWithNormal(hit.Point, hit.Distance, hit.Normal, segment);
    // Takes the first zone in table order that is hit, even if a later one is nearer: with hits at
    // 9 in zone 0 and at 2 in zone 1, this gives 9 and the closest search 2.
    for (INT32 index = 0; index < ZoneTable.GetItemCount(); ++index)
    {
        const SPATIAL_STATIC_ZONE *zone = ZoneTable[index].Get();
        if (zone != nullptr && !zone->BoxTree.IsNull() &&
            zone->BoxTree->FindClosestHit(hit.Point, hit.Distance, segment))
            return true;
    }
    // A tree that finds no hit may still have written to the record, so it is cleared again before
    // the miss is reported.
    hit = SPATIAL_HIT();
    return false;
}

META_DEFINE_CLASS_BUILDER(SPATIAL_STATIC_WORLD)

void SPATIAL_STATIC_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_STATIC_WORLD", sizeof(SPATIAL_STATIC_WORLD),
                        META_OBJECT::GetStaticMetaType());
}

void SPATIAL_STATIC_WORLD::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ZoneTable", META_FIELD_OFFSET(SPATIAL_STATIC_WORLD, ZoneTable),
                      SPATIAL_STATIC_ZONE_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    // A static member has no offset within the object, so its address is given instead.
    type.AddStaticAttribute("ItTestsVisibility", &ItTestsVisibility, GetStaticMetaTypeOf<bool>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField | META_ATTRIBUTE_PersistentField);
}
