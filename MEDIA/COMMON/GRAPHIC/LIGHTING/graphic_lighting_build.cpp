#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_alpha_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_target.h"

namespace
{
// Enters the depth-map shadow pass, the to-alpha pass and the dynamic light in the type table,
// in this order, then the types they use.
void BuildGraphicWin32Types()
{
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GetStaticMetaType();
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS::GetStaticMetaType();
    GRAPHIC_DYNAMIC_LIGHT::GetStaticMetaType();
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET::GetStaticMetaType();
    GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::GetStaticMetaType();
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicWin32Types, "BUILD_GRAPHIC_WIN32", "MEMORY META", "QOR_KERNEL");
