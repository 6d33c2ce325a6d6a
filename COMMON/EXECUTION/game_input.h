#pragma once

#include "COMMON/EXECUTION/game_joypad.h"
#include "WORLD/COMMON/VIRTUAL/virtual_input.h"

// The game's logical input: game pads (GAME_JOYPAD), the logical pad of each of the two players,
// and the keyboard's three key tables, read from "keyboard_configuration.txt": one for a player
// alone and one each for player one and player two sharing the keyboard. Entry k of a table is
// the key code of game button 42 + k; 0 is no key.
class GAME_INPUT : public VIRTUAL_INPUT
{
public:
    // The key tables.
    static constexpr INT32 PLAYER_ALONE_TABLE = 0;
    static constexpr INT32 PLAYER_ONE_TABLE = 1;
    static constexpr INT32 PLAYER_TWO_TABLE = 2;
    static constexpr INT32 KEY_TABLE_COUNT = 3;
    // Entries of a key table: game buttons 42 to 68.
    static constexpr INT32 KEY_COUNT = 27;
    static constexpr INT32 FIRST_KEY_BUTTON = 42;
    // The file of the key tables.
    static constexpr const char *KEYBOARD_CONFIGURATION_FILE = "keyboard_configuration.txt";

    // Player one on logical pad 0, player two on pad 1; becomes the running game input.
    GAME_INPUT();
    // Stops being the running game input.
    ~GAME_INPUT() override;

    // Returns the running game input, null while none lives.
    static GAME_INPUT *GetInstance();

    // Makes a game pad.
    COUNTED_REF_TO_<VIRTUAL_JOYPAD> CreateJoypad() override;
    // Updates the devices; then player one, without pad index, takes the first logical pad that
    // shows activity, or else player two, without one, the first other such pad.
    void Update(const PRIMITIVE_TIME &step) override;
    // Null: the game reaches its pads through the players.
    VIRTUAL_JOYPAD *GetJoypad(INT32 index) override;
    // Returns the logical pad of the index whatever player holds it; null when HasJoypad is false.
    GAME_JOYPAD *GetTableJoypad(INT32 index) const;

    // Returns the logical pad of the player (0 or 1), null when the player has none.
    GAME_JOYPAD *GetPlayerJoypad(INT32 player_index) const;
    // True when the player (0 or 1) has a pad index and a logical pad stands there.
    bool HasPlayerJoypad(INT32 player_index) const;
    // Returns the player's pad index, NO_INDEX when none.
    INT32 GetPlayerJoypadIndex(INT32 player_index) const { return PlayerJoypadIndexArray[player_index]; }
    // Sets the player's pad index, NO_INDEX for none.
    void SetPlayerJoypadIndex(INT32 player_index, INT32 pad_index)
    {
        PlayerJoypadIndexArray[player_index] = pad_index;
    }
    // True when a player's pad has just pressed one of its menu buttons.
    bool IsAnyMenuButtonPushed() const;

    // Fills the key tables: runs "keyboard_configuration.txt", when it exists, as a
    // configuration script into a property table of its own, then reads every key of the three
    // sets ("PlayerAlone\Arms") as an integer, its default when absent, keeping its low byte.
    // The player-one set has no movement keys. Bad lines are reported by the script file.
    static void ReadKeyboardConfiguration();
    // Returns the key code at the button's position (42 to 68) of the table, 0 for no key or
    // a button outside the tables.
    static UINT8 GetKeyCode(INT32 table_index, INT32 button_index);
    // Replaces the key code at the button's position (42 to 68) of the table.
    static void SetKeyCode(INT32 table_index, INT32 button_index, UINT8 key_code);
    // Returns the button (42 to 68) of the key's name in the sets ("Arms"), NO_INDEX for none.
    static INT32 FindKeyButton(const char *key_name);
    // Returns the key table of the pad index: player alone or player one for pad 0, player two
    // for pad 1; NO_INDEX for another pad.
    static INT32 GetKeyTableIndex(INT32 pad_index);
    // True when logical pad 0 uses the player-alone table; false, the player-one table, at start.
    static bool UsesPlayerAloneTable() { return ItUsesPlayerAloneTable; }
    // Chooses the table of logical pad 0; false when it was chosen already.
    static bool SetPlayerAloneTableUse(bool it_uses_player_alone_table);

    META_DECLARE_CLASS()

private:
    // The first logical pad showing activity other than the excluded one, NO_INDEX when none.
    INT32 FindActiveJoypad(INT32 excluded_index) const;

    INT32 PlayerJoypadIndexArray[2];

    static UINT8 KeyTableArray[KEY_TABLE_COUNT][KEY_COUNT];
    static bool ItUsesPlayerAloneTable;
};
