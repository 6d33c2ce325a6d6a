/*
 * Checks the three kinds of sample against a real sound device layer, using small waves written by
 * each test. The wave lengths are chosen so that GetLength tells which file was loaded. The tests
 * go from the mode bits and the extension search, through loading, playing and unloading, to
 * sounds that play to their end in real time.
 */
#include "HOST/SOUND/host_sound_device.h"
#include "HOST/SOUND/host_sound_stream.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_persistent_sample.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_spatial_sample.h"
#include "MEDIA/COMMON/AUDIO/TEST/audio_test.h"

#include <chrono>
#include <thread>

namespace
{
using AudioSampleTest = AUDIO_TEST;

// Makes a sample that is not loaded yet; the flags are set here because GetMode is read when the
// file is opened.
template <typename SAMPLE>
COUNTED_REF_TO_<SAMPLE> MakeSample(const char *name, bool looping, bool flipping, bool stereo)
{
    COUNTED_REF_TO_<SAMPLE> sample(new SAMPLE());
    sample->Name = PRIMITIVE_NAME(name);
    sample->Looping = looping;
    sample->Flipping = flipping;
    sample->Stereo = stereo;
    return sample;
}

TEST_F(AudioSampleTest, StartsEmptyWithTheModeOfItsKindAndFlags)
{
    // Emptied first, so the six extensions counted below must come from the sample's constructor.
    Audio->FileExtensions.SetEmpty();
    AUDIO_SAMPLE_REF sample(new AUDIO_SAMPLE());
    EXPECT_TRUE(sample->Name.IsEmpty());
    EXPECT_FALSE(sample->Looping || sample->Flipping || sample->Stereo);
    EXPECT_EQ(sample->SampleHandle, 0);
    EXPECT_EQ(Audio->FileExtensions.GetItemCount(), 6);
    EXPECT_FALSE(sample->IsPersistent() || sample->IsSpatial());
    AUDIO_SPATIAL_SAMPLE_REF spatial(new AUDIO_SPATIAL_SAMPLE());
    EXPECT_EQ(spatial->MinimumDistance, 4.0f);
    EXPECT_EQ(spatial->MaximumDistance, 1000.0f);
    EXPECT_TRUE(spatial->IsSpatial());
    COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> stream(new AUDIO_PERSISTENT_SAMPLE());
    EXPECT_EQ(stream->StreamHandle, 0);
    EXPECT_TRUE(stream->IsPersistent());

    struct CASE
    {
        const char *Name;
        AUDIO_SAMPLE_REF Sample;
        UINT32 Mode;
    };
    // The expected modes can be compared in pairs: looping mono 0x2132 and the same without
    // looping 0x2131 differ only in the loop bits, and 0x2132 against the stereo stream's 0x2152
    // only in the channel bits. The temporary from MakeSample lives until the array is built, so
    // the object survives until the new reference holds it.
    const CASE cases[] = {
        {"looping mono plain sample",
         AUDIO_SAMPLE_REF(MakeSample<AUDIO_SAMPLE>("a", true, false, false).Get()), 0x2132},
        {"spatial stereo sample without loop",
         AUDIO_SAMPLE_REF(MakeSample<AUDIO_SPATIAL_SAMPLE>("a", false, false, true).Get()), 0x1151},
        {"flipping without looping",
         AUDIO_SAMPLE_REF(MakeSample<AUDIO_SAMPLE>("a", false, true, false).Get()), 0x2131},
        {"looping and flipping", AUDIO_SAMPLE_REF(MakeSample<AUDIO_SAMPLE>("a", true, true, true).Get()),
         0x2154},
        {"stream", AUDIO_SAMPLE_REF(MakeSample<AUDIO_PERSISTENT_SAMPLE>("a", true, false, true).Get()),
         0x2152},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(test_case.Sample->GetMode(), test_case.Mode) << test_case.Name;
}

TEST_F(AudioSampleTest, LoadTriesTheExtensionsInOrder)
{
    // 2205 samples at 22050 Hz last 0.1 s, while the .ogg of the same name lasts 0.5 s; reading
    // 0.1 proves that .wav is tried first.
    WriteWave("both.wav", MakeTestWave(22050, 1, 16, 2205));
    // A WAV under another extension: the device goes by content, so the length tells which loaded.
    WriteWave("both.ogg", MakeTestWave(22050, 1, 16, 11025));
    WriteWave("only.ogg", MakeTestWave(22050, 1, 16, 11025));
    // The bad .wav must be reported and passed over, and the .mp3 of 4410 samples, 0.2 s, loaded
    // in its place.
    WriteWave("broken.wav", "RIFF and nothing more");
    WriteWave("broken.mp3", MakeTestWave(22050, 1, 16, 4410));
    AUDIO_SAMPLE_REF both(MakeSample<AUDIO_SAMPLE>("both", false, false, false).Get());
    both->Load();
    EXPECT_FLOAT_EQ(both->GetLength().GetSecondCount(), 0.1f);
    AUDIO_SAMPLE_REF only(MakeSample<AUDIO_SAMPLE>("only", false, false, false).Get());
    only->Load();
    EXPECT_FLOAT_EQ(only->GetLength().GetSecondCount(), 0.5f);
    AUDIO_SAMPLE_REF missing(MakeSample<AUDIO_SAMPLE>("missing", false, false, false).Get());
    missing->Load();
    EXPECT_EQ(missing->SampleHandle, 0);
    EXPECT_EQ(missing->GetLength().GetSecondCount(), 0.0f);
    // Files that were merely not found, for both "only" and "missing", leave no message.
    EXPECT_EQ(GetLog(), "");
    AUDIO_SAMPLE_REF broken(MakeSample<AUDIO_SAMPLE>("broken", false, false, false).Get());
    broken->Load();
    EXPECT_FLOAT_EQ(broken->GetLength().GetSecondCount(), 0.2f);
    EXPECT_EQ(GetLog(), "bad sound file : broken.wav : bad header\n");

    // Loading again replaces the old handle and frees it.
    const INT32 old_handle = both->SampleHandle;
    both->Load();
    EXPECT_NE(both->SampleHandle, old_handle);
    // A freed handle has length 0, which shows that Load released the first sample.
    EXPECT_EQ(GetHostSoundSampleLength(old_handle), 0u);
}

TEST_F(AudioSampleTest, LoadFileKeepsStoresOrOpensByKind)
{
    WriteWave("tone.wav", MakeTestWave(44100, 1, 16, 44100));
    AUDIO_SAMPLE_REF plain(MakeSample<AUDIO_SAMPLE>("tone", false, false, false).Get());
    ASSERT_TRUE(plain->LoadFile(PRIMITIVE_TEXT("tone.wav")));
    const INT32 handle = plain->SampleHandle;
    // The failed open must keep the first handle, and with it the length of 1 s.
    EXPECT_FALSE(plain->LoadFile(PRIMITIVE_TEXT("nothing.wav")));
    EXPECT_EQ(plain->SampleHandle, handle);
    EXPECT_FLOAT_EQ(plain->GetLength().GetSecondCount(), 1.0f);
    // The replaced handle leaks nothing once the sample goes.
    FreeHostSoundSample(handle);
    // Cleared by hand, or the sample's destructor would free the same handle again.
    plain->SampleHandle = 0;

    AUDIO_SPATIAL_SAMPLE_REF spatial = MakeSample<AUDIO_SPATIAL_SAMPLE>("tone", false, false, false);
    // The spatial kind stores the 0 and reports it, where the plain kind above kept its handle in
    // silence.
    EXPECT_FALSE(spatial->LoadFile(PRIMITIVE_TEXT("nothing.wav")));
    EXPECT_EQ(spatial->SampleHandle, 0);
    EXPECT_EQ(GetLog(), "can't validate sample != 0");
    // Set before LoadFile, which is where the device receives the distances.
    spatial->MinimumDistance = 2.0f;
    EXPECT_TRUE(spatial->LoadFile(PRIMITIVE_TEXT("tone.wav")));
    EXPECT_NE(spatial->SampleHandle, 0);

    COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> stream =
        MakeSample<AUDIO_PERSISTENT_SAMPLE>("tone", false, false, false);
    // With no stream open, both times answer 0 without asking the device.
    EXPECT_EQ(stream->GetTime().GetSecondCount(), 0.0f);
    EXPECT_EQ(stream->GetLength().GetSecondCount(), 0.0f);
    stream->Load();
    EXPECT_NE(stream->StreamHandle, 0);
    // The stream's sample handle must be the one the device gives for that stream.
    EXPECT_EQ(stream->SampleHandle, GetHostSoundStreamSample(stream->StreamHandle));
    EXPECT_FLOAT_EQ(stream->GetLength().GetSecondCount(), 1.0f);
    stream->SetTime(PRIMITIVE_TIME(0.75f));
    EXPECT_FLOAT_EQ(stream->GetTime().GetSecondCount(), 0.75f);
    const INT32 stream_handle = stream->StreamHandle;
    stream->Unload();
    EXPECT_EQ(stream->StreamHandle, 0);
    EXPECT_EQ(stream->SampleHandle, 0);
    // The old stream handle no longer yields a sample, so the stream was really closed.
    EXPECT_EQ(GetHostSoundStreamSample(stream_handle), 0);
}

TEST_F(AudioSampleTest, PlayMakesPausedSoundsOfTheRightKind)
{
    WriteWave("tone.wav", MakeTestWave(44100, 1, 16, 44100));
    AUDIO_SAMPLE_REF plain(MakeSample<AUDIO_SAMPLE>("tone", true, false, false).Get());
    plain->Load();
    AUDIO_SOUND_REF sound = plain->Play();
    ASSERT_TRUE(sound->HasChannel());
    EXPECT_TRUE(sound->IsPaused());
    // The sound links back to the sample that made it.
    EXPECT_EQ(sound->Sample.Get(), plain.Get());

    AUDIO_SAMPLE_REF unloaded(MakeSample<AUDIO_SAMPLE>("nothing", false, false, false).Get());
    // The sample was never loaded, so its handle is 0 and the device gives no channel; Play still
    // returns a sound, and logs the name.
    AUDIO_SOUND_REF silent = unloaded->Play();
    EXPECT_EQ(silent->Channel, AUDIO_NO_CHANNEL);
    EXPECT_EQ(GetLog(), "could not play audio sample : nothing\n");

    AUDIO_SPATIAL_SAMPLE_REF spatial = MakeSample<AUDIO_SPATIAL_SAMPLE>("tone", false, false, false);
    spatial->Load();
    AUDIO_SOUND_REF spatial_sound = spatial->Play();
    // Play returns a reference to the base type, so the cast checks which type was really made.
    AUDIO_SPATIAL_SOUND *placed = dynamic_cast<AUDIO_SPATIAL_SOUND *>(spatial_sound.Get());
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->IsPaused());
    EXPECT_EQ(placed->Position.X, 0.0f);
    EXPECT_FALSE(placed->Node.IsValid());

    COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> stream =
        MakeSample<AUDIO_PERSISTENT_SAMPLE>("tone", false, false, false);
    // Drops the earlier messages, so the empty log below speaks only for the closed stream, whose
    // Play is silent where the plain sample logs.
    Diagnostics.Clear();
    EXPECT_EQ(stream->Play()->Channel, AUDIO_NO_CHANNEL);
    EXPECT_EQ(GetLog(), "");
    stream->Load();
    AUDIO_SOUND_REF first = stream->Play();
    ASSERT_TRUE(first->HasChannel());
    // Moves the stream away from 0, so the time read after the second Play proves the rewind.
    stream->SetTime(PRIMITIVE_TIME(0.5f));
    AUDIO_SOUND_REF second = stream->Play();
    EXPECT_TRUE(second->IsPaused());
    EXPECT_EQ(stream->GetTime().GetSecondCount(), 0.0f);
    // There is one stream to play, so the second Play ends the first sound.
    EXPECT_TRUE(first->IsFinished());
}

TEST_F(AudioSampleTest, UnloadStopsEveryChannelOfTheSample)
{
    WriteWave("tone.wav", MakeTestWave(44100, 1, 16, 44100));
    // Looping, so the sounds cannot end by themselves and only Unload can finish them.
    AUDIO_SAMPLE_REF sample(MakeSample<AUDIO_SAMPLE>("tone", true, false, false).Get());
    sample->Load();
    AUDIO_SOUND_REF first = sample->Play();
    AUDIO_SOUND_REF second = sample->Play();
    first->Resume();
    // Shows that the first sound was running, which gives the check after Unload its meaning.
    EXPECT_FALSE(first->IsFinished());
    sample->Unload();
    EXPECT_TRUE(first->IsFinished());
    EXPECT_TRUE(second->IsFinished());
    EXPECT_EQ(sample->SampleHandle, 0);
    // A second Unload finds handle 0 and returns at once.
    sample->Unload();

    // The destructor unloads.
    sample->Load();
    const INT32 handle = sample->SampleHandle;
    AUDIO_SOUND_REF third = sample->Play();
    // Drops the last reference to the sample: the sound holds only a link, which does not keep the
    // sample alive and is no longer valid afterwards.
    sample = nullptr;
    EXPECT_EQ(GetHostSoundSampleLength(handle), 0u);
    EXPECT_TRUE(third->IsFinished());
    EXPECT_FALSE(third->Sample.IsValid());
}

// Updates the audio system in 20 ms steps until the list is empty or the seconds have passed.
bool UpdateUntilEmpty(AUDIO_SYSTEM &system, double seconds)
{
    // A deadline in real time makes a sound that never ends fail the test instead of hanging it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        system.Update(PRIMITIVE_TIME(0.02f), true);
        if (system.Sounds.IsEmpty())
            return true;
        // The device plays in real time, so the loop waits about as long as the step it reports.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(AudioSampleTest, SamplesFromAnArchiveAndStreamsPlayToTheirEnd)
{
    // At 22050 Hz, 4410 samples last 0.2 s and 44100 last 2 s, well inside the limits of 5 and 8 s
    // below. For the stereo wave the count is per channel.
    WriteTestArchive(Folder.GetPhysicalPath("voices.pak"),
                     {{"VOICES\\", "hello.wav", MakeTestWave(22050, 1, 16, 4410)},
                      {"VOICES\\", "lesson.wav", MakeTestWave(22050, 2, 16, 44100)}});
    System().MountInputArchive(Folder.GetPhysicalPath("voices.pak"), true, true, false, false, "");
    AUDIO_SAMPLE_REF sample(MakeSample<AUDIO_SAMPLE>("hello", false, false, false).Get());
    sample->Load();
    ASSERT_NE(sample->SampleHandle, 0);
    AUDIO_SOUND_REF sound = sample->Play();
    Audio->AddSound(sound.Get());
    sound->Resume();
    // Gives up the test's own reference, so the sound's life is left to the audio system.
    sound = nullptr;
    EXPECT_TRUE(UpdateUntilEmpty(*Audio, 5.0));

    COUNTED_REF_TO_<AUDIO_PERSISTENT_SAMPLE> stream =
        MakeSample<AUDIO_PERSISTENT_SAMPLE>("lesson", false, false, true);
    stream->Load();
    ASSERT_NE(stream->StreamHandle, 0);
    EXPECT_FLOAT_EQ(stream->GetLength().GetSecondCount(), 2.0f);
    // This reference is kept, so the sound can still be asked whether it finished after the list
    // is empty.
    AUDIO_SOUND_REF voice = stream->Play();
    Audio->AddSound(voice.Get());
    voice->Resume();
    EXPECT_TRUE(UpdateUntilEmpty(*Audio, 8.0));
    EXPECT_TRUE(voice->IsFinished());
    // The stream stays at its end, 2 s, and is not rewound until the next Play.
    EXPECT_FLOAT_EQ(stream->GetTime().GetSecondCount(), 2.0f);
}
} // namespace
