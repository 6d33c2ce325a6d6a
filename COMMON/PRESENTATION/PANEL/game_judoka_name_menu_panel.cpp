/*
 * Lets the player spell the career judoka's name on a letter grid built from one list box per
 * column. The cursor belongs to the screen: ReadCommands moves CursorColumn and CursorRow, and
 * ShowCursor copies them into the lists, resting the other columns on a blank item. Letters gather
 * in EnteredName, which ShowName redraws after each change and which reaches the judoka only when
 * the player accepts it. Update runs ReadCommands first and ShowCursor after it, unless the name
 * was just accepted.
 */
#include "COMMON/PRESENTATION/PANEL/game_judoka_name_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <cstdio>

namespace
{
// The grid's letters column by column, four to a column.
const char16_t LETTER_TABLE[] = u"AHOVBIPWCJQXDKRYELSZFMT.GNU-";

// The item of a column list on which the columns without the cursor rest.
constexpr INT32 BLANK_ITEM = GAME_JUDOKA_NAME_MENU_PANEL::ROW_COUNT;

// The value moved by the step, wrapping within the bounds.
INT32 WrapStep(INT32 value, INT32 step, INT32 minimum, INT32 maximum)
{
    // In a range of 1 to 7, stepping up from 7 gives 1 and stepping down from 1 gives 7. A step of
    // 0 leaves a value within the bounds alone.
    value += step;
    if (value < minimum)
        return maximum;
    return value > maximum ? minimum : value;
}

// The career judoka, null without a running application.
GAME_JUDOKA_CONFIGURATION *FindCareerJudoka()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? &application->GetProfile().GetCurrentJudoka() : nullptr;
}
} // namespace

GAME_JUDOKA_NAME_MENU_PANEL::GAME_JUDOKA_NAME_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_JUDOKA_NAME_MENU_PANEL");
}

// Columns count from one and rows from zero. With four rows, column 3 and row 1 give index (3 - 1)
// * 4 + 1 = 9, the letter J. Anything outside the grid, the blank item included, gives a space.
UINT16 GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(INT32 column, INT32 row)
{
    if (column < 1 || column > COLUMN_COUNT || row < 0 || row >= ROW_COUNT)
        return u' ';
    return UINT16(LETTER_TABLE[(column - 1) * ROW_COUNT + row]);
}

// Neither the cursor nor EnteredName is reset here, so what they hold is what the first drawing
// shows.
void GAME_JUDOKA_NAME_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    UsesSecondJoypad = false;
    // The column lists report to an empty handler: the cursor alone selects, and the screen
    // plays its own sounds, never the list's.
    for (INT32 column = 1; column <= COLUMN_COUNT; ++column)
    {
        DISPLAY_LIST_BOX *list = dynamic_cast<DISPLAY_LIST_BOX *>(
            FindIndexedControl(PRIMITIVE_TEXT("LISTBOX_OPTIONS_MENU_"), column));
        if (list == nullptr)
            continue;
        list->SetMessageCallback(DISPLAY_CONTROL::MESSAGE_CALLBACK(), GetUserInterface());
        // A longer list loses its selection and highlight before it is shortened, so neither is
        // left on an item that no longer exists.
        if (list->ItemTable.GetItemCount() > BLANK_ITEM + 1)
        {
            list->SetSelectionIndex(-1);
            list->SetHilightIndex(-1);
        }
        list->SetItemCount(BLANK_ITEM + 1);
        for (INT32 row = 0; row < ROW_COUNT; ++row)
        {
            // The second element is the terminating zero that makes the single letter a text.
            const UINT16 letter[2] = {GetLetter(column, row), 0};
            SetListItemLiteral(*list, row, FOREIGN_TEXT(letter));
        }
        SetListItemLiteral(*list, BLANK_ITEM, " ");
        // Every column starts on its blank item; ShowCursor below then moves the cursor's column
        // to its letter.
        list->SetSelectionIndex(BLANK_ITEM);
    }
    ShowCursor();
    ShowName();
    if (const GAME_JUDOKA_CONFIGURATION *judoka = FindCareerJudoka())
        ShowPicture(FindPanel(PRIMITIVE_TEXT("PANEL_PLAYER")),
                    GAME_JUDOKA_PRESENTATION_MENU_PANEL::GetModelPictureName(judoka->Head));
}

void GAME_JUDOKA_NAME_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    GAME_JOYPAD *joypad = GetConnectedJoypad(0);
    // A false result means the name was accepted and the next screen requested, so the grid is
    // left alone. Without a pad the cursor is still redrawn, which undoes any selection a list
    // changed by itself.
    if (joypad != nullptr && !ReadCommands(*joypad))
        return;
    ShowCursor();
}

bool GAME_JUDOKA_NAME_MENU_PANEL::ReadCommands(GAME_JOYPAD &joypad)
{
    struct CURSOR_STEP
    {
        INT32 ButtonIndex;
        INT32 ColumnStep;
        INT32 RowStep;
    };
    static const CURSOR_STEP CURSOR_STEP_TABLE[] = {{GAME_JOYPAD::MENU_LEFT_BUTTON, -1, 0},
                                                    {GAME_JOYPAD::MENU_RIGHT_BUTTON, 1, 0},
                                                    {GAME_JOYPAD::MENU_UP_BUTTON, 0, -1},
                                                    {GAME_JOYPAD::MENU_DOWN_BUTTON, 0, 1}};
    // The loop does not stop at the first button, so left and up together move diagonally. Each
    // entry steps one axis and passes 0 for the other.
    for (const CURSOR_STEP &step : CURSOR_STEP_TABLE)
        if (joypad.IsButtonPushed(step.ButtonIndex))
        {
            CursorColumn = WrapStep(CursorColumn, step.ColumnStep, 1, COLUMN_COUNT);
            CursorRow = WrapStep(CursorRow, step.RowStep, 0, ROW_COUNT - 1);
            PlaySound("interface_option_change");
        }
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::VALIDATE_BUTTON))
    {
        // At the maximum length the letter is refused and the name stays as it is.
        if (EnteredName.GetItemCount() >= MAXIMUM_NAME_LENGTH)
            PlaySound("invalid_action");
        else
        {
            PlaySound("interface_name_add");
            EnteredName = FOREIGN_TEXT::AddCharacterAfter(EnteredName, GetLetter(CursorColumn, CursorRow));
            ShowName();
        }
    }
    // Going back does not write EnteredName to the judoka. The method carries on, so the remove
    // and accept buttons are still handled in the same call.
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::BACK_BUTTON))
    {
        PlaySound("interface_back");
        if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
            menu_sequence->RequestPanel(GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX);
    }
    const bool it_removes = IsButtonJustPressed(joypad, GAME_JOYPAD::MENU_Y_BUTTON);
    const bool it_accepts = IsButtonJustPressed(joypad, GAME_JOYPAD::MENU_X_BUTTON);
    // Tested after the letter was added, so a first letter entered in this same call already
    // counts as a name.
    if (EnteredName.GetItemCount() == 0)
    {
        if (it_removes || it_accepts)
            PlaySound("invalid_action");
        return true;
    }
    if (it_removes)
    {
        EnteredName.SetItemCount(EnteredName.GetItemCount() - 1);
        PlaySound("interface_name_remove");
        ShowName();
    }
    // The count is tested again because the removal above may have emptied the name: with one
    // letter and both buttons pressed, the letter goes and nothing is accepted.
    if (it_accepts && EnteredName.GetItemCount() != 0)
    {
        if (GAME_JUDOKA_CONFIGURATION *judoka = FindCareerJudoka())
        {
            // The name is stored and the career marked as touched before the championship
            // selection is requested. Without a judoka the screen still moves on.
            judoka->Name = EnteredName;
            judoka->SetCareerTouched(true);
        }
        if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
            menu_sequence->RequestPanel(GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::PANEL_INDEX);
        PlaySound("interface_validate");
        return false;
    }
    return true;
}

void GAME_JUDOKA_NAME_MENU_PANEL::ShowName() const
{
    DISPLAY_TEXT_BOX *text_box = FindTextBox(PRIMITIVE_TEXT("TEXT_PLAYER_NAME"));
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    // The name is an argument of a translated sentence, so the wording around it follows the
    // language and not this code.
    if (text_box != nullptr && foreign_system != nullptr)
        text_box->SetText(foreign_system->GetTranslationWithArgument(
            PRIMITIVE_NAME("Name:xxx"), FOREIGN_ARGUMENT(PRIMITIVE_TEXT("name"), EnteredName)));
}

void GAME_JUDOKA_NAME_MENU_PANEL::ShowCursor() const
{
    for (INT32 column = 1; column <= COLUMN_COUNT; ++column)
        if (DISPLAY_LIST_BOX *list = dynamic_cast<DISPLAY_LIST_BOX *>(
                FindIndexedControl(PRIMITIVE_TEXT("LISTBOX_OPTIONS_MENU_"), column)))
        {
            const INT32 item = column == CursorColumn ? CursorRow : BLANK_ITEM;
            // Update calls this repeatedly, so a list is touched only when its selection differs
            // from the wanted item.
            if (list->SelectionIndex != item)
                list->SetSelectionIndex(item);
        }
}

META_DEFINE_NAMED_CLASS(GAME_JUDOKA_NAME_MENU_PANEL, "GAME_JUDOKA_NAME_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_JUDOKA_NAME_MENU_PANEL>, "GAME_JUDOKA_NAME_MENU_PANEL",
                     "QOR_KERNEL", nullptr);
