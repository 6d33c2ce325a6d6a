/*
 * Gives the one-dimensional texture its pool key and the step that runs after it is read from a
 * stream. The type class below hooks into reading: once the base has read the fields,
 * FinishReading adjusts the filter and calls Create. Writing leaves the object as it is.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_1d_texture.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

namespace
{
// The type operations of the class: reading an instance ends with its after-reading step.
class GRAPHIC_1D_TEXTURE_TYPE : public META_TYPE
{
public:
    void Serialize(void *address, META_STREAM &stream) const override
    {
        // The fields must be read first, because FinishReading decides on UseMipmapping and the
        // filter they hold.
        META_TYPE::Serialize(address, stream);
        if (stream.ItIsInput())
            static_cast<GRAPHIC_1D_TEXTURE *>(address)->FinishReading();
    }
};
} // namespace

void GRAPHIC_1D_TEXTURE::SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const
{
    // Without a file the path is empty.
    key.SetKey(PRIMITIVE_TEXT::AddCharactersBefore("key ", SurfaceFile.IsNull() ? PRIMITIVE_TEXT()
                                                                                : SurfaceFile->FilePath));
}

void GRAPHIC_1D_TEXTURE::FinishReading()
{
    if (!UseMipmapping)
    {
        // Once this has turned 2 into 1 the next test no longer matches, so the order of the two
        // is free.
        if (TextureStates.MimificationFilter == 2)
            TextureStates.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
        if (TextureStates.MimificationFilter == 3)
            TextureStates.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(1);
    }
    Create();
}

// Naming the type class here is what ties FinishReading to stream reading.
META_DEFINE_CLASS_BUILDER(GRAPHIC_1D_TEXTURE,
                          META_CLASS_TYPE_OF_<GRAPHIC_1D_TEXTURE, GRAPHIC_1D_TEXTURE_TYPE>)

void GRAPHIC_1D_TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_1D_TEXTURE", sizeof(GRAPHIC_1D_TEXTURE),
                        GRAPHIC_TEXTURE::GetStaticMetaType());
}
