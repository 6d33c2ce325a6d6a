#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

// A list of the options menu or of a screen of its family: the lines of "LISTBOX_OPTIONS_MENU",
// the selected one taken at load from a menu setting. Player one's pad alone drives it; without
// it the list moves but never acts. Back leaves for the screen behind with "interface_back" and
// wins over validate, which takes the selected line.
class GAME_OPTIONS_LIST_PANEL : public GAME_PANEL
{
public:
    // The list of the lines.
    static constexpr const char *LIST_BOX_NAME = "LISTBOX_OPTIONS_MENU";

    // The base Load, then the list's messages handled, the first pad alone and the line
    // selected.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then, on player one's pad, back or the selected line.
    void Update() override;
    // Takes the line of the setting, made 0 when absent.
    void OnLoaded() override;
    // A selection moved in the list becomes the line.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // The selected line.
    INT32 GetSelectedLineIndex() const { return SelectedLineIndex; }

protected:
    // The setting that holds the line and the screen back leaves for.
    GAME_OPTIONS_LIST_PANEL(const char *setting_name, INT32 back_panel_index)
        : SettingName(setting_name), BackPanelIndex(back_panel_index)
    {
    }

    // Validate on the selected line.
    virtual void TakeSelectedLine() = 0;
    // Writes the line into the setting.
    void KeepSelectedLine();

    INT32 SelectedLineIndex = 0;

private:
    const char *SettingName;
    INT32 BackPanelIndex;
};
