// The career's hub reached from the main menu on the keyboard, over the run folder's data: a
// model judoka named, the championship selection shown on the first championship, that
// championship started as a career championship, its first bout won by a timed hip throw with the
// judoka's given name on the HUD, and the bout's experience revealed line by line.

#include "COMMON/EXECUTION/game_career_championship.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_name_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/game_bout_harness.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

namespace
{
// The row of the bout's total, the pause before the first line and the time between two lines.
constexpr INT32 TOTAL_ROW = 12;
constexpr REAL32 FIRST_LINE_DELAY = 2.0f, LINE_DELAY = 0.4f;
// The page and the test read the clock apart: their elapsed times may differ by its rounding, far
// less than a frame.
constexpr REAL32 CLOCK_ROUNDING = 0.001f;

GAME_PANEL *GetScreen(GAME_APPLICATION &application)
{
    return application.GetMenuSequence()->GetCurrentPanel();
}

const GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *GetHub(GAME_APPLICATION &application)
{
    return dynamic_cast<const GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *>(GetScreen(application));
}

GAME_CAREER_CHAMPIONSHIP *GetChampionship(GAME_APPLICATION &application)
{
    return dynamic_cast<GAME_CAREER_CHAMPIONSHIP *>(application.GetLevel().GetRunningSequence());
}

REAL32 GetClockTime()
{
    return GRAPHIC_SYSTEM::GetMainFrameClock()->Time.GetSecondCount();
}

std::string Narrow(const FOREIGN_TEXT &text)
{
    PRIMITIVE_TEXT narrow;
    text.CopyToText(narrow);
    return narrow.GetCharacters();
}

// The walk's frames are steps of 1/25 s whatever the machine's speed (the walks' held clock), and
// its draws are seeded, so that the bout plays the same way at each run.
void MakeTheWalkRepeatable(GAME_APPLICATION &)
{
    SetRandomSeed(31);
}

// What the shown experience page revealed, watched at every frame from the frame it appeared.
struct REVEAL
{
    REAL32 StartTime = 0.0f;
    INT32 RowsShown = 0;
    bool ItShowsTheTotal = false;
    std::string Fault;
} Reveal;

// The player's part in the bout, one key held at a time for two frames: the introduction skipped
// with validate, a bow with the hip key in each salute, and in the fight the hip throw attempted
// from the hold and pressed again as its window closes, which scores ippon.
struct BOUT_PLAY
{
    std::string BowedState;
    // Player one's name on the HUD in the fight.
    std::string HudName;
    UINT8 HeldKey = 0;
    INT32 HeldFrameCount = 0;
} BoutPlay;

void TapKey(UINT8 key)
{
    PushGameKey(key, true);
    BoutPlay.HeldKey = key;
    BoutPlay.HeldFrameCount = 0;
}

// Plays the bout until its experience is shown.
bool PlayTheFirstBout(GAME_APPLICATION &application)
{
    // A key is let go two frames after its press, and no key is pressed on that frame.
    const bool it_lets_go = BoutPlay.HeldKey != 0 && ++BoutPlay.HeldFrameCount == 2;
    if (it_lets_go)
    {
        PushGameKey(BoutPlay.HeldKey, false);
        BoutPlay.HeldKey = 0;
    }
    const GAME_CAREER_CHAMPIONSHIP *championship = GetChampionship(application);
    if (championship == nullptr)
        return true;
    if (championship->IsBoutDisplayShown())
    {
        // The frame the page appeared on: its reveal counts from here.
        Reveal.StartTime = GetClockTime();
        if (BoutPlay.HeldKey != 0)
            PushGameKey(BoutPlay.HeldKey, false);
        return true;
    }
    if (it_lets_go || BoutPlay.HeldKey != 0)
        return false;
    GAME_COMBAT *combat = application.GetLevel().GetCurrentCombat();
    const UINT8 hip_key = GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_ALONE_TABLE, GAME_JOYPAD::HIPS_BUTTON);
    const std::string state = GetCombatStateName(combat);
    if (state == "ANIMATED_CAMERA_PATH_STATE")
        TapKey(RETURN_KEY);
    else if (state.find("SALUTING") != std::string::npos && state != BoutPlay.BowedState)
    {
        TapKey(hip_key);
        BoutPlay.BowedState = state;
    }
    else if (state == "OPPONENTS_FIGHTING_STATE")
    {
        if (const DISPLAY_TEXT_BOX *name =
                GAME_HUD_PANEL::GetInstance().FindTextBox(PRIMITIVE_NAME("TEXT_PLAYER_ONE_DYN")))
            BoutPlay.HudName = Narrow(name->LiteralText);
        const std::string pair_state = GetCombatPairStateName(combat);
        const REAL32 frame_seconds = 1.0f / VARIABLE_CLOCK::FixedFrameRate;
        if (pair_state == "HOLDING" || (pair_state == "P_ONE_HIP_ENTRY" &&
                                        GetCombatTimingRatio(combat, "P_ONE_O_GOSHI", frame_seconds) >= 1.0f))
            TapKey(hip_key);
    }
    return false;
}

bool IsTheFirstBoutWon(GAME_APPLICATION &application)
{
    const GAME_CAREER_CHAMPIONSHIP *championship = GetChampionship(application);
    GAME_COMBAT *combat = application.GetLevel().GetCurrentCombat();
    if (championship == nullptr || !championship->IsBoutDisplayShown() || championship->GetStage() != 0 ||
        combat == nullptr || combat->GetScore().GetWinner() != 0)
        return false;
    // The HUD named the fighter by the name the judoka was given, not by his model's.
    const std::string given = Narrow(application.GetProfile().GetCurrentJudoka().Name);
    if (given.empty() || BoutPlay.HudName != given)
    {
        std::fprintf(stderr, "the HUD named player one \"%s\", the judoka is \"%s\"\n",
                     BoutPlay.HudName.c_str(), given.c_str());
        return false;
    }
    return true;
}

// The shown interface holding the bout's experience rows, null when none is shown.
const DISPLAY_USER_INTERFACE *FindShownExperiencePage()
{
    for (INT32 index = 0; index < DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(); ++index)
    {
        const DISPLAY_USER_INTERFACE *shown = DISPLAY_USER_INTERFACE::GetShownUserInterface(index);
        if (shown->FindControlByName(PRIMITIVE_TEXT("TEXT_EXPERIENCE_LINE_RESULT_12")) != nullptr)
            return shown;
    }
    return nullptr;
}

// The text of a row's shown control ("TEXT_EXPERIENCE_LINE_" or "TEXT_EXPERIENCE_LINE_RESULT_"
// and the row), null while it is hidden.
const DISPLAY_TEXT_BOX *FindShownRowText(const DISPLAY_USER_INTERFACE &page, const char *prefix, INT32 row)
{
    const auto *text = dynamic_cast<const DISPLAY_TEXT_BOX *>(
        page.FindControlByName(PRIMITIVE_TEXT((prefix + std::to_string(row)).c_str())));
    return text != nullptr && text->ItIsVisible ? text : nullptr;
}

// Tells whether the row's label and amount read the label's translation and the amount.
bool RowReads(const DISPLAY_USER_INTERFACE &page, INT32 row, const char *label, INT32 amount)
{
    const DISPLAY_TEXT_BOX *label_text = FindShownRowText(page, "TEXT_EXPERIENCE_LINE_", row);
    const DISPLAY_TEXT_BOX *amount_text = FindShownRowText(page, "TEXT_EXPERIENCE_LINE_RESULT_", row);
    return label_text != nullptr && amount_text != nullptr &&
           Narrow(label_text->LiteralText) ==
               Narrow(FOREIGN_SYSTEM::GetInstance()->GetTranslation(PRIMITIVE_NAME(label))) &&
           Narrow(amount_text->LiteralText) == std::to_string(amount);
}

void NoteFault(const std::string &fault)
{
    if (Reveal.Fault.empty())
        Reveal.Fault = fault;
}

// Watches the page until the total stands on its row: no line before its time, one new line at a
// time, packed from the first row, each the next non-zero line of the bout's experience.
bool WatchTheReveal(GAME_APPLICATION &application)
{
    const GAME_CAREER_CHAMPIONSHIP *championship = GetChampionship(application);
    const DISPLAY_USER_INTERFACE *page = FindShownExperiencePage();
    if (championship == nullptr || page == nullptr)
    {
        NoteFault("the page left the screen");
        return true;
    }
    const REAL32 elapsed = GetClockTime() - Reveal.StartTime;
    const GAME_CAREER_BOUT_EXPERIENCE &bout = championship->GetLastBoutExperience();
    INT32 rows = 0;
    while (rows < TOTAL_ROW && FindShownRowText(*page, "TEXT_EXPERIENCE_LINE_RESULT_", rows) != nullptr)
        ++rows;
    for (INT32 row = rows; row < TOTAL_ROW; ++row)
        if (FindShownRowText(*page, "TEXT_EXPERIENCE_LINE_RESULT_", row) != nullptr)
            NoteFault("row " + std::to_string(row) + " shown after a hidden one");
    if (rows != Reveal.RowsShown)
    {
        if (rows != Reveal.RowsShown + 1)
            NoteFault("several lines at once at " + std::to_string(elapsed) + " s");
        if (!(elapsed + CLOCK_ROUNDING > REAL32(Reveal.RowsShown) * LINE_DELAY + FIRST_LINE_DELAY))
            NoteFault("row " + std::to_string(Reveal.RowsShown) + " came at " + std::to_string(elapsed) +
                      " s");
        Reveal.RowsShown = rows;
    }
    if (FindShownRowText(*page, "TEXT_EXPERIENCE_LINE_RESULT_", TOTAL_ROW) == nullptr)
        return false;
    if (!(elapsed + CLOCK_ROUNDING > REAL32(Reveal.RowsShown) * LINE_DELAY + FIRST_LINE_DELAY))
        NoteFault("the total came at " + std::to_string(elapsed) + " s");
    INT32 row = 0;
    for (INT32 line = 0; line < GAME_CAREER_BOUT_EXPERIENCE::LINE_COUNT; ++line)
        if (bout.GetLine(line) != 0 &&
            !RowReads(*page, row++, GAME_CAREER_BOUT_EXPERIENCE::GetLineLabel(line), bout.GetLine(line)))
            NoteFault(std::string("row ") + std::to_string(row - 1) + " does not read " +
                      GAME_CAREER_BOUT_EXPERIENCE::GetLineLabel(line));
    if (row != Reveal.RowsShown || row == 0)
        NoteFault(std::to_string(Reveal.RowsShown) + " rows for " + std::to_string(row) + " lines earned");
    Reveal.ItShowsTheTotal = RowReads(*page, TOTAL_ROW, "Total :", bout.GetTotal());
    return true;
}

bool IsTheRevealRight(GAME_APPLICATION &)
{
    if (!Reveal.Fault.empty())
        std::fprintf(stderr, "the reveal: %s\n", Reveal.Fault.c_str());
    return Reveal.Fault.empty() && Reveal.ItShowsTheTotal;
}

const MENU_ACTION CAREER_HUB_ACTION_TABLE[] = {
    {"the main menu", 0, [](GAME_APPLICATION &application) { return GetMainMenu(application) != nullptr; },
     &MakeTheWalkRepeatable},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the career", DOWN_KEY, nullptr, nullptr},
    {"validate opens the presentation", RETURN_KEY,
     [](GAME_APPLICATION &application)
     { return dynamic_cast<GAME_JUDOKA_PRESENTATION_MENU_PANEL *>(GetScreen(application)) != nullptr; },
     nullptr},
    {"validate makes the judoka of model 0 and opens the name entry", RETURN_KEY,
     [](GAME_APPLICATION &application)
     { return dynamic_cast<GAME_JUDOKA_NAME_MENU_PANEL *>(GetScreen(application)) != nullptr; },
     nullptr},
    {"validate types A", RETURN_KEY, nullptr, nullptr},
    {"MenuX names the judoka and opens the hub on the first championship", HOME_KEY,
     [](GAME_APPLICATION &application)
     {
         const auto *hub = GetHub(application);
         return hub != nullptr && hub->GetSelectedChampionship() == 0 && hub->CanStart(0) &&
                hub->IsLocked(3) && !application.GetProfile().GetCurrentJudoka().HasDefaultName();
     },
     nullptr},
    {"validate starts the first championship of the career", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         const auto *championship = GetChampionship(application);
         return championship != nullptr && championship->GetCompetitionIndex() == 0 &&
                GetScreen(application) == nullptr &&
                application.GetMenuSequence()->GetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), -1) ==
                    GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::PANEL_INDEX;
     },
     nullptr},
    {"the first bout is won with the keys and its experience shown", 0, &IsTheFirstBoutWon, nullptr,
     &PlayTheFirstBout},
    {"the experience comes line by line after two seconds, the total on its row", 0, &IsTheRevealRight,
     &CloseGameWindow, &WatchTheReveal},
};
} // namespace

TEST(GameCareerHubWalk, ANamedJudokaWinsTheFirstBoutOfItsFirstChampionshipAndSeesItsExperience)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(PlayMenuActions(CAREER_HUB_ACTION_TABLE, INT32(std::size(CAREER_HUB_ACTION_TABLE)), 6000),
                testing::ExitedWithCode(0), "result 0, 10 of 10 actions\n$");
}
