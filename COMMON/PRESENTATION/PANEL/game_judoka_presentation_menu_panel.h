#pragma once

#include "COMMON/EXECUTION/game_menu_panel_index.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_player_panel.h"

class GAME_JUDOKA_CONFIGURATION;

// The entrance of the career. With a fresh career judoka (no name yet) the player picks one of
// the eight model judokas, left and right, and validate makes the career judoka from the model's
// career profile and opens the name entry. With a judoka named, the screen shows his name, Dan
// and experience and validate continues to the championship selection. MenuY starts a new
// judoka, MenuX loads one from a save slot and back returns to the main menu; on a judoka in use
// each asks first.
class GAME_JUDOKA_PRESENTATION_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = GAME_MENU_PANEL_INDEX_JudokaPresentation;
    // The model judokas: the built-in judokas but the star.
    static constexpr INT32 MODEL_COUNT = 8;
    // How far the selection frame passes the portrait on every side.
    static constexpr REAL32 FRAME_MARGIN = 13.0f;

    // The questions that may be pending.
    enum QUESTION
    {
        QUESTION_None,
        QUESTION_NewJudoka,
        QUESTION_Load,
        QUESTION_Quit
    };

    // Its layout files.
    GAME_JUDOKA_PRESENTATION_MENU_PANEL();

    // The base Load, the model portraits hidden, the glow set to blink, the judoka shown (the
    // glow hidden on a named judoka) and "EnableSaveCareer" set.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step, then the answer to the pending question, or player one's commands, or the
    // glow's blink.
    void Update() override;
    // Takes the model kept in "CareerSelectedJudoka".
    void OnLoaded() override;
    // Keeps the model unless the screen leaves for the main menu.
    void OnClosing() override;
    // Writes the texts, the frame and the picture of the career judoka or the selected model.
    virtual void RefreshPresentation();

    // The picture of the model judoka (or a career judoka's head): "select%02d" with index + 1.
    static PRIMITIVE_TEXT GetModelPictureName(INT32 model_index);

    INT32 GetSelectedModel() const { return SelectedModel; }
    INT32 GetPendingQuestion() const { return PendingQuestion; }
    const GAME_PLAYER_PANEL::GLOW &GetGlow() const { return Glow; }

    META_DECLARE_CLASS()

private:
    // The career judoka; null without a running application.
    static GAME_JUDOKA_CONFIGURATION *FindCareerJudoka();
    // Tells whether the career judoka has no name yet, or is in use (created, named, loaded).
    static bool IsJudokaFresh();
    static bool IsJudokaInUse();
    // Reads player one's pad; false when the frame ends.
    void ReadCommands(GAME_JOYPAD &joypad);
    // Runs the pending question's action when it was answered yes; clears it.
    void AnswerPendingQuestion();
    // Asks the question of the label, "No" selected.
    void Ask(QUESTION question, const char *label);
    // Resets the career judoka and returns to the main menu.
    void LeaveToMainMenu();
    // A new default career judoka in slot 0, the glow shown.
    void StartNewJudoka();
    // Opens the save slots to load a career judoka.
    void OpenCareerLoad();
    // Advances the glow and sets its alpha.
    void BlinkGlow();

    INT32 SelectedModel = 0;
    INT32 PendingQuestion = QUESTION_None;
    bool BackRequested = false;
    GAME_PLAYER_PANEL::GLOW Glow;
};
