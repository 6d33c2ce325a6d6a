/*
 * Keeps which logical pad each of the two players holds and which keyboard key drives each game
 * button. The key codes are static: they get their defaults during static initialization and can
 * be refilled from the configuration script, whether or not an input object lives. GAME_JOYPAD
 * looks codes up here while it builds its buttons, so a changed table or layout reaches only
 * buttons built afterward. Update hands active pads to players without one, and the player and
 * menu queries go through those assignments.
 */
#include "COMMON/EXECUTION/game_input.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"

#include <cstring>

namespace
{
GAME_INPUT *Instance = nullptr;

// One key of the sets: its name, its button and its default in each set; a movement key is not
// read for player one.
struct KEY_BINDING
{
    const char *Name;
    INT32 Button;
    // Indexed by key table: player alone, player one, player two. Hips, for example, defaults to
    // 75, 35 and 75.
    UINT8 DefaultArray[GAME_INPUT::KEY_TABLE_COUNT];
    // When set, ReadKeyboardConfiguration stores 0 for player one whatever the script assigns.
    bool ItIsMovement;
};

// Covers 25 of the 27 table positions: buttons 61 and 62 have no key of their own, so neither the
// defaults nor the configuration touch their entries, which start at 0.
constexpr KEY_BINDING KeyBindingArray[] = {
    {"Previous", 42, {201, 201, 10}, false}, {"Next", 43, {209, 209, 11}, false},
    {"Left", 44, {30, 0, 203}, true},        {"Right", 45, {32, 0, 205}, true},
    {"Forward", 46, {17, 0, 200}, true},     {"Backward", 47, {31, 0, 208}, true},
    {"MenuLeft", 48, {203, 203, 75}, false}, {"MenuRight", 49, {205, 205, 77}, false},
    {"MenuUp", 50, {200, 200, 72}, false},   {"MenuDown", 51, {208, 208, 80}, false},
    {"Start", 52, {57, 57, 78}, false},      {"Select", 53, {197, 197, 197}, false},
    {"MenuA", 54, {28, 28, 156}, false},     {"MenuB", 55, {1, 1, 14}, false},
    {"MenuX", 56, {199, 199, 207}, false},   {"MenuY", 57, {207, 207, 11}, false},
    {"Hips", 58, {75, 35, 75}, false},       {"Arms", 59, {71, 21, 71}, false},
    {"Legs", 60, {79, 49, 79}, false},       {"Hips2", 63, {76, 36, 76}, false},
    {"Arms2", 64, {72, 22, 72}, false},      {"Legs2", 65, {80, 50, 80}, false},
    {"Hips3", 66, {77, 37, 77}, false},      {"Arms3", 67, {73, 23, 73}, false},
    {"Legs3", 68, {81, 51, 81}, false},
};

constexpr const char *KeySetNameArray[GAME_INPUT::KEY_TABLE_COUNT] = {"PlayerAlone", "PlayerOne",
                                                                      "PlayerTwo"};

// The player count of the input.
constexpr INT32 PLAYER_COUNT = 2;

bool IsKeyButton(INT32 button_index)
{
    return button_index >= GAME_INPUT::FIRST_KEY_BUTTON &&
           button_index < GAME_INPUT::FIRST_KEY_BUTTON + GAME_INPUT::KEY_COUNT;
}

bool IsKeyTable(INT32 table_index)
{
    return table_index >= 0 && table_index < GAME_INPUT::KEY_TABLE_COUNT;
}

// Runs the file, when it exists, into the table inside a guarded region: values assigned before
// a bad line stay and no error is left pending.
void ExecuteKeyboardConfiguration(SCRIPT_PROPERTY_TABLE &table)
{
    if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(GAME_INPUT::KEYBOARD_CONFIGURATION_FILE))
        return;
    EnterErrorTrap();
    COUNTED_REF_TO_<SCRIPT_FILE> script_file(new SCRIPT_FILE);
    script_file->Open(GAME_INPUT::KEYBOARD_CONFIGURATION_FILE);
    if (!IsErrorPending())
    {
        // The table has to be attached before the script runs, since the assignments land in it.
        script_file->SetPropertyTable(&table);
        script_file->Execute();
        script_file->Close();
    }
    LeaveErrorTrap();
    LogText("KEYBOARD PROPERTY TABLE LOADED\n");
}

// Writes the defaults into the tables.
void SetDefaultKeyTables()
{
    for (const KEY_BINDING &binding : KeyBindingArray)
    {
        for (INT32 table_index = 0; table_index < GAME_INPUT::KEY_TABLE_COUNT; ++table_index)
            GAME_INPUT::SetKeyCode(table_index, binding.Button, binding.DefaultArray[table_index]);
    }
}
} // namespace

// The row is the key table, the column the button minus FIRST_KEY_BUTTON: Arms, button 59, sits in
// column 17.
UINT8 GAME_INPUT::KeyTableArray[KEY_TABLE_COUNT][KEY_COUNT] = {};
bool GAME_INPUT::ItUsesPlayerAloneTable = false;

namespace
{
// The defaults serve until the file is read.
[[maybe_unused]] const bool KeyTablesHoldDefaults = (SetDefaultKeyTables(), true);
} // namespace

// The starting indices are set whether or not pads exist there; HasPlayerJoypad checks that on
// use. A newer object replaces an earlier one as the instance.
GAME_INPUT::GAME_INPUT() : PlayerJoypadIndexArray{0, 1}
{
    Instance = this;
}

GAME_INPUT::~GAME_INPUT()
{
    // An object constructed later may have taken over the pointer, and destroying the older one
    // must not clear it.
    if (Instance == this)
        Instance = nullptr;
}

GAME_INPUT *GAME_INPUT::GetInstance()
{
    return Instance;
}

COUNTED_REF_TO_<VIRTUAL_JOYPAD> GAME_INPUT::CreateJoypad()
{
    // The casts in GetTableJoypad and GetPlayerJoypad depend on the pads being of this type.
    return COUNTED_REF_TO_<VIRTUAL_JOYPAD>(new GAME_JOYPAD);
}

void GAME_INPUT::Update(const PRIMITIVE_TIME &step)
{
    VIRTUAL_INPUT::Update(step);
    // At most one player gets a pad per call: while player one has none, player two is not
    // considered. Player two's search leaves out the pad player one holds.
    if (PlayerJoypadIndexArray[0] == NO_INDEX)
        PlayerJoypadIndexArray[0] = FindActiveJoypad(NO_INDEX);
    else if (PlayerJoypadIndexArray[1] == NO_INDEX)
        PlayerJoypadIndexArray[1] = FindActiveJoypad(PlayerJoypadIndexArray[0]);
}

VIRTUAL_JOYPAD *GAME_INPUT::GetJoypad(INT32)
{
    return nullptr;
}

GAME_JOYPAD *GAME_INPUT::GetTableJoypad(INT32 index) const
{
    if (!HasJoypad(index))
        return nullptr;
    return static_cast<GAME_JOYPAD *>(JoypadTable[index].Get());
}

GAME_JOYPAD *GAME_INPUT::GetPlayerJoypad(INT32 player_index) const
{
    if (!HasPlayerJoypad(player_index))
        return nullptr;
    return static_cast<GAME_JOYPAD *>(JoypadTable[PlayerJoypadIndexArray[player_index]].Get());
}

bool GAME_INPUT::HasPlayerJoypad(INT32 player_index) const
{
    return player_index >= 0 && player_index < PLAYER_COUNT &&
           PlayerJoypadIndexArray[player_index] != NO_INDEX &&
           HasJoypad(PlayerJoypadIndexArray[player_index]);
}

bool GAME_INPUT::IsAnyMenuButtonPushed() const
{
    for (INT32 player_index = 0; player_index < PLAYER_COUNT; ++player_index)
    {
        GAME_JOYPAD *joypad = GetPlayerJoypad(player_index);
        if (joypad != nullptr && joypad->IsAnyMenuButtonJustPressed())
            return true;
    }
    return false;
}

void GAME_INPUT::ReadKeyboardConfiguration()
{
    // Starts empty on each call, so a key missing from the script goes back to its default instead
    // of keeping its earlier code.
    COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> table(new SCRIPT_PROPERTY_TABLE);
    ExecuteKeyboardConfiguration(*table);
    for (INT32 table_index = 0; table_index < KEY_TABLE_COUNT; ++table_index)
    {
        for (const KEY_BINDING &binding : KeyBindingArray)
        {
            if (table_index == PLAYER_ONE_TABLE && binding.ItIsMovement)
            {
                SetKeyCode(table_index, binding.Button, 0);
                continue;
            }
            PRIMITIVE_TEXT path;
            // Player two's left key, for example, is looked up as PlayerTwo\Left and falls back to
            // 203.
            path.Format("%s\\%s", KeySetNameArray[table_index], binding.Name);
            const INT32 value = table->GetInt32(path, INT32(binding.DefaultArray[table_index]));
            // Values outside a byte wrap: 300 is stored as 44, and 256 as 0, which means no key.
            SetKeyCode(table_index, binding.Button, UINT8(UINT32(value) & 0xFFu));
        }
    }
}

INT32 GAME_INPUT::FindActiveJoypad(INT32 excluded_index) const
{
    for (INT32 pad_index = 0; pad_index < JoypadTable.GetItemCount(); ++pad_index)
    {
        if (pad_index != excluded_index && HasJoypad(pad_index) && JoypadTable[pad_index]->HasActivity())
            return pad_index;
    }
    return NO_INDEX;
}

// The comparison is exact and case-sensitive; the name must not be null.
INT32 GAME_INPUT::FindKeyButton(const char *key_name)
{
    for (const KEY_BINDING &binding : KeyBindingArray)
        if (std::strcmp(binding.Name, key_name) == 0)
            return binding.Button;
    return NO_INDEX;
}

UINT8 GAME_INPUT::GetKeyCode(INT32 table_index, INT32 button_index)
{
    // A pad without a key table arrives here as NO_INDEX and gets 0, like an unbound button.
    if (!IsKeyTable(table_index) || !IsKeyButton(button_index))
        return 0;
    return KeyTableArray[table_index][button_index - FIRST_KEY_BUTTON];
}

void GAME_INPUT::SetKeyCode(INT32 table_index, INT32 button_index, UINT8 key_code)
{
    if (IsKeyTable(table_index) && IsKeyButton(button_index))
        KeyTableArray[table_index][button_index - FIRST_KEY_BUTTON] = key_code;
}

INT32 GAME_INPUT::GetKeyTableIndex(INT32 pad_index)
{
    // Only pad 0 depends on the layout choice; pad 1 reads the same table in both layouts.
    if (pad_index == 0)
        return ItUsesPlayerAloneTable ? PLAYER_ALONE_TABLE : PLAYER_ONE_TABLE;
    return pad_index == 1 ? PLAYER_TWO_TABLE : NO_INDEX;
}

bool GAME_INPUT::SetPlayerAloneTableUse(bool it_uses_player_alone_table)
{
    // The result tells SelectKeyboardLayout whether pad 0 has to be rebuilt.
    if (ItUsesPlayerAloneTable == it_uses_player_alone_table)
        return false;
    ItUsesPlayerAloneTable = it_uses_player_alone_table;
    return true;
}

META_DEFINE_NAMED_CLASS(GAME_INPUT, "GAME_INPUT")
