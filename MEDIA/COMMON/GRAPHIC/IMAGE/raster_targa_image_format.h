#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

class RASTER_IMAGE_REF;

// The Targa layout (".tga"): the frame snapshots are written with it.
class RASTER_TARGA_IMAGE_FORMAT : public RASTER_IMAGE_FORMAT
{
public:
    // ".tga".
    PRIMITIVE_TEXT GetExtension() const override;

    // A new image of the path loaded through a new Targa format, when the path's extension is
    // ".tga" in any case; null otherwise. A missing file gives the noise picture.
    static RASTER_IMAGE_REF LoadImage(const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()
};
