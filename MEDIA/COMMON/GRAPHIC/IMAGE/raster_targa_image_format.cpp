#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"

PRIMITIVE_TEXT RASTER_TARGA_IMAGE_FORMAT::GetExtension() const
{
    return PRIMITIVE_TEXT(".tga");
}

RASTER_IMAGE_REF RASTER_TARGA_IMAGE_FORMAT::LoadImage(const PRIMITIVE_TEXT &path)
{
    if (!IsEqualIgnoringCase(PERSISTENT_FILE_PATH::GetExtension(path).GetCharacters(), ".tga"))
        return RASTER_IMAGE_REF();
    RASTER_IMAGE_FORMAT_REF format(new RASTER_TARGA_IMAGE_FORMAT());
    return RASTER_IMAGE::CreateLoaded(path, format);
}

META_DEFINE_CLASS_BUILDER(RASTER_TARGA_IMAGE_FORMAT)

void RASTER_TARGA_IMAGE_FORMAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_TARGA_IMAGE_FORMAT", sizeof(RASTER_TARGA_IMAGE_FORMAT),
                        RASTER_IMAGE_FORMAT::GetStaticMetaType());
}
