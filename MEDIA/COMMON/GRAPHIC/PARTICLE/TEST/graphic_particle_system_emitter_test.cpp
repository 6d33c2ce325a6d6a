/*
 * Drives the particle emitter through simulated time and checks when it emits, which record it
 * takes, what a new particle holds and whether a seeded run repeats. Some tests move the clock and
 * run the system's whole frame; others call the emitter's Process on the particle set, which emits
 * without ageing the records. Emission works through an accumulator: rate times step is added each
 * frame, and whole units become particles. A system needs its block from the manager first, since
 * that block holds the records.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/TEST/graphic_particle_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_emitter_shape_box.h"

#include <cmath>

namespace
{
// Runs the system's frame at the clock's next step.
void RunFrame(GRAPHIC_PARTICLE_SYSTEM &system, REAL32 &time, REAL32 step)
{
    // The caller's time is moved on, so successive calls form one timeline; the clock is set
    // before the update, which reads it.
    time += step;
    GraphicParticleTest::SetClock(time, step);
    system.UpdateParticles();
}
} // namespace

TEST_F(GraphicParticleTest, RateTenAtFiftyFramesASecondEmitsInTheFirstFrameThenAboutEveryFifth)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system));
    REAL32 time = 0.0f;
    std::vector<INT32> emitting_frames;
    INT32 live_count = 0;
    for (INT32 frame = 1; frame <= 50; ++frame)
    {
        RunFrame(*system, time, 0.02f);
        // A higher count means an emission because no particle can die here: the run covers 1 s
        // and the particles live for 5 s.
        if (CountLiveParticles(*system) > live_count)
            emitting_frames.push_back(frame);
        live_count = CountLiveParticles(*system);
    }
    ASSERT_GE(emitting_frames.size(), 2u);
    // The first frame adds only 10 x 0.02 = 0.2 of a unit, so this particle does not come from the
    // rate alone.
    EXPECT_EQ(emitting_frames[0], 1);
    for (size_t index = 1; index < emitting_frames.size(); ++index)
    {
        const INT32 gap = emitting_frames[index] - emitting_frames[index - 1];
        // At 0.2 units a frame a whole unit takes five frames; rounding can move an emission by
        // one frame either way.
        EXPECT_TRUE(gap == 4 || gap == 5 || gap == 6) << "gap " << gap;
    }
    // Fifty frames add 50 x 0.2 = 10 units, which with the particle of the first frame makes 11,
    // or 10 if rounding holds the last one back.
    EXPECT_TRUE(live_count == 10 || live_count == 11) << live_count << " in one second";
}

TEST_F(GraphicParticleTest, ReuseStrategiesDecideWhatAFullBlockDoes)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    GRAPHIC_PARTICLE_SYSTEM_EMITTER &emitter = *system->GetRootEmitter();
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system));
    GRAPHIC_PARTICLE_SET &set = system->GetParticleSet();
    ASSERT_EQ(set.ParticleCount, 51);
    // Makes all 51 records live, with lifetimes from 3.00 to 3.50 s. Records 7 and 30 then tie at
    // 0.5 s as the closest to death, so the choice between equals can be seen.
    const auto fill = [&set]()
    {
        for (INT32 index = 0; index < set.ParticleCount; ++index)
        {
            set.ParticleArray[index].Mask = 1;
            set.ParticleArray[index].RemainingLifetime = PRIMITIVE_TIME(3.0f + 0.01f * REAL32(index));
        }
        set.ParticleArray[30].RemainingLifetime = PRIMITIVE_TIME(0.5f);
        set.ParticleArray[7].RemainingLifetime = PRIMITIVE_TIME(0.5f);
    };
    // Strategy 1: the record closest to death, the lower index of two equal ones.
    fill();
    emitter.Process(set);
    // Record 7 has the full lifetime of a new particle, while record 30 keeps its 0.5 s exactly:
    // just one record was reused.
    EXPECT_FLOAT_EQ(set.ParticleArray[7].RemainingLifetime.GetSecondCount(), 5.0f);
    EXPECT_FLOAT_EQ(set.ParticleArray[30].RemainingLifetime.GetSecondCount(), 0.5f);
    EXPECT_LT(emitter.GetEmissionAccumulator(), 1.0f);

    // Strategies 0 and 7: nothing is emitted, the accumulator carries over.
    for (INT32 strategy : {0, 7})
    {
        emitter.ReuseStrategy = GRAPHIC_PARTICLE_REUSE_STRATEGY(strategy);
        fill();
        // At a rate of 10, twenty steps of 0.02 s add 20 x 0.2 = 4 units. None may be spent while
        // the block is full, so they must still be waiting afterwards.
        for (INT32 frame = 0; frame < 20; ++frame)
            emitter.Process(set);
        // Record 7 is the one that strategy 1 would have taken, so its unchanged lifetime shows
        // that nothing was reused.
        EXPECT_FLOAT_EQ(set.ParticleArray[7].RemainingLifetime.GetSecondCount(), 0.5f)
            << "strategy " << strategy;
        EXPECT_GE(emitter.GetEmissionAccumulator(), 4.0f) << "strategy " << strategy;
    }
    // Strategy 0 emits the carried-over particles as soon as records free up.
    emitter.ReuseStrategy = GRAPHIC_PARTICLE_REUSE_STRATEGY(0);
    // At least 4 units are waiting, so the three free records are the limit: one call takes the
    // count from 48 back to 51.
    set.ParticleArray[2].Mask = set.ParticleArray[4].Mask = set.ParticleArray[9].Mask = 0;
    emitter.Process(set);
    EXPECT_EQ(CountLiveParticles(*system), 51) << "three freed, three emitted in one frame";

    // Strategy 2 reuses some record; a huge rate neither spins nor leaves whole units behind.
    emitter.ReuseStrategy = GRAPHIC_PARTICLE_REUSE_STRATEGY(2);
    // At 1e30 a 32-bit real cannot resolve a step of 1, so taking units off one at a time would
    // never bring the accumulator down. The emitter has to bound its work and drop the surplus.
    emitter.EmissionRate = MATH_RANDOM_REAL_PARAMETER(1e30f);
    fill();
    emitter.Process(set);
    EXPECT_LT(emitter.GetEmissionAccumulator(), 1.0f);
}

TEST_F(GraphicParticleTest, AnEmittedParticleTakesItsValuesFromTheParameters)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    GRAPHIC_PARTICLE_SYSTEM_EMITTER &emitter = *system->GetRootEmitter();
    emitter.Direction = MATH_RANDOM_VECTOR_PARAMETER(MATH_VECTOR_3(0.2f, 1.0f, 0.0f));
    emitter.Size = MATH_RANDOM_REAL_PARAMETER(0.5f);
    emitter.Rotation = MATH_RANDOM_REAL_PARAMETER(0.25f);
    // Both corners are the same point, so the random position inside the box is always (2, 3, 4).
    emitter.EmitterShape = new GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX(MATH_VECTOR_3(2.0f, 3.0f, 4.0f),
                                                                  MATH_VECTOR_3(2.0f, 3.0f, 4.0f));
    emitter.MaskIndex = 6;
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system));
    // In an empty block the first particle goes into record 0, which is the one read below.
    emitter.Process(system->GetParticleSet());
    const GRAPHIC_PARTICLE &particle = system->GetParticleSet().ParticleArray[0];
    // The direction is normalized before the speed is applied: its length is the root of 0.04 + 1,
    // about 1.0198, so 0.2 / 1.0198 x 10 = 1.961 and 1 / 1.0198 x 10 = 9.806.
    EXPECT_NEAR(particle.Velocity.X, 1.961f, 0.001f);
    EXPECT_NEAR(particle.Velocity.Y, 9.806f, 0.001f);
    EXPECT_EQ(particle.Velocity.Z, 0.0f);
    EXPECT_EQ(particle.Mask, 6u);
    EXPECT_EQ(particle.Flags, GRAPHIC_PARTICLE::WORLD_FLAG);
    EXPECT_EQ(particle.WorldPosition.Z, 4.0f);
    EXPECT_EQ(particle.Size, 0.5f);
    EXPECT_EQ(particle.Rotation, 0.25f);
    EXPECT_EQ(particle.RemainingLifetime.GetSecondCount(), 5.0f);

    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> local = MakeSystem();
    // A zero vector has no length to divide by; normalizing it blindly would put invalid numbers
    // into the velocity.
    local->GetRootEmitter()->Direction = MATH_RANDOM_VECTOR_PARAMETER(MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    local->GetRootEmitter()->ItIsLocal = true;
    ASSERT_TRUE(Manager->AllocateParticleBlock(*local));
    local->GetRootEmitter()->Process(local->GetParticleSet());
    const GRAPHIC_PARTICLE &still = local->GetParticleSet().ParticleArray[0];
    EXPECT_EQ(still.Velocity.Y, 0.0f) << "a direction of zero length gives a motionless particle";
    EXPECT_EQ(still.Flags, 0u) << "a local emitter's particle";
}

TEST_F(GraphicParticleTest, HslColorsAreTurnedIntoRgb)
{
    const struct
    {
        MATH_VECTOR_4 Hsl;
        // Hue is a fraction of the full circle, so 1/3 is green and 2/3 is blue. A lightness of
        // 0.25 at full saturation gives a strongest channel of 0.5. Without saturation the hue of
        // 0.4 has no effect, and the lightness of 0.3 becomes all three channels.
        MATH_VECTOR_4 Rgb;
    } case_table[] = {{MATH_VECTOR_4(0.0f, 1.0f, 0.5f, 1.0f), MATH_VECTOR_4(1.0f, 0.0f, 0.0f, 1.0f)},
                      {MATH_VECTOR_4(0.33333334f, 1.0f, 0.5f, 0.5f), MATH_VECTOR_4(0.0f, 1.0f, 0.0f, 0.5f)},
                      {MATH_VECTOR_4(0.6666667f, 1.0f, 0.25f, 1.0f), MATH_VECTOR_4(0.0f, 0.0f, 0.5f, 1.0f)},
                      {MATH_VECTOR_4(0.4f, 0.0f, 0.3f, 1.0f), MATH_VECTOR_4(0.3f, 0.3f, 0.3f, 1.0f)}};
    for (const auto &test_case : case_table)
    {
        MATH_VECTOR_4 color = test_case.Hsl;
        GRAPHIC_PARTICLE_SYSTEM_EMITTER::ConvertHslToRgb(color);
        EXPECT_NEAR(color.X, test_case.Rgb.X, 1e-5f) << test_case.Hsl.X;
        EXPECT_NEAR(color.Y, test_case.Rgb.Y, 1e-5f) << test_case.Hsl.X;
        EXPECT_NEAR(color.Z, test_case.Rgb.Z, 1e-5f) << test_case.Hsl.X;
        // Compared exactly, as alpha takes no part in the conversion.
        EXPECT_EQ(color.W, test_case.Rgb.W);
    }
}

TEST_F(GraphicParticleTest, EmissionFollowsTheDurationAndTheLoop)
{
    // Looping, L 3 s, D 2 s: emits for 2 s, pauses 1 s, starts again.
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    GRAPHIC_PARTICLE_SYSTEM_EMITTER &emitter = *system->GetRootEmitter();
    emitter.EmitterLifetime = MATH_RANDOM_TIME_PARAMETER(3.0f);
    emitter.EmissionDuration = MATH_RANDOM_TIME_PARAMETER(2.0f);
    // Longer than the 5 s that are run, so no particle dies and each rise of the count is an
    // emission.
    emitter.ParticleLifetime = MATH_RANDOM_TIME_PARAMETER(10.0f);
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system));
    REAL32 time = 0.0f;
    INT32 live_count = 0;
    INT32 emitted_per_second[5] = {};
    for (INT32 frame = 0; frame < 250; ++frame)
    {
        RunFrame(*system, time, 0.02f);
        // Fifty frames of 0.02 s make one second, so frame / 50 is the second the frame belongs
        // to: frames 100 to 149 fall into index 2, the pause.
        emitted_per_second[frame / 50] += CountLiveParticles(*system) - live_count;
        live_count = CountLiveParticles(*system);
    }
    EXPECT_GE(emitted_per_second[0], 10);
    EXPECT_GE(emitted_per_second[1], 9);
    EXPECT_EQ(emitted_per_second[2], 0) << "the pause";
    EXPECT_GE(emitted_per_second[3], 9) << "the loop";

    // Not looping, D 2 s: the stop time is the first elapsed time past 2 s, then nothing.
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> once = MakeSystem();
    GRAPHIC_PARTICLE_SYSTEM_EMITTER &once_emitter = *once->GetRootEmitter();
    once_emitter.ItIsLooping = false;
    once_emitter.EmissionDuration = MATH_RANDOM_TIME_PARAMETER(2.0f);
    // The part above left the clock at about 5 s; it goes back to 0 before the registration, so
    // that frame n lies n x 0.1 s after the start.
    SetClock(0.0f, 0.1f);
    ASSERT_TRUE(Manager->AllocateParticleBlock(*once));
    const auto run_frame_at = [&once](INT32 frame)
    {
        // The time is multiplied out rather than summed, because frame 20 has to lie at 2 s and
        // not slightly past it through rounding.
        SetClock(REAL32(frame) * 0.1f, 0.1f);
        once->UpdateParticles();
    };
    for (INT32 frame = 1; frame <= 20; ++frame)
        run_frame_at(frame);
    // Zero stands for not stopped yet: 2.0 s is not past the duration, and frame 21 at 2.1 s is
    // the first that is.
    EXPECT_EQ(once_emitter.GetEmissionStopTime(), 0.0f);
    run_frame_at(21);
    EXPECT_NEAR(once_emitter.GetEmissionStopTime(), 2.1f, 1e-4f);
    live_count = CountLiveParticles(*once);
    run_frame_at(22);
    EXPECT_NEAR(once_emitter.GetEmissionStopTime(), 2.1f, 1e-4f) << "recorded once";
    // Particles may die in this frame, but none may be added.
    EXPECT_LE(CountLiveParticles(*once), live_count);
}

TEST_F(GraphicParticleTest, AReplayedGeneratorEmitsTheSameParticles)
{
    const auto run = [this]()
    {
        // The seed and, further down, the clock are set anew in each run, before the registration,
        // so both runs start from the same state and make the same draws in the same order.
        SetRandomSeed(99);
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
        GRAPHIC_PARTICLE_SYSTEM_EMITTER &emitter = *system->GetRootEmitter();
        emitter.Color = MATH_RANDOM_COLOR_PARAMETER(MATH_VECTOR_4(0.5f, 0.5f, 0.5f, 1.0f),
                                                    MATH_VECTOR_4(0.5f, 0.5f, 0.5f, 0.0f));
        emitter.Size = MATH_RANDOM_REAL_PARAMETER(0.2f, 0.1f);
        emitter.ParticleLifetime = MATH_RANDOM_TIME_PARAMETER(2.0f, 1.0f);
        emitter.EmissionRate = MATH_RANDOM_REAL_PARAMETER(20.0f, 5.0f);
        SetClock(0.0f, 0.02f);
        EXPECT_TRUE(Manager->AllocateParticleBlock(*system));
        REAL32 time = 0.0f;
        for (INT32 frame = 0; frame < 40; ++frame)
            RunFrame(*system, time, 0.02f);
        std::vector<REAL32> values;
        for (INT32 index = 0; index < system->GetParticleSet().ParticleCount; ++index)
        {
            const GRAPHIC_PARTICLE &particle = system->GetParticleSet().ParticleArray[index];
            if (particle.Mask == 0)
                continue;
            // Five values are kept for each live particle, so index 5 is the X position of the
            // second one, which the last check compares with that of the first.
            values.insert(values.end(), {particle.WorldPosition.X, particle.Velocity.Z, particle.Color.Y,
                                         particle.Size, particle.RemainingLifetime.GetSecondCount()});
        }
        return values;
    };
    const std::vector<REAL32> first = run();
    const std::vector<REAL32> second = run();
    // Exact equality is intended: the same draws and the same steps must give the same values to
    // the last bit.
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[5]) << "the draws vary between particles";
}
