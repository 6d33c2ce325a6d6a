// The training menu walked on the keyboard in the game itself, on the run folder's data: from
// the main menu to the practice of one motion and back to it through the pause menu.

#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_training_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The motion practised: "O Goshi 1".
constexpr INT32 O_GOSHI_MOTION = 28;
// The technique it belongs to.
constexpr INT32 O_GOSHI_TECHNIQUE = 6;

// Whether a bar of player one has named the technique since the practice started.
bool BarNamedTheTechnique = false;

const GAME_TRAINING_MENU_PANEL *GetTrainingMenu(GAME_APPLICATION &application)
{
    const GAME_MENU_SEQUENCE &sequence = *application.GetMenuSequence();
    return sequence.IsSwitchPending()
               ? nullptr
               : dynamic_cast<const GAME_TRAINING_MENU_PANEL *>(sequence.GetCurrentPanel());
}

// Notes whether one of player one's bars shows the technique's name.
void LookAtTheBars(GAME_APPLICATION &)
{
    if (!GAME_HUD_PANEL::HasInstance())
        return;
    const FOREIGN_TEXT name = GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(O_GOSHI_TECHNIQUE);
    for (INT32 slot = 0; slot < 3; ++slot)
    {
        const DISPLAY_TEXT_BOX *text = GAME_HUD_PANEL::GetInstance().GetTechniqueText(slot);
        if (text != nullptr && text->ItIsVisible && text->LiteralText == name)
            BarNamedTheTechnique = true;
    }
}

bool IsPractising(GAME_APPLICATION &application)
{
    const auto *practice = dynamic_cast<const GAME_TUTORIAL *>(application.GetLevel().GetRunningSequence());
    return practice != nullptr && practice->CombatKind == GAME_TRAINING_MENU_PANEL::PERFORM_PRACTICE_KIND &&
           practice->GetNumber() == O_GOSHI_MOTION;
}

// The actions: to the training menu, down to the motion, the practice, a few seconds of it, the
// pause menu's last line, yes, and the training menu again.
std::vector<MENU_ACTION> MakeTrainingActions()
{
    std::vector<MENU_ACTION> actions = {
        {"the main menu", 0, nullptr, nullptr},
        {"down", DOWN_KEY, nullptr, nullptr},
        {"down", DOWN_KEY, nullptr, nullptr},
        {"down to the tutorial", DOWN_KEY, nullptr, nullptr},
        {"the tutorial menu", RETURN_KEY, nullptr, nullptr},
        {"down to the practice", DOWN_KEY, nullptr, nullptr},
        {"the training menu on the first motion", RETURN_KEY,
         [](GAME_APPLICATION &application)
         {
             const GAME_TRAINING_MENU_PANEL *menu = GetTrainingMenu(application);
             return menu != nullptr && menu->GetSelectedEntry() == 0 && menu->ListHasFocus();
         },
         nullptr},
    };
    for (INT32 motion = 0; motion < O_GOSHI_MOTION; ++motion)
        actions.push_back({"down a motion", DOWN_KEY, nullptr, nullptr});
    const std::vector<MENU_ACTION> rest = {
        {"O Goshi, the list scrolled", 0,
         [](GAME_APPLICATION &application)
         {
             const GAME_TRAINING_MENU_PANEL *menu = GetTrainingMenu(application);
             return menu != nullptr && menu->GetSelectedEntry() == O_GOSHI_MOTION &&
                    menu->GetFirstVisibleEntry() == O_GOSHI_MOTION - 9;
         },
         nullptr},
        {"the choice, on perform", RETURN_KEY,
         [](GAME_APPLICATION &application)
         {
             const GAME_TRAINING_MENU_PANEL *menu = GetTrainingMenu(application);
             return menu != nullptr && !menu->ListHasFocus() && !menu->IsResistChosen();
         },
         nullptr},
        {"validate starts the practice of the motion, performing", RETURN_KEY,
         [](GAME_APPLICATION &application)
         {
             return IsPractising(application) &&
                    application.GetMenuSequence()->GetCurrentPanel() == nullptr &&
                    application.GetMenuSequence()->GetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), 0) ==
                        GAME_TRAINING_MENU_PANEL::PANEL_INDEX;
         },
         &LookAtTheBars},
    };
    actions.insert(actions.end(), rest.begin(), rest.end());
    for (INT32 wait = 0; wait < 30; ++wait)
        actions.push_back({"the practice goes on", 0, &IsPractising, &LookAtTheBars});
    const std::vector<MENU_ACTION> leaving = {
        {"a bar of player one named the technique", 0,
         [](GAME_APPLICATION &) { return BarNamedTheTechnique; }, nullptr},
        {"the pause menu", SPACE_KEY, nullptr, nullptr},
        {"down", DOWN_KEY, nullptr, nullptr},
        {"down to leaving the arena", DOWN_KEY, nullptr, nullptr},
        {"leave the arena", RETURN_KEY, nullptr, nullptr},
        {"left to yes", LEFT_KEY, nullptr, nullptr},
        {"yes", RETURN_KEY, nullptr, nullptr},
        {"the training menu again on the same motion and scroll", 0,
         [](GAME_APPLICATION &application)
         {
             const GAME_TRAINING_MENU_PANEL *menu = GetTrainingMenu(application);
             return application.GetLevel().GetRunningSequence() == nullptr && menu != nullptr &&
                    menu->IsShown() && menu->GetSelectedEntry() == O_GOSHI_MOTION &&
                    menu->GetFirstVisibleEntry() == O_GOSHI_MOTION - 9 && menu->ListHasFocus();
         },
         &CloseGameWindow},
    };
    actions.insert(actions.end(), leaving.begin(), leaving.end());
    return actions;
}
} // namespace

// The O Goshi practice started from the training menu runs a performing bout whose bar names
// the technique; leaving it through the pause menu brings the training menu back on the motion.
TEST(GameTrainingWalk, ThePracticeOfAMotionReturnsToTheTrainingMenuOnIt)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::vector<MENU_ACTION> actions = MakeTrainingActions();
    const std::string expected = "result 0, " + std::to_string(actions.size()) + " of " +
                                 std::to_string(actions.size()) + " actions\n$";
    EXPECT_EXIT(PlayMenuActions(actions.data(), INT32(actions.size()), INT32(actions.size()) * 4 + 200),
                testing::ExitedWithCode(0), expected);
}
