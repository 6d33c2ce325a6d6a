#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <functional>
#include <vector>

// A straight-alpha colour of four bytes.
struct DATA_TEXTURE_COLOR
{
    UINT8 Red = 0;
    UINT8 Green = 0;
    UINT8 Blue = 0;
    UINT8 Alpha = 255;

    bool operator==(const DATA_TEXTURE_COLOR &other) const = default;
};

// A picture the data tool draws: width x height colours, row 0 the top row, and its DDS file of
// format A8R8G8B8 with the full mipmap chain.
class DATA_TEXTURE_CANVAS
{
public:
    // A canvas of the size, every pixel transparent black.
    DATA_TEXTURE_CANVAS(INT32 width, INT32 height);

    // The size.
    INT32 GetWidth() const { return Width; }
    INT32 GetHeight() const { return Height; }
    // The colour of pixel (x, y), which lies in the canvas.
    const DATA_TEXTURE_COLOR &GetPixel(INT32 x, INT32 y) const { return Pixels[size_t(y * Width + x)]; }
    // Sets pixel (x, y), which lies in the canvas.
    void SetPixel(INT32 x, INT32 y, const DATA_TEXTURE_COLOR &color)
    {
        Pixels[size_t(y * Width + x)] = color;
    }
    // Draws the colour over pixel (x, y) at the coverage (0 to 1), alpha over alpha; pixels
    // outside the canvas are left.
    void BlendPixel(INT32 x, INT32 y, const DATA_TEXTURE_COLOR &color, REAL32 coverage);
    // Draws the colour over every pixel by the share of its 4 x 4 sample points (pixel
    // coordinates, y down) that the shape holds.
    void FillShape(const DATA_TEXTURE_COLOR &color, const std::function<bool(REAL32, REAL32)> &it_holds);

    // The canvas halved by averaging each 2 x 2 block; a side of 1 stays 1.
    DATA_TEXTURE_CANVAS GetHalf() const;
    // The bytes of the DDS file: A8R8G8B8 with every level from this size down to 1 x 1, each
    // level's rows from row 0.
    PRIMITIVE_UINT8_ARRAY GetDdsBytes() const;
    // The bytes of one level as that file stores them: blue, green, red, alpha per pixel.
    std::vector<UINT8> GetLevelBytes() const;
    // The number of levels down to 1 x 1.
    INT32 GetLevelCount() const;

private:
    INT32 Width;
    INT32 Height;
    std::vector<DATA_TEXTURE_COLOR> Pixels;
};

// Mixes two colours by t (0 gives the first).
DATA_TEXTURE_COLOR MixTextureColors(const DATA_TEXTURE_COLOR &first, const DATA_TEXTURE_COLOR &second,
                                    REAL32 t);
