/*
 * Plays animated textures on a clock whose time step the tests choose and checks which frame is
 * current after each update. Most tests use numbered frames that log the calls they receive into
 * one shared list, so the target and order of forwarded calls can be compared as text. The clock
 * and the texture pool are global, so the fixture saves them before a test and puts them back
 * afterwards. Further tests cover the pool key, which is built from the first frame, and a round
 * trip through a memory stream.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_3d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A frame that writes what it is asked into a shared log and answers its number as its device
// texture.
class TEST_FRAME : public GRAPHIC_3D_TEXTURE
{
public:
    // The log is held by reference, so it must outlive the frame. The fixture's Log does, because
    // the textures are local to the test bodies.
    TEST_FRAME(INT32 number, std::vector<std::string> &log) : Number(number), Log(log) {}

    // Width, height and handle are each offset by the frame number, so an answer tells which frame
    // gave it: 12, 22 and 102 all mean frame 2.
    UINT32 GetWidth() const override { return 10 + UINT32(Number); }
    UINT32 GetHeight() const override { return 20 + UINT32(Number); }
    void Select(INT32 stage) override { Write("Select " + std::to_string(stage)); }
    void Update() override { Write("Update"); }
    void Create() override { Write("Create"); }
    void ReleaseDeviceTexture() override { Write("Release"); }
    // Starting at 100 keeps the answer of frame 0 apart from 0, which means no device texture.
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return HOST_TEXTURE_HANDLE(100 + Number); }

private:
    // A line starts with the frame number, as in "2 Select 5".
    void Write(const std::string &line) { Log.push_back(std::to_string(Number) + " " + line); }

    INT32 Number;
    std::vector<std::string> &Log;
};

// The graphic system's main frame clock, whose time step the test sets, and a pool of group
// "runtime" made the singleton; both as they were afterwards.
class GraphicAnimatedTextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A main target made by an earlier test stays; its clock's step comes back afterwards.
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        // Read only after the main target is known to exist, as the clock is reached through the
        // graphic system.
        FormerTimeStep = GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep;
        // Without an earlier pool FormerPool stays null, and TearDown then sets a null singleton
        // again.
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            FormerPool = GRAPHIC_TEXTURE_POOL::GetInstance();
        Pool = new GRAPHIC_TEXTURE_POOL();
        Pool->GroupName = "runtime";
        GRAPHIC_TEXTURE_POOL::SetInstance(Pool.Get());
    }
    void TearDown() override
    {
        GRAPHIC_TEXTURE_POOL::SetInstance(FormerPool.Get());
        // The step is put back before a possible Shutdown, while the main target and its clock
        // still exist.
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = FormerTimeStep;
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
    }

    // An animated texture of the number of test frames.
    GRAPHIC_ANIMATED_TEXTURE_REF MakeTexture(INT32 frame_count)
    {
        GRAPHIC_ANIMATED_TEXTURE_REF texture(new GRAPHIC_ANIMATED_TEXTURE());
        texture->SubTextureTable.SetItemCount(frame_count);
        // The frame number equals the table index, so the number in a log line is also the slot
        // that was called.
        for (INT32 index = 0; index < frame_count; ++index)
            texture->SubTextureTable[index] = new TEST_FRAME(index, Log);
        return texture;
    }

    // The frame indices after each of the updates, each a step of the seconds.
    static std::vector<INT32> Play(GRAPHIC_ANIMATED_TEXTURE &texture, REAL32 step, INT32 update_count)
    {
        // The step stays set after the call returns, until the next Play or TearDown changes it.
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(step);
        std::vector<INT32> indices;
        for (INT32 update = 0; update < update_count; ++update)
        {
            // The index is noted after the update, so the first entry is already one step in: at 4
            // frames per second and 0.25 s it is 1, not 0.
            texture.Update();
            indices.push_back(texture.GetCurrentFrameIndex());
        }
        return indices;
    }

    std::vector<std::string> Log;
    bool ItStartsTheMainTarget = false;
    PRIMITIVE_TIME FormerTimeStep;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> Pool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> FormerPool;
};

TEST_F(GraphicAnimatedTextureTest, FramesCycleAtTheRateOrSpreadOverTheDurationAndStop)
{
    struct CASE
    {
        const char *Name;
        INT32 FrameCount;
        bool Looping;
        REAL32 FrameRate, Duration, Step;
        std::vector<INT32> Indices;
        bool PlayingAfter;
    };
    // At 4 frames per second a step of 0.25 s moves one frame, and 11 frames wrap from 10 to 0.
    // Without a rate, 4 frames spread over 1 s also move one per step, until the duration is
    // reached and the last frame, 3, is held. A play without looping or duration jumps to its last
    // frame at once, while a looping one with rate 0 stays at frame 0.
    const CASE cases[] = {
        {"looping", 11, true, 4.0f, 0.0f, 0.25f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}, true},
        {"once", 4, false, 0.0f, 1.0f, 0.25f, {1, 2, 3, 3, 3, 3}, false},
        {"no duration", 3, false, 0.0f, 0.0f, 0.0f, {2, 2}, false},
        {"no rate", 5, true, 0.0f, 0.0f, 0.5f, {0, 0, 0}, true},
    };
    for (const CASE &test_case : cases)
    {
        GRAPHIC_ANIMATED_TEXTURE_REF texture = MakeTexture(test_case.FrameCount);
        texture->SetLooping(test_case.Looping);
        texture->FrameRate = test_case.FrameRate;
        texture->SetDuration(PRIMITIVE_TIME(test_case.Duration));
        // The length of the expected list sets the number of updates.
        EXPECT_EQ(Play(*texture, test_case.Step, INT32(test_case.Indices.size())), test_case.Indices)
            << test_case.Name;
        EXPECT_EQ(texture->IsPlaying(), test_case.PlayingAfter) << test_case.Name;
    }

    // At 25 frames per second and steps of 0.04 s the sum of the steps falls just below a whole
    // frame now and then: the index is truncated, so a frame shows twice and the next is skipped.
    GRAPHIC_ANIMATED_TEXTURE_REF texture = MakeTexture(100);
    texture->FrameRate = 25.0f;
    // 99 steps of about one frame each stay below the 100 frames, so the index does not wrap and
    // can be compared with the elapsed time directly.
    const std::vector<INT32> indices = Play(*texture, 0.04f, 99);
    REAL32 elapsed = 0.0f;
    bool it_repeats = false;
    bool it_skips = false;
    for (size_t update = 0; update < indices.size(); ++update)
    {
        // Summed in REAL32 step by step so that rounding builds up as in the texture; multiplying
        // the step by the update number would round differently.
        elapsed += 0.04f;
        EXPECT_EQ(indices[update], INT32(elapsed * 25.0f)) << update;
        if (update > 0)
        {
            it_repeats = it_repeats || indices[update] == indices[update - 1];
            // A jump of two means that one frame was passed over without being shown.
            it_skips = it_skips || indices[update] == indices[update - 1] + 2;
        }
    }
    EXPECT_TRUE(it_repeats);
    EXPECT_TRUE(it_skips);
}

TEST_F(GraphicAnimatedTextureTest, RewindKeepsThePlayingFlagAndStoppedTexturesStayPut)
{
    GRAPHIC_ANIMATED_TEXTURE_REF texture = MakeTexture(8);
    texture->FrameRate = 4.0f;
    // Half a second at 4 frames per second is two frames per update.
    EXPECT_EQ(Play(*texture, 0.5f, 3), (std::vector<INT32>{2, 4, 6}));
    texture->Rewind();
    EXPECT_EQ(texture->GetCurrentFrameIndex(), 0);
    EXPECT_TRUE(texture->IsPlaying());
    EXPECT_EQ(Play(*texture, 0.5f, 1), (std::vector<INT32>{2}));

    texture->Stop();
    // While stopped, updates leave the index at 2 although the clock still has a step.
    EXPECT_EQ(Play(*texture, 0.5f, 2), (std::vector<INT32>{2, 2}));
    texture->Rewind();
    EXPECT_FALSE(texture->IsPlaying());
    // Rewinding a stopped texture goes back to frame 0 but does not start it, so the next update
    // adds no time.
    EXPECT_EQ(Play(*texture, 0.5f, 1), (std::vector<INT32>{0}));
    EXPECT_EQ(texture->GetElapsedTime().GetSecondCount(), 0.0f);
    texture->Play();
    EXPECT_EQ(Play(*texture, 0.5f, 1), (std::vector<INT32>{2}));

    // A play that does not loop finishes at its duration.
    texture->SetLooping(false);
    // The elapsed time is 0.5 s here, so three more steps reach 1.0, 1.5 and 2.0 s. The first two
    // give frames 4 and 6; the last would give 2.0 * 4 = 8, past the end, so frame 7 is held and
    // the play is finished.
    texture->SetDuration(PRIMITIVE_TIME(2.0f));
    EXPECT_FALSE(texture->IsFinished());
    EXPECT_EQ(Play(*texture, 0.5f, 3), (std::vector<INT32>{4, 6, 7}));
    EXPECT_TRUE(texture->IsFinished());
}

TEST_F(GraphicAnimatedTextureTest, OperationsReachTheCurrentFrameOrEveryFrame)
{
    // With no frames at all, each call must do nothing or answer zero, and the name passed in must
    // stay as it was.
    GRAPHIC_ANIMATED_TEXTURE_REF empty(new GRAPHIC_ANIMATED_TEXTURE());
    empty->Update();
    empty->Select(1);
    empty->Create();
    empty->ReleaseDeviceTexture();
    EXPECT_EQ(empty->GetDeviceTexture(), 0u);
    EXPECT_EQ(empty->GetWidth(), 0u);
    EXPECT_EQ(empty->GetHeight(), 0u);
    EXPECT_EQ(empty->GetElapsedTime().GetSecondCount(), 0.0f);
    PRIMITIVE_TEXT name("kept");
    EXPECT_FALSE(empty->GetTextureName(name));
    EXPECT_STREQ(name.GetCharacters(), "kept");

    GRAPHIC_ANIMATED_TEXTURE_REF texture = MakeTexture(3);
    // Growing the table keeps the three frames and adds a null fourth slot.
    texture->SubTextureTable.SetItemCount(4);
    texture->FrameRate = 1.0f;
    EXPECT_EQ(texture->GetWidth(), 10u);
    EXPECT_EQ(texture->GetHeight(), 20u);
    // One step of 2 s at 1 frame per second goes from frame 0 straight to frame 2.
    EXPECT_EQ(Play(*texture, 2.0f, 1), (std::vector<INT32>{2}));
    texture->Select(5);
    EXPECT_EQ(texture->GetDeviceTexture(), 102u);
    texture->Create();
    texture->ReleaseDeviceTexture();
    // "2 Update" shows that the update goes to the frame reached by the step, not the one before
    // it. Create and release visit the frames in table order and pass over the null slot.
    EXPECT_EQ(Log, (std::vector<std::string>{"2 Update", "2 Select 5", "0 Create", "1 Create", "2 Create",
                                             "0 Release", "1 Release", "2 Release"}));

    // The null fourth frame forwards nothing.
    Log.clear();
    EXPECT_EQ(Play(*texture, 1.0f, 1), (std::vector<INT32>{3}));
    texture->Select(0);
    EXPECT_EQ(texture->GetDeviceTexture(), 0u);
    EXPECT_TRUE(Log.empty());
}

TEST_F(GraphicAnimatedTextureTest, ThePoolKeyFollowsFrameZero)
{
    GRAPHIC_ANIMATED_TEXTURE_REF texture(new GRAPHIC_ANIMATED_TEXTURE());
    GRAPHIC_TEXTURE_POOL_KEY key;
    // Without a frame 0 to ask, the key uses "error_animated" behind the pool's group.
    texture->SetPoolKey(key);
    EXPECT_STREQ(key.KeyText.GetCharacters(), "runtime/error_animated");

    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> title(new GRAPHIC_2D_TEXTURE());
    title->AttachSurfaceFile("Title.dds");
    texture->SubTextureTable.SetItemCount(2);
    texture->SubTextureTable[0] = title.Get();
    // The second frame is of another type and leaves no trace in the key.
    texture->SubTextureTable[1] = new GRAPHIC_3D_TEXTURE();
    texture->SetPoolKey(key);
    // The frame's own key appears in lower case between the group and "animated".
    EXPECT_STREQ(key.KeyText.GetCharacters(), "runtime/key title.ddsanimated");

    // The receiving pool's group comes first.
    Pool->GroupName = "Menu";
    texture->SetPoolKey(key);
    EXPECT_STREQ(key.KeyText.GetCharacters(), "menu/key title.ddsanimated");
}

TEST_F(GraphicAnimatedTextureTest, FramesAndRateStreamWithTheTexture)
{
    GRAPHIC_ANIMATED_TEXTURE_REF texture(new GRAPHIC_ANIMATED_TEXTURE());
    texture->FrameRate = 12.5f;
    texture->SubTextureTable.SetItemCount(2);
    texture->SubTextureTable[0] = new GRAPHIC_3D_TEXTURE();
    // Both slots hold the same frame, so that the check after reading can tell one shared object
    // from two equal copies.
    texture->SubTextureTable[1] = texture->SubTextureTable[0];

    TEST_MEMORY_STREAM stream;
    GRAPHIC_ANIMATED_TEXTURE_REF read;
    // Streaming goes through the reference's meta type, so the null reference passed in comes back
    // holding a newly made texture.
    WriteAndRead(*GRAPHIC_ANIMATED_TEXTURE_REF::GetStaticMetaType(), &texture, &read, stream);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_FALSE(read.IsNull());
    // 12.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(read->FrameRate, 12.5f);
    ASSERT_EQ(read->SubTextureTable.GetItemCount(), 2);
    EXPECT_EQ(read->SubTextureTable[0]->GetMetaType(), GRAPHIC_3D_TEXTURE::GetStaticMetaType());
    EXPECT_EQ(read->SubTextureTable[0].Get(), read->SubTextureTable[1].Get());
    EXPECT_TRUE(read->IsLooping());
    EXPECT_TRUE(read->IsPlaying());
}
} // namespace
