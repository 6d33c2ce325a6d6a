/*
 * Lowers the vertical velocity of the concerned particles once per frame, by the step of the
 * graphic clock that the manager reads. Only velocities change here; positions are left alone. The
 * scale factor is the one parameter and is reflected as a persistent field.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_gravity.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

GRAPHIC_PARTICLE_SYSTEM_GRAVITY::GRAPHIC_PARTICLE_SYSTEM_GRAVITY(REAL32 gravity_scale_factor)
    : GravityScaleFactor(gravity_scale_factor)
{
}

void GRAPHIC_PARTICLE_SYSTEM_GRAVITY::Process(GRAPHIC_PARTICLE_SET &particle_set)
{
    const REAL32 time_step = GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockStep();
    for (INT32 index = 0; index < particle_set.ParticleCount; ++index)
    {
        GRAPHIC_PARTICLE &particle = particle_set.ParticleArray[index];
        if (!Concerns(particle))
            continue;
        // With a factor of 1 and a step of 0.02 s, Y falls by 0.1962. A negative factor lifts the
        // particles, and a step of 0, as without a clock, changes nothing.
        particle.Velocity.Y = particle.Velocity.Y - GravityScaleFactor * time_step * 9.81f;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_GRAVITY)

void GRAPHIC_PARTICLE_SYSTEM_GRAVITY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_GRAVITY", sizeof(GRAPHIC_PARTICLE_SYSTEM_GRAVITY),
                        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
}

void GRAPHIC_PARTICLE_SYSTEM_GRAVITY::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("GravityScaleFactor",
                      META_FIELD_OFFSET(GRAPHIC_PARTICLE_SYSTEM_GRAVITY, GravityScaleFactor),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
