#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_sample.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_spatial_sound.h"

// One sound definition of a bank: its samples, how they load and how one of them is chosen
// each time the sound is made.
class AUDIO_SOUND_FACTORY : public META_COUNTED_OBJECT
{
public:
    // The defaults of a definition that gives nothing.
    AUDIO_SOUND_FACTORY();

    // A paused sound of the chosen sample, with the factory's volume and priority; null when
    // the probability roll chooses no sample.
    AUDIO_SOUND_REF CreateSound(INT32 requested_index);
    // The same, as a spatial sound; null when the sound made is not one.
    AUDIO_SPATIAL_SOUND_REF CreateSpatialSound(INT32 requested_index);
    // The index of the sample to play: by chance, in turn, at random avoiding the recent
    // choices, or the requested one; AUDIO_NO_INDEX for no sound.
    INT32 ChooseSampleIndex(INT32 requested_index);
    // Makes the sample object of one "sample" line (streamed, spatial or plain) and appends it.
    void AddSample(const PRIMITIVE_NAME &name);
    // Makes the ring of recent choices count entries long, all empty.
    void SetHistoryCount(INT32 count);
    // Loads every sample, in order.
    void LoadSamples();
    // Unloads every sample, in order.
    void UnloadSamples();

    bool Persistent;
    bool Looping;
    bool Flipping;
    bool Stereo;
    REAL32 Volume;
    INT32 Frequency; // kept; nothing applies it
    INT32 Priority;
    bool Random;
    bool Spatial;
    bool Omnidirectional; // kept; nothing reads it
    REAL32 MinimumDistance;
    REAL32 MaximumDistance;
    REAL32 Probability;
    AUDIO_SAMPLE_REF_ARRAY Samples;
    PRIMITIVE_INT32_ARRAY RecentSampleIndices;
    INT32 RecentSamplePosition;
    INT32 NextSampleIndex;

    META_DECLARE_CLASS()
};
