/*
 * Holds the one graphic world that the renderer draws and runs the frame's static steps on it:
 * object update, visibility collection and sky box. These steps do nothing while no world is
 * current. A world owns its static world from construction, and its destructor withdraws it from
 * being current. The sky-box draw borrows the camera of the current render target, moves it to the
 * origin for the draw and then puts it back.
 */
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"

namespace
{
// Borrowed, not counted: the destructor of the world clears it, so it does not outlive its target.
GRAPHIC_WORLD *CurrentGraphicWorld = nullptr;

// "RENDERING\SKYBOX\use_sky_portals", watched in the configuration from the first sky-box draw.
COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<bool>> UseSkyPortalsWatcher;

// Makes the watcher on the first call and after each release. Without a configuration the watcher
// is still made and kept, so later calls do not try to register it again.
SCRIPT_PROPERTY_EVALUATOR_OF_<bool> &GetUseSkyPortals()
{
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<bool>> &watcher = UseSkyPortalsWatcher;
    if (watcher.IsNull())
    {
        watcher = new SCRIPT_PROPERTY_EVALUATOR_OF_<bool>(
            PRIMITIVE_TEXT("RENDERING\\SKYBOX\\use_sky_portals"), false);
        if (SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance())
            configuration->AddWatcher(watcher.Get());
    }
    return *watcher;
}
} // namespace

GRAPHIC_WORLD::GRAPHIC_WORLD()
{
    // The downcast in GetStaticWorld relies on this object being a GRAPHIC_STATIC_WORLD.
    StaticWorld = new GRAPHIC_STATIC_WORLD;
    CheckFirstConstruction(this);
}

GRAPHIC_WORLD::~GRAPHIC_WORLD()
{
    // Going through the setter also makes the lighting calculators forget what they computed for
    // this world.
    if (CurrentGraphicWorld == this)
        SetCurrentGraphicWorld(nullptr);
    SkyBox.Reset();
}

GRAPHIC_STATIC_WORLD &GRAPHIC_WORLD::GetStaticWorld() const
{
    return *static_cast<GRAPHIC_STATIC_WORLD *>(StaticWorld.Get());
}

bool GRAPHIC_WORLD::HasIrradianceSamplePoints() const
{
    const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table = GetStaticWorld().ZoneTable;
    for (INT32 index = 0; index < zone_table.GetItemCount(); ++index)
    {
        const SPATIAL_STATIC_ZONE *zone = zone_table[index].Get();
        // The table is typed for spatial zones, so the kind is checked before the downcast; a null
        // entry or a zone of another kind counts as having no probe.
        if (zone != nullptr && zone->GetMetaType()->IsKindOf(GRAPHIC_STATIC_ZONE::GetStaticMetaType()) &&
            !static_cast<const GRAPHIC_STATIC_ZONE *>(zone)->IrradianceSamplePointTable.IsEmpty())
            return true;
    }
    return false;
}

void GRAPHIC_WORLD::DrawSkyBox()
{
    // Read before the early return, so the watcher exists even when nothing is drawn.
    const bool it_uses_sky_portals = GetUseSkyPortals().Value;
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    SPATIAL_CAMERA *camera = target.GetTopCamera();
    if (camera == nullptr || SkyBox.IsNull())
        return;
    VARIABLE_OBSERVER_MATRIX &observer = camera->ObserverMatrix;
    // Both values are copied before the observer is changed, as they are needed again for the
    // restore.
    const MATH_VECTOR_3 position = observer.Position.Value;
    const MATH_VECTOR_3 target_position = observer.TargetPosition.Value;
    observer.Position.SetValue(MATH_VECTOR_3::Zero);
    // Subtracting the position keeps the view direction: a camera at (10, 2, 0) looking at (10, 2,
    // 5) now looks from the origin at (0, 0, 5).
    observer.TargetPosition.SetValue(target_position - position);
    // Only the camera is restored afterwards; the sky box stays at the origin.
    if (!SkyBox->TransformRootNode.IsNull())
        SkyBox->TransformRootNode->Translation.SetValue(MATH_VECTOR_3::Zero);
    if (it_uses_sky_portals)
    {
        const GRAPHIC_STATIC_CLUSTER_TABLE *table = target.StaticClusterTable;
        for (INT32 index = 0; table != nullptr && index < table->OutsideRectangleCount; ++index)
        {
            table->ApplySkyPortalScissorRectangle(index);
            SkyBox->RenderImmediate();
        }
    }
    else
        SkyBox->RenderImmediate();
    // Later passes use the same camera, so it must be back in place before the return.
    observer.Position.SetValue(position);
    observer.TargetPosition.SetValue(target_position);
}

void GRAPHIC_WORLD::MakeCurrent()
{
    SetCurrentGraphicWorld(this);
    SetCurrentWorld(this);
}

GRAPHIC_WORLD *GRAPHIC_WORLD::GetCurrentGraphicWorld()
{
    return CurrentGraphicWorld;
}

void GRAPHIC_WORLD::SetCurrentGraphicWorld(GRAPHIC_WORLD *world)
{
    // Setting the world that is already current keeps the computed lighting. The comparison has to
    // come before the assignment.
    if (world != CurrentGraphicWorld)
        GRAPHIC_LIGHTING_CALCULATOR::ForgetComputedLighting();
    CurrentGraphicWorld = world;
}

bool GRAPHIC_WORLD::HasCurrentStaticWorld()
{
    return CurrentGraphicWorld != nullptr && !CurrentGraphicWorld->GetStaticWorld().ZoneTable.IsEmpty();
}

void GRAPHIC_WORLD::UpdateCurrentDynamicObjects()
{
    if (CurrentGraphicWorld != nullptr)
        CurrentGraphicWorld->GetStaticWorld().UpdateDynamicObjects();
}

// The view index is unused: the current render target decides which view is collected.
void GRAPHIC_WORLD::FindVisibleObjects(INT32)
{
    if (CurrentGraphicWorld != nullptr)
        CurrentGraphicWorld->GetStaticWorld().CollectVisibleGeometry(CurrentGraphicWorld, false);
}

void GRAPHIC_WORLD::DrawCurrentSkyBox(INT32)
{
    // HasCurrentStaticWorld comes first because its true answer proves the pointer non-null for
    // the sky-box test.
    if (HasCurrentStaticWorld() && !CurrentGraphicWorld->SkyBox.IsNull())
        CurrentGraphicWorld->DrawSkyBox();
}

void GRAPHIC_WORLD::ReleaseConfigurationWatchers()
{
    UseSkyPortalsWatcher = nullptr;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_WORLD)

void GRAPHIC_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_WORLD", sizeof(GRAPHIC_WORLD), SPATIAL_WORLD::GetStaticMetaType());
}
