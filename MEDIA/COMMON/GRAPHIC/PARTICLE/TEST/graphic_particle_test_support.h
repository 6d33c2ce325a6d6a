#pragma once

#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

// A particle manager of the test's own with its pool, the graphic clock (the main target made
// when the test starts none), and a fresh generator seeded 1234; all put back afterwards.
class GraphicParticleTest : public ::testing::Test
{
public:
    static VARIABLE_CLOCK &GetClock() { return *GRAPHIC_SYSTEM::GetMainFrameClock(); }
    // Sets the clock's time and step, in seconds.
    static void SetClock(REAL32 time, REAL32 step)
    {
        GetClock().Time = PRIMITIVE_TIME(time);
        GetClock().TimeStep = PRIMITIVE_TIME(step);
    }

protected:
    void SetUp() override
    {
        Randomizer.Install();
        SetRandomSeed(1234);
        Manager = new GRAPHIC_PARTICLE_SYSTEM_MANAGER();
        Manager->InitializePool();
        FormerManager = GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(Manager.Get());
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        FormerTime = GetClock().Time;
        FormerStep = GetClock().TimeStep;
        SetClock(0.0f, 0.02f);
    }
    void TearDown() override
    {
        ClearPendingError();
        GetClock().Time = FormerTime;
        GetClock().TimeStep = FormerStep;
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(FormerManager.Get());
        Manager.Reset();
        Randomizer.Restore();
    }

    // A system whose root is a new emitter, in view.
    static COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> MakeSystem()
    {
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> system(new GRAPHIC_PARTICLE_SYSTEM());
        system->RootPipelineObject = new GRAPHIC_PARTICLE_SYSTEM_EMITTER();
        system->ItIsInView = true;
        return system;
    }
    // The number of live records of the system.
    static INT32 CountLiveParticles(GRAPHIC_PARTICLE_SYSTEM &system)
    {
        INT32 count = 0;
        for (INT32 index = 0; index < system.GetParticleSet().ParticleCount; ++index)
            count += system.GetParticleSet().ParticleArray[index].Mask != 0 ? 1 : 0;
        return count;
    }

    MATH_TEST_RANDOMIZER Randomizer;
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> Manager;
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> FormerManager;
    bool ItStartsTheMainTarget = false;
    PRIMITIVE_TIME FormerTime;
    PRIMITIVE_TIME FormerStep;
};
