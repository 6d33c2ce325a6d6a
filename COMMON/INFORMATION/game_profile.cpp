/*
 * Stores judoka records in six fixed-size slots, each a serialized stream guarded by a checksum,
 * and moves them between the slots, the judokas in play and a save record. Reading and writing a
 * slot each have a single method, on which selecting, saving, repairing and resetting are built. A
 * slot that can't be read yields a default judoka, so callers have a usable record even when the
 * answer is false. Slot reads and writes do nothing useful while an error is already pending, so
 * errors must be handled before these methods are called.
 */
#include "COMMON/INFORMATION/game_profile.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_crc.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

namespace
{
// The players that have a slot and a judoka.
constexpr INT32 PLAYER_COUNT = 2;
// The highest slot a save record's current slot may name.
constexpr INT32 LAST_SLOT_INDEX = GAME_PROFILE::SLOT_COUNT - 1;

// Writes the value into four bytes, least significant first.
void WriteLittleEndian(UINT8 *bytes, UINT32 value)
{
    // 0x12345678 becomes 78 56 34 12, whatever the byte order of the machine.
    for (INT32 index = 0; index < 4; ++index)
        bytes[index] = UINT8(value >> (8 * index));
}

// Reads four bytes, least significant first.
UINT32 ReadLittleEndian(const UINT8 *bytes)
{
    UINT32 value = 0;
    // Each byte is widened to unsigned before the shift, since moving a high byte up by 24 would
    // not fit a signed 32-bit integer.
    for (INT32 index = 0; index < 4; ++index)
        value |= UINT32(bytes[index]) << (8 * index);
    return value;
}

// Replaces the pending error of a save record read by one that names the record.
void RaiseSaveRecordError()
{
    // The new message is built while the pending error still exists, because it quotes that
    // error's text. An error must therefore be pending on entry.
    const PRIMITIVE_TEXT message =
        PRIMITIVE_TEXT::AddCharactersBefore("bad profile save record : ", GetPendingError()->GetMessage());
    ClearPendingError();
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

// A new judoka record at its defaults.
COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> MakeJudoka()
{
    return COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION>(new GAME_JUDOKA_CONFIGURATION);
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_PROFILE)

void GAME_PROFILE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_PROFILE", sizeof(GAME_PROFILE), META_OBJECT::GetStaticMetaType());
}

GAME_PROFILE::GAME_PROFILE() : SlotTable(), PlayerSlotTable{NO_INDEX, NO_INDEX}, CurrentSlot(0)
{
    CurrentJudoka = MakeJudoka();
    for (INT32 player_index = 0; player_index < PLAYER_COUNT; ++player_index)
        PlayerJudokaTable[player_index] = MakeJudoka();
    // Replaces the zeroed slots by serialized default records with matching checksums, so that a
    // new profile reads like a saved one.
    ResetAllSlots();
}

bool GAME_PROFILE::IsSlotIndex(INT32 slot_index)
{
    VALIDATE(slot_index >= 0 && slot_index < SLOT_COUNT);
    return slot_index >= 0 && slot_index < SLOT_COUNT;
}

UINT32 GAME_PROFILE::ComputeChecksum(const UINT8 *data)
{
    // Covers the whole data area, zero filling included, so writing and reading need not agree on
    // the length of the stream inside.
    PRIMITIVE_CRC crc;
    crc.Begin();
    crc.Update(data, SLOT_DATA_BYTE_COUNT);
    crc.End();
    return crc.GetValue();
}

// Copies the slot's bytes into a memory stream and deserializes them from there, after the
// checksum has matched. The slot itself is not changed, even when it proves corrupted.
bool GAME_PROFILE::ReadJudokaConfiguration(GAME_JUDOKA_CONFIGURATION &configuration, INT32 slot_index) const
{
    configuration.SetDefault();
    // With an error already pending the answer is false and the defaults stand, but no corruption
    // is logged. This test also means that any error found after the reading below came from the
    // reading.
    if (!IsSlotIndex(slot_index) || IsErrorPending())
        return false;
    const SLOT &slot = SlotTable[slot_index];
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteBytes(slot.Data, SLOT_DATA_BYTE_COUNT);
    stream.Close();
    // Compared before deserializing, so bytes that fail the checksum are not interpreted at all.
    bool it_is_read = ComputeChecksum(slot.Data) == slot.Checksum;
    if (it_is_read)
    {
        stream.OpenMetaInput();
        GAME_JUDOKA_CONFIGURATION::GetStaticMetaType()->Serialize(&configuration, stream);
        stream.CloseBase();
        // A record that passes its checksum but not its reading is as bad as a corrupted one.
        it_is_read = !IsErrorPending();
        ClearPendingError();
    }
    if (!it_is_read)
    {
        // A reading that fails midway may have filled some fields, so the defaults are set a
        // second time.
        configuration.SetDefault();
        LogFormat("Judoka configuration %i is corrupted, reverting to default\n", slot_index);
    }
    return it_is_read;
}

// Serializes into a memory stream first and touches the slot only when the result is complete and
// fits, so a failure keeps the earlier record.
void GAME_PROFILE::WriteJudokaConfiguration(const GAME_JUDOKA_CONFIGURATION &configuration, INT32 slot_index)
{
    if (!IsSlotIndex(slot_index) || IsErrorPending())
        return;
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenMetaOutput(true);
    // Serialize takes a writable object for both directions; the stream was opened for output, so
    // the configuration is the source here.
    GAME_JUDOKA_CONFIGURATION::GetStaticMetaType()->Serialize(
        const_cast<GAME_JUDOKA_CONFIGURATION *>(&configuration), stream);
    stream.Close();
    if (IsErrorPending())
        return;
    // The stream's bytes lie in its first block; the slot's bytes after them are zeros.
    const INT32 byte_count = stream.GetByteRope().GetItemCount();
    // A stream of exactly 2044 bytes still fits.
    if (byte_count > SLOT_DATA_BYTE_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "judoka configuration too long for a profile slot");
        return;
    }
    SLOT &slot = SlotTable[slot_index];
    // Clears what a longer earlier record may have left behind the new stream, as those bytes
    // enter the checksum too.
    std::memset(slot.Data, 0, SLOT_DATA_BYTE_COUNT);
    if (byte_count > 0)
        std::memcpy(slot.Data, stream.GetByteRope().GetItem(0), size_t(byte_count));
    slot.Checksum = ComputeChecksum(slot.Data);
}

// The slot becomes current even when its record can't be read; the current judoka then holds the
// defaults and the answer is false.
bool GAME_PROFILE::ApplyToConfiguration(INT32 slot_index)
{
    if (!IsSlotIndex(slot_index))
        return false;
    CurrentSlot = slot_index;
    // The singleton is the target and the profile's own Configuration the source. Only the three
    // volumes and the gameplay group are carried over here.
    GAME_CONFIGURATION &options = *GAME_CONFIGURATION::GetInstance();
    options.AudioConfiguration.MenuVolume = Configuration.AudioConfiguration.MenuVolume;
    options.AudioConfiguration.AmbianceVolume = Configuration.AudioConfiguration.AmbianceVolume;
    options.AudioConfiguration.EffectsVolume = Configuration.AudioConfiguration.EffectsVolume;
    options.GameplayConfiguration.MergeFrom(Configuration.GameplayConfiguration);
    return ReadJudokaConfiguration(*CurrentJudoka, slot_index);
}

void GAME_PROFILE::SaveCurrentJudoka(INT32 slot_index)
{
    if (!IsSlotIndex(slot_index))
        return;
    CurrentSlot = slot_index;
    WriteJudokaConfiguration(*CurrentJudoka, slot_index);
}

// Both players may choose the same slot: each reads it into a judoka of his own, so changes to one
// don't reach the other.
bool GAME_PROFILE::SelectPlayerSlot(INT32 player_index, INT32 slot_index)
{
    VALIDATE(player_index >= 0 && player_index < PLAYER_COUNT);
    if (player_index < 0 || player_index >= PLAYER_COUNT || !IsSlotIndex(slot_index))
        return false;
    PlayerSlotTable[player_index] = slot_index;
    return ReadJudokaConfiguration(*PlayerJudokaTable[player_index], slot_index);
}

bool GAME_PROFILE::IsSlotUnused(INT32 slot_index) const
{
    if (!IsSlotIndex(slot_index))
        return false;
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> configuration = MakeJudoka();
    // The result can be ignored, because a failed read leaves the default record and its name is
    // what the next line tests.
    ReadJudokaConfiguration(*configuration, slot_index);
    return configuration->HasDefaultName();
}

// Stops at the first bad slot. A pending error makes the first read fail and so also answers true.
bool GAME_PROFILE::HasCorruptedSlot() const
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> configuration = MakeJudoka();
    for (INT32 slot_index = 0; slot_index < SLOT_COUNT; ++slot_index)
    {
        if (!ReadJudokaConfiguration(*configuration, slot_index))
            return true;
    }
    return false;
}

void GAME_PROFILE::RepairCorruptedSlots()
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> configuration = MakeJudoka();
    for (INT32 slot_index = 0; slot_index < SLOT_COUNT; ++slot_index)
    {
        // While an error is pending every read fails, but the reset is refused as well, so good
        // slots are not overwritten.
        if (!ReadJudokaConfiguration(*configuration, slot_index))
            ResetSlot(slot_index);
    }
}

void GAME_PROFILE::ResetSlot(INT32 slot_index)
{
    if (!IsSlotIndex(slot_index))
        return;
    WriteJudokaConfiguration(*MakeJudoka(), slot_index);
}

void GAME_PROFILE::ResetAllSlots()
{
    CurrentSlot = 0;
    for (INT32 slot_index = 0; slot_index < SLOT_COUNT; ++slot_index)
        ResetSlot(slot_index);
}

void GAME_PROFILE::ResetCurrentJudoka()
{
    // The slots keep their records; slot 0 changes only when the current judoka is saved into it.
    CurrentSlot = 0;
    if (CurrentJudoka.IsNull())
        CurrentJudoka = MakeJudoka();
    else
        CurrentJudoka->SetDefault();
}

void GAME_PROFILE::Save(META_STREAM &stream) const
{
    if (IsErrorPending())
        return;
    stream.WriteByte(UINT8(CurrentSlot));
    // The gameplay options come from the singleton, whereas Load puts them into the profile's own
    // copy; ApplyToConfiguration is the step that brings them back to the singleton.
    GAME_CONFIGURATION::GetInstance()->GameplayConfiguration.Save(stream);
    for (INT32 slot_index = 0; slot_index < SLOT_COUNT && !IsErrorPending(); ++slot_index)
    {
        UINT8 checksum[4];
        WriteLittleEndian(checksum, SlotTable[slot_index].Checksum);
        stream.WriteBytes(checksum, 4);
        stream.WriteBytes(SlotTable[slot_index].Data, SLOT_DATA_BYTE_COUNT);
    }
}

void GAME_PROFILE::Load(META_STREAM &stream, INT32 player_index)
{
    if (IsErrorPending())
        return;
    UINT8 current_slot = 0;
    stream.ReadBytes(&current_slot, 1);
    // The options and the slots are read into local copies first, so a record that ends early
    // leaves the profile unchanged.
    GAME_GAMEPLAY_CONFIGURATION gameplay(Configuration.GameplayConfiguration);
    gameplay.Load(stream);
    UINT8 slot_bytes[SLOT_COUNT * SLOT_BYTE_COUNT];
    stream.ReadBytes(slot_bytes, SLOT_COUNT * SLOT_BYTE_COUNT);
    if (IsErrorPending())
    {
        RaiseSaveRecordError();
        return;
    }
    // A stored 9 becomes 5. The byte is unsigned, so there is no lower bound to check.
    CurrentSlot = current_slot > LAST_SLOT_INDEX ? LAST_SLOT_INDEX : current_slot;
    gameplay.Validate();
    Configuration.GameplayConfiguration = gameplay;
    for (INT32 slot_index = 0; slot_index < SLOT_COUNT; ++slot_index)
    {
        // Slot 2 starts at byte 4096 of the block, with its checksum there and its data from 4100.
        // Checksums are taken over without being compared; a bad slot shows when it is read.
        const UINT8 *bytes = slot_bytes + slot_index * SLOT_BYTE_COUNT;
        SlotTable[slot_index].Checksum = ReadLittleEndian(bytes);
        std::memcpy(SlotTable[slot_index].Data, bytes + 4, SLOT_DATA_BYTE_COUNT);
    }
    // Any other player number loads the record without selecting a slot, and no check is reported.
    if (player_index == 0 || player_index == 1)
        SelectPlayerSlot(player_index, CurrentSlot);
}
