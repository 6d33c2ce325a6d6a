/*
 * Supplies the fallback emission volume, a single point at the origin that derived shapes
 * override, and describes the class to the reflection as a direct child of META_OBJECT.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_emitter_shape.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GRAPHIC_PARTICLE_EMITTER_SHAPE::SamplePosition(MATH_VECTOR_3 &position) const
{
    position = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_EMITTER_SHAPE)

void GRAPHIC_PARTICLE_EMITTER_SHAPE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_EMITTER_SHAPE", sizeof(GRAPHIC_PARTICLE_EMITTER_SHAPE),
                        META_OBJECT::GetStaticMetaType());
}
