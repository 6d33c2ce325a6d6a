#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_alpha_pass.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"

namespace
{
// Enters the depth-map shadow pass, the to-alpha pass and the dynamic light in the type table,
// in this order; the library's other types enter on their first use.
void BuildGraphicWin32Types()
{
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::GetStaticMetaType();
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS::GetStaticMetaType();
    GRAPHIC_DYNAMIC_LIGHT::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicWin32Types, "BUILD_GRAPHIC_WIN32", "MEMORY META", "QOR_KERNEL");
