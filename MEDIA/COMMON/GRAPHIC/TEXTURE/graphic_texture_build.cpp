#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_1d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_3d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_image_identifier.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_procedural_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref_array.h"

namespace
{
// Enters the texture library's types in the type table.
void BuildGraphicTextureTypes()
{
    GRAPHIC_1D_TEXTURE::GetStaticMetaType();
    GRAPHIC_2D_TEXTURE::GetStaticMetaType();
    GRAPHIC_3D_TEXTURE::GetStaticMetaType();
    GRAPHIC_IMAGE_IDENTIFIER::GetStaticMetaType();
    GRAPHIC_TEXTURE::GetStaticMetaType();
    GRAPHIC_TEXTURE_STATES::GetStaticMetaType();
    GRAPHIC_DDS_FILE::GetStaticMetaType();
    GRAPHIC_PROCEDURAL_2D_TEXTURE::GetStaticMetaType();
    GRAPHIC_DDS_FILE_REF::GetStaticMetaType();
    GRAPHIC_TEXTURE_REF::GetStaticMetaType();
    GRAPHIC_TEXTURE_REF_ARRAY::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicTextureTypes, "BUILD_GRAPHIC_TEXTURE", "MEMORY META", "QOR_KERNEL");
