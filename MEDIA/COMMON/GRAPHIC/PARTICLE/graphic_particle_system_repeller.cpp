/*
 * Holds a position and a strength and streams them after the inherited pipeline attributes;
 * Process leaves the particles unchanged.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_repeller.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

GRAPHIC_PARTICLE_SYSTEM_REPELLER::GRAPHIC_PARTICLE_SYSTEM_REPELLER(REAL32 strength)
    : Position(0.0f, 0.0f, 0.0f), Strength(strength)
{
}

void GRAPHIC_PARTICLE_SYSTEM_REPELLER::Process(GRAPHIC_PARTICLE_SET &particle_set)
{
    (void)particle_set;
}

void GRAPHIC_PARTICLE_SYSTEM_REPELLER::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    // The order is the stream's layout: inherited attributes, Position, Strength. Reading and
    // writing share this path, so a changed order would misread streams written before.
    // DefineMetaType registers neither field, so they are streamed by the explicit calls here.
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType()->Serialize(this, stream);
    Position.Serialize(stream);
    stream.SerializeUInt32(&Strength);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_REPELLER)

void GRAPHIC_PARTICLE_SYSTEM_REPELLER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_REPELLER", sizeof(GRAPHIC_PARTICLE_SYSTEM_REPELLER),
                        GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::GetStaticMetaType());
}
