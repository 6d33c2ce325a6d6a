/*
 * Turns one sound definition into sample objects and, on request, picks one and plays it with the
 * definition's volume and priority. The flags and distances must be set before AddSample, which
 * copies them into the new sample. The choice keeps state between calls, a turn counter and a ring
 * of recent indices, so equal requests can give different samples.
 */
#include "MEDIA/COMMON/AUDIO/audio_sound_factory.h"

#include "HOST/SOUND/host_sound_channel.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_persistent_sample.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_spatial_sample.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_pool.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

AUDIO_SOUND_FACTORY::AUDIO_SOUND_FACTORY()
    : Persistent(false), Looping(false), Flipping(false), Stereo(false), Volume(1.0f), Frequency(44100),
      Priority(0), Random(false), Spatial(false), Omnidirectional(false), MinimumDistance(4.0f),
      MaximumDistance(1000.0f), Probability(1.0f), RecentSamplePosition(0), NextSampleIndex(0)
{
}

AUDIO_SOUND_REF AUDIO_SOUND_FACTORY::CreateSound(INT32 requested_index)
{
    const INT32 index = ChooseSampleIndex(requested_index);
    if (index == AUDIO_NO_INDEX)
        return AUDIO_SOUND_REF();
    AUDIO_SOUND_REF sound = Samples[index]->Play();
    // A sound that got no channel is still returned; only the device settings are skipped.
    if (sound->HasChannel())
    {
        // The global factor is applied once, at creation: Volume 0.5 with a factor of 0.5 passes
        // 0.25 to the conversion.
        SetHostSoundVolume(sound->Channel, GetDeviceVolume(Volume * AudioVolumeFactor));
        SetHostSoundPriority(sound->Channel, Priority);
    }
    return sound;
}

AUDIO_SPATIAL_SOUND_REF AUDIO_SOUND_FACTORY::CreateSpatialSound(INT32 requested_index)
{
    AUDIO_SOUND_REF sound = CreateSound(requested_index);
    // The cast gives null for a null sound as well as for one that is not spatial.
    return AUDIO_SPATIAL_SOUND_REF(dynamic_cast<AUDIO_SPATIAL_SOUND *>(sound.Get()));
}

INT32 AUDIO_SOUND_FACTORY::ChooseSampleIndex(INT32 requested_index)
{
    MATH_RANDOMIZER &randomizer = *MATH_RANDOMIZER::GetInstance();
    // The roll comes first, so a failed one leaves the turn and the history untouched. With
    // Probability 0.25 a draw of 0.6 gives no sound; at exactly 1 no random number is used up.
    if (Probability != 1.0f && randomizer.GetRandomReal() > Probability)
        return AUDIO_NO_INDEX;
    const INT32 sample_count = Samples.GetItemCount();
    // A lone sample is chosen whatever was requested. The count must not be zero, as the
    // remainders below divide by it; the pool refuses definitions without samples.
    if (sample_count == 1)
        return 0;
    if (!Random)
    {
        // A request past the end wraps: 5 with three samples gives 2. It does not move the turn
        // counter, and a random definition ignores it.
        if (requested_index != AUDIO_NO_INDEX)
            return requested_index % sample_count;
        const INT32 index = NextSampleIndex;
        NextSampleIndex = (NextSampleIndex + 1) % sample_count;
        return index;
    }
    const INT32 history_count = RecentSampleIndices.GetItemCount();
    if (history_count < 1)
        return randomizer.GetRandomInteger(0, sample_count);
    // The loader keeps the history shorter than the sample count, so a free value exists.
    for (;;)
    {
        const INT32 index = randomizer.GetRandomInteger(0, sample_count);
        bool it_is_recent = false;
        // With four samples and a ring holding 1 and 3, draws of 1 and 3 are thrown away until 0
        // or 2 comes up.
        for (INT32 slot = 0; slot < history_count; ++slot)
            it_is_recent = it_is_recent || RecentSampleIndices[slot] == index;
        if (it_is_recent)
            continue;
        // The position marks the oldest entry once the ring is full, so the new choice replaces
        // that one.
        RecentSampleIndices[RecentSamplePosition] = index;
        RecentSamplePosition = (RecentSamplePosition + 1) % history_count;
        return index;
    }
}

void AUDIO_SOUND_FACTORY::AddSample(const PRIMITIVE_NAME &name)
{
    AUDIO_SAMPLE_REF sample;
    // Persistent is tested first and would win over Spatial; the pool refuses a definition that
    // has both.
    if (Persistent)
        sample = new AUDIO_PERSISTENT_SAMPLE();
    else if (Spatial)
    {
        AUDIO_SPATIAL_SAMPLE *spatial_sample = new AUDIO_SPATIAL_SAMPLE();
        spatial_sample->MinimumDistance = MinimumDistance;
        spatial_sample->MaximumDistance = MaximumDistance;
        sample = spatial_sample;
    }
    else
        sample = new AUDIO_SAMPLE();
    sample->Name = name;
    sample->Looping = Looping;
    sample->Flipping = Flipping;
    sample->Stereo = Stereo;
    Samples.SetItemCount(Samples.GetItemCount() + 1);
    Samples.GetLastItem() = sample;
}

void AUDIO_SOUND_FACTORY::SetHistoryCount(INT32 count)
{
    // A count of zero or less empties the ring and so turns the history off. Slots start as
    // AUDIO_NO_INDEX, which matches no sample, so they exclude nothing.
    RecentSampleIndices.SetItemCount(count > 0 ? count : 0);
    for (INT32 slot = 0; slot < RecentSampleIndices.GetItemCount(); ++slot)
        RecentSampleIndices[slot] = AUDIO_NO_INDEX;
    RecentSamplePosition = 0;
}

void AUDIO_SOUND_FACTORY::LoadSamples()
{
    for (INT32 index = 0; index < Samples.GetItemCount(); ++index)
        Samples[index]->Load();
}

void AUDIO_SOUND_FACTORY::UnloadSamples()
{
    for (INT32 index = 0; index < Samples.GetItemCount(); ++index)
        Samples[index]->Unload();
}

META_DEFINE_NAMED_CLASS(AUDIO_SOUND_FACTORY, "AUDIO_SOUND_FACTORY")
