#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_spatial_listener.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_spatial_sound.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_pool.h"

// Multiplies every channel volume the audio classes set; 1 at start.
extern REAL32 AudioVolumeFactor;

// The device volume (0 to 255) of a volume of 0 to 1: times 255, truncated; a volume outside
// 0 to 1 (a bank may give any real) gives the nearest end.
INT32 GetDeviceVolume(REAL32 volume);

// The one object through which the game makes sound: it starts the sound device and routes
// its files through the file system, holds the sound banks, makes sounds by name, keeps every
// sound it made or was given in one list, and updates the listener and the sounds once a step.
class AUDIO_SYSTEM : public META_COUNTED_OBJECT
{
public:
    // Starts the sound device: version, output, driver, 44100 Hz with 16 channels, file
    // callbacks; a non-zero error code of a step is written as "Sound error %d\n".
    AUDIO_SYSTEM();
    // Empties the list, releases the banks and their samples, then closes the device.
    ~AUDIO_SYSTEM() override;

    // Sets RootDirectory to the root, then reads the definition file into SoundPool.
    void LoadSoundBankFile(const PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &root);

    // The instance, created on first use; null once the module was shut down.
    static AUDIO_SYSTEM *GetInstance();
    // Module start: creates the instance when absent.
    static void CreateInstance();
    // Module shutdown: releases the instance; it is never created again.
    static void DestroyInstance();
    // Test seam: lets the next request make a new system after a shutdown.
    static void RestartInstance();

    // A paused sound of the name from the active banks, appended to the list; null when none.
    AUDIO_SOUND_REF CreateSound(const PRIMITIVE_NAME &name);
    // The same for a sound defined "spatial".
    AUDIO_SPATIAL_SOUND_REF CreateSpatialSound(const PRIMITIVE_NAME &name);
    // CreateSound, then un-pauses the sound; answers it.
    AUDIO_SOUND_REF StartSound(const PRIMITIVE_NAME &name);
    // StartSound, keeping nothing: the list keeps the sound until it has finished.
    void PlaySound(const PRIMITIVE_NAME &name);
    // CreateSpatialSound, placed at the position and un-paused, keeping nothing.
    void PlaySpatialSound(const PRIMITIVE_NAME &name, const MATH_VECTOR_3 &position);
    // Appends a sound to the list, so that it is updated.
    void AddSound(AUDIO_SOUND *sound);
    // Empties the list.
    void RemoveAllSounds();

    // Once a step: with sounds in the list, the listener, then each sound (dropping those that
    // finished when asked); then the device's own work.
    void Update(const PRIMITIVE_TIME &step, bool it_drops_finished);
    // Pauses every listed sound that has a channel.
    void PauseAllSounds();
    // Resumes every listed sound that has a channel.
    void ResumeAllSounds();
    // Stops every listed sound that has a channel; the list is kept.
    void StopAllSounds();
    // Sets the master volume of the device, 0 to 1.
    void SetSoundEffectsVolume(REAL32 volume);
    // The master volume of the device, 0 to 1.
    REAL32 GetSoundEffectsVolume() const;
    // Why a person hears nothing ("no sound device", "no sound output"...); empty while the
    // device plays on a real output.
    const PRIMITIVE_TEXT &GetSoundOffReason() const { return SoundOffReason; }

    // Fills FileExtensions with the extensions samples are tried with, when it is empty.
    void InitializeFileExtensions();

    // The file callbacks of the sound device, over the file system. Open answers null when
    // the file system has no such file or cannot open it (its error goes to the file error
    // callback with code 2 and is caught); read answers the bytes really read, at most those
    // left; seek (mode 0 from the start, 1 from the position, 2 from the end; any other mode
    // does nothing) answers 0, or -1 when the place is outside the file; tell answers the
    // position.
    static void *OpenAudioFile(const char *name);
    static void CloseAudioFile(void *handle);
    static int ReadAudioFile(void *buffer, int byte_count, void *handle);
    static int SeekAudioFile(void *handle, int offset, int mode);
    static int TellAudioFile(void *handle);

    PRIMITIVE_TEXT RootDirectory;
    AUDIO_SOUND_POOL SoundPool;
    AUDIO_SPATIAL_LISTENER Listener;
    PRIMITIVE_LIST_OF_<AUDIO_SOUND_REF> Sounds;
    PRIMITIVE_TEXT_ARRAY FileExtensions;

    META_DECLARE_CLASS()

private:
    // Calls the function on every listed sound that has a channel.
    template <typename FUNCTION> void ForEachPlayingSound(const FUNCTION &function);

    PRIMITIVE_TEXT SoundOffReason;
};
