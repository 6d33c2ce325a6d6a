#pragma once

#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/PRESENTATION/PANEL/game_message_choice_panel.h"

// The game's message box: a text with one button, two buttons, a list of answers, one to three
// pad buttons that answer at once, or no answer at all. The kind says which (SetMessageKind);
// the box is sized and centred to the text. The application keeps one for the whole run and the
// long operations show their messages on it.
class GAME_MESSAGE_PANEL : public GAME_MESSAGE_CHOICE_PANEL, public GAME_MODE_SERVICES::MESSAGE_PANEL
{
public:
    // Stored kinds: one button, two buttons, the pad-button kinds, a list of answers.
    static constexpr INT32 SINGLE_BUTTON_KIND = 1;
    static constexpr INT32 TWO_BUTTON_KIND = 5;
    static constexpr INT32 ONE_JOYPAD_BUTTON_FLAG = 0x10000;
    static constexpr INT32 TWO_JOYPAD_BUTTONS_FLAG = 0x20000;
    static constexpr INT32 THREE_JOYPAD_BUTTONS_FLAG = 0x40000;
    // Marks a pad-button kind whose codes were taken: it shows no button text.
    static constexpr INT32 CODES_TAKEN_FLAG = 0x80000;
    static constexpr INT32 CHOICE_KIND = 0x100000;
    // The half-width of the box before the buttons widen it.
    static constexpr REAL32 MINIMUM_HALF_WIDTH = 170.0f;

    // Its layout files, kind 0x10000E.
    GAME_MESSAGE_PANEL();

    // The choice panel's Load; the two answers' texts are white when not chosen.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The frame, by kind: nothing answers kind 0; the pad-button kinds answer on their buttons
    // alone; the others as the choice panel, left and right moving between two buttons.
    void Update() override;
    // The choice panel's, then the button texts emptied.
    void OnAnswered() override;

    // Shows the text with the answers of the kind (SetMessageKind), answered on the pad of the
    // index; the answer is selected first and is the one back gives (none for NO_ANSWER).
    void ShowMessage(const FOREIGN_TEXT &text, INT32 kind, INT32 joypad_index, INT32 answer) override;
    // ShowMessage with the translation of the label.
    void ShowMessageByName(const char *label, INT32 kind, INT32 joypad_index, INT32 answer);
    // Sets the answers. 2 to 4 become one button with "ButtonOk", "ButtonContinue",
    // "ButtonStart"; 6 to 11 two buttons with their pair of labels; 0x10000 + c the pad button
    // c; 0x20000 + a + 16 b the pad buttons a and b; 0x100000 + k (k from 2 to 13) a list of
    // one to three labels. Any other kind is stored as it is.
    void SetMessageKind(INT32 kind);
    // The one button's text.
    void SetSingleButton(const FOREIGN_TEXT &text);
    // The two buttons' texts, the first answering 0.
    void SetTwoButtons(const FOREIGN_TEXT &first, const FOREIGN_TEXT &second);
    // Shows the text and sizes the box to it and to its buttons, centred on the screen; a list
    // kind takes the choice layout.
    void SetMessageText(const FOREIGN_TEXT &text);
    // Places the two buttons and their markers side by side around the screen's middle, and
    // widens the box to them.
    void LayoutTwoButtons();
    // Marks the chosen one of the two buttons: the first for answer 0, the second otherwise.
    void ShowYesNoSelection();

    // The logical button of a pad-button code: 1 validate, 2 back, 3 and 4 the further menu
    // buttons, 5 Start, 6 Select; any other code validate.
    static INT32 GetAnswerButton(INT32 code);
    // Tells whether the kind offers buttons, shown ones or pad ones.
    static bool HasButtons(INT32 kind);

    // MESSAGE_PANEL.
    void Hide() override { GAME_PANEL::Hide(); }
    bool IsShown() const override { return GAME_PANEL::IsShown(); }
    INT32 GetSelectedAnswer() const override { return SelectedAnswer; }
    META_COUNTED_OBJECT &GetPanelObject() override { return *this; }

    // The stored kind, the box's least half-width and the pad-button codes.
    INT32 GetMessageKind() const { return MessageKind; }
    REAL32 GetButtonAreaHalfWidth() const { return ButtonAreaHalfWidth; }
    INT32 GetAnswerButtonCode(INT32 index) const { return AnswerButtonCodes[index]; }

    META_DECLARE_CLASS()

private:
    // Fills the texts or the list of a kind that stands for another, and answers the stored
    // kind.
    INT32 ConvertMessageKind(INT32 kind);
    // Tells whether the kind shows one button, two buttons.
    static bool IsSingleButtonKind(INT32 kind);
    static bool IsTwoButtonKind(INT32 kind);
    // The answer of the first pad button of the kind that went down this frame; NO_ANSWER when
    // none did.
    INT32 FindPressedAnswerButton(GAME_JOYPAD &joypad) const;

    INT32 MessageKind;
    REAL32 ButtonAreaHalfWidth;
    INT32 AnswerButtonCodes[3];
};
