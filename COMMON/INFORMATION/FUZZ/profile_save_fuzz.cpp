#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_crc.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <algorithm>

namespace
{
// The bytes of a record before its first slot: the current slot and the gameplay record.
constexpr size_t SLOT_START =
    GAME_PROFILE::SAVE_RECORD_BYTE_COUNT - GAME_PROFILE::SLOT_COUNT * GAME_PROFILE::SLOT_BYTE_COUNT;

// Loads the record into a new profile for the player and reads every slot, repairing those that
// fail.
void LoadRecord(const FUZZ_INPUT &record, INT32 player)
{
    PERSISTENT_MEMORY_STREAM stream;
    SetFuzzStreamBytes(stream, record.data(), record.size());
    stream.OpenBinaryInput();
    COUNTED_REF_TO_<GAME_PROFILE> profile(new GAME_PROFILE);
    profile->Load(stream, player);
    stream.Close();
    ClearPendingError();
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
        profile->IsSlotUnused(slot);
    profile->SelectPlayerSlot(1 - player, GAME_PROFILE::SLOT_COUNT - 1);
    profile->GetPlayerJudoka(player).GetCharacteristicScore();
    if (profile->HasCorruptedSlot())
        profile->RepairCorruptedSlots();
    ClearPendingError();
}

// Loads the input as a profile save record as it stands, then with the checksum of each slot
// made right for its data, so that the slots' judoka records are read.
void ReadProfileSave(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_INPUT record(bytes, bytes + byte_count);
    LoadRecord(record, 0);
    record.resize(std::max(record.size(), size_t(GAME_PROFILE::SAVE_RECORD_BYTE_COUNT)));
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
    {
        UINT8 *slot_bytes = record.data() + SLOT_START + size_t(slot) * GAME_PROFILE::SLOT_BYTE_COUNT;
        const UINT32 checksum = PRIMITIVE_CRC::Compute(slot_bytes + 4, GAME_PROFILE::SLOT_DATA_BYTE_COUNT);
        for (INT32 index = 0; index < 4; ++index)
            slot_bytes[index] = UINT8(checksum >> (8 * index));
    }
    LoadRecord(record, 1);
}

// Appends the save record of a profile whose slots hold judokas with names, grades, careers and
// weights.
void WriteProfileSaveSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile(new GAME_PROFILE);
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; slot += 2)
    {
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
        judoka->Name.SetFromText(slot == 0 ? "Anna" : "Kano Jigoro");
        judoka->RecordCompetitionEntry(slot);
        judoka->RecordCompetitionResult(slot, 2);
        judoka->BoostCharacteristics();
        profile->WriteJudokaConfiguration(*judoka, slot);
    }
    profile->SaveCurrentJudoka(5);
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    profile->Save(stream);
    stream.Close();
    seed_array.push_back(GetFuzzStreamBytes(stream));
}
} // namespace

FUZZ_TARGET(profile_save, ReadProfileSave, WriteProfileSaveSeeds);
