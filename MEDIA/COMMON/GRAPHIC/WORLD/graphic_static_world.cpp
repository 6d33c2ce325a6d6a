/*
 * Keeps the static world's zone table and collects what the current render target's top camera
 * sees. Without zones, the outside dynamic objects are tested against the frustum; with zones, a
 * cluster table is filled, after either tracking the camera's zone or walking the whole zone
 * table, and its visible meshes are sorted. Dynamic objects are rendered last. One visit stamp,
 * shared by all static worlds of the process, identifies a collection. Adding, clearing and
 * removing zones happens under ZoneMutex and drops the computed lighting.
 */
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_zone_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"

namespace
{
// Starts at 1: a new dynamic object holds stamp 0, which must not count as decided in the first
// collection.
UINT32 VisitStamp = 1;

// Renders every graphic dynamic object of the array into the current target.
void RenderDynamicObjects(const SPATIAL_DYNAMIC_OBJECT_REF_ARRAY &object_array)
{
    for (INT32 index = 0; index < object_array.GetItemCount(); ++index)
    {
        SPATIAL_DYNAMIC_OBJECT *object = object_array[index].Get();
        if (object != nullptr && object->GetMetaType()->IsKindOf(GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType()))
            static_cast<GRAPHIC_DYNAMIC_OBJECT *>(object)->Render();
    }
}
} // namespace

GRAPHIC_STATIC_WORLD::GRAPHIC_STATIC_WORLD()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_STATIC_WORLD::AddZones(const GRAPHIC_STATIC_ZONE_REF_ARRAY &zone_table)
{
    const std::lock_guard<std::recursive_mutex> lock(ZoneMutex);
    GRAPHIC_LIGHTING_CALCULATOR::ForgetComputedLighting();
    // Null and repeated entries are appended as they come, which is why the loops over ZoneTable
    // test for null.
    for (INT32 index = 0; index < zone_table.GetItemCount(); ++index)
        ZoneTable.AppendItem(SPATIAL_STATIC_ZONE_REF(zone_table[index].Get()));
}

void GRAPHIC_STATIC_WORLD::SetZones(const GRAPHIC_STATIC_ZONE_REF_ARRAY &zone_table)
{
    ClearZones();
    AddZones(zone_table);
}

void GRAPHIC_STATIC_WORLD::ClearZones()
{
    const std::lock_guard<std::recursive_mutex> lock(ZoneMutex);
    GRAPHIC_LIGHTING_CALCULATOR::ForgetComputedLighting();
    ZoneTable.SetItemCount(0);
}

void GRAPHIC_STATIC_WORLD::RemoveZones(const GRAPHIC_STATIC_ZONE_REF_ARRAY &zone_table)
{
    const std::lock_guard<std::recursive_mutex> lock(ZoneMutex);
    GRAPHIC_LIGHTING_CALCULATOR::ForgetComputedLighting();
    for (INT32 index = 0; index < zone_table.GetItemCount(); ++index)
    {
        for (INT32 zone_index = 0; zone_index < ZoneTable.GetItemCount(); ++zone_index)
        {
            if (ZoneTable[zone_index].Get() == zone_table[index].Get())
            {
                // Replaces one entry with none. Stopping at the first match means that a zone
                // added twice and passed once keeps its second entry.
                ZoneTable.ReplaceRange(zone_index, 1, 0, nullptr);
                break;
            }
        }
    }
}

void GRAPHIC_STATIC_WORLD::CollectVisibleGeometry(GRAPHIC_WORLD *, bool static_only)
{
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    const SPATIAL_CAMERA *camera = target.GetTopCamera();
    if (camera == nullptr)
        return;
    SPATIAL_DYNAMIC_OBJECT_REF_ARRAY object_array;
    // This branch acquires no cluster table and leaves the target's table, camera zone and the
    // visit stamp untouched.
    if (ZoneTable.IsEmpty())
    {
        PRIMITIVE_LIST_OF_<SPATIAL_DYNAMIC_OBJECT_REF>::PRIMITIVE_LIST_ITERATOR iterator;
        for (OutsideDynamicObjectList.InitializeIterator(iterator); iterator.HasNode();
             OutsideDynamicObjectList.AdvanceIterator(iterator))
        {
            SPATIAL_DYNAMIC_OBJECT *object = iterator.GetItem()->Get();
            if (object == nullptr)
                continue;
            const GEOMETRIC_SPHERE &sphere = object->RootBoundingSphere.Value;
            if (camera->Frustum.Value.IntersectsSphere(sphere.Center, sphere.Radius))
                object_array.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(object));
        }
    }
    else
    {
        GRAPHIC_STATIC_CLUSTER_TABLE *table = GRAPHIC_STATIC_CLUSTER_TABLE::Acquire();
        if (table == nullptr)
            return;
        // The target still holds the table of its previous collection, which must be released
        // before the pointer is overwritten. If Acquire returned that same table, releasing it
        // would give away the one about to be filled.
        if (target.StaticClusterTable != nullptr && target.StaticClusterTable != table)
            GRAPHIC_STATIC_CLUSTER_TABLE::Release(*target.StaticClusterTable);
        target.StaticClusterTable = table;
        // With portals, only the target's camera zone index is updated here, before CollectVisible
        // receives it. Without them, each non-null zone is collected directly, under the same
        // stamp as the call below.
        if (GRAPHIC_PROFILER::PortalsEnabled)
            TrackCameraZone(*camera);
        else
            CollectEveryZone(*table, object_array, *camera, VisitStamp);
        CollectVisible(*table, static_only ? nullptr : &object_array, *camera, target.CameraZoneIndex,
                       VisitStamp);
        // Advances after the whole collection, so the first runs with 1 and the next with 2. The
        // early returns leave it as it is.
        ++VisitStamp;
        for (INT32 index = 0; index < table->UsedEntryCount; ++index)
        {
            SPATIAL_STATIC_ZONE_CLUSTER_TABLE &entry = table->GetEntry(index);
            if (entry.GetMetaType()->IsKindOf(GRAPHIC_STATIC_ZONE_CLUSTER_TABLE::GetStaticMetaType()))
                static_cast<GRAPHIC_STATIC_ZONE_CLUSTER_TABLE &>(entry).SortVisibleMeshes();
        }
    }
    // The array can hold objects even for a static-only call, since both the outside list and
    // CollectEveryZone fill it regardless.
    if (!static_only)
        RenderDynamicObjects(object_array);
}

// Between collections this is the stamp the next one will use; during one, it is the stamp in
// progress.
UINT32 GRAPHIC_STATIC_WORLD::GetVisitStamp()
{
    return VisitStamp;
}

void GRAPHIC_STATIC_WORLD::CollectEveryZone(SPATIAL_STATIC_CLUSTER_TABLE &table,
                                            SPATIAL_DYNAMIC_OBJECT_REF_ARRAY &object_array,
                                            const SPATIAL_CAMERA &camera, UINT32 stamp)
{
    REAL32 focal_distance = 0.0f;
    REAL32 width = 0.0f;
    REAL32 height = 0.0f;
    camera.GetScreenMeasures(focal_distance, width, height);
    // The rectangle is centred on the origin: width 4 and height 3 give (-2, -1.5) to (2, 1.5).
    // Each zone gets this full screen, as no portal narrows it.
    const GEOMETRIC_RECTANGLE screen(MATH_VECTOR_2(-width / 2.0f, -height / 2.0f),
                                     MATH_VECTOR_2(width / 2.0f, height / 2.0f));
    const GEOMETRIC_PLANE_FRUSTUM &frustum = camera.Frustum.Value;
    for (INT32 index = 0; index < ZoneTable.GetItemCount(); ++index)
    {
        SPATIAL_STATIC_ZONE *zone = ZoneTable[index].Get();
        if (zone == nullptr)
            continue;
        // The index is the position in ZoneTable, so a skipped null leaves a gap: a null second
        // entry gives indices 0 and 2.
        table.AddZone(index, screen, zone->ZoneVertexCenter, zone->ZoneVertexScale);
        // A zone without a box tree still contributes its dynamic objects.
        if (!zone->BoxTree.IsNull())
            zone->BoxTree->CollectVisibleClusters(table, frustum, stamp);
        zone->CollectDynamicObjects(object_array, frustum, stamp);
    }
}

void GRAPHIC_STATIC_WORLD::TrackCameraZone(const SPATIAL_CAMERA &camera)
{
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    const MATH_VECTOR_3 &position = camera.ObserverMatrix.Position.Value;
    // A full search is needed only when the target has no usable zone. Setting the eye to the
    // current position then makes the tracking below start from a movement of zero length, not
    // from a stale eye position.
    if (!ZoneTable.IsValidIndex(target.CameraZoneIndex) || ZoneTable[target.CameraZoneIndex].IsNull())
    {
        target.CameraZoneIndex = FindZoneIndex(position);
        target.EyePosition = position;
    }
    // Checked again because the search may have yielded no valid index.
    if (ZoneTable.IsValidIndex(target.CameraZoneIndex) && !ZoneTable[target.CameraZoneIndex].IsNull())
    {
        // A local copy keeps the target's index unchanged unless TrackMovingPoint returns true.
        INT32 zone_index = target.CameraZoneIndex;
        if (ZoneTable[target.CameraZoneIndex]->TrackMovingPoint(target.EyePosition, position, zone_index))
            target.CameraZoneIndex = zone_index;
    }
    // Stored last, as the tracking above needs the former eye position; the next call tracks from
    // this one.
    target.EyePosition = position;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATIC_WORLD)

void GRAPHIC_STATIC_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATIC_WORLD", sizeof(GRAPHIC_STATIC_WORLD),
                        SPATIAL_STATIC_WORLD::GetStaticMetaType());
}
