#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A light probe of a static zone: the incoming light at its position as nine irradiance
// coefficients per colour channel, three dominant lights and an ambient colour. The lights and
// the ambient colour are tuned by the probe's small configuration file, read again at the end
// of every reading of the probe.
class GRAPHIC_IRRADIANCE_SAMPLE_POINT : public META_OBJECT
{
public:
    // The colours of the three dominant lights, 1.0 for full.
    PRIMITIVE_VECTOR_OF_<RASTER_RGBA_REAL_PIXEL, 3> LightColorTable;
    RASTER_RGBA_REAL_PIXEL AmbientColor;
    // Where the probe stands; the nearest-probe searches compare it.
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 AverageLightPosition;
    // The unit directions of the three dominant lights.
    PRIMITIVE_VECTOR_OF_<MATH_VECTOR_3, 3> LightDirectionTable;
    // The coefficients of each channel, in the order L00, L1-1, L10, L11, L2-2, L2-1, L20, L21,
    // L22.
    PRIMITIVE_VECTOR_OF_<REAL32, 9> RedCoefficientTable;
    PRIMITIVE_VECTOR_OF_<REAL32, 9> GreenCoefficientTable;
    PRIMITIVE_VECTOR_OF_<REAL32, 9> BlueCoefficientTable;
    // The probe's light configuration file; may be empty.
    PRIMITIVE_TEXT ConfigurationFilePath;

    // Every value zero, an empty path.
    GRAPHIC_IRRADIANCE_SAMPLE_POINT();
    ~GRAPHIC_IRRADIANCE_SAMPLE_POINT() override = default;

    // Reads the file named by the lower-case file name of ConfigurationFilePath through the file
    // system: the value after the '=' of lines 1 to 3 gives the light colours (0 to 255, alpha
    // kept), of lines 4 to 6 the light directions (x, -z, y, normalised) and of line 7 the
    // ambient colour. An empty value keeps its entry; a value that is not three reals keeps it
    // too and is reported with the file and line; a file that cannot be opened changes nothing.
    void ReadConfigurationFile();
    // Reads the configuration file again.
    void Reload() { ReadConfigurationFile(); }

    GRAPHIC_DECLARE_CLASS()
    // Adds LightColorTable, AmbientColor, Position, AverageLightPosition, LightDirectionTable,
    // RedCoefficientTable, GreenCoefficientTable, BlueCoefficientTable and ConfigurationFilePath.
    static void RegisterMetaMembers(META_TYPE &type);
};
