/*
 * Gives each concerned particle a world position: its own position plus the translation of the
 * transform node. The offset is read once per call, so all particles of a frame share it.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_modifier.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

void GRAPHIC_PARTICLE_SYSTEM_MODIFIER::Process(GRAPHIC_PARTICLE_SET &particle_set)
{
    const MATH_VECTOR_3 center = GetTransformOffset();
    for (INT32 index = 0; index < particle_set.ParticleCount; ++index)
    {
        GRAPHIC_PARTICLE &particle = particle_set.ParticleArray[index];
        if (!Concerns(particle))
            continue;
        particle.Flags |= GRAPHIC_PARTICLE::WORLD_FLAG;
        // Position itself is not changed, so repeated frames recompute the world position instead
        // of adding the centre again and again.
        particle.WorldPosition = particle.Position + center;
    }
}

void GRAPHIC_PARTICLE_SYSTEM_MODIFIER::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    // Goes through the parent's type, as this class has no attribute of its own to stream.
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType()->Serialize(this, stream);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_MODIFIER)

void GRAPHIC_PARTICLE_SYSTEM_MODIFIER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_MODIFIER", sizeof(GRAPHIC_PARTICLE_SYSTEM_MODIFIER),
                        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
}
