/*
 * Runs a message box whose kind number decides which controls show, how the box is sized and which
 * pad input ends it. ShowMessage resets the answer, has SetMessageKind turn the kind into a stored
 * one and fill the labels, then places the text and shows the panel; the order matters, because
 * the text layout reads the stored kind, the list items and ButtonAreaHalfWidth. Update then
 * branches on the stored kind. An answer empties the texts, so a new message has to supply its
 * labels again.
 */
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <algorithm>
#include <cmath>

namespace
{
// The first kind that stands for another, the list kinds' offset and the kind given first.
constexpr INT32 JOYPAD_BUTTON_FLAGS = GAME_MESSAGE_PANEL::ONE_JOYPAD_BUTTON_FLAG |
                                      GAME_MESSAGE_PANEL::TWO_JOYPAD_BUTTONS_FLAG |
                                      GAME_MESSAGE_PANEL::THREE_JOYPAD_BUTTONS_FLAG;
// This is CHOICE_KIND plus 14, a code that ConvertMessageKind does not translate. No translated
// kind equals it, so the first SetMessageKind with one of those does not return early and sets the
// controls' visibility.
constexpr INT32 FIRST_KIND = 0x10000E;

// The labels of one button, kinds 2 to 4, and of a one-item list, 2 to 5.
const char *const SINGLE_LABELS[] = {"ButtonOk", "ButtonContinue", "ButtonStart", "Cancel"};
// The pairs of labels of two buttons, kinds 6 to 11, and of a two-item list, 6 to 12.
const char *const PAIR_LABELS[][2] = {{"Cancel", "Ok"},
                                      {"Cancel", "Retry"},
                                      {"Retry", "Ok"},
                                      {"Yes", "No"},
                                      {"Yes", "Retry"},
                                      {"ContinueWithoutSaving", "Retry"},
                                      {"ContinueWithoutSaving", "Retry"}};
// The three-item list, kind 13.
const char *const TRIPLE_LABELS[] = {"ContinueWithoutSaving", "Retry", "ManageMemoryCard"};

// The height the buttons add to the box, in virtual-screen pixels.
constexpr REAL32 BUTTON_AREA_HEIGHT = 40.0f;

// Dims the text box or takes its dimming away; nothing for a missing box.
void SetDimmed(DISPLAY_CONTROL *control, bool it_is_dimmed)
{
    if (control != nullptr)
        control->SetUseNonFocusColor(it_is_dimmed);
}

void SetVisible(DISPLAY_CONTROL *control, bool it_is_visible)
{
    if (control != nullptr)
        control->ItIsVisible = it_is_visible;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_MESSAGE_PANEL)

void GAME_MESSAGE_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_MESSAGE_PANEL", sizeof(GAME_MESSAGE_PANEL),
                        GAME_MESSAGE_CHOICE_PANEL::GetStaticMetaType());
}

GAME_MESSAGE_PANEL::GAME_MESSAGE_PANEL()
    : MessageKind(FIRST_KIND), ButtonAreaHalfWidth(MINIMUM_HALF_WIDTH), AnswerButtonCodes{0, 0, 0}
{
    SetLayoutFileNames(PRIMITIVE_TEXT("game_message_box_gui.txt"),
                       PRIMITIVE_TEXT("game_message_box_specifics_gui.txt"));
}

void GAME_MESSAGE_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_MESSAGE_CHOICE_PANEL::Load(menu_sequence);
    // FindControl needs the layout, so this follows the base Load. SetDimmed switches between this
    // white and the text box's ordinary colour.
    for (const char *name : {"TEXT_YES", "TEXT_NO"})
        if (DISPLAY_CONTROL *control = FindControl(name))
            control->NonFocusColor = RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f);
}

void GAME_MESSAGE_PANEL::Update()
{
    if (MessageKind == 0)
    {
        GAME_PANEL::Update();
        return;
    }
    GAME_JOYPAD *joypad = FindAnsweringJoypad();
    if ((MessageKind & JOYPAD_BUTTON_FLAGS) != 0)
    {
        // A missing pad counts as no press, so the message waits. The base updates are skipped for
        // these kinds, which keeps back and validate from answering unless they are among the
        // message's own buttons.
        const INT32 answer = joypad != nullptr ? FindPressedAnswerButton(*joypad) : NO_ANSWER;
        if (answer == NO_ANSWER)
            return;
        SelectedAnswer = answer;
        Hide();
        OnAnswered();
        return;
    }
    GAME_MESSAGE_CHOICE_PANEL::Update();
    // The update above may just have answered and hidden the panel, and then the selection must
    // stay as it is. Only the two-button kinds get past this test.
    if (MessageKind < 5 || MessageKind > 11 || !IsShown() || joypad == nullptr)
        return;
    if (!joypad->IsButtonPushed(GAME_JOYPAD::MENU_LEFT_BUTTON) &&
        !joypad->IsButtonPushed(GAME_JOYPAD::MENU_RIGHT_BUTTON))
        return;
    PlaySound("interface_list_box_change");
    SelectedAnswer = SelectedAnswer == 0 ? 1 : 0;
    ShowYesNoSelection();
}

void GAME_MESSAGE_PANEL::OnAnswered()
{
    GAME_MESSAGE_CHOICE_PANEL::OnAnswered();
    for (const char *name : {"TEXT_MESSAGE", "TEXT_ACTION", "TEXT_YES", "TEXT_NO"})
        SetTextOf(name, FOREIGN_TEXT::GetEmptyText());
}

void GAME_MESSAGE_PANEL::ShowMessage(const FOREIGN_TEXT &text, INT32 kind, INT32 joypad_index, INT32 answer)
{
    SetAnsweringJoypadIndex(joypad_index);
    IsCancelled = false;
    SelectedAnswer = CancelAnswer = answer;
    // This may refill the list, which clears its selection, so the starting answer is selected
    // only afterwards.
    SetMessageKind(kind);
    if (MessageKind >= CHOICE_KIND)
    {
        if (DISPLAY_LIST_BOX *list = FindListBox(PRIMITIVE_TEXT("LISTBOX_CHOICE")))
            list->SetSelectionIndex(answer);
    }
    else if (kind > 4 && kind <= 16)
        ShowYesNoSelection();
    SetMessageText(text);
    Show();
}

void GAME_MESSAGE_PANEL::ShowMessageByName(const char *label, INT32 kind, INT32 joypad_index, INT32 answer)
{
    ShowMessage(Translate(label), kind, joypad_index, answer);
}

INT32 GAME_MESSAGE_PANEL::ConvertMessageKind(INT32 kind)
{
    if (kind >= 2 && kind <= 4)
    {
        SetSingleButton(Translate(SINGLE_LABELS[kind - 2]));
        return SINGLE_BUTTON_KIND;
    }
    if (kind >= 6 && kind <= 11)
    {
        // Kind 9 takes PAIR_LABELS[3], "Yes" and "No", and is stored as 5. A caller passing 5 has
        // to call SetTwoButtons beforehand, because SetMessageKind measures the labels.
        SetTwoButtons(Translate(PAIR_LABELS[kind - 6][0]), Translate(PAIR_LABELS[kind - 6][1]));
        return TWO_BUTTON_KIND;
    }
    const INT32 code = kind & 0xFFFF;
    if ((kind & ~0xFFFF) == ONE_JOYPAD_BUTTON_FLAG && code >= 1 && code <= 15)
    {
        // 0x10003 puts code 3 here and is stored as 0x90000; the code lives on only in
        // AnswerButtonCodes.
        AnswerButtonCodes[0] = code;
        return ONE_JOYPAD_BUTTON_FLAG | CODES_TAKEN_FLAG;
    }
    if ((kind & ~0xFF) == TWO_JOYPAD_BUTTONS_FLAG)
    {
        // The low four bits are the button that answers 0, the next four the one that answers 1:
        // 0x20021 gives codes 1 and 2, validate and back, and is stored as 0xA0000.
        AnswerButtonCodes[0] = code & 0xF;
        AnswerButtonCodes[1] = (code >> 4) & 0xF;
        return TWO_JOYPAD_BUTTONS_FLAG | CODES_TAKEN_FLAG;
    }
    // 0x100007 gives 7, hence PAIR_LABELS[1] with "Cancel" and "Retry" as a two-item list. Kinds
    // below CHOICE_KIND come out negative here and are returned unchanged.
    const INT32 list_kind = kind - CHOICE_KIND;
    if (list_kind >= 2 && list_kind <= 5)
        SetChoiceItems(&SINGLE_LABELS[list_kind - 2], 1);
    else if (list_kind >= 6 && list_kind <= 12)
        SetChoiceItems(PAIR_LABELS[list_kind - 6], 2);
    else if (list_kind == 13)
        SetChoiceItems(TRIPLE_LABELS, 3);
    else
        return kind;
    return CHOICE_KIND;
}

void GAME_MESSAGE_PANEL::SetMessageKind(INT32 kind)
{
    // The conversion runs before the comparison below because several kinds share one stored kind:
    // going from 6 to 9 leaves 5 in place but changes the labels, and with them the widths to lay
    // out.
    const INT32 stored_kind = ConvertMessageKind(kind);
    ButtonAreaHalfWidth = MINIMUM_HALF_WIDTH;
    const bool it_has_two_buttons = IsTwoButtonKind(stored_kind);
    if (stored_kind == MessageKind)
    {
        if (it_has_two_buttons)
            LayoutTwoButtons();
        return;
    }
    MessageKind = stored_kind;
    SetVisible(FindControl("TEXT_ACTION"), IsSingleButtonKind(stored_kind));
    SetVisible(FindControl("TEXT_YES_NO"), it_has_two_buttons);
    if (it_has_two_buttons)
    {
        LayoutTwoButtons();
        // A two-button kind outside 1 to 15 is a pad-button kind: its buttons answer at once, so
        // there is no current choice to mark and both labels get the same look.
        if (stored_kind < 1 || stored_kind > 15)
        {
            SetVisible(FindControl("TEXT_YES_BUTTON"), false);
            SetVisible(FindControl("TEXT_NO_BUTTON"), false);
            SetDimmed(FindControl("TEXT_YES"), true);
            SetDimmed(FindControl("TEXT_NO"), true);
        }
    }
    const bool it_is_list = stored_kind >= CHOICE_KIND;
    if (DISPLAY_CONTROL *list = FindControl("LISTBOX_CHOICE"))
    {
        list->ItIsVisible = it_is_list;
        list->SetJoypadFocus(it_is_list);
    }
}

void GAME_MESSAGE_PANEL::SetSingleButton(const FOREIGN_TEXT &text)
{
    SetTextOf("TEXT_ACTION", text);
}

void GAME_MESSAGE_PANEL::SetTwoButtons(const FOREIGN_TEXT &first, const FOREIGN_TEXT &second)
{
    SetTextOf("TEXT_YES", first);
    SetTextOf("TEXT_NO", second);
}

void GAME_MESSAGE_PANEL::SetMessageText(const FOREIGN_TEXT &text)
{
    if (MessageKind >= CHOICE_KIND)
    {
        LayoutChoice(text);
        return;
    }
    DISPLAY_TEXT_BOX *message = FindTextBox(PRIMITIVE_TEXT("TEXT_MESSAGE"));
    if (message == nullptr)
        return;
    const FOREIGN_TEXT shown = SetWrappedText(*message, text);
    const REAL32 half_width = std::max(ButtonAreaHalfWidth, message->GetTextExtent().X * 0.5f);
    const REAL32 text_height = LINE_HEIGHT * REAL32(GetLineCount(shown));
    const bool it_has_buttons = HasButtons(MessageKind);
    const REAL32 box_height = text_height + (it_has_buttons ? BUTTON_AREA_HEIGHT : 0.0f);
    const REAL32 top = (480.0f - box_height) * 0.5f;
    PlaceControl(FindControl("PANEL_MESSAGE_BACKGROUND"), 320.0f - half_width - 12.0f, top - 10.0f,
                 320.0f + half_width + 12.0f, top + box_height + 24.0f);
    PlaceControl(message, 320.0f - half_width, top, 320.0f + half_width, top + text_height);
    DISPLAY_CONTROL *buttons = FindControl("TEXT_BUTTONS");
    if (!it_has_buttons || buttons == nullptr)
        return;
    MATH_VECTOR_2 top_left, bottom_right;
    buttons->GetLocalPixelRectangle(top_left, bottom_right);
    PlaceControl(buttons, top_left.X, top + text_height + 10.0f, bottom_right.X, top + text_height + 50.0f);
}

void GAME_MESSAGE_PANEL::LayoutTwoButtons()
{
    DISPLAY_TEXT_BOX *yes = FindTextBox(PRIMITIVE_TEXT("TEXT_YES"));
    DISPLAY_TEXT_BOX *no = FindTextBox(PRIMITIVE_TEXT("TEXT_NO"));
    if (yes == nullptr || no == nullptr)
        return;
    const REAL32 yes_width = std::floor(yes->GetTextExtent().X + 0.5f);
    const REAL32 no_width = std::floor(no->GetTextExtent().X + 0.5f);
    // The edges use this rounded half-width itself, not the widened box's.
    const REAL32 half_width = std::floor(10.0f * ((yes_width + no_width) * 0.5f + 42.0f) + 0.5f) / 10.0f;
    ButtonAreaHalfWidth = std::max(half_width, MINIMUM_HALF_WIDTH);
    MATH_VECTOR_2 top_left, bottom_right;
    yes->GetLocalPixelRectangle(top_left, bottom_right);
    const REAL32 top = top_left.Y, bottom = bottom_right.Y;
    // Each marker is 32 wide, with 10 between the first label and the second marker, hence 74 = 32
    // + 10 + 32. Labels 40 and 30 wide give half_width 77 and left 243: marker 243 to 275, first
    // label 275 to 315, marker 325 to 357, second label 357 to 387.
    const REAL32 left = 320.0f - half_width;
    PlaceControl(FindControl("TEXT_YES_BUTTON"), left, top, left + 32.0f, bottom);
    PlaceControl(yes, left + 32.0f, top, left + 32.0f + yes_width, bottom);
    PlaceControl(FindControl("TEXT_NO_BUTTON"), left + 32.0f + yes_width + 10.0f, top,
                 left + yes_width + 74.0f, bottom);
    PlaceControl(no, left + yes_width + 74.0f, top, left + yes_width + 74.0f + no_width, bottom);
}

void GAME_MESSAGE_PANEL::ShowYesNoSelection()
{
    // The controls do not follow SelectedAnswer by themselves, so this has to run after a change
    // of it while two selectable buttons are shown.
    const bool it_is_first = SelectedAnswer == 0;
    SetVisible(FindControl("TEXT_YES_BUTTON"), it_is_first);
    SetVisible(FindControl("TEXT_NO_BUTTON"), !it_is_first);
    SetDimmed(FindControl("TEXT_YES"), !it_is_first);
    SetDimmed(FindControl("TEXT_NO"), it_is_first);
}

INT32 GAME_MESSAGE_PANEL::GetAnswerButton(INT32 code)
{
    static constexpr INT32 BUTTONS[] = {GAME_JOYPAD::VALIDATE_BUTTON, GAME_JOYPAD::BACK_BUTTON,
                                        GAME_JOYPAD::MENU_X_BUTTON,   GAME_JOYPAD::MENU_Y_BUTTON,
                                        GAME_JOYPAD::START_BUTTON,    GAME_JOYPAD::SELECT_BUTTON};
    // Codes run from 1, the table from 0; the range test keeps an unlisted code, such as 0 or 15,
    // from reading outside it.
    return code >= 1 && code <= 6 ? BUTTONS[code - 1] : GAME_JOYPAD::VALIDATE_BUTTON;
}

bool GAME_MESSAGE_PANEL::HasButtons(INT32 kind)
{
    // Once its codes are taken, a pad-button kind such as 0x90000 gets no button area, which makes
    // its box 40 pixels less high.
    return (kind >= 1 && kind <= 15) || ((kind & JOYPAD_BUTTON_FLAGS) != 0 && (kind & CODES_TAKEN_FLAG) == 0);
}

bool GAME_MESSAGE_PANEL::IsSingleButtonKind(INT32 kind)
{
    return (kind >= 1 && kind <= 4) ||
           ((kind & ONE_JOYPAD_BUTTON_FLAG) != 0 && (kind & CODES_TAKEN_FLAG) == 0);
}

bool GAME_MESSAGE_PANEL::IsTwoButtonKind(INT32 kind)
{
    return (kind >= 5 && kind <= 11) ||
           ((kind & TWO_JOYPAD_BUTTONS_FLAG) != 0 && (kind & CODES_TAKEN_FLAG) == 0);
}

INT32 GAME_MESSAGE_PANEL::FindPressedAnswerButton(GAME_JOYPAD &joypad) const
{
    const INT32 button_count = (MessageKind & THREE_JOYPAD_BUTTONS_FLAG) != 0 ? 3
                               : (MessageKind & TWO_JOYPAD_BUTTONS_FLAG) != 0 ? 2
                                                                              : 1;
    // The index is the answer, so when two of the buttons go down in one frame the lower index
    // wins.
    for (INT32 index = 0; index < button_count; ++index)
        if (joypad.GetButton(GetAnswerButton(AnswerButtonCodes[index]))->IsJustPressed())
            return index;
    return NO_ANSWER;
}
