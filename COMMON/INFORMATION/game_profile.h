#pragma once

#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

class META_STREAM;

// The player's saved state: six judoka slots, each a judoka record kept as a 2044-byte meta
// stream under its CRC-32, the slots chosen for player one and two with their records, the
// career judoka being played with its slot, and a copy of the options. Its save record is
// 12303 bytes: the current slot, the options singleton's 14-byte gameplay record, then each
// slot's checksum (32-bit, little-endian) and data. Slot arguments outside 0 to 5 and players
// outside 0 and 1 are refused with the check reported.
class GAME_PROFILE : public META_OBJECT
{
public:
    // The number of judoka slots.
    static constexpr INT32 SLOT_COUNT = 6;
    // The data bytes of a slot.
    static constexpr INT32 SLOT_DATA_BYTE_COUNT = 2044;
    // The bytes of a slot in the save record: its checksum, then its data.
    static constexpr INT32 SLOT_BYTE_COUNT = 4 + SLOT_DATA_BYTE_COUNT;
    // The bytes of the save record.
    static constexpr INT32 SAVE_RECORD_BYTE_COUNT =
        1 + GAME_GAMEPLAY_CONFIGURATION::RECORD_BYTE_COUNT + SLOT_COUNT * SLOT_BYTE_COUNT;

    // The options at their defaults, current slot 0, new default current and player judokas,
    // no player slots (0x80000000), every slot holding a default record.
    GAME_PROFILE();

    // Reads the slot into the configuration, starting from its defaults: false, with the log line
    // "Judoka configuration %i is corrupted, reverting to default\n" and the defaults kept, when
    // the slot fails its checksum or its stream cannot be read.
    bool ReadJudokaConfiguration(GAME_JUDOKA_CONFIGURATION &configuration, INT32 slot_index) const;
    // Writes the configuration into the slot as a meta stream with header and tag flag,
    // zero-filled to 2044 bytes, and stores its checksum. A configuration whose stream passes
    // 2044 bytes raises an error and leaves the slot as it was.
    void WriteJudokaConfiguration(const GAME_JUDOKA_CONFIGURATION &configuration, INT32 slot_index);
    // Makes the slot current, gives the options singleton the profile's volumes, merges the
    // profile's gameplay group into it and reads the slot into the current judoka.
    bool ApplyToConfiguration(INT32 slot_index);
    // Makes the slot current and writes the current judoka into it.
    void SaveCurrentJudoka(INT32 slot_index);
    // Makes the slot the player's and reads it into the player's judoka.
    bool SelectPlayerSlot(INT32 player_index, INT32 slot_index);
    // Tells whether the slot reads as a record of empty or "PLAYER" name (a corrupted slot
    // reads so).
    bool IsSlotUnused(INT32 slot_index) const;
    // Tells whether a slot fails its checksum or cannot be read.
    bool HasCorruptedSlot() const;
    // Writes a default record into every slot that fails its checksum or cannot be read.
    void RepairCorruptedSlots();
    // Writes a default record into the slot.
    void ResetSlot(INT32 slot_index);
    // Makes slot 0 current and writes a default record into every slot.
    void ResetAllSlots();
    // Makes slot 0 current and sets the current judoka to its defaults.
    void ResetCurrentJudoka();

    // Writes the save record; nothing while an error is pending.
    void Save(META_STREAM &stream) const;
    // Reads a save record: the current slot (above 5 taken as 5), the gameplay record into the
    // profile's own options, validated, and the six slots as they stand; then, for player 0
    // or 1, the current slot becomes the player's and is read into his judoka. A record the
    // stream cannot supply whole raises "bad profile save record : " and the stream's error
    // and changes nothing.
    void Load(META_STREAM &stream, INT32 player_index);

    // Returns the current slot.
    INT32 GetCurrentSlot() const { return CurrentSlot; }
    // Returns the career judoka being played.
    GAME_JUDOKA_CONFIGURATION &GetCurrentJudoka() const { return *CurrentJudoka; }
    // Returns the player's slot (0x80000000 when none); the player is not checked.
    INT32 GetPlayerSlot(INT32 player_index) const { return PlayerSlotTable[player_index]; }
    // Returns the player's judoka; the player is not checked.
    GAME_JUDOKA_CONFIGURATION &GetPlayerJudoka(INT32 player_index) const
    {
        return *PlayerJudokaTable[player_index];
    }
    // Returns the profile's options.
    GAME_CONFIGURATION &GetConfiguration() { return Configuration; }
    // Returns the slot's stored checksum; the slot is not checked.
    UINT32 GetSlotChecksum(INT32 slot_index) const { return SlotTable[slot_index].Checksum; }
    // Returns the slot's data bytes; the slot is not checked.
    UINT8 *GetSlotData(INT32 slot_index) { return SlotTable[slot_index].Data; }
    const UINT8 *GetSlotData(INT32 slot_index) const { return SlotTable[slot_index].Data; }

    META_DECLARE_CLASS()

private:
    // One saved judoka record.
    struct SLOT
    {
        UINT32 Checksum;
        UINT8 Data[SLOT_DATA_BYTE_COUNT];
    };

    // Tells whether the slot is 0 to 5, reporting the check when it is not.
    static bool IsSlotIndex(INT32 slot_index);
    // Returns the CRC-32 of a slot's data bytes.
    static UINT32 ComputeChecksum(const UINT8 *data);

    SLOT SlotTable[SLOT_COUNT];
    INT32 PlayerSlotTable[2];
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> PlayerJudokaTable[2];
    INT32 CurrentSlot;
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> CurrentJudoka;
    GAME_CONFIGURATION Configuration;
};
