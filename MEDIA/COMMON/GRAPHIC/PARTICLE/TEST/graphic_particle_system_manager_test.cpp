/*
 * Checks how particle systems live under their manager: they take a block of records from a shared
 * pool, are updated once per frame, and give the block back when they end. Tests build a system
 * with the fixture, register it through AllocateParticleBlock and, where time matters, set the
 * clock before the Update that is to see it. The integration test goes round the manager and runs
 * UpdateParticles over records it owns. Systems of one test share the fixture's manager and a
 * single pending error message, so an expected error is taken before the next step.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/TEST/graphic_particle_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_visualizer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

namespace
{
// A system without emitter over a block of the test's own records, one per entry.
struct LOOSE_SYSTEM
{
    // The system works directly on the vector's storage, which is how a test sees the results in
    // Records. The vector must therefore not grow or be reassigned once the block is set.
    explicit LOOSE_SYSTEM(std::initializer_list<GRAPHIC_PARTICLE> particles) : Records(particles)
    {
        System->SetParticleBlock(Records.data(), INT32(Records.size()));
        // The records are copied in a second time so that the test starts from the given values,
        // whatever SetParticleBlock has done to the block.
        for (size_t index = 0; index < Records.size(); ++index)
            Records[index] = *(particles.begin() + index);
    }
    // Declared before System, so it is built first and destroyed last: the storage exists as long
    // as this struct's reference to the system.
    std::vector<GRAPHIC_PARTICLE> Records;
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> System{new GRAPHIC_PARTICLE_SYSTEM()};
};

// Both positions start equal, so a test can tell from the one that changed which of them an update
// writes. A mask of 1 makes the record live; remaining is in seconds, and air is converted to the
// air resistance enumeration.
GRAPHIC_PARTICLE MakeParticle(MATH_VECTOR_3 position, MATH_VECTOR_3 velocity, REAL32 remaining, INT32 air,
                              UINT32 flags)
{
    GRAPHIC_PARTICLE particle = {};
    particle.Position = position;
    particle.WorldPosition = position;
    particle.Velocity = velocity;
    particle.RemainingLifetime = PRIMITIVE_TIME(remaining);
    particle.AirResistance = GRAPHIC_PARTICLE_AIR_RESISTANCE(air);
    particle.Flags = flags;
    particle.Mask = 1;
    return particle;
}

// A visualizer with one plain render node.
class NODE_VISUALIZER : public GRAPHIC_PARTICLE_SYSTEM_VISUALIZER
{
public:
    INT32 GetRenderNodeCount() const override { return 1; }
    // The index is ignored, which suffices for a count of one. The visualizer keeps the owning
    // reference and hands out a bare pointer.
    GRAPHIC_RENDER_NODE *GetRenderNode(INT32) const override { return Node.Get(); }
    COUNTED_REF_TO_<GRAPHIC_RENDER_NODE> Node{new GRAPHIC_RENDER_NODE()};
};
} // namespace

TEST_F(GraphicParticleTest, ABlockHoldsTheMaximumRateTimesTheLifetimeAboveARateOfOne)
{
    // The greatest rate is the base plus the scale, and one record is added to the product: (8 +
    // 2) * 2.5 + 1 = 26, and 10 * 5 + 1 = 51. At a rate of 1 or less the lifetime plays no part: 1
    // gives 1 + 1 = 2 rather than 6, and 0.5 gives 1.
    const struct
    {
        const char *Name;
        REAL32 Rate;
        REAL32 RateScale;
        REAL32 Lifetime;
        INT32 Count;
    } case_table[] = {{"rate 10, lifetime 5", 10.0f, 0.0f, 5.0f, 51},
                      {"rate 0.5", 0.5f, 0.0f, 5.0f, 1},
                      {"rate 1, not multiplied", 1.0f, 0.0f, 5.0f, 2},
                      {"rate 8 + scale 2 over 2.5 s", 8.0f, 2.0f, 2.5f, 26}};
    for (const auto &test_case : case_table)
    {
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
        system->GetRootEmitter()->EmissionRate =
            MATH_RANDOM_REAL_PARAMETER(test_case.Rate, test_case.RateScale);
        system->GetRootEmitter()->ParticleLifetime = MATH_RANDOM_TIME_PARAMETER(test_case.Lifetime);
        ASSERT_TRUE(Manager->AllocateParticleBlock(*system))
            << test_case.Name << ": " << TakePendingErrorMessage();
        EXPECT_EQ(system->GetParticleSet().ParticleCount, test_case.Count) << test_case.Name;
        EXPECT_EQ(CountLiveParticles(*system), 0) << test_case.Name << ": every record starts free";
        EXPECT_TRUE(Manager->HasSystem(*system)) << test_case.Name;
    }
    // The loop's own references are gone by now, so the count also shows that systems stay
    // registered without a reference held by the test.
    EXPECT_EQ(Manager->GetSystemCount(), 4);
}

TEST_F(GraphicParticleTest,
       ANonLoopingSystemIsUpdatedUntilItsLastParticleCanNoLongerLiveThenGivesItsBlockBack)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    system->GetRootEmitter()->ItIsLooping = false;
    // Taken before the allocation and used as the baseline at the end, so the test does not depend
    // on an empty pool reporting zero bytes.
    const INT32 empty_pool_bytes = Manager->GetUsedByteCount();
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system));
    EXPECT_GT(Manager->GetUsedByteCount(), empty_pool_bytes);
    // The last of these times and the 65.1 s below bracket the end at 65 s from both sides, so an
    // end that comes too early or too late fails.
    for (REAL32 time : {1.0f, 30.0f, 60.0f, 64.9f})
    {
        SetClock(time, 0.02f);
        Manager->Update();
        EXPECT_TRUE(Manager->HasSystem(*system)) << "at " << time << " s";
    }
    // Particles are still alive just before the end, so the system is not removed merely because
    // its set had run empty.
    EXPECT_GT(CountLiveParticles(*system), 0);
    SetClock(65.1f, 0.02f);
    Manager->Update();
    EXPECT_FALSE(Manager->HasSystem(*system));
    EXPECT_EQ(system->GetParticleSet().ParticleArray, nullptr);
    EXPECT_EQ(system->GetParticleSet().ParticleCount, 0);
    EXPECT_EQ(Manager->GetUsedByteCount(), empty_pool_bytes) << "the block is back in the pool";
}

TEST_F(GraphicParticleTest, ASystemOutOfViewIsFrozenUnlessItRunsUpdatesWhenNotVisible)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system));
    // The first update emits the one particle whose position is followed below.
    Manager->Update();
    ASSERT_EQ(CountLiveParticles(*system), 1);
    const MATH_VECTOR_3 position = system->GetParticleSet().ParticleArray[0].WorldPosition;
    system->ItIsInView = false;
    // The clock moves on by half a second, so a system that was still running would move its
    // particle and could emit more.
    SetClock(0.5f, 0.02f);
    Manager->Update();
    EXPECT_EQ(system->GetParticleSet().ParticleArray[0].WorldPosition.Y, position.Y);
    EXPECT_EQ(CountLiveParticles(*system), 1) << "nor emits";
    // The clock is left as it was, so the flag is the only difference between the update that
    // froze the particle and the one that moves it.
    system->RunUpdatesWhenNotVisible = true;
    Manager->Update();
    EXPECT_GT(system->GetParticleSet().ParticleArray[0].WorldPosition.Y, position.Y);
}

TEST_F(GraphicParticleTest, ParticlesMoveAgeAndDampAsTheUpdateIntegratesThem)
{
    SetClock(0.0f, 0.02f);
    // In order: a local particle, a world particle with the same motion, one that dies within the
    // step, and one that lives on with damping. Without an emitter nothing refills the records, so
    // their indices keep their meaning.
    LOOSE_SYSTEM loose(
        {MakeParticle(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), MATH_VECTOR_3(2.0f, 0.0f, 0.0f), 1.0f, 0, 0),
         MakeParticle(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), MATH_VECTOR_3(2.0f, 0.0f, 0.0f), 1.0f, 0,
                      GRAPHIC_PARTICLE::WORLD_FLAG),
         MakeParticle(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 0.0f, 0.0f), 0.01f, 1, 0),
         MakeParticle(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 0.0f, 0.0f), 10.0f, 1, 0)});
    loose.System->UpdateParticles();
    const std::vector<GRAPHIC_PARTICLE> &records = loose.Records;
    // Both moving particles travel 2 * 0.02 = 0.04 from 1.0. The local one is advanced in
    // Position; the world one is advanced in WorldPosition, while Position keeps where it was.
    EXPECT_FLOAT_EQ(records[0].Position.X, 1.04f) << "local particle";
    EXPECT_FLOAT_EQ(records[1].Position.X, 1.0f) << "world particle: its previous position";
    EXPECT_FLOAT_EQ(records[1].WorldPosition.X, 1.04f) << "world particle: its new position";
    EXPECT_EQ(records[2].Mask, 0u) << "0.01 s left, a step of 0.02 s";
    EXPECT_EQ(records[2].Velocity.X, 1.0f) << "a dying particle is not damped";
    EXPECT_FLOAT_EQ(records[3].Velocity.X, 0.95f);
    EXPECT_FLOAT_EQ(records[3].RemainingLifetime.GetSecondCount(), 9.98f);
    // The step grows 25 times, yet the velocity only falls from 0.95 to 0.9025. Damping thus
    // depends on the number of updates, not on elapsed time.
    SetClock(0.0f, 0.5f);
    loose.System->UpdateParticles();
    EXPECT_FLOAT_EQ(records[3].Velocity.X, 0.95f * 0.95f) << "5 % per update whatever the step";
}

TEST_F(GraphicParticleTest, AddRenderNodesAddsTheVisualizersNodesOnlyWhileTheSystemIsVisible)
{
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    COUNTED_REF_TO_<NODE_VISUALIZER> visualizer(new NODE_VISUALIZER());
    system->GetRootEmitter()->NextPipelineObject = visualizer.Get();
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system));
    // Allocation has collected the visualizer from the emitter's chain. Asserting it here means
    // that the zero count below comes from visibility and not from a missing visualizer.
    ASSERT_EQ(system->GetVisualizerList().GetItemCount(), 1);
    system->ItIsVisible.SetValue(false);
    system->Render();
    EXPECT_EQ(target.OpaqueNodeTable.GetNodeCount(), 0);
    system->ItIsVisible.SetValue(true);
    system->Render();
    EXPECT_EQ(target.OpaqueNodeTable.GetNodeCount(), 1);
    // Done while the visualizer and its node still exist; the target was declared first and so is
    // destroyed last.
    target.ClearFrame();
}

TEST_F(GraphicParticleTest, SystemsTheRulesRefuseAreReportedAndKeepAnEmptySet)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> no_emitter(new GRAPHIC_PARTICLE_SYSTEM());
    EXPECT_FALSE(Manager->AllocateParticleBlock(*no_emitter));
    EXPECT_NE(TakePendingErrorMessage().find("no root emitter"), std::string::npos);

    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> too_big = MakeSystem();
    too_big->GetRootEmitter()->EmissionRate = MATH_RANDOM_REAL_PARAMETER(10000.0f);
    EXPECT_FALSE(Manager->AllocateParticleBlock(*too_big));
    EXPECT_NE(TakePendingErrorMessage().find("the pool cannot give"), std::string::npos);
    EXPECT_EQ(too_big->GetParticleSet().ParticleArray, nullptr);

    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> looping = MakeSystem();
    // The emitter follows itself, the shortest possible loop. The walk along the chain has to
    // notice it instead of running forever.
    looping->GetRootEmitter()->NextPipelineObject = looping->GetRootEmitter();
    EXPECT_FALSE(Manager->AllocateParticleBlock(*looping));
    EXPECT_NE(TakePendingErrorMessage().find("loops"), std::string::npos);
    // The emitter holds a counted reference to itself, which would keep it alive for good unless
    // it is cut here.
    looping->GetRootEmitter()->NextPipelineObject = nullptr;

    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> twice = MakeSystem();
    ASSERT_TRUE(Manager->AllocateParticleBlock(*twice));
    EXPECT_FALSE(Manager->AllocateParticleBlock(*twice));
    EXPECT_NE(TakePendingErrorMessage().find("registered already"), std::string::npos);
    // Only the first allocation of the last system counts; the refused systems before it left no
    // entry behind.
    EXPECT_EQ(Manager->GetSystemCount(), 1);
}

TEST_F(GraphicParticleTest, ThePoolGivesBlocksUntilItIsFullThenReportsTheRest)
{
    std::vector<COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM>> system_array;
    // The bound only stops a pool that never fills: 200 systems of 51 records would need 10200.
    for (INT32 index = 0; index < 200; ++index)
    {
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
        // Stored before the allocation is tried, so the refused system is the last element and the
        // accepted ones number one less than the size.
        system_array.push_back(system);
        if (!Manager->AllocateParticleBlock(*system))
            break;
    }
    EXPECT_NE(TakePendingErrorMessage().find("the pool cannot give 51 records"), std::string::npos);
    EXPECT_EQ(Manager->GetSystemCount(), INT32(system_array.size()) - 1);
    EXPECT_LE(Manager->GetSystemCount() * 51, GRAPHIC_PARTICLE_SYSTEM_MANAGER::POOL_CAPACITY);
    // The lower bound allows 20 systems fewer than plain division gives. For a capacity of 8192
    // records, 8192 / 51 is 160, so 140 to 160 systems pass.
    EXPECT_GE(Manager->GetSystemCount(), GRAPHIC_PARTICLE_SYSTEM_MANAGER::POOL_CAPACITY / 51 - 20);
    EXPECT_EQ(system_array.back()->GetParticleSet().ParticleCount, 0);
}

TEST_F(GraphicParticleTest, TheScreenStartsThePoolAndUpdatesTheManagerThroughItsHooks)
{
    // Remembered so that the surface pool is dropped below only when the hook created it, leaving
    // one that existed before in place.
    const bool it_has_surface_pool = GRAPHIC_RENDER_SURFACE_POOL::HasInstance();
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> fresh(new GRAPHIC_PARTICLE_SYSTEM_MANAGER());
    GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(fresh.Get());
    // The hooks and the manager instance are static state that outlives the test, so copies are
    // kept and put back at the end.
    const GRAPHIC_DEVICE_HOOKS device_hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    const GRAPHIC_FRAME_HOOKS frame_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    GRAPHIC_PARTICLE_SYSTEM_MANAGER::ConnectToScreen();
    ASSERT_NE(GRAPHIC_SCREEN::GetDeviceHooks().StartParticlesAndSurfacePool, nullptr);
    ASSERT_NE(GRAPHIC_SCREEN::GetFrameHooks().UpdateParticles, nullptr);
    // Called through the hook, as the screen would, and before the allocation below, which needs
    // the fresh manager's pool.
    GRAPHIC_SCREEN::GetDeviceHooks().StartParticlesAndSurfacePool();
    EXPECT_TRUE(fresh->HasPool());
    EXPECT_TRUE(GRAPHIC_RENDER_SURFACE_POOL::HasInstance()) << "the hook starts the surface pool too";
    if (!it_has_surface_pool)
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(nullptr);
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    ASSERT_TRUE(fresh->AllocateParticleBlock(*system));
    GRAPHIC_SCREEN::GetFrameHooks().UpdateParticles();
    EXPECT_EQ(CountLiveParticles(*system), 1) << "the frame's update ran the emitter";
    GRAPHIC_SCREEN::SetDeviceHooks(device_hooks);
    GRAPHIC_SCREEN::SetFrameHooks(frame_hooks);
    GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(Manager.Get());
}

TEST_F(GraphicParticleTest, TheSpatialUpdateOfTheSceneLeavesTheParticlesToTheManager)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system = MakeSystem();
    ASSERT_TRUE(Manager->AllocateParticleBlock(*system));
    Manager->Update();
    ASSERT_EQ(CountLiveParticles(*system), 1);
    // A copy, because the record is changed in place; the reference taken after the update would
    // otherwise be compared with itself.
    const GRAPHIC_PARTICLE before = system->GetParticleSet().ParticleArray[0];
    SetClock(1.0f, 0.5f);
    // This is the system's own spatial update, not the manager's. With a step of 0.5 s, any
    // simulation in it would show in position and lifetime.
    system->Update();
    const GRAPHIC_PARTICLE &after = system->GetParticleSet().ParticleArray[0];
    EXPECT_EQ(after.WorldPosition.Y, before.WorldPosition.Y);
    EXPECT_EQ(after.RemainingLifetime.GetSecondCount(), before.RemainingLifetime.GetSecondCount());
    EXPECT_EQ(CountLiveParticles(*system), 1);
}
