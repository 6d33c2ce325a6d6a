// The turn-based bout played on the keyboard from the main menu: its explanations walked through
// the grip, a push, an entry and a throw.

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_display_arrow.h"
#include "COMMON/PRESENTATION/game_display_centered_text_box.h"
#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"
#include "COMMON/PRESENTATION/game_turn_based_manager.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr INT32 WALK_VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 WALK_DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON;
constexpr INT32 WALK_UP = GAME_JOYPAD::MENU_UP_BUTTON;
// The next (41) and close (40) buttons of the explanations are the keys of the menu's down and
// up; the close key as the keyboard gives it.
constexpr UINT8 WALK_CLOSE_KEY = 200;

constexpr const char *WALK_MAIN_MENU = "game_start_menu";
constexpr const char *WALK_MAIN_MENU_LIST = "LISTBOX_START_MENU";
constexpr const char *WALK_TUTORIAL_MENU = "game_tutorial_selection_menu";
constexpr const char *WALK_MENU_LIST = "LISTBOX_OPTIONS_MENU";

// The explanation manager of the running turn-based bout, null outside one.
const GAME_TURN_BASED_MANAGER *FindWalkManager()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application == nullptr)
        return nullptr;
    const auto *sequence =
        dynamic_cast<const GAME_TURN_BASED_COMBAT_SEQUENCE *>(application->GetLevel().GetRunningSequence());
    return sequence != nullptr
               ? dynamic_cast<const GAME_TURN_BASED_MANAGER *>(sequence->GetTurnBasedManager())
               : nullptr;
}

const GAME_TURN_BASED_HUD_PANEL *FindWalkPanel()
{
    const GAME_TURN_BASED_MANAGER *manager = FindWalkManager();
    return manager != nullptr ? dynamic_cast<const GAME_TURN_BASED_HUD_PANEL *>(manager->GetHud()) : nullptr;
}

bool IsWalkBoutPaused()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr && application->GetTimeStepManager().ItIsPaused;
}

// The screen the panel shows, "" when none is on screen.
std::string GetWalkScreen()
{
    const GAME_TURN_BASED_HUD_PANEL *panel = FindWalkPanel();
    return panel != nullptr && panel->IsShown() ? panel->GetPanelName().GetCharacters() : "";
}

bool IsWalkMainMenuOnLine(INT32 line)
{
    return GetShownPanel() == 1 && IsInterfaceShown(WALK_MAIN_MENU) &&
           GetSelectedLine(WALK_MAIN_MENU, WALK_MAIN_MENU_LIST) == line;
}

bool IsWalkTutorialMenuOnLine(INT32 line)
{
    return IsInterfaceShown(WALK_TUTORIAL_MENU) &&
           GetSelectedLine(WALK_TUTORIAL_MENU, WALK_MENU_LIST) == line;
}

// The French text of the label as the dictionary holds it: a reference followed, line breaks
// written as such; "" for a label without one.
std::string GetWalkFrenchText(const std::string &label)
{
    std::string text = GetFrenchLabel(label);
    for (INT32 depth = 0; depth < 4 && text.size() > 3 && text.compare(0, 2, "=[") == 0 && text.back() == ']';
         ++depth)
        text = GetFrenchLabel(text.substr(2, text.size() - 3));
    std::string shown;
    for (size_t index = 0; index < text.size(); ++index)
    {
        if (text[index] == '\\' && index + 1 < text.size() && text[index + 1] == 'n')
        {
            shown += '\n';
            ++index;
        }
        else
            shown += text[index];
    }
    return shown;
}

// What the shown screen says, checked against the French dictionary: its name, then its labels
// in pool order, each marked "!" when its text is not the label's French text.
std::string CheckWalkScreen()
{
    const GAME_TURN_BASED_HUD_PANEL *panel = FindWalkPanel();
    if (panel == nullptr)
        return "no panel";
    std::string description = GetWalkScreen();
    for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::TEXT_BOX_COUNT; ++index)
    {
        const GAME_DISPLAY_CENTERED_TEXT_BOX &text_box = panel->GetTextBox(index);
        if (!text_box.ItIsVisible || text_box.TextBox->InterfaceText.IsNull())
            continue;
        const std::string label = text_box.TextBox->TextLabel.GetNameCharacters();
        const std::string expected = GetWalkFrenchText(label);
        description += " " + label;
        if (expected.empty() || GetUtf8Text(text_box.TextBox->InterfaceText->Text) != expected)
            description += "!";
    }
    return description;
}
// The texts of the shown screen that one of its arrows runs across, each after the screen's name
// as "SCREEN:LABEL "; "" when no arrow crosses a text.
std::string GetArrowCrossings()
{
    const GAME_TURN_BASED_HUD_PANEL *panel = FindWalkPanel();
    if (panel == nullptr || !panel->IsShown())
        return "";
    std::string crossings;
    for (INT32 arrow_index = 0; arrow_index < GAME_TURN_BASED_HUD_PANEL::ARROW_COUNT; ++arrow_index)
    {
        const GAME_DISPLAY_ARROW &arrow = panel->GetArrow(arrow_index);
        if (!arrow.ItIsVisible)
            continue;
        const REAL32 x = arrow.StartPosition.X;
        const REAL32 top = std::min(arrow.StartPosition.Y, arrow.EndPosition.Y);
        const REAL32 bottom = std::max(arrow.StartPosition.Y, arrow.EndPosition.Y);
        for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::TEXT_BOX_COUNT; ++index)
        {
            const GAME_DISPLAY_CENTERED_TEXT_BOX &text_box = panel->GetTextBox(index);
            if (!text_box.ItIsVisible || text_box.TextBox->InterfaceText.IsNull() ||
                text_box.TextBox->InterfaceText->Text.GetCharacterCount() == 0)
                continue;
            // A pixel of margin: the arrow leaves from a text's edge.
            if (x > text_box.BoxMinimum.X && x < text_box.BoxMaximum.X &&
                top < text_box.BoxMaximum.Y - 1.0f && bottom > text_box.BoxMinimum.Y + 1.0f)
                crossings += GetWalkScreen() + ":" + text_box.TextBox->TextLabel.GetNameCharacters() + " ";
        }
    }
    return crossings;
}
} // namespace

// The explained bout from the tutorial menu: the bow untroubled, then, once the bout fights, the
// welcome and, on the next button (41), the grip; a push, the hip entry after it and o goshi out
// of it, each explained by its screen in French, the next button going on to the entry's screen;
// a screen that pauses the bout before the walk's own closed by the close button (40).
TEST(GameTurnBasedWalk, TheExplainedBoutShowsTheGripAPushAnEntryAndAThrowInFrench)
{
    // The steps read no frame's pixels.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    static constexpr const char *ENTRY = "P_ONE_PUSHING_TO_P_ONE_HIP_ENTRY_AFTER_PUSH";
    // Set once the walk takes over: from then on every screen is the walk's.
    const auto it_walks = std::make_shared<bool>(false);
    const auto screens = std::make_shared<std::string>();
    // The first score's screen comes once, after a graded press, before or after the throw's
    // screen as the gate between screens falls: it is noted whenever it comes, and closed when it
    // comes before the throw's.
    const auto score_seen = std::make_shared<bool>(false);
    const auto note_screen = [](const std::string &fact)
    { return [fact](GAME_BOUT_LOG &log) { log.FactTable[fact] = CheckWalkScreen(); }; };
    const auto is_paused_on = [](const std::string &screen)
    { return [screen] { return GetWalkScreen() == screen && IsWalkBoutPaused(); }; };
    const std::vector<GAME_PLAY_STEP> steps = {
        {"the main menu", [] { return IsWalkMainMenuOnLine(0); }, WALK_DOWN, 100},
        {"the main menu's second line", [] { return IsWalkMainMenuOnLine(1); }, WALK_DOWN, 50},
        {"the main menu's third line", [] { return IsWalkMainMenuOnLine(2); }, WALK_DOWN, 50},
        {"the main menu on the tutorial", [] { return IsWalkMainMenuOnLine(3); }, WALK_VALIDATE, 50},
        {"the tutorial menu", [] { return IsWalkTutorialMenuOnLine(0); }, WALK_DOWN, 100},
        {"the tutorial menu's second line", [] { return IsWalkTutorialMenuOnLine(1); }, WALK_DOWN, 50},
        {"the tutorial menu on the explained bout", [] { return IsWalkTutorialMenuOnLine(2); }, WALK_VALIDATE,
         50},
        // The bow, untroubled by any explanation: they wait for the fight.
        {"the salute",
         [] { return GetBoutStateName().find("SALUTING") != std::string::npos && !IsWalkBoutPaused(); },
         GAME_JOYPAD::HIPS_BUTTON, 900},
        {"the welcome", is_paused_on("FIRST_TIME_IN_DOJO"), WALK_DOWN, 600,
         [](GAME_BOUT_LOG &log)
         {
             log.FactTable["welcome"] = CheckWalkScreen();
             log.FactTable["welcome's bout state"] = GetBoutStateName();
         }},
        {"the grip, next to the welcome", [] { return GetWalkScreen() == "HOLDING"; }, WALK_UP, 50,
         note_screen("grip")},
        {"the grip in the fight",
         []
         {
             return GetBoutStateName() == "OPPONENTS_FIGHTING_STATE" && GetBoutPairStateName() == "HOLDING" &&
                    GetWalkScreen().empty() && !IsWalkBoutPaused();
         },
         GAME_JOYPAD::FORWARD_BUTTON, 900, [it_walks](GAME_BOUT_LOG &) { *it_walks = true; }},
        // The bout stops in the push; the entry is chosen while it stands still.
        {"the push", is_paused_on("P_ONE_PUSHING"), GAME_JOYPAD::HIPS_BUTTON, 100, note_screen("push")},
        // The explanations wait for the fight, so the first entry is also the first state that
        // cannot be interrupted and the first hard technique offered: as the entry's window opens
        // those are explained first, on the next button the entry's own screen, closed.
        {"the screen before the entry's", is_paused_on("NON_INTERRUPTIBLE_STATE"), WALK_DOWN, 100,
         note_screen("before the entry")},
        {"the entry's difficulty", is_paused_on("HARD_TECHNIQUE"), WALK_DOWN, 50},
        {"the entry", is_paused_on(ENTRY), WALK_UP, 50, note_screen("entry")},
        {"the last tenth of the throw's window",
         [] { return GetWalkScreen().empty() && GetNextPressTiming("P_ONE_O_GOSHI") >= 0.9f; },
         GAME_JOYPAD::HIPS_BUTTON, 100},
        {"the throw", is_paused_on("FIRST_TECHNIQUE"), WALK_UP, 100, note_screen("throw")},
        {"the first score's screen", [score_seen] { return *score_seen; }, 0, 100,
         [](GAME_BOUT_LOG &log)
         {
             if (const GAME_TURN_BASED_MANAGER *manager = FindWalkManager())
                 log.FactTable["missing screens"] = std::to_string(manager->GetMissingScreenCount());
             PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
         }},
    };
    const GAME_BOUT_LOG log = PlayGame(
        steps,
        [it_walks, screens, score_seen](GAME_BOUT_LOG &log)
        {
            const std::string screen = GetWalkScreen();
            if (!screen.empty() && (screens->empty() || screens->substr(screens->rfind(' ') + 1) != screen))
                *screens += " " + screen;
            log.FactTable["screens"] = *screens;
            // No arrow of a screen runs across one of its texts.
            if (const std::string crossings = GetArrowCrossings();
                !crossings.empty() && log.FactTable["arrow crossings"].find(crossings) == std::string::npos)
                log.FactTable["arrow crossings"] += crossings;
            // Before the walk, a screen that pauses the bout, other than the welcome's two, is
            // closed, and so is the first score's before the throw's: down on one frame, up two
            // frames later.
            bool it_closes_score = false;
            if (screen == "FIRST_MIDDLE_SCORE" && IsWalkBoutPaused() && !*score_seen)
            {
                log.FactTable["score"] = CheckWalkScreen();
                *score_seen = true;
                it_closes_score = screens->find(" FIRST_TECHNIQUE") == std::string::npos;
            }
            static INT32 release_frame = -1;
            if (release_frame >= 0 && GetPlayFrame() >= release_frame)
            {
                PushHostKeyEvent(WALK_CLOSE_KEY, false);
                release_frame = -1;
            }
            else if (release_frame < 0 &&
                     (it_closes_score || (!*it_walks && IsWalkBoutPaused() && !screen.empty() &&
                                          screen != "FIRST_TIME_IN_DOJO" && screen != "HOLDING")))
            {
                PushHostKeyEvent(WALK_CLOSE_KEY, true);
                release_frame = GetPlayFrame() + GAME_PLAY_KEY_FRAMES;
            }
        });
    EXPECT_EQ(GetNotedFact(log, "failed wait"), "(none)") << GetNotedFact(log, "screens");
    // No screen missing, no pool exhausted, no script failure.
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    EXPECT_EQ(GetNotedFact(log, "missing screens"), "0");
    EXPECT_EQ(GetNotedFact(log, "arrow crossings"), "(none)");
    // Each screen's labels, none marked: their texts are the French dictionary's.
    // The welcome comes once the fight has begun, over the fighters and the HUD it points at; the
    // bow was taken, so no missed bow is explained.
    EXPECT_EQ(GetNotedFact(log, "welcome"),
              "FIRST_TIME_IN_DOJO FIRST_TIME_IN_DOJO TB_WELCOME_TEXT TB_NEXT_OR_RESUME_HINT");
    EXPECT_EQ(GetNotedFact(log, "welcome's bout state"), "OPPONENTS_FIGHTING_STATE");
    EXPECT_EQ(GetNotedFact(log, "screens").find("NOT_BOW_SHIDO"), std::string::npos)
        << GetNotedFact(log, "screens");
    EXPECT_EQ(GetNotedFact(log, "grip"), "HOLDING TB_HOLDING_TITLE TB_HOLDING_TEXT TB_NEXT_OR_RESUME_HINT");
    EXPECT_EQ(GetNotedFact(log, "push"), "P_ONE_PUSHING TB_MOVE_TITLE TB_PUSHING_TEXT TB_NEXT_HINT");
    // The entry's screen is its kind's, with o goshi's own explanation.
    EXPECT_EQ(GetNotedFact(log, "entry"),
              std::string(ENTRY) + " TB_ATTEMPT_TITLE TB_O_GOSHI TB_ATTEMPT_TEXT TB_NEXT_OR_RESUME_HINT");
    EXPECT_EQ(
        GetNotedFact(log, "before the entry"),
        "NON_INTERRUPTIBLE_STATE NON_INTERRUPTIBLE_STATE TB_NON_INTERRUPTIBLE_TEXT TB_NEXT_OR_RESUME_HINT");
    EXPECT_EQ(GetNotedFact(log, "throw"),
              "FIRST_TECHNIQUE FIRST_TECHNIQUE TB_FIRST_TECHNIQUE_TEXT TB_NEXT_OR_RESUME_HINT");
    EXPECT_EQ(GetNotedFact(log, "score"),
              "FIRST_MIDDLE_SCORE FIRST_MIDDLE_SCORE TB_MIDDLE_SCORE_TEXT TB_NEXT_OR_RESUME_HINT");
}
