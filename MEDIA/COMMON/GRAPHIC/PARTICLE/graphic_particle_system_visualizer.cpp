/*
 * Describes the visualizer class to the reflection by its name, its size and the pipeline object's
 * meta type as its base, adding no attributes.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_visualizer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_VISUALIZER)

void GRAPHIC_PARTICLE_SYSTEM_VISUALIZER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_VISUALIZER",
                        sizeof(GRAPHIC_PARTICLE_SYSTEM_VISUALIZER),
                        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
}
