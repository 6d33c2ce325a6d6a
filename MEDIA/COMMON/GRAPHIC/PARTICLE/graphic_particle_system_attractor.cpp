/*
 * Pulls particles towards a center by adding to their velocity at each pass, and frees those that
 * come too near. The center is the stored position shifted by the transform offset, and the pull
 * does not weaken with distance.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_attractor.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"
#include <cmath>

// The default maximum is the largest finite REAL32, so the reach is in effect unlimited until it
// is lowered.
GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR::GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR(REAL32 strength)
    : Position(0.0f, 0.0f, 0.0f), Strength(strength), MaximumDistance(3.4028235e38f), MinimumDistance(0.1f)
{
}

void GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR::Process(GRAPHIC_PARTICLE_SET &particle_set)
{
    const REAL32 time_step = GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockStep();
    const MATH_VECTOR_3 center = Position + GetTransformOffset();
    for (INT32 index = 0; index < particle_set.ParticleCount; ++index)
    {
        GRAPHIC_PARTICLE &particle = particle_set.ParticleArray[index];
        if (!Concerns(particle))
            continue;
        const MATH_VECTOR_3 offset = center - particle.GetCurrentPosition();
        const REAL32 length = std::sqrt(offset.X * offset.X + offset.Y * offset.Y + offset.Z * offset.Z);
        const MATH_VECTOR_3 direction = NormalizeWithTolerance(offset, 1e-6f);
        // Tested first, so a particle too near is freed and not pulled. Both comparisons are
        // strict: a particle exactly at the minimum distance is still pulled, one exactly at the
        // maximum is left alone.
        if (MinimumDistance > length)
            particle.Mask = 0;
        else if (MaximumDistance > length)
        {
            // A strength of 10 and a step of 0.02 add 0.2 to the velocity along the direction; a
            // negative strength pushes away.
            const REAL32 pull = Strength * time_step;
            particle.Velocity =
                particle.Velocity + MATH_VECTOR_3(direction.X * pull, direction.Y * pull, direction.Z * pull);
        }
    }
}

void GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType()->Serialize(this, stream);
    // Reading and writing share this order, so changing it would break streams already written.
    Position.Serialize(stream);
    stream.SerializeUInt32(&Strength);
    stream.SerializeUInt32(&MaximumDistance);
    stream.SerializeUInt32(&MinimumDistance);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR)

void GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR", sizeof(GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR),
                        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
}
