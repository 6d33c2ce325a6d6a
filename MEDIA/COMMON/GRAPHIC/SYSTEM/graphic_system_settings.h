#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

// The values of the graphic system that an application sets: the colour the render target is
// cleared with each frame and the texture-loading switch. The graphic system that reads them
// grows from this.

// Sets the clear colour.
void SetGraphicClearColor(const RASTER_RGBA_REAL_PIXEL &color);
// Returns the clear colour; zeros at start.
RASTER_RGBA_REAL_PIXEL GetGraphicClearColor();
// Sets the texture-loading switch.
void SetGraphicTextureLoading(INT32 it_loads_textures);
// Returns the texture-loading switch; 1 at start.
INT32 GetGraphicTextureLoading();
