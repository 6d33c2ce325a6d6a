// The particle manager's frame over four systems of 2,000 records (emission, integration,
// gravity and the billboard fill of the GL device's dynamic buffers) against a plain loop over
// structs doing the same work into the same buffers.

#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_visualizer.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_gravity.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_drawing.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr INT32 SYSTEM_COUNT = 4;
constexpr INT32 RECORD_COUNT = 2000;
constexpr REAL32 FRAME_STEP = 0.02f;
constexpr REAL32 RATE = 499.9f;
// Lifetimes of 3.5 s give or take 0.5 s: blocks sized for 4 s hold every particle.
constexpr REAL32 LIFETIME = 3.5f;
constexpr REAL32 LIFETIME_SCALE = 0.5f;

// The graphic system's device (made on an offscreen window when there is none yet), the clock,
// a manager with its pool and four registered systems, each an emitter, gravity and a billboard
// visualizer, run for 5 s so that their blocks are full. Made at first use, the program's one graphic bench
// scene.
class BENCH_PARTICLE_SCENE : public GRAPHIC_BENCH_SCENE
{
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_PARTICLE_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_PARTICLE_SCENE>(); }

    // Puts the former manager back and, when the scene started them, releases the main target
    // (and its two link slots) and the clock.
    ~BENCH_PARTICLE_SCENE() override
    {
        SystemArray.clear();
        if (!Manager.IsNull())
            GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(FormerManager.Get());
        Manager.Reset();
        FormerManager.Reset();
        if (ItStartedTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
    }

    // Moves the clock on by one frame.
    void Advance()
    {
        Time += FRAME_STEP;
        GRAPHIC_SYSTEM::GetMainFrameClock()->Time = PRIMITIVE_TIME(Time);
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(FRAME_STEP);
    }

    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> Manager;
    std::vector<COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM>> SystemArray;
    REAL32 Time = 0.0f;

private:
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> FormerManager;
    bool ItStartedTheMainTarget = false;

    BENCH_PARTICLE_SCENE()
    {
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            HOST_WINDOW *window = CreateHostWindow("particle bench", "DizaBench", 64, 64);
            std::string error_text;
            if (window != nullptr)
                GRAPHIC_SYSTEM::SetDevice(CreateHostGlDevice(window, HOST_PRESENTATION(), error_text));
        }
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
            return;
        // Its default shader's effect, read from DATA whether or not an earlier scene mounted it.
        GRAPHIC_BENCH_DRAWING::MountDataEffects();
        if (!GRAPHIC_SYSTEM::HasMainTarget())
        {
            GRAPHIC_SYSTEM::StartMainTarget();
            ItStartedTheMainTarget = true;
        }
        MATH_RANDOMIZER::GetInstance();
        SetRandomSeed(116);
        Manager = new GRAPHIC_PARTICLE_SYSTEM_MANAGER();
        Manager->InitializePool();
        FormerManager = GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(Manager.Get());
        Advance();
        GRAPHIC_SYSTEM::EnterDeviceLock();
        for (INT32 index = 0; index < SYSTEM_COUNT; ++index)
        {
            COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system(new GRAPHIC_PARTICLE_SYSTEM());
            GRAPHIC_PARTICLE_SYSTEM_EMITTER *emitter = new GRAPHIC_PARTICLE_SYSTEM_EMITTER();
            emitter->EmissionRate = MATH_RANDOM_REAL_PARAMETER(RATE);
            emitter->ParticleLifetime = MATH_RANDOM_TIME_PARAMETER(LIFETIME, LIFETIME_SCALE);
            emitter->NextPipelineObject = new GRAPHIC_PARTICLE_SYSTEM_GRAVITY();
            emitter->NextPipelineObject->NextPipelineObject =
                new GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER();
            system->RootPipelineObject = emitter;
            system->ItIsInView = true;
            Manager->AllocateParticleBlock(*system);
            SystemArray.push_back(system);
        }
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        ClearPendingError();
        for (INT32 frame = 0; frame < 250; ++frame)
        {
            Advance();
            Manager->Update();
        }
    }
};

// One record of the reference.
struct PLAIN_PARTICLE
{
    REAL32 Position[3];
    REAL32 Velocity[3];
    REAL32 Color[4];
    REAL32 Remaining;
    REAL32 Rotation;
    REAL32 Size;
    bool ItIsAlive;
};

// The reference's systems: the same record count, full blocks and accumulators.
struct PLAIN_SYSTEM
{
    std::vector<PLAIN_PARTICLE> Particles = std::vector<PLAIN_PARTICLE>(RECORD_COUNT);
    REAL32 Accumulator = 1.0f;
};

// Fills the particle as the emitter does: a box position, a normalised direction times the
// speed, a colour, rotation, size and lifetime, thirteen draws.
void EmitPlainParticle(PLAIN_PARTICLE &particle, BENCH_RANDOM &random)
{
    const auto draw = [&random]() { return REAL32(random.GetNext()) * (1.0f / 4294967296.0f) * 2.0f - 1.0f; };
    for (REAL32 &coordinate : particle.Position)
        coordinate = draw();
    REAL32 direction[3] = {0.2f * draw(), 1.0f + 0.0f * draw(), 0.2f * draw()};
    const REAL32 length =
        std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    const REAL32 speed = 10.0f + 0.0f * draw();
    for (INT32 axis = 0; axis < 3; ++axis)
        particle.Velocity[axis] = direction[axis] / length * speed;
    for (REAL32 &channel : particle.Color)
        channel = 1.0f + 0.0f * draw();
    particle.Rotation = 0.0f * draw();
    particle.Size = 0.2f + 0.0f * draw();
    particle.Remaining = LIFETIME + LIFETIME_SCALE * draw();
    particle.ItIsAlive = true;
}

void UpdateTheManager(benchmark::State &state)
{
    BENCH_PARTICLE_SCENE &scene = BENCH_PARTICLE_SCENE::GetInstance();
    if (scene.Manager.IsNull())
    {
        state.SkipWithError("no GL device");
        return;
    }
    for (auto _ : state)
    {
        scene.Advance();
        scene.Manager->Update();
    }
}

void UpdateFromAPlainLoop(benchmark::State &state)
{
    BENCH_PARTICLE_SCENE &scene = BENCH_PARTICLE_SCENE::GetInstance();
    if (scene.Manager.IsNull())
    {
        state.SkipWithError("no GL device");
        return;
    }
    BENCH_RANDOM random(116);
    std::vector<PLAIN_SYSTEM> systems(SYSTEM_COUNT);
    for (PLAIN_SYSTEM &system : systems)
        for (PLAIN_PARTICLE &particle : system.Particles)
        {
            EmitPlainParticle(particle, random);
            particle.Remaining = LIFETIME * REAL32(random.GetNext() % 1000) * 0.001f;
        }
    for (auto _ : state)
    {
        for (INT32 index = 0; index < SYSTEM_COUNT; ++index)
        {
            PLAIN_SYSTEM &system = systems[size_t(index)];
            for (PLAIN_PARTICLE &particle : system.Particles)
            {
                if (!particle.ItIsAlive)
                    continue;
                for (INT32 axis = 0; axis < 3; ++axis)
                    particle.Position[axis] += particle.Velocity[axis] * FRAME_STEP;
                particle.Remaining -= FRAME_STEP;
                particle.ItIsAlive = particle.Remaining >= 0.0f;
            }
            system.Accumulator += RATE * FRAME_STEP;
            for (PLAIN_PARTICLE &particle : system.Particles)
            {
                if (system.Accumulator < 1.0f)
                    break;
                if (particle.ItIsAlive)
                    continue;
                EmitPlainParticle(particle, random);
                system.Accumulator -= 1.0f;
            }
            for (PLAIN_PARTICLE &particle : system.Particles)
                if (particle.ItIsAlive)
                    particle.Velocity[1] -= FRAME_STEP * 9.81f;
            GRAPHIC_VERTEX_BUFFER &buffer =
                *static_cast<GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE *>(
                     scene.SystemArray[size_t(index)]->GetVisualizerList()[0]->GetRenderNode(0))
                     ->Mesh->VertexBuffer;
            UINT8 *bytes = buffer.LockCpuWriteData();
            const INT32 stride = buffer.CpuWriteVertexFormat.VertexByteCount;
            UINT8 *const slot_table[4] = {
                buffer.GetCpuWriteParameterPointer(0), buffer.GetCpuWriteParameterPointer(2),
                buffer.GetCpuWriteParameterPointer(5), buffer.GetCpuWriteParameterPointer(7)};
            INT32 quad = 0;
            for (const PLAIN_PARTICLE &particle : system.Particles)
            {
                if (!particle.ItIsAlive || bytes == nullptr)
                    continue;
                const REAL32 size_rotation[2] = {particle.Size, particle.Rotation};
                for (INT32 corner = 0; corner < 4; ++corner)
                {
                    const size_t offset = size_t(4 * quad + corner) * size_t(stride);
                    std::memcpy(slot_table[0] + offset, particle.Position, 12);
                    std::memcpy(slot_table[1] + offset, particle.Color, 16);
                    std::memcpy(slot_table[2] + offset, size_rotation, 8);
                    std::memcpy(slot_table[3] + offset, particle.Velocity, 12);
                }
                ++quad;
            }
            if (bytes != nullptr)
                buffer.UnlockCpuWriteData();
            benchmark::DoNotOptimize(quad);
        }
    }
}
} // namespace

BENCH_COMPARISON(ParticleManagerUpdate, "particle manager's frame, four systems of 2,000 particles",
                 "plain loop over structs", 2.0, UpdateTheManager, UpdateFromAPlainLoop);
