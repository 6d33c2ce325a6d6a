#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound_effect.h"

class AUDIO_SAMPLE;

// The channel value of a sound that has none.
constexpr INT32 AUDIO_NO_CHANNEL = INT32(0x80000000);

// One use of a sample: one channel of the sound device, with its effects. Without a channel,
// every channel operation is ignored or answers a neutral value. Destroying a sound stops its
// channel.
class AUDIO_SOUND : public META_OBJECT
{
public:
    // A sound on the channel (AUDIO_NO_CHANNEL for none).
    explicit AUDIO_SOUND(INT32 channel = AUDIO_NO_CHANNEL);
    // Stops the channel, then releases the link to the sample and the effects.
    ~AUDIO_SOUND() override;

    // Applies the effects in order, removing those that answer false.
    virtual void Update(const PRIMITIVE_TIME &step);

    // True when the sound has a channel.
    bool HasChannel() const { return Channel != AUDIO_NO_CHANNEL; }
    // The volume, 0 to 1, read back from the device; 0 without a channel.
    REAL32 GetVolume() const;
    // Sets the volume, 0 to 1, times AudioVolumeFactor.
    void SetVolume(REAL32 volume);
    // The frequency the channel plays at; 0 without a channel.
    REAL32 GetFrequency() const;
    // The priority of the channel; 0 without a channel.
    INT32 GetPriority() const;
    // Sets the priority of the channel.
    void SetPriority(INT32 priority);
    // The position in the sound; 0 without a channel.
    PRIMITIVE_TIME GetTime() const;
    // Moves to the position in the sound.
    void SetTime(const PRIMITIVE_TIME &time);
    // True when the channel is paused; false without a channel.
    bool IsPaused() const;
    // True once the channel no longer plays the sound; true without a channel.
    bool IsFinished() const;
    // Pauses the channel.
    void Pause();
    // Resumes the channel.
    void Resume();
    // Stops the channel.
    void Stop();
    // Sets the volume from the squared distance to the listener: full up to
    // MinimumSpatialDistance, silent from MaximumSpatialDistance, linear in between.
    void SetDistanceVolume(REAL32 square_distance);

    // Distance up to which SetDistanceVolume gives full volume; 0 at start.
    static REAL32 MinimumSpatialDistance;
    // Distance from which SetDistanceVolume gives silence; 100 at start.
    static REAL32 MaximumSpatialDistance;

    PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<AUDIO_SOUND_EFFECT>> Effects;
    COUNTED_LINK_TO_<AUDIO_SAMPLE> Sample; // the sample that made the sound, when it gave one
    INT32 Channel;

    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);
};

typedef COUNTED_REF_TO_<AUDIO_SOUND> AUDIO_SOUND_REF;
