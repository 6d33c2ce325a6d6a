// The judoka selection and combat mode screens on the run folder's layouts, in French.

#include "COMMON/EXECUTION/game_championship.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_judoka_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_combat_mode_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_quickplay_judoka_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_quickplay_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_test_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Copies by explicit count, so the text needs no terminator. The cast relies on UINT16 and
// char16_t having the same width.
std::u16string ToU16(const FOREIGN_TEXT &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.GetItemArray()),
                          size_t(text.GetItemCount()));
}

// Takes a literal ending in a zero, since no length is passed along with the pointer.
FOREIGN_TEXT ToForeign(const char16_t *text)
{
    return FOREIGN_TEXT(reinterpret_cast<const UINT16 *>(text));
}
} // namespace

TEST(GamePlayerPanel, GlowsPingPongInLegsAndSwapEveryFrameWithoutALength)
{
    GAME_PLAYER_PANEL::GLOW glow{0.2f, 1.0f, 0.0f, 0.65f};
    glow.Advance(0.325f);
    EXPECT_NEAR(glow.GetValue(), 0.6f, 1e-5f);
    glow.Advance(0.325f);
    EXPECT_EQ(glow.GlowFrom, 1.0f);
    EXPECT_EQ(glow.GlowTo, 0.2f);
    EXPECT_EQ(glow.GlowTime, 0.0f);
    glow.Advance(0.325f);
    EXPECT_NEAR(glow.GetValue(), 0.6f, 1e-5f);
    // 0.325 + 0.4 = 0.725 runs past the 0.65 leg, so the ends swap again and the glow starts once
    // more from 0.2.
    glow.Advance(0.4f);
    EXPECT_EQ(glow.GlowFrom, 0.2f);

    // With a length of zero, even a step of zero time completes the leg. The ends therefore swap
    // on each call, giving 1.0, 0.2, 1.0, and the value must not come from a division by that
    // length.
    GAME_PLAYER_PANEL::GLOW still{0.2f, 1.0f, 0.0f, 0.0f};
    for (const REAL32 expected_from : {1.0f, 0.2f, 1.0f})
    {
        still.Advance(0.0f);
        EXPECT_EQ(still.GlowFrom, expected_from);
    }
}

// The board has twelve indices: 0 is the random judoka, 9 the star who may be locked, 10 and 11
// the two profile judokas. A move that would land on a locked 9 goes one further in the same
// direction: 8 + 1 gives 10, and 10 - 1 gives 8. Past either end the index wraps, 11 to 0 and 0 to
// 11.
TEST(GamePlayerPanel, AnIndexMovesPastTheLockedStarAndWrapsOverTwelve)
{
    const struct
    {
        const char *Case;
        INT32 Index, Delta;
        bool StarIsLocked;
        INT32 Expected;
    } CASE_TABLE[] = {{"right past the locked star", 8, 1, true, 10},
                      {"left past the locked star", 10, -1, true, 8},
                      {"right onto the free star", 8, 1, false, 9},
                      {"left onto the free star", 10, -1, false, 9},
                      {"the last wraps to the random judoka", 11, 1, true, 0},
                      {"the random judoka wraps to the last", 0, -1, false, 11},
                      {"an ordinary step", 3, 1, true, 4}};
    for (const auto &test_case : CASE_TABLE)
        EXPECT_EQ(
            GAME_PLAYER_PANEL::MoveJudokaIndex(test_case.Index, test_case.Delta, test_case.StarIsLocked),
            test_case.Expected)
            << test_case.Case;
}

// A level from 0 to 4 becomes that many ones, padded with zeros to four marks, so level 2 reads
// 1100. The marks overwrite the x characters in place and leave the space and line break between
// groups as they were.
TEST(GamePlayerPanel, LevelMarksFillTheTemplateOnlyWhenItHoldsTheSixGroups)
{
    GAME_JUDOKA_CONFIGURATION judoka;
    const UINT8 level_table[] = {0, 1, 2, 3, 4, 2};
    for (INT32 index = 0; index < 6; ++index)
        judoka.CharacteristicTable[index] = level_table[index];
    // Six groups of four with five two-character separators make 34 characters, the least the
    // template must hold. The second template has 33, so the call returns false and must leave the
    // text untouched, with no groups half written.
    FOREIGN_TEXT marks = ToForeign(u"xxxx \nxxxx \nxxxx \nxxxx \nxxxx \nxxxx");
    ASSERT_TRUE(GAME_PLAYER_PANEL::WriteLevelMarks(marks, judoka));
    EXPECT_EQ(ToU16(marks), u"0000 \n1000 \n1100 \n1110 \n1111 \n1100");
    // One character short of the last group: left as translated.
    FOREIGN_TEXT short_marks = ToForeign(u"xxxx \nxxxx \nxxxx \nxxxx \nxxxx \nxxx");
    EXPECT_FALSE(GAME_PLAYER_PANEL::WriteLevelMarks(short_marks, judoka));
    EXPECT_EQ(ToU16(short_marks), u"xxxx \nxxxx \nxxxx \nxxxx \nxxxx \nxxx");
}

namespace
{
// The module entry of the name; null when none.
const MODULE_ENTRY *FindScreenModule(const char *name)
{
    // Wrapping the name in std::string compares the characters; comparing the two pointers would
    // depend on where the literals are stored. The result points into the module table itself and
    // is not the caller's to free.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == name)
            return &GetModuleEntry(index);
    return nullptr;
}

// The screens these lead to, registered by their own modules once for the program.
void RegisterTheScreens()
{
    // A function-local static is initialized the first time control reaches it, so the init
    // functions run once however many tests call this from SetUp.
    static const bool it_is_registered = []
    {
        // A name without a module entry is passed over here without an error, so a renamed module
        // shows up later, when a test needs its screen.
        for (const char *name : {"GAME_MAIN_MENU_PANEL", "GAME_QUICKPLAY_JUDOKA_MENU_PANEL",
                                 "GAME_QUICKPLAY_MENU_PANEL", "GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL",
                                 "GAME_CHAMPIONSHIP_MENU_PANEL", "GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL"})
            if (const MODULE_ENTRY *module = FindScreenModule(name))
                module->RunInitFunction();
        return true;
    }();
    (void)it_is_registered;
}

// The screens loaded through a menu sequence of their own, fresh options and profile, and the
// keyboard's keys put back after.
class GameSelectionScreensTest : public GameScreenTest
{
protected:
    // The old options are dropped before the base class sets up, so whatever it builds starts from
    // a fresh configuration.
    void SetUp() override
    {
        GAME_CONFIGURATION::RemoveInstance();
        GameScreenTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function, not this one, so the
        // failure has to be asked for before going on.
        if (HasFatalFailure())
            return;
        RegisterTheScreens();
        // Read before a test runs, because the selection screens change this setting as a second
        // player joins or leaves.
        UsedPlayerAloneTable = GAME_INPUT::UsesPlayerAloneTable();
        Randomizer.Install();
    }
    // The base class finishes first, while the options and the randomizer of the test are still in
    // place. The configuration goes last, so that unlock flags written by one test do not reach
    // the next.
    void TearDown() override
    {
        GameScreenTest::TearDown();
        Randomizer.Restore();
        GAME_INPUT::SetPlayerAloneTableUse(UsedPlayerAloneTable);
        GAME_CONFIGURATION::RemoveInstance();
    }

    // A tap of the pad's button (with a frame clock whose time stands still, a direction pressed
    // again would otherwise wait for its repeat).
    template <typename PANEL> void Press(PANEL &panel, INT32 pad, INT32 button)
    {
        TapOnPad(panel, pad, button);
    }
    // A reference into the live configuration, so tests set unlock flags straight through it.
    // Fetch it anew for each use and don't keep it, as SetUp and TearDown remove the instance it
    // points into.
    static GAME_GAMEPLAY_CONFIGURATION &Gameplay()
    {
        return GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    }
    // Slots 0 and 1 are the judokas at board indices 10 and 11.
    GAME_JUDOKA_CONFIGURATION &ProfileJudoka(INT32 slot)
    {
        return Application.GetProfile().GetPlayerJudoka(slot);
    }
    std::u16string ShownText(const GAME_PANEL &panel, const char *name) const
    {
        return GetShownText(panel.FindTextBox(PRIMITIVE_TEXT(name)));
    }
    // A name that the layout does not have counts as hidden. Just the control's own flag is read,
    // so a hidden parent makes no difference here.
    bool IsShown(const GAME_PANEL &panel, const char *name) const
    {
        const DISPLAY_CONTROL *control = panel.GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(name));
        return control != nullptr && control->ItIsVisible;
    }
    static std::string GetTextureName(const GAME_PANEL &panel, const char *name)
    {
        // A missing picture gives a readable "(none)", so the comparison fails with a message and
        // the test does not follow a null pointer.
        const DISPLAY_PANEL *picture = panel.FindPanel(PRIMITIVE_TEXT(name));
        return picture != nullptr ? picture->TextureName.GetCharacters() : "(none)";
    }
    // The labels of the option list's lines, the literal text quoted for a line without one.
    static std::vector<std::string> GetLineTexts(const GAME_PANEL &panel)
    {
        std::vector<std::string> texts;
        const DISPLAY_LIST_BOX &list =
            *panel.FindListBox(PRIMITIVE_TEXT(GAME_COMBAT_MODE_PANEL::LIST_BOX_NAME));
        for (INT32 index = 0; index < list.ItemTable.GetItemCount(); ++index)
        {
            const ITEM &item = list.ItemTable[index];
            PRIMITIVE_TEXT text;
            item.LiteralText.CopyToText(text);
            // The quotes keep a literal apart from a label of the same spelling: the round count
            // line reads '3' with its quotes, the difficulty line reads Medium without.
            texts.push_back(item.TextLabel == PRIMITIVE_NAME() ? std::string("'") + text.GetCharacters() + "'"
                                                               : item.TextLabel.GetNameCharacters());
        }
        return texts;
    }

    // Put in place by SetUp and taken out by TearDown, so it serves just while a test of this
    // fixture runs.
    MATH_TEST_RANDOMIZER Randomizer;
    // The keyboard setting found by SetUp, which belongs to GAME_INPUT as a whole and outlives the
    // test.
    bool UsedPlayerAloneTable = false;
};

// A short name for the expected lines. Uses inside EXPECT_EQ need parentheses around them, because
// the preprocessor would take the commas in the braces as separators of macro arguments.
typedef std::vector<std::string> TEXTS;
} // namespace

// Slot 0 keeps the name PLAYER, which the board treats as an unused slot: index 10 reads as the
// random judoka and its portrait is hidden. Slot 1 has a name of its own, so index 11 shows that
// name, its levels and its head.
TEST_F(GameSelectionScreensTest, TheBoardShowsEveryPortraitNamesTheJudokasAndPlacesTheMarkers)
{
    Gameplay().VarekBrannocIsUnlocked = false;
    ProfileJudoka(0).Name = ToForeign(u"PLAYER");
    ProfileJudoka(1).Name = ToForeign(u"Ana");
    const UINT8 level_table[] = {1, 2, 3, 4, 0, 1};
    for (INT32 index = 0; index < 6; ++index)
        ProfileJudoka(1).CharacteristicTable[index] = level_table[index];
    const auto panel = LoadScreen<GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL>();
    EXPECT_TRUE(panel->IsStarJudokaLocked());
    // Index 9 is included although the star is locked: his portrait stays on the board. The
    // texture of index 0 is spelled without the second underscore, hence the separate case.
    for (INT32 index = 0; index <= 9; ++index)
    {
        const std::string name = "PANEL_PORTRAIT_" + std::to_string(index);
        EXPECT_TRUE(IsShown(*panel, name.c_str())) << name;
        EXPECT_EQ(GetTextureName(*panel, name.c_str()),
                  index == 0 ? "portrait_00b" : "portrait_0" + std::to_string(index) + "_b");
    }
    EXPECT_EQ(panel->GetPlayerOneGlow().GlowDuration, GAME_PLAYER_PANEL::GLOW_LEG_DURATION);

    DISPLAY_CONTROL *portrait =
        panel->GetUserInterface()->FindControlByName(PRIMITIVE_TEXT("PANEL_PORTRAIT_3"));
    // The portrait gets a known rectangle so that the result does not depend on the layout. The
    // marker then has to stand 10 units outside it on each side: 200 - 10 = 190 on the left, 230 +
    // 10 = 240 at the bottom.
    portrait->SetScreenRectangle(MATH_VECTOR_2(200.0f, 150.0f), MATH_VECTOR_2(300.0f, 230.0f));
    portrait->UpdateLayout();
    DISPLAY_PANEL *marker = panel->FindPanel(PRIMITIVE_TEXT("PANEL_PORTRAIT_PLAYER1_SELECTED"));
    panel->PlaceMarkerOnPortrait(3, marker);
    ExpectRectangle(GetRectangle(marker), {190.0f, 140.0f, 310.0f, 240.0f});

    // Name and statistics of each kind of index.
    const struct
    {
        // Index 0 stands for the random judoka, so board index 3 is predefined judoka 2. Levels 1,
        // 2, 3, 4, 0, 1 of slot 1 give the six groups of the last row.
        INT32 Index;
        std::u16string Name, Statistics;
    } CASE_TABLE[] = {
        {0, Translate("RandomJudoka"), u""},
        {3, ToU16(GetPredefinedJudokaName(2)), Translate("PROFILE_LOADING_STATS_LEFT_2")},
        {10, Translate("RandomJudoka"), u""},
        {11, u"Ana", u"1000 \n1100 \n1110 \n1111 \n0000 \n1000"},
    };
    for (const auto &test_case : CASE_TABLE)
    {
        panel->ShowSelectedJudoka(test_case.Index, false, marker);
        panel->ShowJudokaStatistics(test_case.Index, "TEXT_PROFILE_STAT_LEFT");
        EXPECT_EQ(ShownText(*panel, "TEXT_SELECTED_PLAYER_1"), test_case.Name) << test_case.Index;
        // A filled template keeps what follows its six groups.
        const std::u16string statistics = ShownText(*panel, "TEXT_PROFILE_STAT_LEFT");
        // An expected empty text is compared with the whole shown text. Cutting the shown text to
        // zero characters would match anything, so a judoka without statistics would go unchecked.
        EXPECT_EQ(test_case.Statistics.empty() ? statistics
                                               : statistics.substr(0, test_case.Statistics.size()),
                  test_case.Statistics)
            << test_case.Index;
    }
    // The profile portraits: the unused slot hidden, the named judoka by his head.
    EXPECT_FALSE(IsShown(*panel, "PANEL_PORTRAIT_10"));
    EXPECT_TRUE(IsShown(*panel, "PANEL_PORTRAIT_11"));
    // Texture numbers start at 1 and heads at 0, hence the added one.
    EXPECT_EQ(GetTextureName(*panel, "PANEL_PORTRAIT_11"),
              "portrait_0" + std::to_string(ProfileJudoka(1).Head + 1));
}

// One screen goes through a long run of presses, with player two's index standing for the
// computer's judoka as long as nobody has joined. Confirming alone does not leave the screen: pad
// 0 then goes on to choose the computer's judoka.
TEST_F(GameSelectionScreensTest, QuickplayPadsConfirmJoinAndWithdrawTheirJudokas)
{
    // The settings must be in the sequence before the screen loads, as it takes its opening
    // indices from them: the first press moves player one from 4 to 5.
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySelectedPlayerOne"), 4);
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySelectedPlayerTwo"), 6);
    const auto panel = LoadScreen<GAME_QUICKPLAY_JUDOKA_MENU_PANEL>();
    EXPECT_FALSE(panel->IsSecondPlayerActive());
    EXPECT_EQ(ShownText(*panel, "TEXT_SECOND_PLAYER"), Translate("Player2Start"));
    // Alone, the load hint stands where the second player's does.
    const DISPLAY_TEXT_BOX *load_hint = panel->FindTextBox(PRIMITIVE_TEXT("TEXT_PANEL_LOAD_JUDOKA"));
    ExpectRectangle(GetRectangle(load_hint), {325.0f, 388.0f, 630.0f, 404.0f});
    // Each press: the pad and the button, then player one's and two's judokas, who is confirmed,
    // whether a second player is in, and the sounds.
    const struct
    {
        // The rows build on one another, each starting from the state the row above left. A row
        // added, removed or moved changes what the following ones must expect.
        const char *Case;
        INT32 Pad, Button;
        INT32 PlayerOne, PlayerTwo;
        bool PlayerOneConfirmed, PlayerTwoConfirmed, SecondPlayerIn;
        // In the order they are played. An empty list means the press must be silent, and a
        // direction that joins and moves at once gives two sounds.
        SOUNDS Sounds;
    } PRESS_TABLE[] = {
        {"player one moves", 0, RIGHT, 5, 6, false, false, false, {"interface_character_selection"}},
        {"player one confirms", 0, VALIDATE, 5, 6, true, false, false, {"interface_new_challenger"}},
        {"player one now moves the computer's judoka",
         0,
         LEFT,
         5,
         5,
         true,
         false,
         false,
         {"interface_character_selection"}},
        {"back withdraws player one's confirmation", 0, BACK, 5, 5, false, false, false, {"interface_back"}},
        {"player one confirms again", 0, VALIDATE, 5, 5, true, false, false, {"interface_new_challenger"}},
        {"the second pad's back joins", 1, BACK, 5, 5, true, false, true, {"interface_new_challenger"}},
        {"player one waits once confirmed", 0, RIGHT, 5, 5, true, false, true, {}},
        {"player one's validate withdraws his confirmation", 0, VALIDATE, 5, 5, false, false, true, {}},
        {"player two moves", 1, RIGHT, 5, 6, false, false, true, {"interface_character_selection"}},
        {"player two confirms", 1, VALIDATE, 5, 6, false, true, true, {"interface_new_challenger"}},
        {"player two's validate withdraws his confirmation",
         1,
         VALIDATE,
         5,
         6,
         false,
         false,
         true,
         {"interface_switch"}},
        {"player two confirms again", 1, VALIDATE, 5, 6, false, true, true, {"interface_new_challenger"}},
        {"the second pad's back withdraws player two",
         1,
         BACK,
         5,
         6,
         false,
         false,
         false,
         {"interface_back"}},
        {"Start joins", 1, START, 5, 6, false, false, true, {"interface_new_challenger"}},
        {"Start withdraws", 1, START, 5, 6, false, false, false, {"interface_back"}},
        {"a direction joins and moves",
         1,
         LEFT,
         5,
         5,
         false,
         false,
         true,
         {"interface_new_challenger", "interface_character_selection"}},
        {"the second pad's back withdraws", 1, BACK, 5, 5, false, false, false, {"interface_back"}},
        {"validate joins a lone player", 1, VALIDATE, 5, 5, false, false, true, {"interface_new_challenger"}},
    };
    for (const auto &press : PRESS_TABLE)
    {
        // Names the row in any failure below, which would otherwise report the same line for each
        // press.
        SCOPED_TRACE(press.Case);
        Press(*panel, press.Pad, press.Button);
        EXPECT_EQ(panel->GetPlayerOneIndex(), press.PlayerOne);
        EXPECT_EQ(panel->GetPlayerTwoIndex(), press.PlayerTwo);
        EXPECT_EQ(panel->IsPlayerOneConfirmed(), press.PlayerOneConfirmed);
        EXPECT_EQ(panel->IsPlayerTwoConfirmed(), press.PlayerTwoConfirmed);
        EXPECT_EQ(panel->IsSecondPlayerActive(), press.SecondPlayerIn);
        // Taking the sounds also empties the record, so a row sees just those of its own press.
        EXPECT_EQ(TakeSounds(), press.Sounds);
        // The second marker belongs either to player two or to the computer, so exactly one of
        // this pair is visible after each press.
        EXPECT_EQ(IsShown(*panel, "PANEL_PORTRAIT_PLAYER2_SELECTED"), press.SecondPlayerIn);
        EXPECT_EQ(IsShown(*panel, "PANEL_PORTRAIT_CPU_SELECTED"), !press.SecondPlayerIn);
        EXPECT_EQ(IsShown(*panel, "TEXT_PLAYER2_VALID"), press.PlayerTwoConfirmed);
        EXPECT_EQ(ShownText(*panel, "TEXT_SECOND_PLAYER"),
                  Translate(press.SecondPlayerIn ? "Player2Cancel" : "Player2Start"));
        // Board index to predefined judoka, one less. This holds because the rows keep player two
        // on 5 or 6, away from the random and profile judokas.
        EXPECT_EQ(ShownText(*panel, "TEXT_SELECTED_PLAYER_2"),
                  ToU16(GetPredefinedJudokaName(press.PlayerTwo - 1)));
        EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);
    }
    // The last row let the second player in, so the keyboard may no longer use the layout for a
    // lone player, and the load hint has moved from the right half of the screen to the left.
    EXPECT_FALSE(GAME_INPUT::UsesPlayerAloneTable());
    ExpectRectangle(GetRectangle(load_hint), {10.0f, 388.0f, 315.0f, 404.0f});
    // Both confirmed: the options.
    Press(*panel, 0, VALIDATE);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_new_challenger"});
    // The second confirmation completes the pair, so its own sound is followed by that of moving
    // on. Both players hold judoka 5 here: the same choice twice is allowed.
    Press(*panel, 1, VALIDATE);
    EXPECT_EQ(TakeSounds(), (SOUNDS{"interface_new_challenger", "interface_validate"}));
    EXPECT_EQ(GetRequestedPanel(), GAME_QUICKPLAY_MENU_PANEL::PANEL_INDEX);
    // The settings are looked at after the close, the point by which the choices must be in the
    // sequence for the next screen.
    panel->Close();
    EXPECT_EQ(Setting("QuickplaySelectedPlayerOne"), 5);
    EXPECT_EQ(Setting("QuickplaySelectedPlayerTwo"), 5);
    EXPECT_EQ(Setting("QuickplaySecondPlayerIsActive"), 1);
    EXPECT_EQ(Setting("ReturnMenuIndex"), GAME_QUICKPLAY_JUDOKA_MENU_PANEL::PANEL_INDEX);
}

// Without stored settings the screen opens on 2 and 3. The presses bring the indices to 1 and 4,
// and the first BACK just withdraws player one's confirmation. The second has nothing left to
// withdraw, so it leaves for the main menu and the settings end as 2 and 3 again.
TEST_F(GameSelectionScreensTest, QuickplayBackWithNothingConfirmedRestoresTheJudokasHeldAtOpening)
{
    const auto panel = LoadScreen<GAME_QUICKPLAY_JUDOKA_MENU_PANEL>();
    EXPECT_EQ(panel->GetPlayerOneIndex(), 2);
    EXPECT_EQ(panel->GetPlayerTwoIndex(), 3);
    Press(*panel, 0, LEFT);
    Press(*panel, 0, VALIDATE);
    Press(*panel, 0, RIGHT);
    EXPECT_EQ(panel->GetPlayerTwoIndex(), 4);
    // Clears the sounds of the presses so far, leaving the two BACK presses to be compared alone.
    TakeSounds();
    Press(*panel, 0, BACK);
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);
    Press(*panel, 0, BACK);
    EXPECT_EQ(TakeSounds(), (SOUNDS{"interface_back", "interface_back"}));
    EXPECT_EQ(GetRequestedPanel(), GAME_MAIN_MENU_PANEL::PANEL_INDEX);
    panel->Close();
    EXPECT_EQ(Setting("QuickplaySelectedPlayerOne"), 2);
    EXPECT_EQ(Setting("QuickplaySelectedPlayerTwo"), 3);
    EXPECT_EQ(Setting("ReturnMenuIndex"), -1);
}

// The memory slot is the board index less 10, so player one on 11 loads slot 1. Once he is
// confirmed, the same pad loads for the computer's judoka on 10: slot 0 and player index 1, while
// the joypad index stays 0.
TEST_F(GameSelectionScreensTest, AConfirmedPlayerSurvivesTheProfileLoadAndTheLoadHintsFollowTheSlots)
{
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySelectedPlayerOne"), 11);
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySelectedPlayerTwo"), 10);
    auto panel = LoadScreen<GAME_QUICKPLAY_JUDOKA_MENU_PANEL>();
    Press(*panel, 0, GAME_JOYPAD::MENU_X_BUTTON);
    EXPECT_EQ(Setting("LoadingMemorySlotIndex"), 1);
    EXPECT_EQ(Setting("LoadingPlayerIndex"), 0);
    EXPECT_TRUE(IsShown(*panel, "TEXT_PANEL_LOAD_JUDOKA"));
    EXPECT_EQ(ShownText(*panel, "TEXT_PANEL_LOAD_JUDOKA"), Translate("LoadProfileP1"));
    Press(*panel, 0, VALIDATE);
    EXPECT_EQ(ShownText(*panel, "TEXT_PANEL_LOAD_JUDOKA"), Translate("LoadProfileCpu"));
    Press(*panel, 0, GAME_JOYPAD::MENU_X_BUTTON);
    EXPECT_EQ(GetRequestedPanel(), 9) << "the save slots";
    const struct
    {
        const char *Name;
        INT32 Value;
    } SETTING_TABLE[] = {{"ManageProfileReturnPanelIndex", 2},
                         {"ManageProfileMode", 0},
                         {"LoadingPlayerIndex", 1},
                         {"LoadingJoypadIndex", 0},
                         {"LoadingMemorySlotIndex", 0},
                         {"GAME_PANEL_SETTINGS_QuickplaySelectionConfirmedIndex", 0}};
    for (const auto &setting : SETTING_TABLE)
        EXPECT_EQ(Setting(setting.Name), setting.Value) << setting.Name;
    // Back from the profile screen: a new screen finds player one confirmed, once.
    panel->Close();
    // Lets go of the fixture's old screens before the second load, so that the confirmation can
    // come just from the sequence's settings.
    Panels.clear();
    panel = LoadScreen<GAME_QUICKPLAY_JUDOKA_MENU_PANEL>();
    EXPECT_TRUE(panel->IsPlayerOneConfirmed());
    EXPECT_FALSE(panel->IsPlayerTwoConfirmed());
    // The new screen uses up the setting as it opens. Left in place, it would confirm player one
    // again on a later visit.
    EXPECT_EQ(Setting("GAME_PANEL_SETTINGS_QuickplaySelectionConfirmedIndex"),
              GAME_MENU_SEQUENCE::NO_SETTING);
    // The glow marks whose choice is still open: player one's has stopped, the computer's goes on.
    EXPECT_FALSE(IsShown(*panel, "PANEL_PORTRAIT_PLAYER1_SELECTED_GLOW"));
    EXPECT_TRUE(IsShown(*panel, "PANEL_PORTRAIT_CPU_SELECTED_GLOW"));
}

// The load hint belongs to the profile judokas, so it is hidden on 9 and appears on 10. With no
// second player to wait for, a single VALIDATE leads on to the options.
TEST_F(GameSelectionScreensTest, TheChampionshipSelectionLoadsAProfileJudokaAndLeadsToItsOptions)
{
    Sequence->SetSetting(PRIMITIVE_NAME("ChampionshipSelectedPlayerOneIndex"), 9);
    const auto panel = LoadScreen<GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL>();
    EXPECT_FALSE(IsShown(*panel, "TEXT_PANEL_LOAD_JUDOKA"));
    Press(*panel, 0, RIGHT);
    EXPECT_EQ(panel->GetPlayerOneIndex(), 10);
    EXPECT_TRUE(IsShown(*panel, "TEXT_PANEL_LOAD_JUDOKA"));
    Press(*panel, 0, GAME_JOYPAD::MENU_X_BUTTON);
    for (const auto &[name, value] :
         std::vector<std::pair<const char *, INT32>>{{"ManageProfileReturnPanelIndex", 4},
                                                     {"ManageProfileMode", 0},
                                                     {"LoadingPlayerIndex", 0},
                                                     {"LoadingJoypadIndex", 0},
                                                     {"LoadingMemorySlotIndex", 0}})
        EXPECT_EQ(Setting(name), value) << name;
    // Drops the sounds of the move and of the load request, so that the next check sees VALIDATE
    // alone.
    TakeSounds();
    Press(*panel, 0, VALIDATE);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    EXPECT_EQ(GetRequestedPanel(), GAME_CHAMPIONSHIP_MENU_PANEL::PANEL_INDEX);
    panel->Close();
    EXPECT_EQ(Setting("ChampionshipSelectedPlayerOneIndex"), 10);
}

TEST_F(GameSelectionScreensTest, QuickplayOptionsShowTheirValuesAndStartTheChosenBout)
{
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySelectedPlayerOne"), 4);
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySelectedPlayerTwo"), 7);
    const auto panel = LoadScreen<GAME_QUICKPLAY_MENU_PANEL>();
    // Builds the expected line through the same translation and argument as a label with a number
    // in it, then quotes it the way GetLineTexts quotes a literal.
    const std::string two_minutes = [&]
    {
        PRIMITIVE_TEXT text;
        FOREIGN_SYSTEM::GetInstance()
            ->GetTranslationWithArgument(PRIMITIVE_NAME("xx_min"),
                                         FOREIGN_ARGUMENT(PRIMITIVE_TEXT("minute"), 2))
            .CopyToText(text);
        return std::string("'") + text.GetCharacters() + "'";
    }();
    EXPECT_EQ(GetLineTexts(*panel),
              (TEXTS{"'3'", "'5 min'", "DOJO_0", "Medium", "SLOW_MOTION_NORMAL", "VISUAL_CUE_ON"}));
    EXPECT_EQ(GetTextureName(*panel, "PANEL_DOJO_PICTURE"), "quickplay_menu_traditional_dojo");
    // Lines 0 to 3 changed: one round, two minutes, the championship hall, hard.
    Press(*panel, 0, RIGHT);
    Press(*panel, 0, DOWN);
    Press(*panel, 0, LEFT);
    Press(*panel, 0, DOWN);
    Press(*panel, 0, RIGHT);
    Press(*panel, 0, DOWN);
    Press(*panel, 0, RIGHT);
    EXPECT_EQ(TakeSounds(),
              (SOUNDS{"interface_option_change", "interface_list_box_change", "interface_option_change",
                      "interface_list_box_change", "interface_option_change", "interface_list_box_change",
                      "interface_option_change"}));
    EXPECT_EQ(GetLineTexts(*panel),
              (TEXTS{"'1'", two_minutes, "DOJO_1", "Hard", "SLOW_MOTION_NORMAL", "VISUAL_CUE_ON"}));
    EXPECT_EQ(GetTextureName(*panel, "PANEL_DOJO_PICTURE"), "quickplay_menu_championship_dojo_locked");
    const COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> sequence = panel->CreateSequence();
    EXPECT_EQ(sequence->GetRoundCount(), 1);
    EXPECT_EQ(sequence->CombatKind, 0);
    EXPECT_STREQ(sequence->DojoName.GetCharacters(), "championship");
    // Board indices 4 and 7 become 3 and 6, since the sequence counts judokas without the random
    // one at 0.
    EXPECT_EQ(sequence->JudokaIndices[0], 3);
    EXPECT_EQ(sequence->JudokaIndices[1], 6);
    EXPECT_EQ(sequence->AILevel, 2);
    panel->Close();
    // What is stored is the place of each choice in its line and not its value: one round and two
    // minutes are both kept as 0.
    const struct
    {
        const char *Name;
        INT32 Value;
    } SETTING_TABLE[] = {{"QuickplaySelectedRoundCount", 0}, {"QuickplaySelectedRoundDuration", 0},
                         {"QuickplaySelectedDojo", 1},       {"QuickplaySelectedDifficultyIndex", 2},
                         {"QuickplaySelectedLineIndex", 3},  {"ReturnMenuIndex", 2}};
    for (const auto &setting : SETTING_TABLE)
        EXPECT_EQ(Setting(setting.Name), setting.Value) << setting.Name;
}

// A locked value can be shown but not kept: while it stands on the selected line, moving off the
// line and validating are both refused, and LEFT or RIGHT is the way out.
TEST_F(GameSelectionScreensTest, LockedValuesHoldTheirLineAndRefuseValidateOnBothPads)
{
    // Set before the screen is loaded, so it opens with these locks already in force.
    Gameplay().TempleIsUnlocked = false;
    Gameplay().ExtremeModeIsUnlocked = false;
    Gameplay().CuesOffIsUnlocked = false;
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySelectedDojo"), 3);
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySelectedLineIndex"), 2);
    Sequence->SetSetting(PRIMITIVE_NAME("QuickplaySecondPlayerIsActive"), 1);
    const auto panel = LoadScreen<GAME_QUICKPLAY_MENU_PANEL>();
    ASSERT_TRUE(panel->IsSecondPlayerActive());
    Press(*panel, 0, RIGHT);
    EXPECT_EQ(GetLineTexts(*panel)[2], "TEMPLE_DOJO_LOCKED");
    EXPECT_EQ(GetTextureName(*panel, "PANEL_DOJO_PICTURE"), "quickplay_menu_outdoor_dojo_locked");
    TakeSounds();
    Press(*panel, 0, DOWN);
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"});
    EXPECT_EQ(panel->GetSelectedLineIndex(), 2);
    EXPECT_EQ(panel->FindListBox(PRIMITIVE_TEXT(GAME_COMBAT_MODE_PANEL::LIST_BOX_NAME))->SelectionIndex, 2);
    for (const INT32 pad : {0, 1})
    {
        Press(*panel, pad, VALIDATE);
        EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"}) << pad;
    }
    // The temple left for the traditional dojo; the locked extreme speed holds its line.
    Press(*panel, 0, RIGHT);
    Press(*panel, 0, DOWN);
    Press(*panel, 0, DOWN);
    EXPECT_EQ(panel->GetSelectedLineIndex(), 4);
    Press(*panel, 0, RIGHT);
    EXPECT_EQ(GetLineTexts(*panel)[4], "SLOW_MOTION_EXTREME_LOCKED");
    TakeSounds();
    Press(*panel, 0, DOWN);
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"});
    EXPECT_EQ(panel->GetSelectedLineIndex(), 4);
    Press(*panel, 0, LEFT);
    EXPECT_EQ(GetLineTexts(*panel)[4], "SLOW_MOTION_NORMAL");
    // Locked cues-off holds the last line the same way.
    Press(*panel, 0, DOWN);
    Press(*panel, 0, RIGHT);
    EXPECT_EQ(GetLineTexts(*panel)[5], "VISUAL_CUE_OFF_LOCKED");
    TakeSounds();
    // UP is tried here because this is the last line, and VALIDATE comes from the second pad. Both
    // are refused, hence the same sound twice.
    Press(*panel, 0, UP);
    Press(*panel, 1, VALIDATE);
    EXPECT_EQ(TakeSounds(), (SOUNDS{"invalid_action", "invalid_action"}));
    EXPECT_EQ(panel->GetSelectedLineIndex(), 5);
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);
}

// Leaving by BACK is allowed even with a locked value showing, unlike VALIDATE. The speed and cues
// live in the configuration and not in the sequence's settings, so the screen has to reset them
// itself when their unlock is missing.
TEST_F(GameSelectionScreensTest, BackKeepsNothingButPutsTheLockedSpeedAndCuesBack)
{
    Gameplay().ExtremeModeIsUnlocked = false;
    Gameplay().CuesOffIsUnlocked = false;
    const auto panel = LoadScreen<GAME_CHAMPIONSHIP_MENU_PANEL>();
    EXPECT_EQ(GetLineTexts(*panel),
              (TEXTS{"'5 min'", "Medium", "DOJO_1", "SLOW_MOTION_NORMAL", "VISUAL_CUE_ON"}));
    Press(*panel, 0, LEFT);
    Press(*panel, 0, DOWN);
    Press(*panel, 0, DOWN);
    Press(*panel, 0, DOWN);
    Press(*panel, 0, RIGHT);
    EXPECT_EQ(GetLineTexts(*panel)[3], "SLOW_MOTION_EXTREME_LOCKED");
    TakeSounds();
    Press(*panel, 0, VALIDATE);
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"});
    Press(*panel, 0, BACK);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_back"});
    EXPECT_EQ(GetRequestedPanel(), GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::PANEL_INDEX);
    // Written directly, as the presses above never reach the cues line. Closing must turn the cues
    // on again because switching them off is still locked.
    Gameplay().ItDisplaysVisualCues = false;
    panel->Close();
    EXPECT_EQ(Gameplay().SlowMotionSpeedPercentageIndex, GAME_GAMEPLAY_CONFIGURATION::NORMAL_SPEED_INDEX);
    EXPECT_TRUE(Gameplay().ItDisplaysVisualCues);
    for (const char *name : {"ChampionshipSelectedRoundDurationIndex", "ChampionshipSelectedLineIndex"})
        EXPECT_EQ(Setting(name), name == std::string("ChampionshipSelectedLineIndex") ? 0 : 1) << name;
    EXPECT_EQ(Setting("ReturnMenuIndex"), -1);
}

// From dojo 1, RIGHT goes through 2, 3 and the random entry 5 and back to 1, so 0 and 4 do not
// come up in a championship. LEFT follows the same ring the other way: 2, 1, 5.
TEST_F(GameSelectionScreensTest, TheChampionshipDojosCycleAndARandomOneIsDrawnAtValidate)
{
    Sequence->SetSetting(PRIMITIVE_NAME("ChampionshipSelectedPlayerOneIndex"), 6);
    Sequence->SetSetting(PRIMITIVE_NAME("ChampionshipSelectedLineIndex"), 2);
    const auto panel = LoadScreen<GAME_CHAMPIONSHIP_MENU_PANEL>();
    std::vector<INT32> cycle;
    for (INT32 step = 0; step < 5; ++step)
    {
        Press(*panel, 0, RIGHT);
        cycle.push_back(panel->GetDojoIndex());
    }
    EXPECT_EQ(cycle, (std::vector<INT32>{2, 3, 5, 1, 2}));
    Press(*panel, 0, LEFT);
    Press(*panel, 0, LEFT);
    EXPECT_EQ(panel->GetDojoIndex(), 5);
    EXPECT_EQ(GetTextureName(*panel, "PANEL_DOJO_PICTURE"), "quickplay_menu_random_dojo");
    // A fixed seed makes the draws the same on each run.
    SetRandomSeed(5);
    std::set<INT32> drawn;
    // Forty draws from three dojos leave next to no chance of one being missed, and the set would
    // also show a dojo that must not be drawn.
    for (INT32 draw = 0; draw < 40; ++draw)
    {
        const COUNTED_REF_TO_<GAME_CHAMPIONSHIP> championship = panel->CreateChampionship();
        // The draw replaces the random entry in the panel itself, so the dojo index now tells
        // which one came out.
        drawn.insert(panel->GetDojoIndex());
        EXPECT_EQ(championship->GetBoutDuration().GetSecondCount(), 300.0f);
        EXPECT_EQ(championship->JudokaIndices[0], 5);
        // With the index on a real dojo, the next championship would just reuse it. Stepping back
        // along the ring reaches the random entry from any of them, for instance 3, 2, 1, 5.
        while (panel->GetDojoIndex() != GAME_COMBAT_MODE_PANEL::RANDOM_DOJO)
            panel->ChangeDojo(-1);
    }
    EXPECT_EQ(drawn, (std::set<INT32>{1, 2, 3}));
    panel->Close();
    EXPECT_EQ(Setting("ReturnMenuIndex"), GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(Setting("ChampionshipSelectedLineIndex"), 2);
}
