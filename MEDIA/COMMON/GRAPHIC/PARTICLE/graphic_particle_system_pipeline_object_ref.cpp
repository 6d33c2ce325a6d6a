#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object_ref.h"

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

GRAPHIC_DEFINE_REFERENCE_CLASS(GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT_REF,
                               GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT)
