/*
 * Holds the gameplay options and turns them into speed factors, dictionary labels and a fixed
 * 14-byte record. Some options have a saved twin: changing the cues or the speed through the
 * methods here updates both, while resetting the speed leaves the twin alone. Load only fills the
 * fields, so Validate has to bring the indexes into range and ApplyButtonNames has to put the
 * button naming into effect. MergeFrom combines two configurations without losing an unlock.
 */
#include "COMMON/INFORMATION/game_gameplay_configuration.h"

#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_name_tables.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{

// The position in this table is what the options store and save, so reordering the entries would
// change the meaning of existing records. NORMAL_SPEED_INDEX must keep pointing at 1.0.
const REAL32 SpeedFactorTable[GAME_GAMEPLAY_CONFIGURATION::SPEED_COUNT] = {0.5f, 0.6f, 0.75f, 1.0f, 1.2f};

INT32 Clamp(INT32 value, INT32 minimum, INT32 maximum)
{
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// Writes the value into four bytes, least significant first.
void WriteLittleEndian(UINT8 *bytes, INT32 value)
{
    // The unsigned conversion makes the shifts well defined for negative values too; 260, for
    // example, is written as 4, 1, 0, 0.
    for (INT32 index = 0; index < 4; ++index)
        bytes[index] = UINT8(UINT32(value) >> (8 * index));
}

// Reads four bytes, least significant first.
INT32 ReadLittleEndian(const UINT8 *bytes)
{
    UINT32 value = 0;
    // Each byte is widened to unsigned before the shift, since moving a high byte up by 24 bits
    // could overflow a signed integer.
    for (INT32 index = 0; index < 4; ++index)
        value |= UINT32(bytes[index]) << (8 * index);
    return INT32(value);
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_GAMEPLAY_CONFIGURATION)

void GAME_GAMEPLAY_CONFIGURATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_GAMEPLAY_CONFIGURATION", sizeof(GAME_GAMEPLAY_CONFIGURATION), nullptr);
}

void GAME_GAMEPLAY_CONFIGURATION::RegisterMetaMembers(META_TYPE &type)
{
    // Neither saved twin is registered here, just as neither is part of the binary record.
    typedef GAME_GAMEPLAY_CONFIGURATION G;
    type.AddAttribute("SlowMotionSpeedPercentageIndex", META_FIELD_OFFSET(G, SlowMotionSpeedPercentageIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItUsesPS2Buttons", META_FIELD_OFFSET(G, ItUsesPS2Buttons), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItDisplaysVisualCues", META_FIELD_OFFSET(G, ItDisplaysVisualCues),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TempleIsUnlocked", META_FIELD_OFFSET(G, TempleIsUnlocked), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ExtremeModeIsUnlocked", META_FIELD_OFFSET(G, ExtremeModeIsUnlocked),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CuesOffIsUnlocked", META_FIELD_OFFSET(G, CuesOffIsUnlocked),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("VarekBrannocIsUnlocked", META_FIELD_OFFSET(G, VarekBrannocIsUnlocked),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("DefaultLanguage", META_FIELD_OFFSET(G, DefaultLanguage), GetStaticMetaTypeOf<INT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}

GAME_GAMEPLAY_CONFIGURATION::GAME_GAMEPLAY_CONFIGURATION()
    : ItUsesPS2Buttons(false), ItDisplaysVisualCues(true), TempleIsUnlocked(true),
      ExtremeModeIsUnlocked(false), CuesOffIsUnlocked(true), VarekBrannocIsUnlocked(true),
      SavedVisualCues(true), DefaultLanguage(NO_INDEX), SlowMotionSpeedPercentageIndex(NORMAL_SPEED_INDEX),
      SavedSlowMotionSpeedPercentageIndex(NO_INDEX)
{
}

REAL32 GAME_GAMEPLAY_CONFIGURATION::GetSpeedFactor(INT32 speed_index)
{
    VALIDATE(speed_index >= 0 && speed_index < SPEED_COUNT);
    // An index outside the table falls back to normal speed instead of reading past the end.
    return speed_index >= 0 && speed_index < SPEED_COUNT ? SpeedFactorTable[speed_index] : 1.0f;
}

PRIMITIVE_NAME GAME_GAMEPLAY_CONFIGURATION::GetSlowMotionName(INT32 speed_index)
{
    // The bound is the name table's own count, not SPEED_COUNT, so a new speed needs an entry in
    // both tables. Unlike GetSpeedFactor, a bad index is not reported.
    return speed_index >= 0 && speed_index < SLOW_MOTION_SPEED_COUNT
               ? SLOW_MOTION_SPEED_NAME_TABLE[speed_index]
               : PRIMITIVE_NAME();
}

void GAME_GAMEPLAY_CONFIGURATION::ApplyButtonNames() const
{
    FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (system != nullptr)
        system->SetSharedDictionaryName(ItUsesPS2Buttons ? "platform_buttons" : "gameplay_buttons");
    // The code table is filled even when there is no language system, so the two steps do not
    // depend on each other.
    InitializeButtonCodeTable(ItUsesPS2Buttons);
}

void GAME_GAMEPLAY_CONFIGURATION::ToggleVisualCues()
{
    ItDisplaysVisualCues = !ItDisplaysVisualCues;
    SavedVisualCues = ItDisplaysVisualCues;
}

void GAME_GAMEPLAY_CONFIGURATION::ChangeSlowMotionSpeed(INT32 step)
{
    // The sum is taken in 64 bits because the index may still hold an extreme unset value, and
    // adding a step to that could overflow 32 bits.
    const INT64 sum = INT64(SlowMotionSpeedPercentageIndex) + step;
    // An overshoot goes to the opposite end, whatever its size, and is not a modulo: index 4 with
    // step 1 gives 0, index 0 with step -1 gives 4, and index 3 with step 4 also gives 0.
    const INT32 speed_index = sum < 0 ? SPEED_COUNT - 1 : (sum > SPEED_COUNT - 1 ? 0 : INT32(sum));
    SlowMotionSpeedPercentageIndex = speed_index;
    SavedSlowMotionSpeedPercentageIndex = speed_index;
}

void GAME_GAMEPLAY_CONFIGURATION::ResetSlowMotionSpeed()
{
    // The saved index is deliberately not touched, so the player's own choice can still be
    // restored.
    SlowMotionSpeedPercentageIndex = NORMAL_SPEED_INDEX;
}

bool GAME_GAMEPLAY_CONFIGURATION::IsSlowMotionLocked() const
{
    // ChangeSlowMotionSpeed does not skip the last speed when it is locked, so a locked choice can
    // be current; callers find out here.
    return SlowMotionSpeedPercentageIndex == SPEED_COUNT - 1 && !ExtremeModeIsUnlocked;
}

bool GAME_GAMEPLAY_CONFIGURATION::AreVisualCuesLocked() const
{
    return !ItDisplaysVisualCues && !CuesOffIsUnlocked;
}

PRIMITIVE_NAME GAME_GAMEPLAY_CONFIGURATION::GetSlowMotionLabel() const
{
    return IsSlowMotionLocked() ? PRIMITIVE_NAME("SLOW_MOTION_EXTREME_LOCKED")
                                : GetSlowMotionName(SlowMotionSpeedPercentageIndex);
}

PRIMITIVE_NAME GAME_GAMEPLAY_CONFIGURATION::GetVisualCuesLabel() const
{
    return PRIMITIVE_NAME(ItDisplaysVisualCues ? "VISUAL_CUE_ON"
                          : CuesOffIsUnlocked  ? "VISUAL_CUE_OFF"
                                               : "VISUAL_CUE_OFF_LOCKED");
}

void GAME_GAMEPLAY_CONFIGURATION::Validate()
{
    // An unset language is a large negative number and therefore becomes 0.
    DefaultLanguage = Clamp(DefaultLanguage, 0, 1);
    SlowMotionSpeedPercentageIndex = Clamp(SlowMotionSpeedPercentageIndex, 0, SPEED_COUNT - 1);
    SavedSlowMotionSpeedPercentageIndex = Clamp(SavedSlowMotionSpeedPercentageIndex, 0, SPEED_COUNT - 1);
}

bool GAME_GAMEPLAY_CONFIGURATION::MergeFrom(const GAME_GAMEPLAY_CONFIGURATION &other)
{
    // The difference has to be noted before the assignment below, as it is also the return value.
    const bool it_changes_button_names = ItUsesPS2Buttons != other.ItUsesPS2Buttons;
    if (it_changes_button_names)
    {
        ItUsesPS2Buttons = other.ItUsesPS2Buttons;
        // ApplyButtonNames reads the member, so it must come after the new value is stored.
        ApplyButtonNames();
    }
    ItDisplaysVisualCues = other.ItDisplaysVisualCues;
    SavedVisualCues = ItDisplaysVisualCues;
    // Unlocks only accumulate: locked here and unlocked in the other gives unlocked, and an unlock
    // held here survives a locked one in the other.
    TempleIsUnlocked = TempleIsUnlocked || other.TempleIsUnlocked;
    ExtremeModeIsUnlocked = ExtremeModeIsUnlocked || other.ExtremeModeIsUnlocked;
    CuesOffIsUnlocked = CuesOffIsUnlocked || other.CuesOffIsUnlocked;
    VarekBrannocIsUnlocked = VarekBrannocIsUnlocked || other.VarekBrannocIsUnlocked;
    DefaultLanguage = other.DefaultLanguage;
    SlowMotionSpeedPercentageIndex = other.SlowMotionSpeedPercentageIndex;
    SavedSlowMotionSpeedPercentageIndex = other.SavedSlowMotionSpeedPercentageIndex;
    return it_changes_button_names;
}

void GAME_GAMEPLAY_CONFIGURATION::Save(META_STREAM &stream) const
{
    if (IsErrorPending())
        return;
    UINT8 bytes[RECORD_BYTE_COUNT];
    // The speed index takes bytes 0 to 3, the six flags bytes 4 to 9 and the language bytes 10 to
    // 13. Load depends on the same offsets, so both methods must change together.
    WriteLittleEndian(bytes, SlowMotionSpeedPercentageIndex);
    bytes[4] = ItUsesPS2Buttons ? 1 : 0;
    bytes[5] = ItDisplaysVisualCues ? 1 : 0;
    bytes[6] = TempleIsUnlocked ? 1 : 0;
    bytes[7] = ExtremeModeIsUnlocked ? 1 : 0;
    bytes[8] = CuesOffIsUnlocked ? 1 : 0;
    bytes[9] = VarekBrannocIsUnlocked ? 1 : 0;
    WriteLittleEndian(bytes + 10, DefaultLanguage);
    stream.WriteBytes(bytes, RECORD_BYTE_COUNT);
}

void GAME_GAMEPLAY_CONFIGURATION::Load(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    UINT8 bytes[RECORD_BYTE_COUNT];
    stream.ReadBytes(bytes, RECORD_BYTE_COUNT);
    // The record is read into a local buffer and checked before a field is assigned, so a failed
    // read leaves the options as they were.
    if (IsErrorPending())
        return;
    SlowMotionSpeedPercentageIndex = ReadLittleEndian(bytes);
    // Any nonzero byte counts as true, although Save writes only 0 or 1.
    ItUsesPS2Buttons = bytes[4] != 0;
    ItDisplaysVisualCues = bytes[5] != 0;
    TempleIsUnlocked = bytes[6] != 0;
    ExtremeModeIsUnlocked = bytes[7] != 0;
    CuesOffIsUnlocked = bytes[8] != 0;
    VarekBrannocIsUnlocked = bytes[9] != 0;
    DefaultLanguage = ReadLittleEndian(bytes + 10);
}
