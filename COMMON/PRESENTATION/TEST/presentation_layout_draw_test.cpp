// The game's layouts drawn from the run folder's archives on the GL device of the offscreen
// driver, in French after the gameplay buttons, as the screens show them.

#include "COMMON/PRESENTATION/TEST/presentation_layout_draw_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST_F(PresentationLayoutDrawTest, TheMainMenuShowsItsSixLinesInsideItsList)
{
    Show("game_start_menu_gui.txt", "game_start_menu_specifics_gui.txt");
    ASSERT_FALSE(HasFailure());
    const std::vector<bool> drawn = GetDrawnPixels(Find("LISTBOX_START_MENU"));
    const PIXEL_RECTANGLE bounds = GetBounds(drawn);
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), true), 600) << "the glyphs of six lines";
    EXPECT_GE(bounds.Left, 190);
    EXPECT_GE(bounds.Top, 140);
    EXPECT_LE(bounds.Right, 450);
    EXPECT_LE(bounds.Bottom, 380);
    EXPECT_EQ(CountRowRuns(drawn), 6) << "one band of rows per line";
}

TEST_F(PresentationLayoutDrawTest, TheHudPutsEachCueRowsTargetWhereItsElementsArrive)
{
    Show("game_hud_panel_gui.txt", "");
    ASSERT_FALSE(HasFailure());
    // Each row's elements arrive at x 276 (player one) or 364 (player two), their glyphs from
    // the row's y down 16 pixels.
    const struct
    {
        const char *Name;
        INT32 X, Y;
    } targets[] = {{"PANEL_AB_TARGET_P1_00", 276, 340}, {"PANEL_AB_TARGET_P1_01", 276, 375},
                   {"PANEL_AB_TARGET_P1_02", 276, 410}, {"PANEL_AB_TARGET_P2_00", 364, 340},
                   {"PANEL_AB_TARGET_P2_01", 364, 375}, {"PANEL_AB_TARGET_P2_02", 364, 410}};
    for (const auto &target : targets)
    {
        SCOPED_TRACE(target.Name);
        const std::vector<bool> drawn = GetDrawnPixels(Find(target.Name));
        const PIXEL_RECTANGLE bounds = GetBounds(drawn);
        EXPECT_GT(std::count(drawn.begin(), drawn.end(), true), 100);
        EXPECT_LE(bounds.Left, target.X - 12);
        EXPECT_GE(bounds.Right, target.X + 12);
        EXPECT_LE(bounds.Top, target.Y);
        EXPECT_GE(bounds.Bottom, target.Y + 16);
        EXPECT_LE(bounds.Right - bounds.Left, 34) << "the target stays on its own row and side";
        EXPECT_LE(bounds.Bottom - bounds.Top, 34);
    }
}

TEST_F(PresentationLayoutDrawTest, TheChampionshipSelectionShowsEachLinesNameAndLockInItsRow)
{
    Show("game_championship_selection_menu_gui.txt", "game_championship_selection_menu_specifics_gui.txt");
    ASSERT_FALSE(HasFailure());
    // Line n spans y 84 + 38n to 116 + 38n: the name from x 120 (a glyph's edge may lean a pixel
    // out) to 540, the lock from x 560 to 592.
    const struct
    {
        const char *Prefix;
        INT32 Left, Right, MinimumPixelCount;
    } parts[] = {{"TEXT_CHAMPIONA_LABEL_", 119, 540, 150}, {"PANEL_LOCK_", 560, 592, 200}};
    for (INT32 line = 0; line < 7; ++line)
        for (const auto &part : parts)
        {
            const std::string name = part.Prefix + std::to_string(line);
            SCOPED_TRACE(name);
            const INT32 top = 84 + 38 * line;
            const std::vector<bool> drawn = GetDrawnPixels(Find(name.c_str()));
            const PIXEL_RECTANGLE bounds = GetBounds(drawn);
            EXPECT_GT(std::count(drawn.begin(), drawn.end(), true), part.MinimumPixelCount);
            EXPECT_GE(bounds.Left, part.Left);
            EXPECT_LE(bounds.Right, part.Right);
            EXPECT_GE(bounds.Top, top);
            EXPECT_LE(bounds.Bottom, top + 32);
            EXPECT_EQ(CountRowRuns(drawn), 1) << "one band of rows";
        }
}

TEST_F(PresentationLayoutDrawTest, APanelIsDrawnWhileShownAndGoneOnceHidden)
{
    const std::vector<UINT8> empty_frame = DrawFrame();
    const GAME_PANEL_REF panel(new GAME_MAIN_MENU_PANEL);
    panel->Load(nullptr);
    ASSERT_NE(panel->GetUserInterface(), nullptr);
    EXPECT_EQ(DrawFrame(), empty_frame) << "loaded, not shown";
    panel->Show();
    EXPECT_NE(DrawFrame(), empty_frame);
    panel->Hide();
    EXPECT_EQ(DrawFrame(), empty_frame);
    panel->Show();
    panel->Close();
    EXPECT_EQ(DrawFrame(), empty_frame);
}

TEST_F(PresentationLayoutDrawTest, TheScreensLayoutsLoadThroughTheirPanelsWithoutReport)
{
    // Every screen's layout of the panel table, and the layouts of the screens that the table
    // does not make (the HUDs, message boxes, language selection, loading, error and results).
    struct LAYOUT
    {
        const char *LayoutFile, *SpecificsFile;
    };
    std::vector<LAYOUT> layouts = {
        {"game_hud_panel_gui.txt", ""},
        {"game_turn_based_hud_panel_gui.txt", ""},
        {"game_message_box_gui.txt", "game_message_box_specifics_gui.txt"},
        {"game_message_choice_gui.txt", "game_message_choice_specifics_gui.txt"},
        {"game_language_selection_menu_gui.txt", "game_language_selection_menu_specifics_gui.txt"},
        {"game_load_gui.txt", ""},
        {"game_error_menu_gui.txt", ""},
        {"game_career_combat_experience_result_gui.txt", ""},
        {"game_career_experience_result_gui.txt", ""}};
    INT32 entry_count = 0;
    const GAME_MENU_PANEL_ENTRY *entries = GetMenuPanelEntries(entry_count);
    for (INT32 entry_index = 0; entry_index < entry_count; ++entry_index)
        layouts.push_back({entries[entry_index].LayoutFileName, entries[entry_index].SpecificsFileName});
    for (const auto &layout : layouts)
    {
        SCOPED_TRACE(layout.LayoutFile);
        TEST_DIAGNOSTICS diagnostics;
        const GAME_PANEL_REF panel(new GAME_PANEL);
        panel->SetLayoutFileNames(PRIMITIVE_TEXT(layout.LayoutFile), PRIMITIVE_TEXT(layout.SpecificsFile));
        panel->Load(nullptr);
        ASSERT_NE(panel->GetUserInterface(), nullptr);
        // The turn-based HUD is an empty frame that its script fills: its root alone.
        EXPECT_GE(panel->GetUserInterface()->ControlTable.GetItemCount(),
                  std::string(layout.LayoutFile) == "game_turn_based_hud_panel_gui.txt" ? 1 : 2);
        EXPECT_EQ(TakePendingErrorMessage(), "");
        EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 0);
        EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Warning), 0);
        const INT32 shown_count = DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount();
        panel->Show();
        EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), shown_count + 1);
        panel->Hide();
        EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), shown_count);
        panel->Close();
    }
}
