/*
 * Gives each numbered gesture its own motion channel. The name table pairs entry numbers with
 * motions, BindChannels makes one silent channel per name, and GetEntry hands a channel out by
 * number. BindChannels has to run first, because BindFields and GetEntry work on the references it
 * stores; BindFields keeps those channels and only binds their motions to other fields.
 */
#include "COMMON/EXECUTION/game_referee_action_blender.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(GAME_REFEREE_ACTION_BLENDER, "GAME_REFEREE_ACTION_BLENDER")

const char *const GAME_REFEREE_ACTION_BLENDER::MotionNameTable[BOUND_ENTRY_COUNT] = {
    "referee_saying_bow_main_motion",
    "referee_saying_ippon_left_main_motion",
    "referee_saying_ippon_right_main_motion",
    "referee_saying_waza_ari_left_main_motion",
    "referee_saying_waza_ari_right_main_motion",
    "referee_saying_yuko_left_main_motion",
    "referee_saying_yuko_right_main_motion",
    "referee_saying_koka_left_main_motion",
    "referee_saying_koka_right_main_motion",
    "referee_standing_main_motion",
    "referee_standing_main_motion",
    "referee_standing_main_motion",
    "referee_standing_main_motion",
    "referee_standing_main_motion",
    "referee_standing_main_motion",
    "referee_standing_main_motion",
    "referee_saying_victory_left_main_motion",
    "referee_saying_victory_left_main_motion",
    "referee_saying_victory_right_main_motion",
    "referee_saying_matte_left_main_motion",
    "referee_saying_matte_left_main_motion",
    "referee_saying_matte_left_main_motion",
    "referee_saying_matte_right_main_motion",
    "referee_saying_non_combativity_left_main_motion",
    "referee_saying_non_combativity_right_main_motion",
    "referee_standing_main_motion",
    "referee_saying_koka_left_main_motion",
    "referee_saying_koka_left_main_motion"};

GAME_REFEREE_ACTION_BLENDER::~GAME_REFEREE_ACTION_BLENDER()
{
    for (CHANNEL_REF &entry : EntryTable)
        entry.Reset();
}

void GAME_REFEREE_ACTION_BLENDER::BindChannels(const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    // The entry number is the position in the name table: 0 is the bow, 1 and 2 the left and right
    // ippon. Reordering the names therefore changes which gesture a number selects.
    for (INT32 entry = 0; entry < BOUND_ENTRY_COUNT; ++entry)
        EntryTable[entry] = AddChannel(PRIMITIVE_NAME(MotionNameTable[entry]), fields, 0, 0.0f);
}

void GAME_REFEREE_ACTION_BLENDER::BindFields(const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    for (INT32 entry = 0; entry < BOUND_ENTRY_COUNT; ++entry)
    {
        // Entries are still null when BindChannels has not run, so they are passed over.
        if (!EntryTable[entry].IsNull())
            EntryTable[entry]->Binding->InitializeFromMotionName(PRIMITIVE_NAME(MotionNameTable[entry]),
                                                                 fields);
    }
}

VARIABLE_MOTION_CHANNEL *GAME_REFEREE_ACTION_BLENDER::GetEntry(INT32 entry) const
{
    // Null has two sources: -1 and 33 fail the range test, while 28 to 32 pass it but hold no
    // channel.
    return entry >= 0 && entry < ENTRY_COUNT ? EntryTable[entry].Get() : nullptr;
}
