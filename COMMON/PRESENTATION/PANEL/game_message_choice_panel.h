#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"

class DISPLAY_TEXT_BOX;
class GAME_JOYPAD;

// A modal question with a list of answers: the text over its frame and the list under it, both
// sized and centred to what they show. One pad answers: validate takes the selected item, back
// gives the cancel answer unless it is NO_ANSWER. The panel then empties itself, hides, and
// leaves the answer for its owner, who keeps calling Update while it is shown.
class GAME_MESSAGE_CHOICE_PANEL : public GAME_PANEL
{
public:
    // The answer or pad index that stands for none.
    static constexpr INT32 NO_ANSWER = INT32(0x80000000u);

    // Its layout files, answer 0, no pad.
    GAME_MESSAGE_CHOICE_PANEL();

    // The base Load, then the list's messages reach OnControlMessage.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The frame: the list follows the pad; back (with a cancel answer) or validate answers.
    void Update() override;
    // A selection change of the list selects its new item as the answer.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;
    // Called once the message is answered, before the panel hides: the list without items or
    // selection, the text empty.
    virtual void OnAnswered();

    // The list gets one item per name, each showing the name's translation, none selected.
    void SetChoiceItems(const char *const *names, INT32 count);
    // Shows the text and sizes the box to it and to the list, centred on the screen.
    void LayoutChoice(const FOREIGN_TEXT &text);
    // Answers on the pad of the index alone (0 the first, 1 the second); the index it has
    // changes nothing.
    void SetAnsweringJoypadIndex(INT32 joypad_index);

    // The answer: the selected item or button, or the cancel answer.
    INT32 GetSelectedAnswer() const { return SelectedAnswer; }
    // Tells whether back answered.
    bool IsAnswerCancelled() const { return IsCancelled; }
    // The pad that answers; NO_ANSWER for none.
    INT32 GetAnsweringJoypadIndex() const { return JoypadIndex; }

    META_DECLARE_CLASS()

protected:
    // The height of a text line and of a list item, in virtual-screen pixels.
    static constexpr REAL32 LINE_HEIGHT = 30.0f;
    // The widest a line of the message may be, in virtual-screen pixels: its box keeps clear of
    // the screen's edges.
    static constexpr REAL32 MAXIMUM_LINE_WIDTH = 560.0f;

    // The control of the exact name; null when absent or without a layout.
    DISPLAY_CONTROL *FindControl(const char *name) const;
    // The answering pad when the input has it; null otherwise.
    GAME_JOYPAD *FindAnsweringJoypad() const;
    // Answers: OnAnswered, then hidden.
    void Answer();
    // The number of lines of the text: one more than its line feeds.
    static INT32 GetLineCount(const FOREIGN_TEXT &text);
    // Shows the text in the box, each line broken at its blanks so that no line is wider than
    // MAXIMUM_LINE_WIDTH as the box draws it (a word wider than that stands alone on its line);
    // answers the text shown.
    static FOREIGN_TEXT SetWrappedText(DISPLAY_TEXT_BOX &box, const FOREIGN_TEXT &text);
    // Places the control's local rectangle between the pixel corners and lays it out; nothing
    // for a missing control.
    static void PlaceControl(DISPLAY_CONTROL *control, REAL32 left, REAL32 top, REAL32 right, REAL32 bottom);
    // Shows the text in the text box of the name; nothing for a missing box.
    void SetTextOf(const char *text_box_name, const FOREIGN_TEXT &text) const;
    // The translation of the label; empty without a language.
    static FOREIGN_TEXT Translate(const char *label);

    INT32 SelectedAnswer;
    INT32 CancelAnswer;
    INT32 JoypadIndex;
    bool IsCancelled;
};
