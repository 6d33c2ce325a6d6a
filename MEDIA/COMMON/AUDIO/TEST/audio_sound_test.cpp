#include "HOST/SOUND/host_sound_device.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_fade_effect.h"
#include "MEDIA/COMMON/AUDIO/TEST/audio_test.h"
#include "MEDIA/COMMON/AUDIO/audio_update_persistent_stream_callback.h"

namespace
{
using AudioSoundTest = AUDIO_TEST;

// A followed object at a place that the test moves.
class TEST_NODE : public AUDIO_FOLLOWED_NODE
{
public:
    MATH_MATRIX_4X4 GetWorldMatrix() const override { return Matrix; }
    // Starts with all elements zero. The tests write the position into row 3, so Element[3][0] is
    // X and Element[3][1] is Y.
    MATH_MATRIX_4X4 Matrix = {};
    META_TYPE *GetMetaType() const override { return AUDIO_FOLLOWED_NODE::GetStaticMetaType(); }
};

// Attaches a fade to the sound and also returns it, so a test can follow ElapsedTime while the
// sound updates it. The fade is initialized before it joins Effects, so no update can meet one
// without its duration and end action.
COUNTED_REF_TO_<AUDIO_FADE_EFFECT> AddFade(AUDIO_SOUND &sound, REAL32 duration, INT32 kind, INT32 end_action)
{
    COUNTED_REF_TO_<AUDIO_FADE_EFFECT> fade(new AUDIO_FADE_EFFECT());
    fade->Initialize(PRIMITIVE_TIME(duration), kind, end_action);
    sound.Effects.SetItemCount(sound.Effects.GetItemCount() + 1);
    sound.Effects.GetLastItem() = fade.Get();
    return fade;
}

TEST_F(AudioSoundTest, OperationsWithAndWithoutAChannel)
{
    AUDIO_SOUND_REF sound(new AUDIO_SOUND(PlayTone()));
    AUDIO_SOUND_REF silent(new AUDIO_SOUND());
    ASSERT_TRUE(sound->HasChannel());
    EXPECT_FALSE(silent->HasChannel());

    // 0.5 * 255 = 127.5 is cut to 127, and GetVolume reads this stored value back. It therefore
    // answers 127 / 255, about 0.498, and not the 0.5 that was set.
    sound->SetVolume(0.5f);
    EXPECT_EQ(GetHostSoundVolume(sound->Channel), 127);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 127.0f / 255.0f);
    // The global factor multiplies the volume of the sound: 1.0 * 0.5 gives the same 127. It is
    // put back to 1.0 below, as the checks of the range rely on unscaled volumes.
    AudioVolumeFactor = 0.5f;
    sound->SetVolume(1.0f);
    EXPECT_EQ(GetHostSoundVolume(sound->Channel), 127);
    AudioVolumeFactor = 1.0f;
    // Volumes beyond the range give its nearest end.
    sound->SetVolume(2.0f);
    EXPECT_EQ(GetHostSoundVolume(sound->Channel), 255);
    sound->SetVolume(-1.0f);
    EXPECT_EQ(GetHostSoundVolume(sound->Channel), 0);
    sound->SetTime(PRIMITIVE_TIME(0.5f));
    // The host counts its position in samples: 0.5 s at 44100 per second is 22050.
    EXPECT_EQ(GetHostSoundPosition(sound->Channel), 22050u);
    EXPECT_FLOAT_EQ(sound->GetTime().GetSecondCount(), 0.5f);
    EXPECT_EQ(sound->GetFrequency(), 44100.0f);
    sound->SetPriority(9);
    EXPECT_EQ(sound->GetPriority(), 9);
    EXPECT_TRUE(sound->IsPaused());
    EXPECT_FALSE(sound->IsFinished());
    sound->Resume();
    EXPECT_FALSE(sound->IsPaused());
    sound->Pause();
    EXPECT_TRUE(sound->IsPaused());

    // Without a channel everything is neutral.
    silent->SetVolume(1.0f);
    silent->SetTime(PRIMITIVE_TIME(1.0f));
    silent->Resume();
    EXPECT_EQ(silent->GetVolume(), 0.0f);
    EXPECT_EQ(silent->GetFrequency(), 0.0f);
    EXPECT_EQ(silent->GetPriority(), 0);
    EXPECT_EQ(silent->GetTime().GetSecondCount(), 0.0f);
    // A sound without a channel is finished but not paused, so code that waits for a sound to end
    // does not wait for this one.
    EXPECT_FALSE(silent->IsPaused());
    EXPECT_TRUE(silent->IsFinished());

    // Destroying a sound stops its channel.
    const INT32 channel = sound->Channel;
    sound = nullptr;
    EXPECT_FALSE(IsHostSoundPlaying(channel));
    silent->Stop();
    silent->Pause();
}

TEST_F(AudioSoundTest, DistanceVolumeFallsWithTheSquaredDistance)
{
    AUDIO_SOUND_REF sound(new AUDIO_SOUND(PlayTone()));
    struct CASE
    {
        const char *Name;
        REAL32 Minimum, Maximum, SquareDistance;
        INT32 Volume;
    };
    // The volume falls evenly over the squared distance: with 0 and 100 as limits, 2500 of 10000
    // leaves 0.75 * 255 = 191.25, cut to 191. Falling with the plain distance, 50 of 100, would
    // give 127. Equal limits leave no range to divide by, so that case expects full volume even at
    // a distance of 20.
    const CASE cases[] = {
        {"halfway in squared distance", 0.0f, 100.0f, 2500.0f, 191},
        {"below the minimum", 10.0f, 100.0f, 4.0f, 255},
        {"beyond the maximum", 0.0f, 100.0f, 20000.0f, 0},
        {"equal distances", 5.0f, 5.0f, 400.0f, 255},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        AUDIO_SOUND::MinimumSpatialDistance = test_case.Minimum;
        AUDIO_SOUND::MaximumSpatialDistance = test_case.Maximum;
        sound->SetDistanceVolume(test_case.SquareDistance);
        EXPECT_EQ(GetHostSoundVolume(sound->Channel), test_case.Volume);
    }
    // The limits are static and shared by all sounds, so they are set back to 0 and 100 after the
    // last case.
    AUDIO_SOUND::MinimumSpatialDistance = 0.0f;
    AUDIO_SOUND::MaximumSpatialDistance = 100.0f;
    META_TYPE *type = AUDIO_SOUND::GetStaticMetaType();
    EXPECT_TRUE(type->HasStaticAttributeNamed("MinimumSpatialDistance"));
    EXPECT_TRUE(type->HasStaticAttributeNamed("MaximumSpatialDistance"));
}

TEST_F(AudioSoundTest, TheListDropsFinishedSoundsOnlyWhenAsked)
{
    AUDIO_SOUND_REF playing(new AUDIO_SOUND(PlayTone()));
    Audio->AddSound(playing.Get());
    // The temporary reference ends with this statement, so the list alone keeps the sound. Having
    // no channel, it is finished from the start and is the one that the update with true drops.
    Audio->AddSound(AUDIO_SOUND_REF(new AUDIO_SOUND()).Get());
    EXPECT_EQ(Audio->Sounds.GetItemCount(), 2);
    Audio->Update(PRIMITIVE_TIME(0.02f), false);
    EXPECT_EQ(Audio->Sounds.GetItemCount(), 2);
    Audio->Update(PRIMITIVE_TIME(0.02f), true);
    EXPECT_EQ(Audio->Sounds.GetItemCount(), 1);

    Audio->PauseAllSounds();
    EXPECT_TRUE(playing->IsPaused());
    Audio->ResumeAllSounds();
    EXPECT_FALSE(playing->IsPaused());
    // The list keeps its own reference: releasing the caller's does not stop the sound.
    const INT32 channel = playing->Channel;
    playing = nullptr;
    EXPECT_TRUE(IsHostSoundPlaying(channel));
    // Stopping ends the sounds but does not touch the list. The entry stays through an update with
    // false and goes with the next one with true.
    Audio->StopAllSounds();
    EXPECT_EQ(Audio->Sounds.GetItemCount(), 1);
    Audio->Update(PRIMITIVE_TIME(0.02f), false);
    EXPECT_EQ(Audio->Sounds.GetItemCount(), 1);
    Audio->Update(PRIMITIVE_TIME(0.02f), true);
    EXPECT_TRUE(Audio->Sounds.IsEmpty());

    Audio->AddSound(AUDIO_SOUND_REF(new AUDIO_SOUND()).Get());
    // Unlike stopping, this empties the list at once, without an update.
    Audio->RemoveAllSounds();
    EXPECT_TRUE(Audio->Sounds.IsEmpty());

    Audio->SetSoundEffectsVolume(0.5f);
    EXPECT_EQ(GetHostSoundMasterVolume(), 127);
    EXPECT_FLOAT_EQ(Audio->GetSoundEffectsVolume(), 127.0f / 255.0f);
}

TEST_F(AudioSoundTest, ListenerIsRefreshedOnlyWhileSoundsAreListed)
{
    COUNTED_REF_TO_<TEST_NODE> node(new TEST_NODE());
    node->Matrix.Element[3][0] = 2.0f;
    node->Matrix.Element[2][2] = 1.0f;
    node->Matrix.Element[1][1] = 1.0f;
    Audio->Listener.Node = node.Get();
    Audio->Update(PRIMITIVE_TIME(0.5f), true);
    // The node is already at 2, but with an empty list the update skips the listener and its
    // position stays 0.
    EXPECT_EQ(Audio->Listener.Position.X, 0.0f);
    Audio->AddSound(AUDIO_SOUND_REF(new AUDIO_SOUND(PlayTone())).Get());
    Audio->Update(PRIMITIVE_TIME(0.5f), true);
    EXPECT_EQ(Audio->Listener.Position.X, 2.0f);
    EXPECT_EQ(Audio->Listener.Forward.Z, 1.0f);
    // The first refresh has no earlier position to compare with, so the velocity is 0. Measured
    // from the initial 0 it would be a false 2 / 0.5 = 4.
    EXPECT_EQ(Audio->Listener.Velocity.X, 0.0f);
    node->Matrix.Element[3][0] = 3.0f;
    Audio->Update(PRIMITIVE_TIME(0.5f), true);
    // The node moved from 2 to 3 in 0.5 s, which makes 2 per second.
    EXPECT_EQ(Audio->Listener.Velocity.X, 2.0f);
    // A step of 0 keeps the velocity.
    Audio->Update(PRIMITIVE_TIME(0.0f), true);
    EXPECT_EQ(Audio->Listener.Velocity.X, 2.0f);
}

TEST_F(AudioSoundTest, SpatialSoundsKeepTheirPlaceOrFollowTheirNode)
{
    // This sound has no node, so its updates must leave the position set by hand untouched and the
    // velocity at 0.
    AUDIO_SPATIAL_SOUND_REF still(new AUDIO_SPATIAL_SOUND(PlayTone()));
    still->Position = MATH_VECTOR_3(1.0f, 2.0f, 3.0f);
    for (int step = 0; step < 3; ++step)
    {
        still->Update(PRIMITIVE_TIME(0.1f));
        EXPECT_EQ(still->Position.Z, 3.0f);
        EXPECT_EQ(still->Velocity.X, 0.0f);
    }
    AUDIO_SPATIAL_SOUND_REF follower(new AUDIO_SPATIAL_SOUND(PlayTone()));
    COUNTED_REF_TO_<TEST_NODE> node(new TEST_NODE());
    follower->Node = node.Get();
    node->Matrix.Element[3][1] = 1.0f;
    follower->Update(PRIMITIVE_TIME(0.25f));
    EXPECT_EQ(follower->Position.Y, 1.0f);
    // The first update only records where the node is. The flag tells the next one that it may
    // derive a velocity: from 1 to 2 in 0.25 s gives 4.
    EXPECT_TRUE(follower->HasPreviousPosition);
    node->Matrix.Element[3][1] = 2.0f;
    follower->Update(PRIMITIVE_TIME(0.25f));
    EXPECT_EQ(follower->Velocity.Y, 4.0f);
    // Once the followed object is gone, the sound stays where it was.
    node = nullptr;
    follower->Update(PRIMITIVE_TIME(0.25f));
    EXPECT_EQ(follower->Position.Y, 2.0f);
}

TEST_F(AudioSoundTest, FadeOutReachesSilenceStopsAndLeaves)
{
    AUDIO_SOUND_REF sound(new AUDIO_SOUND(PlayTone()));
    sound->Resume();
    Audio->AddSound(sound.Get());
    AddFade(*sound, 5.0f, AUDIO_FADE_KIND_Out, AUDIO_FADE_END_ACTION_Stop);
    int step_count = 0;
    // The fade removes itself from Effects when it ends, which is the sign the loop waits for. The
    // bound of 1000 steps keeps a fade that never ends from hanging the test.
    while (sound->Effects.GetItemCount() > 0 && step_count < 1000)
    {
        Audio->Update(PRIMITIVE_TIME(0.1f), false);
        ++step_count;
    }
    // Each step's volume is truncated to 1/255 steps, so the fade loses a little more than
    // its rate and ends somewhat before 5 s.
    EXPECT_GE(step_count, 40);
    // A step of 0.1 s out of 5 s takes 0.02 * 255 = 5.1 units, which the cut to whole units turns
    // into 6. From 255 this reaches 0 after about 43 steps instead of 50.
    EXPECT_LE(step_count, 51);
    EXPECT_TRUE(sound->IsFinished());
    // The updates in the loop passed false, so the stopped sound is still listed until the next
    // one passes true.
    EXPECT_EQ(Audio->Sounds.GetItemCount(), 1);
    Audio->Update(PRIMITIVE_TIME(0.1f), true);
    EXPECT_TRUE(Audio->Sounds.IsEmpty());
}

TEST_F(AudioSoundTest, FadeEndsAtOnceOnSilenceAndFadeInReachesFullVolume)
{
    AUDIO_SOUND_REF silent(new AUDIO_SOUND(PlayTone()));
    silent->SetVolume(0.0f);
    AddFade(*silent, 2.0f, AUDIO_FADE_KIND_Out, AUDIO_FADE_END_ACTION_Pause);
    silent->Update(PRIMITIVE_TIME(0.1f));
    // At volume 0 there is nothing left to fade, so the first update ends the fade and applies its
    // end action long before the 2 s are over.
    EXPECT_EQ(silent->Effects.GetItemCount(), 0);
    EXPECT_TRUE(silent->IsPaused());

    AUDIO_SOUND_REF sound(new AUDIO_SOUND(PlayTone()));
    sound->SetVolume(0.5f);
    AddFade(*sound, 2.0f, AUDIO_FADE_KIND_In, AUDIO_FADE_END_ACTION_Stop);
    // The rate follows from the full range: 0.1 s of 2 s adds 12.75 units. Starting at 127 and cut
    // to whole units, ten steps reach 247, about 0.97, and the eleventh is held at 255.
    for (int step = 0; step < 10; ++step)
        sound->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_GT(sound->GetVolume(), 0.95f);
    sound->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(sound->GetVolume(), 1.0f);
    for (int step = 0; step < 8; ++step)
        sound->Update(PRIMITIVE_TIME(0.1f));
    // Reaching full volume does not end a fade in. After 19 steps, or 1.9 s, it is still attached,
    // and the twentieth completes its 2 s.
    EXPECT_EQ(sound->Effects.GetItemCount(), 1);
    sound->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(sound->Effects.GetItemCount(), 0);
    EXPECT_EQ(sound->GetVolume(), 1.0f);

    // Rewind and pause, and a fade of no duration that ends at its first application.
    AUDIO_SOUND_REF rewound(new AUDIO_SOUND(PlayTone()));
    rewound->SetTime(PRIMITIVE_TIME(0.5f));
    AddFade(*rewound, 0.0f, AUDIO_FADE_KIND_Out, AUDIO_FADE_END_ACTION_RewindAndPause);
    rewound->Update(PRIMITIVE_TIME(0.1f));
    EXPECT_EQ(rewound->Effects.GetItemCount(), 0);
    EXPECT_EQ(rewound->GetTime().GetSecondCount(), 0.0f);
    EXPECT_TRUE(rewound->IsPaused());
    // The end action rewinds and pauses but does not stop, so the sound keeps its channel and
    // could be resumed from the start.
    EXPECT_FALSE(rewound->IsFinished());
}

TEST_F(AudioSoundTest, StreamCallbackUpdatesInTenthsOfASecond)
{
    AUDIO_SOUND_REF sound(new AUDIO_SOUND(PlayTone()));
    Audio->AddSound(sound.Get());
    // The fade serves as a clock: its elapsed time shows how much time the updates have handed on.
    // Its 10 s are long enough that it cannot end during the test.
    COUNTED_REF_TO_<AUDIO_FADE_EFFECT> fade = AddFade(*sound, 10.0f, AUDIO_FADE_KIND_In, 0);
    COUNTED_REF_TO_<AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK> callback(
        new AUDIO_UPDATE_PERSISTENT_STREAM_CALLBACK());
    callback->Advance(PRIMITIVE_TIME(0.35f));
    // 0.35 s holds three whole tenths, which are passed on as updates, and the remaining 0.05 s
    // waits in PendingTime. The comparisons allow a small difference because tenths are not exact
    // in floating point.
    EXPECT_NEAR(fade->ElapsedTime.GetSecondCount(), 0.3f, 1.0e-5f);
    EXPECT_NEAR(callback->PendingTime.GetSecondCount(), 0.05f, 1.0e-5f);
    callback->Advance(PRIMITIVE_TIME(0.0f));
    // The first run after the reset sees no step.
    callback->Run();
    EXPECT_NEAR(fade->ElapsedTime.GetSecondCount(), 0.3f, 1.0e-5f);
    // Run takes its step from the clock of the callback, so setting the step by hand stands for
    // 0.1 s passing and brings one more update.
    callback->Clock->TimeStep = PRIMITIVE_TIME(0.1f);
    callback->Run();
    EXPECT_NEAR(fade->ElapsedTime.GetSecondCount(), 0.4f, 1.0e-5f);
}

TEST_F(AudioSoundTest, NamesOfNoActiveBankMakeNothing)
{
    EXPECT_TRUE(Audio->CreateSound(PRIMITIVE_NAME("interface_validate")).IsNull());
    Audio->PlaySound(PRIMITIVE_NAME("interface_validate"));
    EXPECT_TRUE(Audio->StartSound(PRIMITIVE_NAME("interface_validate")).IsNull());
    // Plain sounds with an unknown name fail silently. This has to be checked before the spatial
    // call below, which does write to the log.
    EXPECT_TRUE(GetLog().empty());
    EXPECT_TRUE(Audio->CreateSpatialSound(PRIMITIVE_NAME("crowd")).IsNull());
    EXPECT_EQ(GetLog(), "AUDIO_SYSTEM : Cannot load crowd sound - Reason :No active bank\n");
    Audio->PlaySpatialSound(PRIMITIVE_NAME("crowd"), MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Audio->Sounds.IsEmpty());
}
} // namespace
