#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

class GAME_GAMEPLAY_CONFIGURATION;

// The options of the bout under way, opened from the pause menu: the game speed and the visual
// cues, each with its value beside it, and a resume line. Left and right change the selected
// option's value; a value the player has not unlocked may be shown but keeps him on its line and
// the menu open until he moves it on. Only the pad of the player who paused drives it.
//
// The application calls Configure when a combat sequence starts in the level (the turn-based
// sequence and a tutorial's lesson show the resume line alone), ClearLines when it finishes,
// and Update each frame while the panel is shown.
class GAME_INGAME_OPTION_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_Pause;
    // The line or player index that stands for none.
    static constexpr INT32 NO_LINE = INT32(0x80000000u);

    // Its layout files, no lines, no player.
    GAME_INGAME_OPTION_MENU_PANEL();

    // The base Load; the option list's messages reach OnControlMessage, the value list takes no
    // input.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The frame: the selected value blinks with its option; validate, Start or back close the
    // menu unless a value is locked; left and right change the selected option's value.
    void Update() override;
    // A selection change of the option list: refused while the line left holds a locked value.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // Builds the lines: the game speed and the visual cues when asked, then the resume line;
    // sizes the two columns to the widest values of the language and centres them in their
    // frame. The first line is selected.
    void Configure(bool it_shows_slow_motion, bool it_shows_visual_cues);
    // Empties both columns.
    void ClearLines();
    // Shows the menu with the current values, driven by the player's pad (0 or 1).
    void ShowForPlayer(INT32 player_index);
    // Shows the current value of each option line; a value already shown is left as it is.
    void RefreshValueTexts();

    // Tells whether a shown option's value is locked: the extreme speed not unlocked, or the
    // cues off while that is not unlocked.
    bool IsSlowMotionLocked() const;
    bool AreVisualCuesLocked() const;
    bool IsAnySettingLocked() const;

    INT32 GetSelectedLineIndex() const { return SelectedLineIndex; }
    INT32 GetPlayerIndex() const { return PlayerIndex; }
    INT32 GetSlowMotionLine() const { return SlowMotionLine; }
    INT32 GetVisualCuesLine() const { return VisualCuesLine; }
    INT32 GetResumeLine() const { return ResumeLine; }
    REAL32 GetValuesColumnWidth() const { return ValuesColumnWidth; }

    META_DECLARE_CLASS()

private:
    // The options the lines show.
    static GAME_GAMEPLAY_CONFIGURATION &GetGameplay();
    // Tells whether the line holds a locked value.
    bool IsLineLocked(INT32 line) const;
    // The value item of the line takes the colour of the option item of that line.
    void CopyOptionColor(INT32 line);
    // Places the frame and the two columns, centred on the screen.
    void LayOutColumns();

    INT32 SelectedLineIndex;
    INT32 PlayerIndex;
    INT32 SlowMotionLine;
    INT32 VisualCuesLine;
    INT32 ResumeLine;
    REAL32 ValuesColumnWidth;
    COUNTED_LINK_TO_<DISPLAY_LIST_BOX> OptionsListBox;
    COUNTED_LINK_TO_<DISPLAY_LIST_BOX> ValuesListBox;
};
