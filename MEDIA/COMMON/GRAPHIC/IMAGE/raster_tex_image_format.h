#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

// The tex layout (".tex"): indexed, 16- and 32-bit images with their palette and a block of
// opaque settings that are stored and written back unchanged.
class RASTER_TEX_IMAGE_FORMAT : public RASTER_IMAGE_FORMAT
{
public:
    static constexpr INT32 SETTING_COUNT = 8;

    // The base description; setting C 1, every other setting 0.
    RASTER_TEX_IMAGE_FORMAT();

    // ".tex".
    PRIMITIVE_TEXT GetExtension() const override;

    INT32 SettingA;
    INT32 SettingB;
    UINT8 SettingC;
    INT32 SettingDArray[SETTING_COUNT];
    INT16 SettingEArray[SETTING_COUNT];

    META_DECLARE_CLASS()
};
