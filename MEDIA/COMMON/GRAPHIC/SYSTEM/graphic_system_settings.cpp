/*
 * Keeps two process-wide settings in file-local variables, which the setters overwrite and the
 * getters return by value, with no locking around either.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system_settings.h"

namespace
{
RASTER_RGBA_REAL_PIXEL ClearColor;
INT32 TextureLoading = 1;
} // namespace

void SetGraphicClearColor(const RASTER_RGBA_REAL_PIXEL &color)
{
    ClearColor = color;
}

RASTER_RGBA_REAL_PIXEL GetGraphicClearColor()
{
    return ClearColor;
}

void SetGraphicTextureLoading(INT32 it_loads_textures)
{
    TextureLoading = it_loads_textures;
}

INT32 GetGraphicTextureLoading()
{
    return TextureLoading;
}
