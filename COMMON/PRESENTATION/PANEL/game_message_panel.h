#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"

// The panel that shows a message and the player's answers to it, as far as the long operations
// reach it: the message's label, text, kind, mode and first selected answer, whether it is
// shown, and the answer selected when the player closed it; the long operations drive it through
// its handle. Its layout, drawing and input grow from this one.
class GAME_MESSAGE_PANEL : public GAME_COMBAT_SCREEN::MESSAGE_PANEL
{
public:
    // Hidden, no message, answer 0, no answer given.
    GAME_MESSAGE_PANEL();

    // Shows the message of the label with its translated text; the kind sets the answers
    // offered, the mode is the answer mode, the first answer is selected.
    void ShowMessage(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text, INT32 kind, INT32 mode,
                     INT32 first_answer) override;
    // The per-step input handling: the answer given since the last step is selected and the
    // panel closes.
    void Update() override;
    // Hides the panel.
    void Hide() override { ItIsShown = false; }
    // Gives the player's answer, which the next step takes.
    void Answer(INT32 answer) { GivenAnswer = answer; }

    // Tells whether the panel is shown.
    bool IsShown() const override { return ItIsShown; }
    // Returns the selected answer.
    INT32 GetSelectedAnswer() const override { return SelectedAnswer; }
    // Returns the shown message's label, text, kind and mode.
    const PRIMITIVE_NAME &GetLabel() const { return Label; }
    const FOREIGN_TEXT &GetText() const { return Text; }
    INT32 GetKind() const { return Kind; }
    INT32 GetMode() const { return Mode; }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_NAME Label;
    FOREIGN_TEXT Text;
    INT32 Kind;
    INT32 Mode;
    INT32 SelectedAnswer;
    INT32 GivenAnswer;
    bool ItIsShown;
};
