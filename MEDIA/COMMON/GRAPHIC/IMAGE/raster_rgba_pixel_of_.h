#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

// A colour of four channels of one value type, in the order red, green, blue, alpha; zero when
// default-constructed.
template <typename VALUE> class RASTER_RGBA_PIXEL_OF_
{
public:
    VALUE Red;
    VALUE Green;
    VALUE Blue;
    VALUE Alpha;

    // All four channels zero.
    RASTER_RGBA_PIXEL_OF_() : Red(), Green(), Blue(), Alpha() {}
    // The four channels as given.
    RASTER_RGBA_PIXEL_OF_(VALUE red, VALUE green, VALUE blue, VALUE alpha)
        : Red(red), Green(green), Blue(blue), Alpha(alpha)
    {
    }

    bool operator==(const RASTER_RGBA_PIXEL_OF_ &other) const = default;
};

// The byte colour of the fill, line and palette operations.
typedef RASTER_RGBA_PIXEL_OF_<UINT8> RASTER_RGBA_UINT8_PIXEL;
// The real colour; the world and application unit enters its type at start-up.
typedef RASTER_RGBA_PIXEL_OF_<REAL32> RASTER_RGBA_REAL_PIXEL;

static_assert(sizeof(RASTER_RGBA_UINT8_PIXEL) == 4 && sizeof(RASTER_RGBA_REAL_PIXEL) == 16);

// The types of the instances, "RASTER_RGBA_PIXEL_OF_<UINT8>" and "RASTER_RGBA_PIXEL_OF_<REAL32>":
// value types with the persistent attributes Red, Green, Blue and Alpha, through which they
// are streamed and written as text. Pixels of other values have no type.
template <> struct META_TYPE_BUILDER_OF_<RASTER_RGBA_UINT8_PIXEL>
{
    // Returns the type, built on first use and shared by every unit.
    static META_TYPE *Get();
};
template <> struct META_TYPE_BUILDER_OF_<RASTER_RGBA_REAL_PIXEL>
{
    // Returns the type, built on first use and shared by every unit.
    static META_TYPE *Get();
};
