/*
 * Fills two experience displays from values set line by line: the bout's rows appear one after
 * another against a clock, the championship's all in one call. Both skip lines worth 0, so a row
 * on screen and a line in LineValues are numbered separately. ComputeTotal has to run after the
 * last SetLineValue and before the total is shown, since Total is not kept up to date by itself.
 * For a bout, Reset starts the clock that UpdateBoutExperience then reads. Missing layouts and
 * controls are passed over throughout.
 */
#include "COMMON/PRESENTATION/PANEL/game_career_result_records.h"

#include "COMMON/EXECUTION/game_career_bout_experience.h"
#include "COMMON/EXECUTION/game_career_championship.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <cstdio>
#include <string>

// Line indices go unchanged to the career classes' label functions, so the counts on both sides
// must agree; a mismatch stops the build.
static_assert(GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::LINE_COUNT == GAME_CAREER_CHAMPIONSHIP::RESULT_LINE_COUNT);
static_assert(GAME_BOUT_EXPERIENCE_RESULT::LINE_COUNT == GAME_CAREER_BOUT_EXPERIENCE::LINE_COUNT);

namespace
{
// Indexed by the stage index given to ShowStage, so the order matters: 0 is the first round, 3 the
// final, 4 the start of the second chance.
const char *const STAGE_LABEL_TABLE[] = {"FIRST_ROUND_EXPERIENCE_RESULT",
                                         "QUARTER_FINAL_EXPERIENCE_RESULT",
                                         "SEMI_FINAL_EXPERIENCE_RESULT",
                                         "FINAL_EXPERIENCE_RESULT",
                                         "SECOND_CHANCE_EXPERIENCE_RESULT",
                                         "SECOND_CHANCE_SECOND_ROUND_EXPERIENCE_RESULT",
                                         "SECOND_CHANCE_THIRD_ROUND_EXPERIENCE_RESULT"};

// Indexed by rank - 1.
const char *const MEDAL_TEXTURE_TABLE[] = {"ui_medal_gold", "ui_medal_silver", "ui_medal_bronze"};

// The layout as the panels load theirs, its controls made and the root undimmed.
DISPLAY_USER_INTERFACE_REF LoadRecordLayout(const PRIMITIVE_TEXT &layout_file_name,
                                            const PRIMITIVE_TEXT &specifics_file_name)
{
    DISPLAY_USER_INTERFACE_REF user_interface =
        LoadUserInterfaceLayout(layout_file_name, specifics_file_name);
    if (user_interface.IsNull())
        return user_interface;
    user_interface->CreateInterfaceObjects();
    if (!user_interface->RootControl.IsNull())
        user_interface->RootControl->SetUseNonFocusColor(false);
    return user_interface;
}

// Row controls are found by name, the prefix followed by the row counted from 0: row 2 of
// "TEXT_EXPERIENCE_LINE_" is "TEXT_EXPERIENCE_LINE_2".
DISPLAY_CONTROL *FindRowControl(const DISPLAY_USER_INTERFACE *user_interface, const char *prefix, INT32 row)
{
    if (user_interface == nullptr)
        return nullptr;
    const std::string name = prefix + std::to_string(row);
    return user_interface->FindControlByName(PRIMITIVE_TEXT(name.c_str()));
}

void ShowControl(const DISPLAY_USER_INTERFACE *user_interface, const char *name, bool it_is_shown)
{
    if (user_interface == nullptr)
        return;
    if (DISPLAY_CONTROL *control = user_interface->FindControlByName(PRIMITIVE_TEXT(name)))
        control->ItIsVisible = it_is_shown;
}

// Writes the text into the text box, its label cleared, and shows it when asked.
void WriteText(DISPLAY_CONTROL *control, const FOREIGN_TEXT &text, bool it_is_shown = true)
{
    // The cast gives null both for a missing control and for one that is not a text box, so
    // callers pass lookup results unchecked.
    if (auto *text_box = dynamic_cast<DISPLAY_TEXT_BOX *>(control))
    {
        text_box->TextLabel = PRIMITIVE_NAME();
        text_box->SetText(text);
        if (it_is_shown)
            text_box->ItIsVisible = true;
    }
}

FOREIGN_TEXT FormatNumber(INT32 value)
{
    // The longest value, -2147483648, takes 11 characters and a terminator, so 16 are enough. The
    // wide copy starts zeroed, which ends its text.
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%d", int(value));
    UINT16 wide_text[16] = {};
    for (int index = 0; index < length; ++index)
        wide_text[index] = UINT16(text[index]);
    return FOREIGN_TEXT(wide_text);
}

FOREIGN_TEXT TranslateLabel(const char *label)
{
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    return foreign_system != nullptr ? foreign_system->GetTranslation(PRIMITIVE_NAME(label)) : FOREIGN_TEXT();
}

// Shows the amount and the label's translation on the row.
void WriteRow(const DISPLAY_USER_INTERFACE *user_interface, INT32 row, INT32 value, const char *label)
{
    WriteText(FindRowControl(user_interface, "TEXT_EXPERIENCE_LINE_RESULT_", row), FormatNumber(value));
    WriteText(FindRowControl(user_interface, "TEXT_EXPERIENCE_LINE_", row), TranslateLabel(label));
}

void HideRows(const DISPLAY_USER_INTERFACE *user_interface, INT32 row_count)
{
    for (INT32 row = 0; row < row_count; ++row)
        for (const char *prefix : {"TEXT_EXPERIENCE_LINE_RESULT_", "TEXT_EXPERIENCE_LINE_"})
            if (DISPLAY_CONTROL *control = FindRowControl(user_interface, prefix, row))
                control->ItIsVisible = false;
}
} // namespace

GAME_BOUT_EXPERIENCE_RESULT::GAME_BOUT_EXPERIENCE_RESULT()
{
    Load();
}

GAME_BOUT_EXPERIENCE_RESULT::~GAME_BOUT_EXPERIENCE_RESULT() = default;

void GAME_BOUT_EXPERIENCE_RESULT::Load()
{
    LayoutFileName = PRIMITIVE_TEXT("game_career_combat_experience_result_gui.txt");
    UserInterface = LoadRecordLayout(LayoutFileName, SpecificsFileName);
}

const char *GAME_BOUT_EXPERIENCE_RESULT::GetLineLabel(INT32 line_index)
{
    return GAME_CAREER_BOUT_EXPERIENCE::GetLineLabel(line_index);
}

void GAME_BOUT_EXPERIENCE_RESULT::SetLineValue(INT32 line_index, INT32 value)
{
    // An index out of range is ignored.
    if (line_index >= 0 && line_index < LINE_COUNT)
        LineValues[line_index] = value;
}

// Rewinds the display but not the data: LineValues and Total keep what they held.
void GAME_BOUT_EXPERIENCE_RESULT::Reset(REAL32 now)
{
    ItIsFinished = ItIsClosing = ItIsClosed = false;
    ClosingCountdown = 0;
    StartTime = now;
    HideRows(UserInterface.Get(), LINE_COUNT);
    RowsShown = NextLine = 0;
    ShowControl(UserInterface.Get(), "TEXT_BUTTON_START", true);
}

void GAME_BOUT_EXPERIENCE_RESULT::ComputeTotal()
{
    INT32 total = 0;
    for (const INT32 value : LineValues)
        total += value;
    // A negative sum becomes 0: lines of 30 and -50 give a total of 0, though the -50 still gets
    // its own row.
    Total = total < 0 ? 0 : total;
}

void GAME_BOUT_EXPERIENCE_RESULT::ShowStage(INT32 stage_index)
{
    // The index is kept even when it has no label or there is no layout; the title is then left
    // unchanged.
    StageIndex = stage_index;
    if (stage_index < 0 || stage_index >= INT32(std::size(STAGE_LABEL_TABLE)) || UserInterface.IsNull())
        return;
    WriteText(UserInterface->FindControlByName(PRIMITIVE_TEXT("TEXT_EXPERIENCE_RESULT")),
              TranslateLabel(STAGE_LABEL_TABLE[stage_index]));
}

void GAME_BOUT_EXPERIENCE_RESULT::ShowRow(INT32 row, INT32 value, const char *label) const
{
    WriteRow(UserInterface.Get(), row, value, label);
}

void GAME_BOUT_EXPERIENCE_RESULT::ShowBoutExperienceStep(REAL32 now)
{
    // The wait grows with the rows already shown, not with the lines passed, so lines worth 0 cost
    // no time. At most one row appears per call, so after a long gap the rows catch up one call at
    // a time. The total waits its turn like any row.
    if (ItIsFinished || now - StartTime <= REAL32(RowsShown) * LINE_DELAY + FIRST_LINE_DELAY)
        return;
    if (NextLine >= LINE_COUNT)
    {
        ShowRow(TOTAL_ROW, Total, "Total :");
        ItIsFinished = true;
        return;
    }
    // With line values 0, 0, 20 the first step that is due moves NextLine to 2 and writes the 20
    // on row 0, leaving no gap on screen.
    while (NextLine < LINE_COUNT && LineValues[NextLine] == 0)
        ++NextLine;
    // Past the last line this way, the total follows on the next step.
    if (NextLine >= LINE_COUNT)
        return;
    ShowRow(RowsShown, LineValues[NextLine], GetLineLabel(NextLine));
    ++RowsShown;
    ++NextLine;
}

void GAME_BOUT_EXPERIENCE_RESULT::UpdateBoutExperience(bool validate_is_just_pressed, REAL32 now)
{
    if (ItIsClosing)
    {
        // The validating call sets the count to 2, the next call brings it to 1 and the one after
        // to 0, which closes the display. The test above 0 stops the count there. No row is added
        // meanwhile.
        if (ClosingCountdown > 0 && --ClosingCountdown == 0)
            ItIsClosed = true;
        return;
    }
    if (validate_is_just_pressed)
    {
        // Moving the start back lengthens the elapsed time by HURRY_STEP, so the rows fall due
        // sooner. Once HURRY_TIME has elapsed, counting these jumps, a press closes instead.
        if (now - StartTime < HURRY_TIME)
            StartTime -= HURRY_STEP;
        else
        {
            ItIsClosing = true;
            ClosingCountdown = 2;
            ShowControl(UserInterface.Get(), "TEXT_BUTTON_START", false);
        }
    }
    ShowBoutExperienceStep(now);
}

GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::~GAME_CHAMPIONSHIP_EXPERIENCE_RESULT()
{
    // Withdraws the layout if it is still shown; otherwise Show returns at once.
    Show(false);
}

void GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::Load()
{
    LayoutFileName = PRIMITIVE_TEXT("game_career_experience_result_gui.txt");
    UserInterface = LoadRecordLayout(LayoutFileName, SpecificsFileName);
}

const char *GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::GetLineLabel(INT32 line_index)
{
    return GAME_CAREER_CHAMPIONSHIP::GetResultLineLabel(line_index);
}

void GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::SetLineValue(INT32 line_index, INT32 value)
{
    if (line_index >= 0 && line_index < LINE_COUNT)
        LineValues[line_index] = value;
}

void GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::Reset()
{
    HideRows(UserInterface.Get(), RESET_ROW_COUNT);
    IsFilled = false;
}

// Unlike the bout's total, a negative sum is kept: 30 and -50 give -20.
void GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::ComputeTotal()
{
    INT32 total = 0;
    for (const INT32 value : LineValues)
        total += value;
    Total = total;
}

void GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::SetSummaryVisible(bool it_is_visible) const
{
    for (const char *name : {"TEXT_EXPERIENCE_TOTAL", "TEXT_EXPERIENCE_TOTAL_RESULT",
                             "TEXT_EXPERIENCE_RESULT", "PANEL_LINE", "PANEL_BACK_FIRST", "PANEL_TITLE"})
        ShowControl(UserInterface.Get(), name, it_is_visible);
}

void GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::Show(bool it_is_shown)
{
    // Acting only on a change keeps each AddUserInterface matched by at most one
    // RemoveUserInterface. Without a layout, IsShown stays as it was.
    if (it_is_shown == IsShown || UserInterface.IsNull())
        return;
    IsShown = it_is_shown;
    if (it_is_shown)
        DISPLAY_USER_INTERFACE::AddUserInterface(UserInterface.Get());
    else
        DISPLAY_USER_INTERFACE::RemoveUserInterface(UserInterface.Get());
}

void GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::ShowChampionshipExperience(bool validate_is_just_pressed)
{
    if (validate_is_just_pressed)
    {
        ItIsValidated = true;
        Show(false);
    }
    // Packs the non-zero lines from row 0 down: values 0, 40, 0, 15 fill rows 0 and 1. Rows beyond
    // the last one written are not hidden here, so Reset has to come before a shorter list.
    INT32 row = 0;
    for (INT32 line = 0; line < LINE_COUNT; ++line)
        if (LineValues[line] != 0)
            WriteRow(UserInterface.Get(), row++, LineValues[line], GetLineLabel(line));
    // Writes the total without touching its visibility, which SetSummaryVisible governs.
    if (!UserInterface.IsNull())
        WriteText(UserInterface->FindControlByName(PRIMITIVE_TEXT("TEXT_EXPERIENCE_TOTAL_RESULT")),
                  FormatNumber(Total), false);
    IsFilled = true;
}

void GAME_CHAMPIONSHIP_EXPERIENCE_RESULT::ShowChampionshipResult(INT32 rank) const
{
    if (UserInterface.IsNull())
        return;
    if (auto *medal =
            dynamic_cast<DISPLAY_PANEL *>(UserInterface->FindControlByName(PRIMITIVE_TEXT("PANEL_MEDAL"))))
    {
        // The texture stays null for a rank outside 1 to 3, without a pool, or when the pool
        // returns none; the medal is hidden in each case.
        const bool it_has_medal = rank >= 1 && rank <= 3 && GRAPHIC_TEXTURE_POOL::HasInstance();
        const GRAPHIC_TEXTURE_REF texture = it_has_medal ? GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(
                                                               PRIMITIVE_TEXT(MEDAL_TEXTURE_TABLE[rank - 1]))
                                                         : GRAPHIC_TEXTURE_REF();
        medal->ItIsVisible = !texture.IsNull();
        if (!texture.IsNull())
        {
            medal->TextureName = PRIMITIVE_TEXT(MEDAL_TEXTURE_TABLE[rank - 1]);
            medal->SetTexture(*texture);
        }
    }
    // Ranks 1, 2, 3, 5 and 7 have their own message and the others share 9: rank 4 or 6 gives
    // TOURNAMENT_RANK_MESSAGE_9.
    const INT32 message = rank == 1 || rank == 2 || rank == 3 || rank == 5 || rank == 7 ? rank : 9;
    char label[40];
    std::snprintf(label, sizeof(label), "TOURNAMENT_RANK_MESSAGE_%d", int(message));
    if (auto *text_box = dynamic_cast<DISPLAY_TEXT_BOX *>(
            UserInterface->FindControlByName(PRIMITIVE_TEXT("TEXT_CHAMPIONSHIP_RESULT"))))
    {
        // The label is kept on the box here, where WriteText would clear it, and the box's
        // visibility is left alone.
        text_box->TextLabel = PRIMITIVE_NAME(label);
        text_box->SetText(TranslateLabel(label));
    }
}
