/*
 * Wires a render-to-texture target to the depth-map pass it creates for itself, and asks for a
 * 32-bit float surface sized by the target's viewport each time the surface is to be prepared.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_target.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"

GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET::GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET()
    : ItMustRedraw(false)
{
    CheckFirstConstruction(this);
    // The counted reference owns the new pass while it is being wired up, and gives up its share
    // when the constructor ends.
    COUNTED_REF_TO_<GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS> pass(
        new GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS);
    pass->OwnerTarget = this;
    SetFirstPass(pass.Get());
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET::CreateShadowSurface()
{
    // The pixel counts are read at each call, so a viewport changed since the last one gives a
    // request of the new size.
    CreateSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_REAL32, ViewportXPixelCount.GetValue(),
                  ViewportYPixelCount.GetValue(), 2, true);
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET::PrepareSurface()
{
    CreateShadowSurface();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET)

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET",
                        sizeof(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET),
                        GRAPHIC_RENDER_TO_TEXTURE_TARGET::GetStaticMetaType());
}
