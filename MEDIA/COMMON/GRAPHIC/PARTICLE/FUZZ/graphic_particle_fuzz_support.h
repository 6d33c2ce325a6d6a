/*
 * Supplies particle systems for fuzzing and carries them to and from bytes. MakeEveryObjectSystem
 * builds a system, WriteParticleSystemStream turns a system into the bytes of a meta stream, and
 * ReadParticleSystemStream turns bytes back into a system or null. Each conversion uses a stream
 * local to the call, so calls share no stream. The functions are inline so that several sources
 * can include the header.
 */
#pragma once

#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_emitter_shape_box.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_absorber.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_attractor.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_bad_direction_detector.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_visualizer.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_gravity.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_killer.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_modifier.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_repeller.h"

// The meta stream of the system, as the engine writes it.
inline FUZZ_INPUT WriteParticleSystemStream(GRAPHIC_PARTICLE_SYSTEM &system)
{
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(GRAPHIC_PARTICLE_SYSTEM::GetStaticMetaType(), &system);
    // Closed before the bytes are taken, so that they are those of a finished stream.
    stream.Close();
    return GetFuzzStreamBytes(stream);
}

// Reads the bytes as a meta stream holding a particle system; null when the first object is not
// one. An error stays pending.
inline COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> ReadParticleSystemStream(const UINT8 *bytes,
                                                                         size_t byte_count)
{
    PERSISTENT_MEMORY_STREAM stream;
    SetFuzzStreamBytes(stream, bytes, byte_count);
    stream.OpenMetaInput();
    // The static_cast checks nothing itself: it relies on the type passed to ReadObject, so the
    // two must name the same class. The counted reference holds the object after the local stream
    // is gone.
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system(static_cast<GRAPHIC_PARTICLE_SYSTEM *>(
        stream.ReadObject(GRAPHIC_PARTICLE_SYSTEM::GetStaticMetaType())));
    // An error met while reading is held in the room during Close and then put back, so the caller
    // still finds it pending afterwards.
    PRIMITIVE_ERROR_ROOM room;
    SetAsidePendingError(room);
    stream.Close();
    RestorePendingError(room);
    return system;
}

// A system of every pipeline object: an emitter of its own values, then gravity, an attractor,
// an absorber, a killer, a direction detector, a world modifier, a repeller and a billboard
// visualizer.
inline COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> MakeEveryObjectSystem()
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system(new GRAPHIC_PARTICLE_SYSTEM());
    GRAPHIC_PARTICLE_SYSTEM_EMITTER *emitter = new GRAPHIC_PARTICLE_SYSTEM_EMITTER();
    system->RootPipelineObject = emitter;
    system->RunUpdatesWhenNotVisible = true;
    emitter->EmissionRate = MATH_RANDOM_REAL_PARAMETER(20.0f, 4.0f);
    // Must follow the assignment above, which replaces the whole parameter.
    emitter->EmissionRate.RandomMinimum = 0.0f;
    emitter->ParticleLifetime = MATH_RANDOM_TIME_PARAMETER(2.0f, 0.5f);
    emitter->Color = MATH_RANDOM_COLOR_PARAMETER(MATH_VECTOR_4(0.1f, 1.0f, 0.5f, 1.0f),
                                                 MATH_VECTOR_4(0.1f, 0.0f, 0.0f, 0.0f));
    emitter->ItIsHslColor = true;
    emitter->ReuseStrategy = GRAPHIC_PARTICLE_REUSE_STRATEGY(2);
    emitter->EmitterShape = new GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX(MATH_VECTOR_3(-2.0f, 0.0f, -1.0f),
                                                                   MATH_VECTOR_3(2.0f, 0.5f, 1.0f));
    GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR *attractor = new GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR(3.0f);
    attractor->Position = MATH_VECTOR_3(0.0f, 5.0f, 0.0f);
    // The order of the array is the order of the pipeline. The emitter, already the root, stands
    // first so that the loop has something to link gravity to.
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *const chain[] = {
        emitter,
        new GRAPHIC_PARTICLE_SYSTEM_GRAVITY(0.5f),
        attractor,
        new GRAPHIC_PARTICLE_SYSTEM_ABSORBER(0.25f),
        new GRAPHIC_PARTICLE_SYSTEM_KILLER(20.0f),
        new GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR(MATH_VECTOR_3(0.0f, 1.0f, 0.0f), 2),
        new GRAPHIC_PARTICLE_SYSTEM_MODIFIER(),
        new GRAPHIC_PARTICLE_SYSTEM_REPELLER(1.5f),
        new GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER()};
    // Starts at 1 because each step links an object to the one before it: index 1 puts gravity
    // after the emitter, and index 8 puts the visualizer after the repeller. The bound follows the
    // array's size, so an object added to the array is linked without a change here.
    for (size_t index = 1; index < sizeof(chain) / sizeof(chain[0]); ++index)
        chain[index - 1]->SetNextPipelineObject(0, chain[index]);
    return system;
}
