#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

class GAME_GAMEPLAY_CONFIGURATION;
class GAME_JOYPAD;

// The options screen shown between the choice of judokas and the bout: one list of option
// lines whose values left and right change, and the chosen dojo's picture. Validate starts the
// mode's combat sequence with the values; back returns to the judoka selection. It holds the
// round duration, the dojo and the difficulty in menu settings; the game speed and the visual
// cues are the gameplay options' own. A line holding a value the player has not unlocked keeps
// the selection on it and refuses validate. Only ever a base.
class GAME_COMBAT_MODE_PANEL : public GAME_PANEL
{
public:
    // What an option line holds.
    enum OPTION
    {
        OPTION_ROUND_COUNT,
        OPTION_ROUND_DURATION,
        OPTION_DOJO,
        OPTION_DIFFICULTY,
        OPTION_SLOW_MOTION,
        OPTION_VISUAL_CUES
    };
    // A menu setting the screen holds: its name, its value and its default.
    struct SETTING
    {
        PRIMITIVE_NAME Name;
        INT32 Value = 0;
        INT32 DefaultValue = 0;
    };
    // The list of the lines and the picture of the dojo.
    static constexpr const char *LIST_BOX_NAME = "LISTBOX_OPTIONS_MENU";
    static constexpr const char *DOJO_PICTURE_NAME = "PANEL_DOJO_PICTURE";
    // The dojo kinds of the outdoor temple and of a random draw, and the number of difficulties.
    static constexpr INT32 TEMPLE_DOJO = 4;
    static constexpr INT32 RANDOM_DOJO = 5;
    static constexpr INT32 DIFFICULTY_COUNT = 4;

    // The settings' names and defaults, the lines of the table, the screen to go back to.
    GAME_COMBAT_MODE_PANEL(const char *round_duration_setting, INT32 round_duration_default,
                           const char *dojo_setting, INT32 dojo_default, const char *difficulty_setting,
                           const char *line_setting, const OPTION *line_table, INT32 line_count,
                           INT32 back_panel_index);

    // The base Load; then the list's selection messages reach OnControlMessage, the second pad
    // feeds nothing, the values are shown and the kept line selected.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then the first pad's changes, back and validate, and the screen's further
    // pads.
    void Update() override;
    // Takes the settings, each added with its default when absent.
    void OnLoaded() override;
    // Back keeps nothing, the game speed put back to normal and locked cues-off put back on;
    // otherwise the settings, the line and the return screen are kept.
    void OnClosing() override;
    // Leaving a line that holds a locked value is refused; otherwise the line is kept.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;
    // Nothing: the screen plays its own list sounds.
    void PlayControlSound(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message) override;

    // The first dojo kind of the screen's cycle, the end of the cycle, and whether a kind is in it.
    virtual INT32 GetFirstDojoIndex() const = 0;
    virtual INT32 GetDojoCount() const = 0;
    virtual bool IsDojoSelectable(INT32 dojo_index) const = 0;
    // Starts the mode's combat sequence through the menu sequence.
    virtual void StartCombatSequence() = 0;

    // Moves the duration index by the delta, wrapping over the two durations.
    void ChangeRoundDuration(INT32 delta);
    // Moves the difficulty by the delta, wrapping over the four.
    void ChangeDifficulty(INT32 delta);
    // Moves the dojo by the delta to the next selectable kind of the cycle.
    void ChangeDojo(INT32 delta);
    // Draws a selectable dojo, never the random one.
    void PickRandomDojo();
    // Changes the value of the line's option by the delta, with its sound.
    void ChangeOption(INT32 delta, INT32 line_index);
    // Shows every line's value and the dojo's picture.
    void RefreshOptionTexts();
    // Tells whether the line holds a value the player has not unlocked, and whether any does.
    bool IsLineLocked(INT32 line_index) const;
    bool IsAnyLineLocked() const;

    INT32 GetRoundDurationIndex() const { return RoundDurationSetting.Value; }
    INT32 GetDojoIndex() const { return DojoSetting.Value; }
    INT32 GetDifficulty() const { return DifficultySetting.Value; }
    INT32 GetSelectedLineIndex() const { return SelectedLineIndex; }
    // The round duration in seconds.
    REAL32 GetRoundDurationSeconds() const;
    // The minutes of a round-duration index; 255 is an unlimited round.
    static INT32 GetRoundDurationMinutes(INT32 round_duration_index);

    META_DECLARE_CLASS()

protected:
    // Validate: the sound and the start unless a line is locked, else the refusal; true when the
    // screen is left.
    bool ValidateOptions();
    // Changes the screen's own options; false for the shared ones.
    virtual bool ChangeOwnOption(OPTION option, INT32 delta) { return (void)option, (void)delta, false; }
    // Shows the screen's own option on the line; false for the shared ones.
    virtual bool ShowOwnOption(OPTION option, DISPLAY_LIST_BOX &list, INT32 line_index)
    {
        return (void)option, (void)list, (void)line_index, false;
    }
    // The screen's own settings read at load and kept at close.
    virtual void ReadOwnSettings(GAME_MENU_SEQUENCE &menu_sequence) { (void)menu_sequence; }
    virtual void KeepOwnSettings(GAME_MENU_SEQUENCE &menu_sequence) { (void)menu_sequence; }
    // The further pads' step; false when the screen is left.
    virtual bool UpdateOtherJoypads() { return true; }
    static GAME_GAMEPLAY_CONFIGURATION &GetGameplay();
    // The index moved by the delta, below 0 becoming the last and past the last 0.
    static INT32 WrapIndex(INT32 index, INT32 delta, INT32 count);

    SETTING RoundDurationSetting;
    SETTING DojoSetting;
    SETTING DifficultySetting;
    PRIMITIVE_NAME LineSetting;
    INT32 SelectedLineIndex = 0;
    bool BackRequested = false;

private:
    // Shows the dojo's name on the line and its picture.
    void ShowDojo(DISPLAY_LIST_BOX &list, INT32 line_index);

    const OPTION *LineTable;
    INT32 LineCount;
    INT32 BackPanelIndex;
};
