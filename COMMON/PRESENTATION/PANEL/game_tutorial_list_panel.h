#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

class GAME_COMBAT_SEQUENCE;

// A list of the tutorial's screens: the lines of "LISTBOX_OPTIONS_MENU" driven by player one's
// pad alone. A screen that starts a bout keeps its own index in "ReturnMenuIndex", so the game
// comes back to it when the bout ends. Without player one's pad it moves through its list but
// never acts. It keeps the line the list's selection messages give and whether the player left
// with back.
class GAME_TUTORIAL_LIST_PANEL : public GAME_PANEL
{
public:
    // The list of the lines.
    static constexpr const char *LIST_BOX_NAME = "LISTBOX_OPTIONS_MENU";
    // The menu setting of the screen the game returns to after a bout.
    static constexpr const char *RETURN_MENU_SETTING_NAME = "ReturnMenuIndex";

    // A selection moved in the list becomes the line.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // The selected line.
    INT32 GetSelectedLineIndex() const { return SelectedLineIndex; }
    // Whether the player left with back.
    bool IsBackRequested() const { return BackRequested; }

protected:
    // The base Load, the list's messages handled and the first pad alone; returns the list.
    DISPLAY_LIST_BOX *LoadList(GAME_MENU_SEQUENCE *menu_sequence);
    // Writes the value into the menu sequence's setting.
    void SetSetting(const char *setting_name, INT32 value) const;
    // Reads the menu sequence's setting, 0 when absent.
    INT32 GetSetting(const char *setting_name) const;
    // Plays "interface_validate" and hands the bout to the menu sequence, which closes the screen.
    void StartCombatSequence(GAME_COMBAT_SEQUENCE *sequence) const;

    INT32 SelectedLineIndex = 0;
    bool BackRequested = false;
};
