#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

// The tex layout (".tex"): an 88-byte little-endian header (palette and pixel byte counts,
// 16-bit width and height, bits per pixel, palette entry bits and a block of opaque settings
// that are stored and written back unchanged), then the palette bytes, then the pixel bytes.
// It carries indexed, 16- and 32-bit images with their palette.
class RASTER_TEX_IMAGE_FORMAT : public RASTER_IMAGE_FORMAT
{
public:
    static constexpr INT32 SETTING_COUNT = 8;

    // The base description; setting C 1, every other setting 0.
    RASTER_TEX_IMAGE_FORMAT();

    // ".tex".
    PRIMITIVE_TEXT GetExtension() const override;
    // Writes the header built from the description and the settings (width and height cut to
    // 16 bits; bits 4, 8, 16 or 32 for INDEX_4, INDEX_8, R5G5B5A1 and RGBA_UINT8, else 0), the
    // palette bytes and the pixel bytes.
    void Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &palette_array,
               PERSISTENT_FILE &file) override;
    // Reads a file: the arrays sized by the header, width, height and settings, the pixel format
    // from the bits (other bits leave it), the palette format R5G5B5A1 for 16-bit entries and
    // RGBA_UINT8 otherwise; bytes per pixel are not touched and the flag is not used. Counts the
    // file does not hold raise "bad image file : <path>" and change nothing.
    void Read(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array, META_STREAM &stream,
              bool flag) override;

    INT32 SettingA;
    INT32 SettingB;
    UINT8 SettingC;
    INT32 SettingDArray[SETTING_COUNT];
    INT16 SettingEArray[SETTING_COUNT];

    META_DECLARE_CLASS()
};
