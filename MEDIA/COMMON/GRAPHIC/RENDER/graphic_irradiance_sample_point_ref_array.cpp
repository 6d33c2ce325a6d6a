/*
 * Defines the reflected array of irradiance sample point references, its items described by their
 * holder's meta type.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_irradiance_sample_point_ref_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY,
                           GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF::GetStaticMetaType())
