#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"

// A result display of the championships, as far as the game modes reach it: numbered lines of a
// label, a value and a caption, their total, the final place, and whether it runs, is done or
// was asked to skip; the game modes fill it through its handle. Its pages, layout and animation
// grow from this one.
class GAME_RESULT_DISPLAY : public GAME_COMBAT_SCREEN::RESULT_DISPLAY
{
public:
    // The most lines a display holds.
    static constexpr INT32 MAXIMUM_LINE_COUNT = 13;

    // Every line empty, total and place 0, not running.
    GAME_RESULT_DISPLAY();

    // Empties the lines, the total and the place; not running, done or skipped.
    void Reset() override;
    // Sets a line's label, value and caption (the label when none); an index outside the lines
    // changes nothing.
    void SetLine(INT32 line_index, const char *label, INT32 value, const char *caption = nullptr) override;
    // Sets the total.
    void SetTotal(INT32 total) override { Total = total; }
    // Turns to the first page, set up for the final place (0 for none), and runs.
    void Start(INT32 place) override;
    // The frame of the running display: counted here.
    void Update(const PRIMITIVE_TIME &step) override;
    // The player asks to skip what the display shows.
    void RequestSkip() { ItIsSkipRequested = true; }
    // The display has shown all its pages and stops running.
    void Finish();

    // Returns a line's label, value and caption.
    const PRIMITIVE_NAME &GetLineLabel(INT32 line_index) const { return LineTable[line_index].Label; }
    INT32 GetLineValue(INT32 line_index) const { return LineTable[line_index].Value; }
    const PRIMITIVE_NAME &GetLineCaption(INT32 line_index) const { return LineTable[line_index].Caption; }
    // Returns the total, the place and the frames updated since the start.
    INT32 GetTotal() const { return Total; }
    INT32 GetPlace() const { return Place; }
    INT32 GetUpdateCount() const { return UpdateCount; }
    // Tells whether the display runs, is done, and was asked to skip.
    bool IsRunning() const { return ItIsRunning; }
    bool IsDone() const override { return ItIsDone; }
    bool IsSkipRequested() const override { return ItIsSkipRequested; }

    META_DECLARE_CLASS()

private:
    struct LINE
    {
        PRIMITIVE_NAME Label;
        PRIMITIVE_NAME Caption;
        INT32 Value = 0;
    };

    LINE LineTable[MAXIMUM_LINE_COUNT];
    INT32 Total;
    INT32 Place;
    INT32 UpdateCount;
    bool ItIsRunning;
    bool ItIsDone;
    bool ItIsSkipRequested;
};
