#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"

// One sound file known by its name without extension, loaded whole into the sound device and
// played in the plane; every play makes a new paused sound on a free channel.
class AUDIO_SAMPLE : public META_COUNTED_OBJECT
{
public:
    // An unloaded sample with an empty name and no flag; makes sure the audio system exists
    // and has its file extensions.
    AUDIO_SAMPLE();
    // Unloads the sample.
    ~AUDIO_SAMPLE() override;

    // False: the sample is loaded whole.
    virtual bool IsPersistent() const;
    // False: the sample plays in the plane.
    virtual bool IsSpatial() const;
    // The length in seconds; 0 when not loaded.
    virtual PRIMITIVE_TIME GetLength() const;
    // Opens one file in the device; true when it gave a handle (an old handle stays when it
    // gave none).
    virtual bool LoadFile(const PRIMITIVE_TEXT &path);
    // Stops every channel that plays the sample and frees it; nothing when not loaded.
    virtual void Unload();
    // A new paused sound of the sample, linked to it; without a channel when none could be
    // had ("could not play audio sample : %s\n" on the debug output).
    virtual AUDIO_SOUND_REF Play();

    // Unloads, then tries the name with each extension of the audio system in order until one
    // loads; a file that exists but does not decode is reported on the debug output.
    void Load();
    // The mode bits the device opens the file with.
    UINT32 GetMode() const;

    PRIMITIVE_NAME Name;
    bool Looping;
    bool Flipping; // with Looping, back and forth
    bool Stereo;
    INT32 SampleHandle; // 0 when not loaded

    META_DECLARE_CLASS()

protected:
    // The kind part of the mode: in the plane or in space.
    virtual UINT32 GetKindMode() const;
};

typedef COUNTED_REF_TO_<AUDIO_SAMPLE> AUDIO_SAMPLE_REF;
typedef PRIMITIVE_ARRAY_OF_<AUDIO_SAMPLE_REF> AUDIO_SAMPLE_REF_ARRAY;
