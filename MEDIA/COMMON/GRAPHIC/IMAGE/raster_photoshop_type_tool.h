#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_block.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_descriptor.h"

// The type tool block of a layer ("TySh"): its version, its transform, the text descriptor
// and the values taken from the text engine data that follows it.
class RASTER_PHOTOSHOP_TYPE_TOOL
{
public:
    // Reads the block's content (after its length) from the reader, which spans the block:
    // version, the six transform values, text version, descriptor version, the descriptor;
    // then searches the rest of the block for the font size, justification, font name and
    // fill colour. A pattern missing, or too close to the block's end, leaves its value 0 or
    // the name empty.
    void Read(RASTER_PHOTOSHOP_READER &reader);

    RASTER_PHOTOSHOP_BLOCK Block;
    INT16 Version = 0;
    REAL64 TransformArray[6] = {};
    INT16 TextVersion = 0;
    INT32 DescriptorVersion = 0;
    RASTER_PHOTOSHOP_DESCRIPTOR TextDescriptor;
    PRIMITIVE_TEXT FontName;
    INT32 FontSize = 0;
    INT32 Justification = 0;
    REAL32 FillColorRed = 0.0f;
    REAL32 FillColorGreen = 0.0f;
    REAL32 FillColorBlue = 0.0f;
    REAL32 FillColorAlpha = 0.0f;

private:
    // Takes the values of the text engine data from the bytes.
    void SearchEngineData(const UINT8 *bytes, INT64 byte_count);
};
