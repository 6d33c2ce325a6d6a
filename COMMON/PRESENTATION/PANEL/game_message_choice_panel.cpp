/*
 * Asks a question with a list of answers and keeps the one the player picks. The list must be
 * filled before the box is laid out, because the layout measures the items already in it. While
 * the panel is shown, list messages keep SelectedAnswer current and Update reads the pad; back or
 * validate ends the question by emptying the controls and hiding the panel. SetWrappedText and
 * GetLineCount supply the text width and height the layout builds on.
 */
#include "COMMON/PRESENTATION/PANEL/game_message_choice_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <algorithm>

META_DEFINE_CLASS_BUILDER(GAME_MESSAGE_CHOICE_PANEL)

void GAME_MESSAGE_CHOICE_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_MESSAGE_CHOICE_PANEL", sizeof(GAME_MESSAGE_CHOICE_PANEL),
                        GAME_PANEL::GetStaticMetaType());
}

GAME_MESSAGE_CHOICE_PANEL::GAME_MESSAGE_CHOICE_PANEL()
    : SelectedAnswer(0), CancelAnswer(NO_ANSWER), JoypadIndex(NO_ANSWER), IsCancelled(false)
{
    SetLayoutFileNames(PRIMITIVE_TEXT("game_message_choice_gui.txt"),
                       PRIMITIVE_TEXT("game_message_choice_specifics_gui.txt"));
}

void GAME_MESSAGE_CHOICE_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    // OnControlMessage is how SelectedAnswer learns of a move in the list, so without this
    // registration validate would return the answer set beforehand.
    AddMessageControl(PRIMITIVE_TEXT("LISTBOX_CHOICE"));
}

void GAME_MESSAGE_CHOICE_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindAnsweringJoypad();
    if (joypad == nullptr)
        return;
    // Back is tested first, so it wins when both buttons go down in the same frame. With NO_ANSWER
    // as the cancel answer, back is ignored and validate is still tested.
    if (CancelAnswer != NO_ANSWER && joypad->GetBackButton()->IsJustPressed())
    {
        IsCancelled = true;
        PlaySound("interface_back");
        SelectedAnswer = CancelAnswer;
    }
    else if (joypad->GetValidateButton()->IsJustPressed())
        PlaySound("interface_validate");
    else
        return;
    Answer();
}

void GAME_MESSAGE_CHOICE_PANEL::OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message,
                                                 INT32 first, INT32 second)
{
    (void)control, (void)first;
    if (message == DISPLAY_MESSAGE_SelectionMoved)
        SelectedAnswer = second;
}

void GAME_MESSAGE_CHOICE_PANEL::OnAnswered()
{
    if (DISPLAY_LIST_BOX *list = FindListBox(PRIMITIVE_TEXT("LISTBOX_CHOICE")))
    {
        list->SetSelectionIndex(-1);
        list->SetHilightIndex(-1);
        list->SetItemCount(0);
    }
    SetTextOf("TEXT_MESSAGE", FOREIGN_TEXT::GetEmptyText());
}

void GAME_MESSAGE_CHOICE_PANEL::SetChoiceItems(const char *const *names, INT32 count)
{
    DISPLAY_LIST_BOX *list = FindListBox(PRIMITIVE_TEXT("LISTBOX_CHOICE"));
    if (list == nullptr)
        return;
    // The old selection goes first, so it cannot point past the end of a shorter list.
    list->SetSelectionIndex(-1);
    list->SetItemCount(count);
    for (INT32 index = 0; index < count; ++index)
    {
        list->ItemTable[index].TextLabel = PRIMITIVE_NAME(names[index]);
        list->UpdateItemText(index);
    }
}

void GAME_MESSAGE_CHOICE_PANEL::LayoutChoice(const FOREIGN_TEXT &text)
{
    DISPLAY_TEXT_BOX *message = FindTextBox(PRIMITIVE_TEXT("TEXT_MESSAGE"));
    DISPLAY_LIST_BOX *list = FindListBox(PRIMITIVE_TEXT("LISTBOX_CHOICE"));
    if (message == nullptr || list == nullptr)
        return;
    const FOREIGN_TEXT shown = SetWrappedText(*message, text);
    // The box is at least 320 pixels wide on a 640 by 480 screen. With a text 400 wide on 2 lines
    // and 3 narrower items, half_width is 200, box_height 60 + 90 + 10 = 160 and top 160: the
    // frame runs from 108 to 532 across and from 150 to 344 down, the text from 160 to 220 and the
    // list from 230 to 330.
    const REAL32 half_width = std::max({320.0f, message->GetTextExtent().X, list->GetTextExtent().X}) * 0.5f;
    const REAL32 text_height = LINE_HEIGHT * REAL32(GetLineCount(shown));
    const REAL32 list_height = LINE_HEIGHT * REAL32(list->ItemTable.GetItemCount());
    const REAL32 box_height = text_height + list_height + 10.0f;
    const REAL32 top = (480.0f - box_height) * 0.5f;
    PlaceControl(FindControl("PANEL_MESSAGE_BACKGROUND"), 320.0f - half_width - 12.0f, top - 10.0f,
                 320.0f + half_width + 12.0f, top + box_height + 24.0f);
    PlaceControl(message, 320.0f - half_width, top, 320.0f + half_width, top + text_height);
    PlaceControl(list, 0.0f, top + text_height + 10.0f, 640.0f, top + text_height + list_height + 20.0f);
}

void GAME_MESSAGE_CHOICE_PANEL::SetAnsweringJoypadIndex(INT32 joypad_index)
{
    JoypadIndex = joypad_index;
    SetJoypadIndex(joypad_index);
}

DISPLAY_CONTROL *GAME_MESSAGE_CHOICE_PANEL::FindControl(const char *name) const
{
    const DISPLAY_USER_INTERFACE *user_interface = GetUserInterface();
    return user_interface != nullptr ? user_interface->FindControlByName(PRIMITIVE_TEXT(name)) : nullptr;
}

GAME_JOYPAD *GAME_MESSAGE_CHOICE_PANEL::FindAnsweringJoypad() const
{
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    return input != nullptr ? input->GetTableJoypad(JoypadIndex) : nullptr;
}

void GAME_MESSAGE_CHOICE_PANEL::Answer()
{
    OnAnswered();
    Hide();
}

FOREIGN_TEXT GAME_MESSAGE_CHOICE_PANEL::SetWrappedText(DISPLAY_TEXT_BOX &box, const FOREIGN_TEXT &text)
{
    // The box measures only what it holds, so the text has to be in it before its extent is read.
    box.SetText(text);
    if (!(box.GetTextExtent().X > MAXIMUM_LINE_WIDTH))
        return text;
    // Greedy: each word joins the line while the line, as the box measures it, still fits.
    FOREIGN_TEXT wrapped;
    FOREIGN_TEXT line;
    FOREIGN_TEXT word;
    const auto add_word = [&box, &wrapped, &line, &word]
    {
        // Blanks in a row, or at the ends of a line, produce an empty word and are dropped here.
        if (word.GetCharacterCount() == 0)
            return;
        FOREIGN_TEXT candidate(line);
        if (candidate.GetCharacterCount() != 0)
            candidate.AppendCharacter(UINT16(' '));
        candidate.Append(word);
        box.SetText(candidate);
        // An empty line takes any word, even one too wide, which avoids a blank line before it. If
        // "one two" measures 500 and "one two three" 600, "one two" is closed with a line feed and
        // "three" starts the next line.
        if (line.GetCharacterCount() != 0 && box.GetTextExtent().X > MAXIMUM_LINE_WIDTH)
        {
            wrapped.Append(line);
            wrapped.AppendCharacter(UINT16('\n'));
            line = word;
        }
        else
            line = candidate;
        word = FOREIGN_TEXT();
    };
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
    {
        const UINT16 character = text[index];
        if (character == UINT16(' ') || character == UINT16('\n'))
        {
            add_word();
            if (character == UINT16('\n'))
            {
                // A line feed of the text closes the line even when it is empty, so blank lines
                // survive.
                wrapped.Append(line);
                wrapped.AppendCharacter(UINT16('\n'));
                line = FOREIGN_TEXT();
            }
        }
        else
            word.AppendCharacter(character);
    }
    // The last word may have no blank after it to trigger add_word.
    add_word();
    wrapped.Append(line);
    // Measuring left a trial line in the box; callers read the extent of the whole wrapped text
    // next.
    box.SetText(wrapped);
    return wrapped;
}

INT32 GAME_MESSAGE_CHOICE_PANEL::GetLineCount(const FOREIGN_TEXT &text)
{
    // An empty text still counts as one line and so takes 30 pixels in the layouts.
    INT32 line_count = 1;
    for (INT32 index = 0; index < text.GetItemCount(); ++index)
        line_count += text[index] == UINT16('\n') ? 1 : 0;
    return line_count;
}

void GAME_MESSAGE_CHOICE_PANEL::PlaceControl(DISPLAY_CONTROL *control, REAL32 left, REAL32 top, REAL32 right,
                                             REAL32 bottom)
{
    if (control == nullptr)
        return;
    control->SetLocalPixelRectangle(MATH_VECTOR_2(left, top), MATH_VECTOR_2(right, bottom));
    control->UpdateLayout();
}

void GAME_MESSAGE_CHOICE_PANEL::SetTextOf(const char *text_box_name, const FOREIGN_TEXT &text) const
{
    if (DISPLAY_TEXT_BOX *text_box = FindTextBox(PRIMITIVE_TEXT(text_box_name)))
        text_box->SetText(text);
}

FOREIGN_TEXT GAME_MESSAGE_CHOICE_PANEL::Translate(const char *label)
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    return system != nullptr ? system->GetTranslation(PRIMITIVE_NAME(label)) : FOREIGN_TEXT();
}
