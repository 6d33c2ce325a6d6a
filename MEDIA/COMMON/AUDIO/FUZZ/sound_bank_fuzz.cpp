#include "HOST/TEST/host_sound_test_file.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("sound_bank");
    return folder;
}

// Reads the input as a sound-bank definition file whose samples lie in the folder (two short
// tones; a bank directory finds none), then activates each bank in turn and makes sounds of the
// names the seeds use; everything it made is dropped again.
void ReadSoundBank(const UINT8 *bytes, size_t byte_count)
{
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    if (audio == nullptr)
        return;
    // The test programs do not start the module that defines the ready-made rules.
    static const bool it_has_ready_made_rules = (PARSED_GRAMMAR::DefineReadyMadeRules(), true);
    (void)it_has_ready_made_rules;
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteFile("click.wav", MakeTestWave(8000, 1, 8, 40));
    folder.WriteFile("step.wav", MakeTestWave(8000, 2, 16, 40));
    folder.WriteInput("banks.txt", bytes, byte_count);
    const PRIMITIVE_TEXT root_directory = audio->RootDirectory;
    audio->LoadSoundBankFile(folder.GetLogicalPath("banks.txt"), folder.GetLogicalPath(""));
    ClearPendingError();
    AUDIO_SOUND_POOL &pool = audio->SoundPool;
    for (INT32 index = 0; index < pool.Banks.GetItemCount() && index < 8; ++index)
    {
        pool.ActivateBankExclusively(index);
        for (const char *name : {"click", "step", "music", "hit"})
        {
            for (INT32 count = 0; count < 3; ++count)
            {
                audio->CreateSound(PRIMITIVE_NAME(name));
                audio->CreateSpatialSound(PRIMITIVE_NAME(name));
            }
        }
        audio->Update(PRIMITIVE_TIME(0.04f), true);
        pool.DeactivateBank(index);
    }
    audio->RemoveAllSounds();
    pool.RemoveAllBanks();
    audio->RootDirectory = root_directory;
    ClearPendingError();
    folder.Unmount();
}

void WriteSoundBankSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array,
                   "-- the interface\nbank default\nsound click volume 0.5 priority 3 sample \"click\"\n"
                   "looping stereo sound music volume 0.25 sample \"click\"\n");
    AppendSeedText(seed_array,
                   "bank combat directory \"SFX\\\"\nspatial sound step closest 1.0 furthest 20.0 "
                   "random probability 0.75 history 1\nsample \"step\"\nsample \"step\"\nsample \"gone\"\n"
                   "persistent flipping omnidirectional sound hit frequency 22050 sample \"step\"\n"
                   "bank default sound click sample \"click\"\n");
}
} // namespace

FUZZ_TARGET(sound_bank, ReadSoundBank, WriteSoundBankSeeds);
