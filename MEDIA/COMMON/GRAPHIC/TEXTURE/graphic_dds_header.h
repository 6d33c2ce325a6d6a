#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The 124-byte surface description of a DDS file, every field an unsigned 32-bit little-endian
// word, in file order.
struct GRAPHIC_DDS_HEADER
{
    static constexpr INT32 BYTE_COUNT = 124;
    static constexpr INT32 COLOR_KEY_WORD_COUNT = 8;

    // Header flags.
    static constexpr UINT32 FLAG_Caps = 0x1;
    static constexpr UINT32 FLAG_Height = 0x2;
    static constexpr UINT32 FLAG_Width = 0x4;
    static constexpr UINT32 FLAG_Pitch = 0x8;
    static constexpr UINT32 FLAG_PixelFormat = 0x1000;
    static constexpr UINT32 FLAG_MipmapCount = 0x20000;
    static constexpr UINT32 FLAG_LinearSize = 0x80000;
    // Pixel-format flags.
    static constexpr UINT32 PIXEL_FLAG_AlphaPixels = 0x1;
    static constexpr UINT32 PIXEL_FLAG_FourCharacterCode = 0x4;
    static constexpr UINT32 PIXEL_FLAG_Rgb = 0x40;
    static constexpr UINT32 PIXEL_FLAG_EightBits = 0x400;
    // Caps.
    static constexpr UINT32 CAPS_Complex = 0x8;
    static constexpr UINT32 CAPS_Texture = 0x1000;
    static constexpr UINT32 CAPS_Mipmap = 0x400000;
    // The four-character codes of the compressed formats.
    static constexpr UINT32 CODE_DXT1 = 0x31545844;
    static constexpr UINT32 CODE_DXT5 = 0x35545844;

    // The 32-byte pixel format.
    struct PIXEL_FORMAT
    {
        UINT32 Size;
        UINT32 Flags;
        UINT32 FourCharacterCode;
        UINT32 RgbBitCount;
        UINT32 RedMask;
        UINT32 GreenMask;
        UINT32 BlueMask;
        UINT32 AlphaMask;

        bool operator==(const PIXEL_FORMAT &other) const = default;
    };

    UINT32 Size = BYTE_COUNT;
    UINT32 Flags = FLAG_Caps | FLAG_Height | FLAG_Width | FLAG_PixelFormat;
    UINT32 Height = 0;
    UINT32 Width = 0;
    UINT32 PitchOrLinearSize = 0;
    UINT32 Depth = 0;
    UINT32 MipmapCount = 0;
    UINT32 AlphaBitDepth = 0;
    UINT32 Reserved = 0;
    UINT32 SurfaceSlot = 0;
    UINT32 ColorKeyArray[COLOR_KEY_WORD_COUNT] = {};
    PIXEL_FORMAT PixelFormat = {32, 0, 0, 0, 0, 0, 0, 0};
    UINT32 Caps = 0;
    UINT32 Caps2 = 0;
    UINT32 Caps3 = 0;
    UINT32 Caps4 = 0;
    UINT32 TextureStage = 0;

    // Writes the fields to BYTE_COUNT bytes, one little-endian word after the other.
    void PutBytes(UINT8 *bytes) const;
    // Reads the fields from BYTE_COUNT bytes.
    void TakeBytes(const UINT8 *bytes);

    bool operator==(const GRAPHIC_DDS_HEADER &other) const = default;
};
static_assert(sizeof(GRAPHIC_DDS_HEADER) == GRAPHIC_DDS_HEADER::BYTE_COUNT);
