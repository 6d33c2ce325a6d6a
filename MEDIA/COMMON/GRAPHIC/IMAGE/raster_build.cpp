#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_jpeg_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_png_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format_ref.h"

// The module entries of the raster library and the media library's own entry.

namespace
{
// Enters the raster library's types in the type table.
void BuildRasterTypes()
{
    RASTER_IMAGE::GetStaticMetaType();
    RASTER_IMAGE_FORMAT::GetStaticMetaType();
    RASTER_RAW_IMAGE_FORMAT::GetStaticMetaType();
    RASTER_TARGA_IMAGE_FORMAT::GetStaticMetaType();
    RASTER_TEX_IMAGE_FORMAT::GetStaticMetaType();
    RASTER_COLOR::GetStaticMetaType();
    RASTER_IMAGE_REF::GetStaticMetaType();
    RASTER_IMAGE_FORMAT_REF::GetStaticMetaType();
    RASTER_RAW_IMAGE_FORMAT_REF::GetStaticMetaType();
    RASTER_TEX_IMAGE_FORMAT_REF::GetStaticMetaType();
    RASTER_IMAGE_REF_ARRAY::GetStaticMetaType();
}

// Enters the layered image reader's type.
void BuildRasterPhotoshopTypes()
{
    RASTER_PHOTOSHOP_IMAGE::GetStaticMetaType();
}

// Enters the PNG format's type.
void BuildRasterPngTypes()
{
    RASTER_PNG_IMAGE_FORMAT::GetStaticMetaType();
}

// Enters the JPEG format's type.
void BuildRasterJpegTypes()
{
    RASTER_JPEG_IMAGE_FORMAT::GetStaticMetaType();
}

// The media library's entry: every media module follows the kernel.
void InitializeMediaLibrary()
{
}
} // namespace

REGISTER_MODULE_INIT(BuildRasterTypes, "BUILD_RASTER", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_INIT(BuildRasterPhotoshopTypes, "BUILD_RASTER_PHOTOSHOP", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_INIT(BuildRasterPngTypes, "BUILD_RASTER_PNG", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_INIT(BuildRasterJpegTypes, "BUILD_RASTER_JPEG", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_INIT(InitializeMediaLibrary, "QOR_MEDIA", "QOR_KERNEL", "");
