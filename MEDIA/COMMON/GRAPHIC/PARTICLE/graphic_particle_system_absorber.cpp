/*
 * Acts as a sink in the pipeline: each pass measures how far the particles it concerns are from
 * its transform offset and frees those inside the sphere by zeroing their mask. Distances are
 * compared as squares, which avoids a square root per particle.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_absorber.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

GRAPHIC_PARTICLE_SYSTEM_ABSORBER::GRAPHIC_PARTICLE_SYSTEM_ABSORBER(REAL32 radius)
    : SquaredRadius(radius * radius)
{
}

void GRAPHIC_PARTICLE_SYSTEM_ABSORBER::Process(GRAPHIC_PARTICLE_SET &particle_set)
{
    const MATH_VECTOR_3 center = GetTransformOffset();
    for (INT32 index = 0; index < particle_set.ParticleCount; ++index)
    {
        GRAPHIC_PARTICLE &particle = particle_set.ParticleArray[index];
        if (!Concerns(particle))
            continue;
        const MATH_VECTOR_3 offset = center - particle.GetCurrentPosition();
        // The surface counts as inside, so a radius of 0 still frees a particle exactly at the
        // center. With a radius of 2, an offset of (1, 1, 1) gives 3 <= 4 and the particle is
        // freed.
        if (offset.X * offset.X + offset.Y * offset.Y + offset.Z * offset.Z <= SquaredRadius)
            particle.Mask = 0;
    }
}

void GRAPHIC_PARTICLE_SYSTEM_ABSORBER::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType()->Serialize(this, stream);
    // The square is streamed, not the radius: a radius of 3 is stored as 9.
    stream.SerializeUInt32(&SquaredRadius);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_ABSORBER)

void GRAPHIC_PARTICLE_SYSTEM_ABSORBER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_ABSORBER", sizeof(GRAPHIC_PARTICLE_SYSTEM_ABSORBER),
                        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
}
