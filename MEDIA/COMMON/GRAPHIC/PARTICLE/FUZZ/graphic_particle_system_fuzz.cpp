/*
 * Feeds arbitrary bytes through the particle system reader and, when the result registers, on
 * through the frame loop. State shared by the process (the main target, the manager instance, the
 * frame clock and the random generator) is replaced for the run and put back afterwards, so that
 * it does not carry over from one input to the next. The seed writer supplies well-formed streams
 * for the fuzzer to start from, and the macro at the end joins both functions under one target
 * name.
 */
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/FUZZ/graphic_mesh_fuzz_support.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/FUZZ/graphic_particle_fuzz_support.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

namespace
{
// Reads the input as a stored particle system on a recording device, with a manager and pool of
// its own; a system that registers runs 40 frames of 0.05 s, its visualizers filling their
// quads and its render nodes added.
void ReadParticleSystem(const UINT8 *bytes, size_t byte_count)
{
    GRAPHIC_MESH_FUZZ_DEVICE device;
    MATH_TEST_RANDOMIZER randomizer;
    randomizer.Install();
    // Only a target started here is shut down at the end; one that was already running is left to
    // its owner.
    const bool it_starts_the_main_target = !GRAPHIC_SYSTEM::HasMainTarget();
    if (it_starts_the_main_target)
        GRAPHIC_SYSTEM::StartMainTarget();
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> manager(new GRAPHIC_PARTICLE_SYSTEM_MANAGER());
    manager->InitializePool();
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> former =
        GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(manager.Get());
    VARIABLE_CLOCK &clock = *GRAPHIC_SYSTEM::GetMainFrameClock();
    const PRIMITIVE_TIME former_time = clock.Time;
    const PRIMITIVE_TIME former_step = clock.TimeStep;
    clock.Time = PRIMITIVE_TIME(0.0f);
    clock.TimeStep = PRIMITIVE_TIME(0.05f);
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = ReadParticleSystemStream(bytes, byte_count);
    // Malformed bytes are an expected input, so an error left by the reader is dropped before the
    // frames run.
    ClearPendingError();
    if (!system.IsNull() && manager->HasSystem(*system))
    {
        for (INT32 frame = 1; frame <= 40; ++frame)
        {
            // Computed from the frame number instead of summed, so rounding does not build up over
            // the 40 frames, which end at 2 s.
            clock.Time = PRIMITIVE_TIME(0.05f * REAL32(frame));
            manager->Update();
            system->AddRenderNodes();
        }
        GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().ClearFrame();
    }
    ClearPendingError();
    // Released while its manager is still the current instance; only then does the former manager
    // return and the run's own one go.
    system.Reset();
    GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(former.Get());
    manager.Reset();
    clock.Time = former_time;
    clock.TimeStep = former_step;
    if (it_starts_the_main_target)
        GRAPHIC_SYSTEM::Shutdown();
    randomizer.Restore();
}

// A system of every pipeline object, a plain one and a non-looping one with a point box.
void WriteParticleSystemSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    seed_array.push_back(WriteParticleSystemStream(*MakeEveryObjectSystem()));
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> plain(new GRAPHIC_PARTICLE_SYSTEM());
    plain->RootPipelineObject = new GRAPHIC_PARTICLE_SYSTEM_EMITTER();
    seed_array.push_back(WriteParticleSystemStream(*plain));
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> once(new GRAPHIC_PARTICLE_SYSTEM());
    GRAPHIC_PARTICLE_SYSTEM_EMITTER *emitter = new GRAPHIC_PARTICLE_SYSTEM_EMITTER();
    once->RootPipelineObject = emitter;
    emitter->ItIsLooping = false;
    // A lifetime of 1 s without looping is half of the 2 s that the frames cover, so the run goes
    // on past the emitter's end.
    emitter->EmitterLifetime = MATH_RANDOM_TIME_PARAMETER(1.0f);
    emitter->ReuseStrategy = GRAPHIC_PARTICLE_REUSE_STRATEGY(0);
    emitter->ParticleAirResistance = GRAPHIC_PARTICLE_AIR_RESISTANCE(1);
    emitter->NextPipelineObject = new GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER();
    seed_array.push_back(WriteParticleSystemStream(*once));
}
} // namespace

FUZZ_TARGET(graphic_particle_system, ReadParticleSystem, WriteParticleSystemSeeds);
