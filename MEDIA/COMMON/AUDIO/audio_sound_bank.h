#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_factory.h"

// A named group of sound definitions; only an active bank has its samples loaded and makes
// sounds.
class AUDIO_SOUND_BANK : public META_COUNTED_OBJECT
{
public:
    AUDIO_SOUND_BANK();

    // When inactive: becomes active, writes "RootDirectory = %s\n" and loads every sample.
    void Activate();
    // When active: becomes inactive and unloads every sample, stopping their channels.
    void Deactivate();
    // Enters a definition under its name; a name the bank has already keeps its first
    // definition, with a warning. False when the name was taken.
    bool AddSoundFactory(const PRIMITIVE_NAME &name, AUDIO_SOUND_FACTORY *factory);
    // Sets the directory: the audio system's root followed by the bank's text.
    void SetDirectory(const PRIMITIVE_TEXT &directory);
    // The bank's sound of the name; null when it has none or chance chose no sample.
    AUDIO_SOUND_REF CreateSound(const PRIMITIVE_NAME &name, INT32 requested_index);
    // The definition of the name; null when the bank has none.
    AUDIO_SOUND_FACTORY *FindSoundFactory(const PRIMITIVE_NAME &name) const;

    PRIMITIVE_NAME Name;
    PRIMITIVE_TEXT Directory;
    bool ItIsActive;
    bool ItIsDefault;
    PRIMITIVE_HASH_OF_<COUNTED_REF_TO_<AUDIO_SOUND_FACTORY>, PRIMITIVE_NAME> SoundFactories;

    META_DECLARE_CLASS()

private:
    // Calls the function on every factory.
    template <typename FUNCTION> void ForEachFactory(const FUNCTION &function);
};
