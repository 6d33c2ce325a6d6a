/*
 * Keeps a window of fifteen lines moving over a longer table. A derived panel supplies the names
 * through GetEntryText and the details through ShowEntry. KeepSelectionInView moves
 * FirstVisibleEntry after the selected line has changed, and FillList then rewrites the lines from
 * that entry on.
 */
#include "COMMON/PRESENTATION/PANEL/game_scrolling_list_panel.h"

#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

DISPLAY_LIST_BOX *GAME_SCROLLING_LIST_PANEL::FindList() const
{
    return FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME));
}

void GAME_SCROLLING_LIST_PANEL::FillList() const
{
    DISPLAY_LIST_BOX *list = FindList();
    if (list == nullptr)
        return;
    for (INT32 line = 0; line < VISIBLE_LINE_COUNT && line < list->ItemTable.GetItemCount(); ++line)
    {
        const INT32 entry = FirstVisibleEntry + line;
        const FOREIGN_TEXT text = entry < Table.EntryCount ? GetEntryText(entry) : FOREIGN_TEXT();
        if (list->ItemTable[line].TextLabel.IsEmpty() && list->ItemTable[line].LiteralText == text)
            continue;
        SetListItemLiteral(*list, line, text);
    }
}

void GAME_SCROLLING_LIST_PANEL::KeepSelectionInView()
{
    INT32 step = 0;
    if (FirstVisibleEntry >= 1)
    {
        if (SelectedLineIndex == 0)
        {
            FirstVisibleEntry = 0;
            FillList();
        }
        else if (SelectedLineIndex < Table.UpperMargin)
            step = -1;
    }
    if (SelectedLineIndex == VISIBLE_LINE_COUNT - 1)
    {
        FirstVisibleEntry = Table.LastFirstEntry;
        FillList();
    }
    else if (SelectedLineIndex > Table.LowerMargin &&
             FirstVisibleEntry + VISIBLE_LINE_COUNT < Table.EntryCount)
        step = 1;
    // The step below adds to the first entry what it takes from the line, so this sum already
    // names the right entry.
    ShowEntry(FirstVisibleEntry + SelectedLineIndex);
    if (step == 0)
        return;
    FirstVisibleEntry += step;
    SelectedLineIndex -= step;
    FillList();
    if (DISPLAY_LIST_BOX *list = FindList())
        list->SetSelectionIndex(SelectedLineIndex);
}

void GAME_SCROLLING_LIST_PANEL::ShowText(const char *text_box_name, const FOREIGN_TEXT &text) const
{
    if (DISPLAY_TEXT_BOX *text_box = FindTextBox(PRIMITIVE_TEXT(text_box_name)))
        text_box->SetText(text);
}
