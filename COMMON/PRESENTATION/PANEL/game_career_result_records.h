#pragma once

#include "COMMON/EXECUTION/game_mode_services.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

// The two pages on which the career shows what a judoka earned: the experience of a bout,
// revealed line by line, and the summary and result of a championship. Each holds its own
// layout, the values to show and where its display has got to; the career's code fills them,
// shows their interfaces and drives them each frame through the handles the match knows them by.

// The experience of one career bout: thirteen lines, the non-zero ones revealed every 0.4 s
// after a 2 s pause and packed from the first row, the total on the last row.
class GAME_BOUT_EXPERIENCE_RESULT : public GAME_MODE_SERVICES::BOUT_RESULT
{
public:
    // The row of the total.
    static constexpr INT32 TOTAL_ROW = 12;
    // Seconds before the first line, between two lines, and within which validate hurries the
    // lines rather than closing; how far a hurry moves the start back.
    static constexpr REAL32 FIRST_LINE_DELAY = 2.0f, LINE_DELAY = 0.4f, HURRY_TIME = 8.0f, HURRY_STEP = 30.0f;

    // Loads its layout at once.
    GAME_BOUT_EXPERIENCE_RESULT();
    ~GAME_BOUT_EXPERIENCE_RESULT() override;

    // The layout: its compiled form when the file system has it, else the text layout and its
    // specifics file when it has one; its controls made, the root undimmed.
    virtual void Load();
    // Sets the amount of a line; an index outside the lines changes nothing.
    void SetLineValue(INT32 line_index, INT32 value) override;
    // The display started again at the time: every row hidden, the prompt shown.
    void Reset(REAL32 now) override;
    // The total of the lines, never below 0.
    void ComputeTotal() override;
    // Returns the total.
    INT32 GetTotal() const override { return Total; }
    // Keeps the stage and shows its caption; an index without a caption leaves it.
    void ShowStage(INT32 stage_index) override;
    // One step of the reveal at the time: nothing before its delay; then the next non-zero line
    // on the next row, or, past the last line, the total on its row.
    void ShowBoutExperienceStep(REAL32 now);
    // One frame: a closing display counts down to closed; else validate hurries the lines in
    // their first 8 s or starts closing after, then one step.
    void UpdateBoutExperience(bool validate_is_just_pressed, REAL32 now) override;

    // The label of each line.
    static const char *GetLineLabel(INT32 line_index);

    DISPLAY_USER_INTERFACE *GetUserInterface() const override { return UserInterface.Get(); }
    bool IsFinished() const { return ItIsFinished; }
    bool IsClosing() const { return ItIsClosing; }
    bool IsClosed() const override { return ItIsClosed; }
    INT32 GetRowsShown() const { return RowsShown; }
    REAL32 GetStartTime() const { return StartTime; }

    DISPLAY_USER_INTERFACE_REF UserInterface;
    PRIMITIVE_TEXT LayoutFileName;
    PRIMITIVE_TEXT SpecificsFileName;
    INT32 StageIndex = 0;
    INT32 LineValues[LINE_COUNT] = {};
    INT32 Total = 0;

private:
    // Shows the amount and the label's translation on the row.
    void ShowRow(INT32 row, INT32 value, const char *label) const;

    REAL32 StartTime = 0.0f;
    bool ItIsFinished = false;
    bool ItIsClosing = false;
    bool ItIsClosed = false;
    INT32 ClosingCountdown = 0;
    INT32 RowsShown = 0;
    INT32 NextLine = 0;
};

// The experience a championship earned, its seven lines summed without a floor, and its result:
// the rank's message and, for the podium, its medal.
class GAME_CHAMPIONSHIP_EXPERIENCE_RESULT : public GAME_MODE_SERVICES::CHAMPIONSHIP_RESULT
{
public:
    // The rows a reset hides.
    static constexpr INT32 RESET_ROW_COUNT = 5;

    GAME_CHAMPIONSHIP_EXPERIENCE_RESULT() = default;
    // Takes its interface off the screen when it is shown.
    ~GAME_CHAMPIONSHIP_EXPERIENCE_RESULT() override;

    // The layout, as the bout's.
    virtual void Load();
    // Sets the amount of a line; an index outside the lines changes nothing.
    void SetLineValue(INT32 line_index, INT32 value) override;
    // The first rows hidden; not filled.
    void Reset() override;
    // The total of the lines.
    void ComputeTotal() override;
    // Returns the total.
    INT32 GetTotal() const override { return Total; }
    // Shows or hides the summary's frame, title and total.
    void SetSummaryVisible(bool it_is_visible) const override;
    // Puts the interface on the screen or takes it off.
    void Show(bool it_is_shown) override;
    // Validate takes the summary off the screen; the non-zero lines packed from the first row,
    // then the total, which stays hidden with the summary.
    void ShowChampionshipExperience(bool validate_is_just_pressed) override;
    // The rank's message, with its medal for the podium.
    void ShowChampionshipResult(INT32 rank) const override;

    static const char *GetLineLabel(INT32 line_index);

    DISPLAY_USER_INTERFACE *GetUserInterface() const { return UserInterface.Get(); }
    bool IsValidated() const override { return ItIsValidated; }

    PRIMITIVE_TEXT LayoutFileName;
    PRIMITIVE_TEXT SpecificsFileName;
    DISPLAY_USER_INTERFACE_REF UserInterface;
    INT32 Total = 0;
    INT32 LineValues[LINE_COUNT] = {};
    bool IsShown = false;
    bool IsFilled = false;

private:
    bool ItIsValidated = false;
};
