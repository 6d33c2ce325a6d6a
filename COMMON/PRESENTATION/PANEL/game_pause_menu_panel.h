#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

class GAME_INGAME_OPTION_MENU_PANEL;

// The pause menu over the frozen bout: resume, the bout's options, leave the arena. Only the
// pad of the player who paused drives it. The application shows it (the game's sounds paused)
// and calls Update while it is shown; the menu hides itself. Leaving the arena is the
// application's question (AskLeaveArena), put to the player of GetPlayerIndex.
class GAME_PAUSE_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_Pause;
    // The player index that stands for none.
    static constexpr INT32 NO_PLAYER = INT32(0x80000000u);
    // The lines of "LISTBOX_PAUSE_MENU".
    static constexpr INT32 RESUME_LINE = 0;
    static constexpr INT32 OPTIONS_LINE = 1;
    static constexpr INT32 LEAVE_ARENA_LINE = 2;

    // Its layout files, line 0, no player.
    GAME_PAUSE_MENU_PANEL();

    // The base Load, then the list's messages reach OnControlMessage.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The frame: the list follows the player's pad; Start or back resumes the bout, validate
    // takes the selected line's action; either hides the menu.
    void Update() override;
    // A selection change of the list selects its line.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // Lets the pad of the player (0 or 1) alone drive the menu; the player it has changes
    // nothing.
    void SetPlayerIndex(INT32 player_index);
    // Links the in-game option panel that the options line shows (null for none).
    void SetInGameOptionPanel(GAME_INGAME_OPTION_MENU_PANEL *option_panel);

    INT32 GetPlayerIndex() const { return PlayerIndex; }
    INT32 GetSelectedLineIndex() const { return SelectedLineIndex; }

    META_DECLARE_CLASS()

private:
    // The action of the selected line.
    void RunSelectedLine();

    INT32 SelectedLineIndex;
    INT32 PlayerIndex;
    COUNTED_LINK_TO_<GAME_INGAME_OPTION_MENU_PANEL> InGameOptionPanel;
};
