#pragma once

#include "COMMON/PRESENTATION/PANEL/game_tutorial_list_panel.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"

class DISPLAY_LIST_BOX;

// The list of the training menu and of the technique menu: fifteen lines of
// "LISTBOX_OPTIONS_MENU" scrolling over a longer table, a picture of the selected entry on
// "PANEL_PRISE" and its button command on "TEXT_PRISE_COMMAND". Player one's pad alone drives it.
// Fifteen lines over a table of entries. The list scrolls one entry at a time while the
// selection is within the top or bottom margin lines, and jumps to the other end when the list
// box wraps around. The selected entry is FirstVisibleEntry + the selected line.
class GAME_SCROLLING_LIST_PANEL : public GAME_TUTORIAL_LIST_PANEL
{
public:
    // The lines shown.
    static constexpr INT32 VISIBLE_LINE_COUNT = 15;
    // The picture of the selected entry.
    static constexpr const char *PICTURE_PANEL_NAME = "PANEL_PRISE";
    // The command of the selected entry.
    static constexpr const char *COMMAND_TEXT_NAME = "TEXT_PRISE_COMMAND";

    // The entry shown on the first line.
    INT32 GetFirstVisibleEntry() const { return FirstVisibleEntry; }
    // The selected entry.
    INT32 GetSelectedEntry() const { return FirstVisibleEntry + SelectedLineIndex; }

    // The table: its entry count, the largest first entry and the margins: the list scrolls up
    // while the selected line is below the upper one, down while it is above the lower one.
    struct LIST_TABLE
    {
        INT32 EntryCount;
        INT32 LastFirstEntry;
        INT32 UpperMargin;
        INT32 LowerMargin;
    };

protected:
    explicit GAME_SCROLLING_LIST_PANEL(const LIST_TABLE &table) : Table(table) {}

    // The display name of the entry.
    virtual FOREIGN_TEXT GetEntryText(INT32 entry) const = 0;
    // Shows the picture and the command of the entry.
    virtual void ShowEntry(INT32 entry) = 0;

    // Writes the names of the fifteen visible entries on the lines; a line that shows its name
    // already is left.
    void FillList() const;
    // Scrolls the list so that the selection stays within the margins, or jumps to the other
    // end when the list box has wrapped; shows the selected entry.
    void KeepSelectionInView();
    // The list; null without a layout.
    DISPLAY_LIST_BOX *FindList() const;
    // Writes the text into the text box of the name, its shown text rebuilt; nothing when absent.
    void ShowText(const char *text_box_name, const FOREIGN_TEXT &text) const;

    INT32 FirstVisibleEntry = 0;

private:
    LIST_TABLE Table;
};
