/*
 * Wraps one device channel and the effects that work on it. Methods test HasChannel before they
 * touch the device, so a sound that got no channel can be used like any other. Stop leaves Channel
 * set, so whether a sound has ended is asked of the device through IsFinished. Update runs the
 * effects, which act back on the sound through its public methods.
 */
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"

#include "HOST/SOUND/host_sound_channel.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_sample.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

REAL32 AUDIO_SOUND::MinimumSpatialDistance = 0.0f;
REAL32 AUDIO_SOUND::MaximumSpatialDistance = 100.0f;

AUDIO_SOUND::AUDIO_SOUND(INT32 channel) : Channel(channel)
{
}

AUDIO_SOUND::~AUDIO_SOUND()
{
    if (HasChannel())
    {
        StopHostSound(Channel);
        Channel = AUDIO_NO_CHANNEL;
    }
    // The channel is already stopped when the sample link and the effects go.
    Sample.Reset();
    Effects.SetEmpty();
}

void AUDIO_SOUND::Update(const PRIMITIVE_TIME &step)
{
    for (INT32 index = 0; index < Effects.GetItemCount();)
    {
        // The array may hold the effect's last reference: keep it while it works.
        COUNTED_REF_TO_<AUDIO_SOUND_EFFECT> effect = Effects[index];
        if (effect->Apply(*this, step))
            ++index;
        else
            Effects.ResizeRange(index, 1, 0);
    }
}

REAL32 AUDIO_SOUND::GetVolume() const
{
    // The device counts volume from 0 to 255: 51 reads back as 0.2.
    return HasChannel() ? REAL32(GetHostSoundVolume(Channel)) / 255.0f : 0.0f;
}

void AUDIO_SOUND::SetVolume(REAL32 volume)
{
    if (HasChannel())
        SetHostSoundVolume(Channel, GetDeviceVolume(AudioVolumeFactor * volume));
}

REAL32 AUDIO_SOUND::GetFrequency() const
{
    return HasChannel() ? REAL32(GetHostSoundFrequency(Channel)) : 0.0f;
}

INT32 AUDIO_SOUND::GetPriority() const
{
    return HasChannel() ? GetHostSoundPriority(Channel) : 0;
}

void AUDIO_SOUND::SetPriority(INT32 priority)
{
    if (HasChannel())
        SetHostSoundPriority(Channel, priority);
}

PRIMITIVE_TIME AUDIO_SOUND::GetTime() const
{
    if (!HasChannel())
        return PRIMITIVE_TIME(0.0f);
    const INT32 frequency = GetHostSoundFrequency(Channel);
    if (frequency == 0)
        return PRIMITIVE_TIME(0.0f);
    // The position is in samples, so dividing by the channel's frequency gives seconds; the check
    // above keeps a zero frequency out of the division.
    return PRIMITIVE_TIME(REAL32(GetHostSoundPosition(Channel)) / REAL32(frequency));
}

void AUDIO_SOUND::SetTime(const PRIMITIVE_TIME &time)
{
    // Seconds to samples: 0.5 s at 22050 Hz is position 11025.
    if (HasChannel())
        SetHostSoundPosition(Channel, UINT32(REAL32(GetHostSoundFrequency(Channel)) * time.GetSecondCount()));
}

bool AUDIO_SOUND::IsPaused() const
{
    return HasChannel() && GetHostSoundPaused(Channel);
}

bool AUDIO_SOUND::IsFinished() const
{
    return !HasChannel() || !IsHostSoundPlaying(Channel);
}

void AUDIO_SOUND::Pause()
{
    if (HasChannel())
        SetHostSoundPaused(Channel, true);
}

void AUDIO_SOUND::Resume()
{
    if (HasChannel())
        SetHostSoundPaused(Channel, false);
}

void AUDIO_SOUND::Stop()
{
    if (HasChannel())
        StopHostSound(Channel);
}

// Works on squared distances throughout, which spares a square root. With limits 0 and 100, a
// distance of 50 arrives as 2500; the fraction is 2500 / 10000 = 0.25 and the volume 0.75 times
// AudioVolumeFactor. It replaces the volume set before.
void AUDIO_SOUND::SetDistanceVolume(REAL32 square_distance)
{
    const REAL32 minimum = MinimumSpatialDistance * MinimumSpatialDistance;
    const REAL32 maximum = MaximumSpatialDistance * MaximumSpatialDistance;
    REAL32 distance = square_distance > minimum ? square_distance : minimum;
    distance = distance < maximum ? distance : maximum;
    // Equal limits would divide by zero; they give full volume instead.
    const REAL32 fraction = minimum == maximum ? 0.0f : (distance - minimum) / (maximum - minimum);
    if (HasChannel())
        SetHostSoundVolume(Channel, GetDeviceVolume((1.0f - fraction) * AudioVolumeFactor));
}

META_DEFINE_CLASS_BUILDER(AUDIO_SOUND)

void AUDIO_SOUND::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "AUDIO_SOUND", sizeof(AUDIO_SOUND), META_OBJECT::GetStaticMetaType());
}

// Registers the addresses of the two static limits, which all sounds share.
void AUDIO_SOUND::RegisterMetaMembers(META_TYPE &type)
{
    type.AddStaticAttribute("MinimumSpatialDistance", &MinimumSpatialDistance, GetStaticMetaTypeOf<REAL32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("MaximumSpatialDistance", &MaximumSpatialDistance, GetStaticMetaTypeOf<REAL32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
}
