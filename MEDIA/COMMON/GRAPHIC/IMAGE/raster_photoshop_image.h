#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_layer.h"

// The layer structure of a layered image document (big-endian): the document header and
// every layer's record and pixels. The merged picture of the document is not read. Loaded by
// path on its own; it is not a format object.
class RASTER_PHOTOSHOP_IMAGE : public META_OBJECT
{
public:
    // Reads the file of the path when the file system has it; otherwise sends "Error loading
    // %s, is file present?" to the debug log and reads nothing.
    void Load(const PRIMITIVE_TEXT &path);
    // Reads the document from the stream: header, colour-mode data and image resources
    // (passed), then the layer records and every layer's channel data. Counts and lengths the
    // file cannot hold raise "bad layered image : <path>" and leave no layers.
    void Read(META_STREAM &stream);

    UINT32 Signature = 0;
    UINT16 Version = 0;
    UINT16 ChannelCount = 0;
    UINT32 Height = 0;
    UINT32 Width = 0;
    UINT16 Depth = 0;
    UINT16 ColorMode = 0;
    UINT32 ColorModeDataLength = 0;
    INT32 LayerCount = 0;
    PRIMITIVE_ARRAY_OF_<RASTER_PHOTOSHOP_LAYER> LayerArray;

    META_DECLARE_CLASS()

private:
    // Reads the header and passes the colour-mode data and the image resources.
    void ReadHeader(RASTER_PHOTOSHOP_READER &reader);
    // Reads the layer and mask section's layer records and channel data.
    void ReadLayers(RASTER_PHOTOSHOP_READER &reader);
};
