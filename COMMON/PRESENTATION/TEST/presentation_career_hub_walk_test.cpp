// The career's hub reached from the main menu on the keyboard, over the run folder's data: a
// model judoka named, the championship selection shown on the first championship, and that
// championship started as a career championship.

#include "COMMON/EXECUTION/game_career_championship.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_name_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
GAME_PANEL *GetScreen(GAME_APPLICATION &application)
{
    return application.GetMenuSequence()->GetCurrentPanel();
}

const GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *GetHub(GAME_APPLICATION &application)
{
    return dynamic_cast<const GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *>(GetScreen(application));
}

const MENU_ACTION CAREER_HUB_ACTION_TABLE[] = {
    {"the main menu", 0, [](GAME_APPLICATION &application) { return GetMainMenu(application) != nullptr; },
     nullptr},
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
         const auto *championship =
             dynamic_cast<const GAME_CAREER_CHAMPIONSHIP *>(application.GetLevel().GetRunningSequence());
         return championship != nullptr && championship->GetCompetitionIndex() == 0 &&
                GetScreen(application) == nullptr &&
                application.GetMenuSequence()->GetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), -1) ==
                    GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::PANEL_INDEX;
     },
     [](GAME_APPLICATION &)
     { PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle())); }},
};
} // namespace

TEST(GameCareerHubWalk, ANamedJudokaStartsTheFirstChampionshipFromTheHub)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(PlayMenuActions(CAREER_HUB_ACTION_TABLE, INT32(std::size(CAREER_HUB_ACTION_TABLE)), 400),
                testing::ExitedWithCode(0), "result 0, 8 of 8 actions\n$");
}
