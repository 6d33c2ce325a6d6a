/*
 * Drives the application by hand, without a screen, and checks its effect on the running mode, the
 * resource pools and the mounted files. The step tests start a recording sequence in the
 * application's level, call Update with chosen frame times and read back what the sequence
 * received. The application slot, the pools and the gameplay configuration are shared by the whole
 * process, so the tests save what they replace and put it back.
 */
#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A mode that builds nothing, records the steps it gets and finishes after a given step.
class STEPPED_SEQUENCE : public GAME_COMBAT_SEQUENCE
{
public:
    void StartInLevel(GAME_LEVEL &) override {}
    // Counted rather than flagged, so that a second stop of the same mode would show.
    void EndInLevel(GAME_LEVEL &) override { ++EndCount; }
    void Update(const PRIMITIVE_TIME &step, GAME_MODE_SERVICES::MENU_SEQUENCE *) override
    {
        StepArray.push_back(step.GetSecondCount());
        // The step is stored before the comparison, so the size is at least 1 here and the default
        // FinishingStep of 0 never ends the mode.
        if (INT32(StepArray.size()) == FinishingStep)
            ItIsFinished = true;
    }

    std::vector<REAL32> StepArray;
    INT32 EndCount = 0;
    INT32 FinishingStep = 0;
};

// The application lives on the stack, uninitialised: no screen, no input, its level made on
// first use. The process's application slot and game speed are put back afterwards.
class GameApplicationStep : public testing::Test
{
protected:
    // The slot is emptied before a test makes its application, which is then expected to fill it
    // by being constructed.
    GameApplicationStep()
        : ProcessApplication(VIRTUAL_APPLICATION::ExchangeInstance(nullptr)),
          SavedSpeedIndex(Gameplay().SlowMotionSpeedPercentageIndex)
    {
    }
    ~GameApplicationStep() override
    {
        Gameplay().SlowMotionSpeedPercentageIndex = SavedSpeedIndex;
        VIRTUAL_APPLICATION::ExchangeInstance(ProcessApplication);
    }

    static GAME_GAMEPLAY_CONFIGURATION &Gameplay()
    {
        return GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    }

    // Kept only to be put back in the slot by the destructor; null if the slot was empty.
    VIRTUAL_APPLICATION *ProcessApplication;
    INT32 SavedSpeedIndex;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

TEST_F(GameApplicationStep, AFrameStepsTheRunningModeWithTheGameStep)
{
    struct CASE
    {
        const char *Name;
        bool ItScales;
        INT32 SpeedIndex;
        REAL32 FrameStep;
        REAL32 GameStep;
    };
    // The frame time is first cut to 0.4 s, then multiplied by the speed's factor if scaling is
    // on. Index 0 halves, so 0.04 gives 0.02, and index 4 gives 0.04 * 1.2 = 0.048. The order
    // shows with 0.7 s: cut first, it gives 0.4 * 0.5 = 0.2, while halving first would give 0.35,
    // which needs no cut. An index outside the table counts as factor 1.
    const CASE case_table[] = {{"plain", false, 0, 0.04f, 0.04f},
                               {"slowed", true, 0, 0.04f, 0.02f},
                               {"quickened", true, 4, 0.04f, 0.048f},
                               {"unscaled at another speed", false, 4, 0.04f, 0.04f},
                               {"long frame cut", false, 3, 0.9f, 0.4f},
                               {"a 0.7 s frame cut before the factor", true, 0, 0.7f, 0.2f},
                               {"a speed the table lacks", true, 7, 0.04f, 0.04f},
                               {"a negative speed", true, -1, 0.04f, 0.04f}};
    for (const CASE &item : case_table)
    {
        // Made inside the loop, so each case's application is destroyed, and leaves the slot,
        // before the next one is made.
        GAME_APPLICATION application;
        EXPECT_EQ(VIRTUAL_APPLICATION::GetInstance(), &application) << item.Name;
        const COUNTED_REF_TO_<STEPPED_SEQUENCE> sequence(new STEPPED_SEQUENCE);
        application.GetLevel().StartSequence(sequence.Get());
        // GetLevel makes the level on first use; a later call must return that same level, or the
        // sequence would be lost.
        ASSERT_EQ(application.Level.Get(), &application.GetLevel()) << item.Name;
        application.SetTimeStepScaling(item.ItScales);
        Gameplay().SlowMotionSpeedPercentageIndex = item.SpeedIndex;

        application.Update(PRIMITIVE_TIME(item.FrameStep));

        ASSERT_EQ(sequence->StepArray.size(), 1u) << item.Name;
        EXPECT_NEAR(sequence->StepArray[0], item.GameStep, 1e-6f) << item.Name;
    }
    EXPECT_EQ(VIRTUAL_APPLICATION::ExchangeInstance(nullptr), nullptr)
        << "the ended application left the slot";
}

TEST_F(GameApplicationStep, AFinishedModeIsStoppedRightAfterItsStepAndTheLevelThenStandsStill)
{
    GAME_APPLICATION application;
    const COUNTED_REF_TO_<STEPPED_SEQUENCE> sequence(new STEPPED_SEQUENCE);
    // The mode ends itself during its second step, so the first Update must leave it running.
    sequence->FinishingStep = 2;
    application.GetLevel().StartSequence(sequence.Get());

    application.Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(application.GetLevel().GetRunningSequence(), sequence.Get());
    EXPECT_EQ(sequence->EndCount, 0);
    application.Update(PRIMITIVE_TIME(0.04f));
    // The stop belongs to the same Update as the finishing step; it does not wait for another
    // frame.
    EXPECT_EQ(application.GetLevel().GetRunningSequence(), nullptr);
    EXPECT_EQ(sequence->EndCount, 1);
    // With no mode running, a further frame adds neither a step nor a second end.
    application.Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(sequence->StepArray.size(), 2u);
    EXPECT_EQ(sequence->EndCount, 1);
}

TEST(GameApplication, RemovingUnusedPoolEntriesDropsUnusedShadersAndTheTexturesOnlyTheyHeld)
{
    // The former pools are held here before they are replaced, so they outlive the test. If there
    // was none, the reference stays null and null is put back at the end.
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> former_shader_pool;
    if (GRAPHIC_SHADER_POOL::HasInstance())
        former_shader_pool = GRAPHIC_SHADER_POOL::GetInstance();
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> former_texture_pool;
    if (GRAPHIC_TEXTURE_POOL::HasInstance())
        former_texture_pool = GRAPHIC_TEXTURE_POOL::GetInstance();
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> shader_pool(new GRAPHIC_SHADER_POOL());
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> texture_pool(new GRAPHIC_TEXTURE_POOL());
    GRAPHIC_SHADER_POOL::SetInstance(shader_pool.Get());
    GRAPHIC_TEXTURE_POOL::SetInstance(texture_pool.Get());

    GRAPHIC_TEXTURE_POOL_KEY texture_key;
    texture_key.KeyText = "level/mat";
    GRAPHIC_TEXTURE *texture = new GRAPHIC_TEXTURE();
    GRAPHIC_TEXTURE_POOL::AddTexture(texture_key, texture);
    GRAPHIC_GPU_SHADER_REF unused(new GRAPHIC_GPU_SHADER());
    // The shader's table now refers to the texture as well as the pool, so the texture stays in
    // use for as long as this shader lives.
    unused->TextureTable.AppendItem(GRAPHIC_TEXTURE_REF(texture));
    GRAPHIC_SHADER_POOL_KEY key;
    key.KeyText = "level/unused";
    shader_pool->SetShader(key, GRAPHIC_SHADER_REF(unused.Get()));
    GRAPHIC_SHADER_REF held(new GRAPHIC_GPU_SHADER());
    // The key is reused, so from here on, including in the Contains check below, it names the held
    // shader.
    key.KeyText = "level/held";
    shader_pool->SetShader(key, held);
    // The test's own reference goes, leaving the pool as the holder of this shader. The other one
    // is still referred to by held and so counts as used.
    unused.Reset();

    // The new application takes the empty singleton's place and a reference with it; both go
    // back at once.
    VIRTUAL_APPLICATION *process_application = VIRTUAL_APPLICATION::ExchangeInstance(nullptr);
    COUNTED_REF_TO_<GAME_APPLICATION> application(new GAME_APPLICATION());
    VIRTUAL_APPLICATION *singleton = VIRTUAL_APPLICATION::ExchangeInstance(process_application);
    ASSERT_EQ(singleton, application.Get());
    // This gives back the slot's reference only; the counted reference above still keeps the
    // application alive.
    singleton->Release();
    // One call must clear both: the texture becomes unused only when the shader that refers to it
    // has been dropped, so shaders have to go before textures.
    application->RemoveUnusedPoolEntries();
    EXPECT_EQ(shader_pool->Table.GetItemCount(), 1);
    EXPECT_TRUE(shader_pool->Contains(key));
    EXPECT_EQ(texture_pool->Table.GetItemCount(), 0);

    GRAPHIC_SHADER_POOL::SetInstance(former_shader_pool.Get());
    GRAPHIC_TEXTURE_POOL::SetInstance(former_texture_pool.Get());
}

// The start-up archive without its flattened copy is mounted from its source, and unmounting
// takes it off again.
TEST(GameApplicationStartUpArchive, ItsSourceIsMountedAndUnmountedWithoutTheCopy)
{
    INFORMATION_TEST_FILES files;
    ASSERT_TRUE(WriteTestArchiveFile(files.GetPhysicalPath("diza_initialize.pak"),
                                     {{"", "start_up_only.txt", "start"}}));
    files.Mount("diza_initialize.pak");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // The file must be absent beforehand, or finding it later would not prove that the archive was
    // mounted.
    ASSERT_FALSE(system.HasInputFile("start_up_only.txt"));
    GAME_APPLICATION::MountStartUpArchive();
    // The streamed message is evaluated only if the assertion fails, so the pending error is not
    // read when there is none.
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_TRUE(system.HasInputFile("start_up_only.txt"));
    GAME_APPLICATION::UnmountStartUpArchive();
    EXPECT_FALSE(system.HasInputFile("start_up_only.txt"));
    // No pending error is left for the tests that follow.
    ClearPendingError();
}
