#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

#include <algorithm>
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
    // Sets every pixel to the colour.
    void Fill(const DATA_TEXTURE_COLOR &color) { std::fill(Pixels.begin(), Pixels.end(), color); }
    // Draws the colour over every pixel by the share of its 4 x 4 sample points (pixel
    // coordinates, y down) that the shape holds; a pixel whose four corners and centre the shape
    // holds alike is covered whole or left.
    void FillShape(const DATA_TEXTURE_COLOR &color, const std::function<bool(REAL32, REAL32)> &it_holds);
    // The same over the pixels that the rectangle (pixel coordinates) touches only: the shape
    // holds no point outside it.
    void FillShape(const DATA_TEXTURE_COLOR &color, const std::function<bool(REAL32, REAL32)> &it_holds,
                   REAL32 left, REAL32 top, REAL32 right, REAL32 bottom);
    // The same in the colour of each row.
    void FillShape(const std::function<DATA_TEXTURE_COLOR(INT32)> &color_of_row,
                   const std::function<bool(REAL32, REAL32)> &it_holds, REAL32 left, REAL32 top, REAL32 right,
                   REAL32 bottom);
    // Draws the colour of each row over every pixel by the share of its 4 x 4 sample points that
    // lie inside the spans the function gives for a sample row's y (pixel coordinates, y down):
    // pairs of x, a sample inside from the first (included) to the second. The rows from top to
    // bottom only are sampled.
    void FillSpans(const std::function<DATA_TEXTURE_COLOR(INT32)> &color_of_row,
                   const std::function<void(REAL32, std::vector<REAL32> &)> &spans_at, REAL32 top,
                   REAL32 bottom);
    // Draws the picture over this canvas, its top left corner at (x, y); what falls outside is
    // left.
    void DrawCanvas(const DATA_TEXTURE_CANVAS &picture, INT32 x, INT32 y);

    // This canvas scaled to the size, each pixel the mean of 4 x 4 samples interpolated between
    // the pixels around them, weighed by their alpha.
    DATA_TEXTURE_CANVAS GetScaled(INT32 width, INT32 height) const;
    // The mean colour of the pixels, weighed by their alpha, and their mean alpha.
    DATA_TEXTURE_COLOR GetMeanColor() const;

    // The canvas halved by averaging each 2 x 2 block; a side of 1 stays 1.
    DATA_TEXTURE_CANVAS GetHalf() const;
    // The bytes of the DDS file: A8R8G8B8 with every level from this size down to 1 x 1, or
    // this size's only, each level's rows from row 0.
    PRIMITIVE_UINT8_ARRAY GetDdsBytes(bool it_has_every_level = true) const;
    // The bytes of one level as that file stores them: blue, green, red, alpha per pixel.
    std::vector<UINT8> GetLevelBytes() const;
    // Writes those bytes at the address, which has room for them.
    void WriteLevelBytes(UINT8 *bytes) const;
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
