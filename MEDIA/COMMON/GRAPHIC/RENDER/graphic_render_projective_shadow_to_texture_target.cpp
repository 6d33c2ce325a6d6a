/*
 * Draws one caster's shadow into a texture by making this target the current one for a short
 * while. RenderToTexture files the target in the graphic system's table, begins the surface, lets
 * RenderCaster gather and draw the nodes, then undoes the filing. The table, view index, current
 * target, clear colour and camera near plane are shared with other rendering, so each is saved
 * before it is changed and put back afterwards.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_target.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET::GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET(
    bool it_is_skinned)
    : ItIsSkinned(it_is_skinned)
{
    CheckFirstConstruction(this);
    COUNTED_REF_TO_<GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS> pass(
        new GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS(it_is_skinned));
    // The local counted reference keeps the new pass alive while it is handed over.
    SetFirstPass(pass.Get());
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET::RenderToTexture()
{
    RecoverSurface();
    if (IsRenderedThisFrame())
        return;
    const INT32 slot = GRAPHIC_SYSTEM::GetRenderTargetCount();
    VALIDATE(slot < GRAPHIC_SYSTEM::RENDER_TARGET_SLOT_COUNT);
    // This return and the one above come before any shared state is changed, so they have nothing
    // to restore.
    if (slot >= GRAPHIC_SYSTEM::RENDER_TARGET_SLOT_COUNT)
        return;
    const INT32 view_index = GRAPHIC_SYSTEM::GetCurrentViewIndex();
    // With 3 targets filed, this one takes slot 3, the count becomes 4 and the view index 3; at
    // the end the count is 3 again and slot 3 is null.
    TableIndex = slot;
    GRAPHIC_SYSTEM::SetRenderTarget(slot, this);
    GRAPHIC_SYSTEM::SetRenderTargetCount(slot + 1);
    GRAPHIC_SYSTEM::SetCurrentViewIndex(slot);
    // The passes and the caster read the current target: this one, wherever it is filed.
    GRAPHIC_RENDER_TARGET *const former_target = SetCurrentRenderTarget(this);
    BeginSurface();
    // Emptied before the caster adds its nodes, so that nodes of an earlier draw are not drawn
    // again.
    OpaqueNodeTable.Clear();
    TransparentNodeTable.Clear();
    RenderCaster();
    End();
    SetCurrentRenderTarget(former_target);
    GRAPHIC_SYSTEM::SetRenderTargetCount(slot);
    GRAPHIC_SYSTEM::SetRenderTarget(slot, nullptr);
    GRAPHIC_SYSTEM::SetCurrentViewIndex(view_index);
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET::RenderCaster()
{
    SPATIAL_CAMERA *camera = GetTopCamera();
    const VARIABLE_REAL *near_plane = camera != nullptr ? camera->GetNearPlaneDistance() : nullptr;
    // The value is copied before the near plane is moved, because the pointer may show the new
    // distance afterwards. From here on the pointer is only tested for null, which also covers a
    // missing camera.
    const REAL32 near_plane_distance = near_plane != nullptr ? near_plane->GetValue() : 0.0f;
    if (near_plane != nullptr)
    {
        camera->SetNearPlaneDistance(SHADOW_NEAR_PLANE_DISTANCE);
        camera->UpdateMatrices();
    }
    // Without a caster nothing is added, but the surface is still cleared and so holds no old
    // shadow.
    if (GRAPHIC_DYNAMIC_MODEL *caster = Caster.Get())
    {
        for (INT32 index = 0; index < caster->DynamicModelTable.GetItemCount(); ++index)
        {
            GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = caster->DynamicModelTable[index].Get();
            if (model != nullptr)
                model->AddRenderNodes();
        }
    }
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
    {
        // The clear takes its colour from this system-wide setting, so it is swapped only around
        // the call.
        const RASTER_RGBA_REAL_PIXEL clear_color = GRAPHIC_SYSTEM::ClearColor;
        GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 0.0f, 0.0f);
        GRAPHIC_SCREEN::ClearRenderTarget(*device);
        GRAPHIC_SYSTEM::ClearColor = clear_color;
    }
    RenderNodeTables();
    if (near_plane != nullptr)
    {
        // The matrices are updated again after the distance is restored, or later users of the
        // camera would still see those of the shadow draw.
        camera->SetNearPlaneDistance(near_plane_distance);
        camera->UpdateMatrices();
    }
}

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET::PrepareSurface()
{
    CreateSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8, ViewportXPixelCount.GetValue(),
                  ViewportYPixelCount.GetValue(), 2, false);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET)

void GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET",
                        sizeof(GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET),
                        GRAPHIC_RENDER_TO_TEXTURE_TARGET::GetStaticMetaType());
}
