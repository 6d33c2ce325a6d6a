#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_spatial_sound.h"

class AUDIO_SOUND_BANK;
class AUDIO_SOUND_BANK_GRAMMAR;
class AUDIO_SOUND_FACTORY;
class PARSED_NODE;

// The index that names no bank and requests no sample.
constexpr INT32 AUDIO_NO_INDEX = INT32(0x80000000);

// The banks of named sounds, in the order they were read across the definition files; only
// active banks make sounds.
class AUDIO_SOUND_POOL : public META_COUNTED_OBJECT
{
public:
    AUDIO_SOUND_POOL();
    ~AUDIO_SOUND_POOL() override;

    // Reads one definition file and appends its banks. A file that does not parse adds no bank
    // and leaves "invalid script line : ..." pending; a file that cannot be read adds nothing (the
    // file system reports it). A sound without sample, a random sound whose history is not
    // shorter than its samples, or a persistent spatial sound stops the reading there with
    // "sound without sample : ", "history too long : " or "persistent spatial sound : " and the
    // sound's name pending, keeping what came before.
    void LoadBankFile(const PRIMITIVE_TEXT &path);
    // The index of the first bank of the name; AUDIO_NO_INDEX when none.
    INT32 GetBankIndex(const PRIMITIVE_NAME &name) const;
    // Activates the bank when it is inactive.
    void ActivateBank(INT32 index);
    // Deactivates every other active bank that is not the default one, then activates the bank
    // (none for AUDIO_NO_INDEX).
    void ActivateBankExclusively(INT32 index);
    // Deactivates the bank when it is active; the default bank is deactivated too, after the
    // warning "AUDIO_SYSTEM : Warning - Deactivating default bank\n".
    void DeactivateBank(INT32 index);
    // A paused sound of the name from the first active bank that knows it; null when none.
    AUDIO_SOUND_REF CreateSound(const PRIMITIVE_NAME &name, INT32 requested_index);
    // The same for a sound defined "spatial"; when no active bank knows the name, writes
    // "AUDIO_SYSTEM : Cannot load <name> sound - Reason :No active bank" on the debug output.
    AUDIO_SPATIAL_SOUND_REF CreateSpatialSound(const PRIMITIVE_NAME &name, INT32 requested_index);
    // Releases every bank with its samples.
    void RemoveAllBanks();

    PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<AUDIO_SOUND_BANK>> Banks;

    META_DECLARE_CLASS()

private:
    // The bank of a valid index; null otherwise.
    AUDIO_SOUND_BANK *GetBank(INT32 index) const;
    // The first active bank whose definitions have the name; null when none.
    AUDIO_SOUND_FACTORY *FindActiveFactory(const PRIMITIVE_NAME &name) const;
    // Appends the bank of a Bank node; false when a sound stopped the reading.
    bool AddBank(const PARSED_NODE &bank_node, const AUDIO_SOUND_BANK_GRAMMAR &grammar);
    // Adds the sound of a Sound node to the bank; false with the error pending when refused.
    bool AddSound(AUDIO_SOUND_BANK &bank, const PARSED_NODE &sound_node,
                  const AUDIO_SOUND_BANK_GRAMMAR &grammar);
};
