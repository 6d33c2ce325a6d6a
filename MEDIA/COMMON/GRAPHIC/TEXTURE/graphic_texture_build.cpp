/*
 * Enters the texture library's reflected types in the type table at module start and loosens the
 * pool type's hold on itself at module shutdown. The two functions are not called directly here;
 * they are handed to the module table, which runs them as init and shutdown entries.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_1d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_3d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_cube_map_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_image_identifier.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_planar_reflection_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_procedural_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref_array.h"

namespace
{
// Enters the texture library's types in the type table.
void BuildGraphicTextureTypes()
{
    // Each call is made for its side effect, the building of the type, and its result is dropped.
    // Ancestors are pulled in on the way: the definition of GRAPHIC_PLANAR_REFLECTION_TEXTURE, for
    // one, asks for the type of GRAPHIC_TEXTURE itself.
    GRAPHIC_1D_TEXTURE::GetStaticMetaType();
    GRAPHIC_2D_TEXTURE::GetStaticMetaType();
    GRAPHIC_3D_TEXTURE::GetStaticMetaType();
    GRAPHIC_ANIMATED_TEXTURE::GetStaticMetaType();
    GRAPHIC_CUBE_MAP_TEXTURE::GetStaticMetaType();
    GRAPHIC_IMAGE_IDENTIFIER::GetStaticMetaType();
    GRAPHIC_TEXTURE::GetStaticMetaType();
    GRAPHIC_TEXTURE_POOL::GetStaticMetaType();
    GRAPHIC_TEXTURE_POOL_KEY::GetStaticMetaType();
    GRAPHIC_TEXTURE_STATES::GetStaticMetaType();
    GRAPHIC_DDS_FILE::GetStaticMetaType();
    GRAPHIC_PLANAR_REFLECTION_TEXTURE::GetStaticMetaType();
    GRAPHIC_PROCEDURAL_2D_TEXTURE::GetStaticMetaType();
    GRAPHIC_ANIMATED_TEXTURE_REF::GetStaticMetaType();
    GRAPHIC_DDS_FILE_REF::GetStaticMetaType();
    GRAPHIC_TEXTURE_REF::GetStaticMetaType();
    GRAPHIC_TEXTURE_REF_ARRAY::GetStaticMetaType();
}

// The pool's GetInstance refers to the pool's own type: the reference is dropped at shutdown so
// that the type can go with the type table.
void ReleaseGraphicTextureTypes()
{
    // The reference arises in GRAPHIC_TEXTURE_POOL::RegisterMetaMembers, where the result of
    // GetInstance is given the type that is being registered.
    GRAPHIC_TEXTURE_POOL::GetStaticMetaType()->DropSelfReferringResults();
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicTextureTypes, "BUILD_GRAPHIC_TEXTURE", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(ReleaseGraphicTextureTypes, "BUILD_GRAPHIC_TEXTURE", "MEMORY META", "QOR_KERNEL");
