/*
 * Compares the normalized velocity of each particle it concerns with a reference direction and
 * overwrites the mask of those that stray too far, so that whatever selects by mask afterwards
 * finds them under the new one.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_bad_direction_detector.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR::GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR(
    const MATH_VECTOR_3 &reference_direction, UINT32 replacement_mask)
    : ReferenceDirection(reference_direction), ReplacementMask(replacement_mask)
{
}

void GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR::Process(GRAPHIC_PARTICLE_SET &particle_set)
{
    for (INT32 index = 0; index < particle_set.ParticleCount; ++index)
    {
        GRAPHIC_PARTICLE &particle = particle_set.ParticleArray[index];
        if (!Concerns(particle))
            continue;
        const MATH_VECTOR_3 direction = NormalizeWithTolerance(particle.Velocity, 1e-6f);
        // ReferenceDirection is used as stored, so this dot product is a cosine only while that
        // vector has unit length.
        const REAL32 cosine = ReferenceDirection.X * direction.X + ReferenceDirection.Y * direction.Y +
                              ReferenceDirection.Z * direction.Z;
        // The measure grows linearly from 0 at cosine 1 to 1.5707964 at cosine 0 and passes the
        // limit once the cosine drops below about 0.889, as 0.111 * 1.5708 is about 0.1745. A
        // ReplacementMask of 0 turns the record into one the emitter regards as free.
        if ((1.0f - cosine) * 1.5707964f > 0.17453294f)
            particle.Mask = ReplacementMask;
    }
}

void GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType()->Serialize(this, stream);
    ReferenceDirection.Serialize(stream);
    stream.SerializeUInt32(&ReplacementMask);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR)

void GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR",
                        sizeof(GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR),
                        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
}
