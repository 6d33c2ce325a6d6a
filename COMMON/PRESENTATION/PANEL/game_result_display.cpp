/*
 * Keeps the figures of a result display and the flags of its run. Start begins a run, Update
 * counts its frames and Finish ends it; outside a run the count stands still. Start leaves the
 * lines and the total as they are, so they can be filled beforehand, while Reset clears them.
 */
#include "COMMON/PRESENTATION/PANEL/game_result_display.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_RESULT_DISPLAY)

void GAME_RESULT_DISPLAY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_RESULT_DISPLAY", sizeof(GAME_RESULT_DISPLAY),
                        DISPLAY_USER_INTERFACE::GetStaticMetaType());
}

GAME_RESULT_DISPLAY::GAME_RESULT_DISPLAY()
    : Total(0), Place(0), UpdateCount(0), ItIsRunning(false), ItIsDone(false), ItIsSkipRequested(false)
{
}

void GAME_RESULT_DISPLAY::Reset()
{
    for (LINE &line : LineTable)
        line = LINE();
    Total = 0;
    Place = 0;
    UpdateCount = 0;
    ItIsRunning = false;
    ItIsDone = false;
    ItIsSkipRequested = false;
}

void GAME_RESULT_DISPLAY::SetLine(INT32 line_index, const char *label, INT32 value, const char *caption)
{
    if (line_index < 0 || line_index >= MAXIMUM_LINE_COUNT)
        return;
    LINE &line = LineTable[line_index];
    line.Label = PRIMITIVE_NAME(label);
    // A null caption falls back to the label, so GetLineCaption also has text for a line set
    // without one.
    line.Caption = PRIMITIVE_NAME(caption != nullptr ? caption : label);
    line.Value = value;
}

void GAME_RESULT_DISPLAY::Start(INT32 place)
{
    Place = place;
    UpdateCount = 0;
    ItIsRunning = true;
    ItIsDone = false;
    ItIsSkipRequested = false;
}

void GAME_RESULT_DISPLAY::Update(const PRIMITIVE_TIME &)
{
    if (ItIsRunning)
        ++UpdateCount;
}

void GAME_RESULT_DISPLAY::Finish()
{
    ItIsRunning = false;
    ItIsDone = true;
}
