// The game's layouts drawn from the run folder's archives on the GL device of the offscreen
// driver, in French after the gameplay buttons, as the screens show them.

#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/TEST/presentation_layout_draw_fixture.h"
#include "COMMON/PRESENTATION/game_advisory_bars.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The list is judged by its pixels: GetDrawnPixels gives one flag per pixel, GetBounds the
// rectangle round the set ones, and CountRowRuns the separate bands of rows. The later layout
// tests measure their controls the same way.
TEST_F(PresentationLayoutDrawTest, TheMainMenuShowsItsSixLinesInsideItsList)
{
    Show("game_start_menu_gui.txt", "game_start_menu_specifics_gui.txt");
    // A fatal check inside a helper such as Show returns from that helper alone, so the test must
    // stop itself here before it searches a layout that did not load.
    ASSERT_FALSE(HasFailure());
    const std::vector<bool> drawn = GetDrawnPixels(Find("LISTBOX_START_MENU"));
    const PIXEL_RECTANGLE bounds = GetBounds(drawn);
    // The minimum comes to about 100 pixels a line. Without it, a nearly empty list could still
    // pass the four bounds checks that follow.
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), true), 600) << "the glyphs of six lines";
    EXPECT_GE(bounds.Left, 190);
    EXPECT_GE(bounds.Top, 140);
    EXPECT_LE(bounds.Right, 450);
    EXPECT_LE(bounds.Bottom, 380);
    // Two lines that touch would merge into one band and a missing line would leave one fewer, so
    // this catches both wrong spacing and lost text.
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
        // Together with the width limit below, these bounds hold the target between 24 and 34
        // pixels wide round the arrival point. At x 276 it must reach from 264 or less to 288 or
        // more.
        EXPECT_LE(bounds.Left, target.X - 12);
        EXPECT_GE(bounds.Right, target.X + 12);
        EXPECT_LE(bounds.Top, target.Y);
        EXPECT_GE(bounds.Bottom, target.Y + 16);
        EXPECT_LE(bounds.Right - bounds.Left, 34) << "the target stays on its own row and side";
        // Rows are 35 pixels apart, so a height of at most 34 keeps one target from spanning the
        // pitch between two rows.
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
    // The control names end in the line's index, 0 to 6. The last line, 6, has its top at 84 + 38
    // * 6 = 312 and must end by 344.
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
            // A name that wrapped onto a second line could still fit in the 32 pixels, but it
            // would make two bands.
            EXPECT_EQ(CountRowRuns(drawn), 1) << "one band of rows";
        }
}

TEST_F(PresentationLayoutDrawTest, APanelIsDrawnWhileShownAndGoneOnceHidden)
{
    // The reference frame is taken before the panel exists. The later comparisons cover every byte
    // of the frame, so anything a hidden panel left behind would show.
    const std::vector<UINT8> empty_frame = DrawFrame();
    const GAME_PANEL_REF panel(new GAME_MAIN_MENU_PANEL);
    panel->Load(nullptr);
    ASSERT_NE(panel->GetUserInterface(), nullptr);
    EXPECT_EQ(DrawFrame(), empty_frame) << "loaded, not shown";
    panel->Show();
    EXPECT_NE(DrawFrame(), empty_frame);
    panel->Hide();
    EXPECT_EQ(DrawFrame(), empty_frame);
    // The panel is closed while still shown: Close has to take it off the screen without a Hide
    // before it.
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
    // The table's own entries are appended to the fixed list, so a screen added to the panel table
    // is tested here without a change to this test.
    INT32 entry_count = 0;
    const GAME_MENU_PANEL_ENTRY *entries = GetMenuPanelEntries(entry_count);
    for (INT32 entry_index = 0; entry_index < entry_count; ++entry_index)
        layouts.push_back({entries[entry_index].LayoutFileName, entries[entry_index].SpecificsFileName});
    for (const auto &layout : layouts)
    {
        SCOPED_TRACE(layout.LayoutFile);
        // Made anew for each layout and before Load, so that the error and warning counts below
        // belong to this layout's loading.
        TEST_DIAGNOSTICS diagnostics;
        const GAME_PANEL_REF panel(new GAME_PANEL);
        panel->SetLayoutFileNames(PRIMITIVE_TEXT(layout.LayoutFile), PRIMITIVE_TEXT(layout.SpecificsFile));
        panel->Load(nullptr);
        // A failed ASSERT ends the whole test, not just this turn of the loop. The trace above
        // names the layout that stopped it.
        ASSERT_NE(panel->GetUserInterface(), nullptr);
        // The turn-based HUD is an empty frame that its script fills: its root alone.
        EXPECT_GE(panel->GetUserInterface()->ControlTable.GetItemCount(),
                  std::string(layout.LayoutFile) == "game_turn_based_hud_panel_gui.txt" ? 1 : 2);
        EXPECT_EQ(TakePendingErrorMessage(), "");
        EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 0);
        EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Warning), 0);
        // The shown count is compared with its value just before Show, so the check does not
        // depend on how many interfaces were up already. Show must add exactly one and Hide must
        // take exactly that one away.
        const INT32 shown_count = DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount();
        panel->Show();
        EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), shown_count + 1);
        panel->Hide();
        EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), shown_count);
        panel->Close();
    }
}

TEST_F(PresentationLayoutDrawTest, TheHudsTimeIsDrawnInItsTextAndAFullFadeOutIsBlack)
{
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    DISPLAY_TEXT_BOX *time_text = hud->FindTextBox(PRIMITIVE_NAME("TEXT_TIME_DYN"));
    ASSERT_NE(time_text, nullptr);
    COUNTED_REF_TO_<GAME_COMBAT> combat(new GAME_COMBAT);
    // The half second tells truncation from rounding: 299 whole seconds are 4 * 60 + 59, shown as
    // 4:59, while rounding up would give 5:00. Taking off the 0.04 seconds of the update would
    // leave 299.46, which still reads 4:59.
    combat->SetRemainingTime(PRIMITIVE_TIME(299.5f));
    hud->SetCombat(combat.Get());
    hud->Show();
    hud->Update(PRIMITIVE_TIME(0.04f));
    PRIMITIVE_TEXT shown;
    time_text->LiteralText.CopyToText(shown);
    EXPECT_STREQ(shown.GetCharacters(), "4:59");
    const std::vector<bool> drawn = GetDrawnPixels(*time_text);
    const PIXEL_RECTANGLE bounds = GetBounds(drawn);
    MATH_VECTOR_2 top_left, bottom_right;
    GAME_HUD_PANEL::GetScreenRectangle(*time_text, top_left, bottom_right);
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), true), 40) << "the glyphs of four characters";
    // The rectangle has fractional edges and the cast drops the fraction, so one pixel of slack is
    // left on each side for glyph edges.
    EXPECT_GE(bounds.Left, INT32(top_left.X) - 1);
    EXPECT_LE(bounds.Right, INT32(bottom_right.X) + 1);
    EXPECT_GE(bounds.Top, INT32(top_left.Y) - 1);
    EXPECT_LE(bounds.Bottom, INT32(bottom_right.Y) + 1);

    // A fade of zero seconds must be complete at once: the next frame is drawn with no Update
    // between.
    hud->FadeOut(PRIMITIVE_TIME(0.0f));
    const std::vector<UINT8> frame = DrawFrame();
    INT32 lit_count = 0;
    // Each pixel takes four bytes. A pixel counts as lit when one of its first three bytes is not
    // zero; the fourth is left out of the test.
    for (size_t index = 0; index < frame.size(); index += 4)
        lit_count += frame[index] != 0 || frame[index + 1] != 0 || frame[index + 2] != 0 ? 1 : 0;
    EXPECT_EQ(lit_count, 0) << "the fade panel covers the whole screen";
    hud->Hide();
    // Locals are destroyed in reverse order, so the combat's reference goes before the HUD's.
    // Detaching it here keeps the HUD from still pointing to the combat at that moment.
    hud->SetCombat(nullptr);
}

// Each technique's name over an advisory bar stands in a box grown to it about the box's centre
// (x 200 for player one, 440 for player two), each player's boxes on his own half of the screen;
// the widest name is drawn inside its box.
TEST_F(PresentationLayoutDrawTest, EachTechniqueNameOverABarStandsInItsBoxOnItsPlayersHalf)
{
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    hud->Show();
    // The widest name is found during the fit checks and drawn afterwards. Starting from width 0
    // means the first measured name is taken, as each extent is asserted to be positive.
    INT32 widest_technique = -1;
    REAL32 widest_width = 0.0f;
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
    {
        if (technique == GAME_HUD_PANEL::DODGE_TECHNIQUE)
            continue;
        for (INT32 slot = 0; slot < GAME_HUD_PANEL::TECHNIQUE_SLOT_COUNT; ++slot)
        {
            SCOPED_TRACE("technique " + std::to_string(technique) + ", slot " + std::to_string(slot));
            DISPLAY_TEXT_BOX *text = hud->GetTechniqueText(slot);
            ASSERT_NE(text, nullptr);
            text->SetText(
                GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(GAME_COMBAT_TECHNIQUE_INDEX(technique)));
            // The fit must follow SetText, because the box is sized to the text it holds at that
            // moment. The checks below then compare the new box with the measured extent.
            hud->FitTechniqueText(slot);
            const REAL32 extent = text->GetTextExtent().X;
            ASSERT_GT(extent, 0.0f) << "the game's font measures the name";
            MATH_VECTOR_2 top_left, bottom_right;
            GAME_HUD_PANEL::GetScreenRectangle(*text, top_left, bottom_right);
            EXPECT_GE(bottom_right.X - top_left.X + 0.5f, extent);
            EXPECT_GE(bottom_right.X - top_left.X + 0.01f, GAME_HUD_PANEL::TECHNIQUE_TEXT_LEAST_WIDTH);
            // Slots 0 to 2 are player one's bars from top to bottom and 3 to 5 player two's, so
            // slot / 3 gives the side and slot % 3 the row.
            EXPECT_NEAR(0.5f * (top_left.X + bottom_right.X), slot < 3 ? 200.0f : 440.0f, 0.01f);
            // Slot 4, for example, is row 1: row_y is 375, and its box must run from y 345 to 361,
            // 16 pixels high and clear of the bar's own line.
            const REAL32 row_y = 340.0f + 35.0f * REAL32(slot % 3);
            EXPECT_NEAR(top_left.Y, row_y - 30.0f, 0.01f);
            EXPECT_NEAR(bottom_right.Y, row_y - 14.0f, 0.01f);
            if (slot < 3)
            {
                // The middle of the screen is at x 320, and both centres lie 120 pixels from it. A
                // box can therefore grow to 240 pixels before it crosses into the other half.
                EXPECT_LE(bottom_right.X, 320.01f) << "player one's box stays left of the middle";
            }
            else
            {
                EXPECT_GE(top_left.X, 319.99f) << "player two's box stays right of the middle";
            }
            if (extent > widest_width)
            {
                widest_width = extent;
                widest_technique = technique;
            }
        }
    }
    // If no name were wider than the least box, the growth of the box would not be exercised and
    // the width check at the end could not hold.
    ASSERT_GT(widest_width, GAME_HUD_PANEL::TECHNIQUE_TEXT_LEAST_WIDTH) << "a name wider than the least box";

    // The widest name on player one's top bar and player two's: each drawn within its box.
    for (const INT32 slot : {0, 3})
    {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Just the slot under test stays visible, so the names left in the other boxes by the loop
        // above play no part in the drawing.
        for (INT32 other = 0; other < GAME_HUD_PANEL::TECHNIQUE_SLOT_COUNT; ++other)
            hud->GetTechniqueText(other)->ItIsVisible = other == slot;
        DISPLAY_TEXT_BOX &text = *hud->GetTechniqueText(slot);
        // The first loop left its last technique in this box, so the widest name has to be set
        // again and the box fitted again before it is drawn.
        text.SetText(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
            GAME_COMBAT_TECHNIQUE_INDEX(widest_technique)));
        hud->FitTechniqueText(slot);
        const std::vector<bool> drawn = GetDrawnPixels(text);
        const PIXEL_RECTANGLE bounds = GetBounds(drawn);
        MATH_VECTOR_2 top_left, bottom_right;
        GAME_HUD_PANEL::GetScreenRectangle(text, top_left, bottom_right);
        EXPECT_GT(std::count(drawn.begin(), drawn.end(), true), 100) << "the name's glyphs";
        EXPECT_GE(bounds.Left, INT32(top_left.X) - 1);
        EXPECT_LE(bounds.Right, INT32(bottom_right.X) + 1);
        EXPECT_GE(bounds.Top, INT32(top_left.Y) - 2);
        EXPECT_LE(bounds.Bottom, INT32(bottom_right.Y) + 2);
        // This measures the drawn glyphs, not the box: a name clipped to the least width would
        // pass the bounds checks above but fail here.
        EXPECT_GT(bounds.Right - bounds.Left, INT32(GAME_HUD_PANEL::TECHNIQUE_TEXT_LEAST_WIDTH))
            << "the name is wider than the least box";
    }
    hud->Hide();
}

// A technique's name over its bar reads at a glance over the lightest scene, the bar's own grey:
// the contrast between its glyphs and the plate under them, measured from the drawn pixels, is at
// least 4.5 to 1, in white (a technique) and in orange (one that earns a bonus).
TEST_F(PresentationLayoutDrawTest, ATechniqueNameStandsOutOnItsPlateOverALightScene)
{
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    hud->Show();
    // The relative luminance of a drawn pixel (0xAARRGGBB).
    const auto get_luminance = [](UINT32 pixel)
    {
        // Turns one 8-bit sRGB channel into linear light. The mask drops the higher channels, so
        // the caller only has to shift the wanted one down.
        const auto linear = [](UINT32 channel)
        {
            const REAL32 value = REAL32(channel & 0xFF) / 255.0f;
            return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
        };
        // The three weights add up to 1, so black gives 0 and white gives 1.
        return 0.2126f * linear(pixel >> 16) + 0.7152f * linear(pixel >> 8) + 0.0722f * linear(pixel);
    };
    // Draws the shown interfaces over a plain grey in place of a scene and returns the frame.
    // White text straight on this grey, of luminance about 0.69, would reach only 1.05 / 0.74,
    // about 1.4 to 1, so the required contrast has to come from the plate.
    const auto draw_over_grey = [this]
    {
        // EXPECT and not ASSERT, because a fatal check can only stand in a function that returns
        // void and this lambda returns the frame.
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, 0xFFD8D8D8u, 1.0f, 0));
        DISPLAY_USER_INTERFACE::RenderShownUserInterfaces();
        return ReadBack();
    };
    for (INT32 other = 0; other < GAME_HUD_PANEL::TECHNIQUE_SLOT_COUNT; ++other)
        hud->GetTechniqueText(other)->ItIsVisible = false;
    DISPLAY_TEXT_BOX &text = *hud->GetTechniqueText(0);
    DISPLAY_PANEL &plate = *hud->GetNamePlate(0);
    text.SetText(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(GAME_COMBAT_TECHNIQUE_INDEX(0)));
    hud->FitTechniqueText(0);
    text.ItIsVisible = true;
    // The plates follow the texts only when refreshed, so this comes after the text is set, fitted
    // and made visible. The plate's rectangle is read after that too.
    hud->RefreshNamePlates();
    ASSERT_TRUE(plate.ItIsVisible) << "a shown name has its plate";
    MATH_VECTOR_2 top_left, bottom_right;
    GAME_HUD_PANEL::GetScreenRectangle(plate, top_left, bottom_right);
    // The plate may exceed the name by one margin on each side and half a pixel of rounding. A
    // plate as wide as the whole bar would fail.
    EXPECT_LE(bottom_right.X - top_left.X,
              text.GetTextExtent().X + 2.0f * GAME_HUD_PANEL::NAME_PLATE_MARGIN + 0.5f);
    // Orange is the stricter case. Its luminance is about 0.37, so the plate must stay below about
    // 0.04 to reach 4.5 to 1, while white would allow about 0.18.
    for (const RASTER_RGBA_REAL_PIXEL &color :
         {RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f), RASTER_RGBA_REAL_PIXEL(1.0f, 0.5f, 0.0f, 1.0f)})
    {
        SCOPED_TRACE("green " + std::to_string(color.Green));
        text.SetFontColor(color);
        const std::vector<UINT8> shown = draw_over_grey();
        // The text is hidden without a call to RefreshNamePlates, so the plate stays on the screen
        // and the second frame shows it alone.
        text.ItIsVisible = false;
        const std::vector<UINT8> without_text = draw_over_grey();
        text.ItIsVisible = true;
        // The plate: its pixels without the text; the glyphs: the drawn pixels farthest from it.
        REAL32 plate_luminance = -1.0f;
        REAL32 glyph_luminance = 0.0f;
        INT32 glyph_count = 0;
        // The scan starts and ends at least a pixel inside the plate, which keeps its edges, where
        // the grey may show through, out of the measurement.
        for (INT32 row = INT32(top_left.Y) + 1; row < INT32(bottom_right.Y) - 1; ++row)
            for (INT32 column = INT32(top_left.X) + 1; column < INT32(bottom_right.X) - 1; ++column)
            {
                const UINT32 pixel = GetPixel(shown, column, row);
                // A pixel that is the same in both frames has no glyph over it and belongs to the
                // plate. The brightest such pixel is kept, which is the worst case for lighter
                // glyphs.
                if (pixel == GetPixel(without_text, column, row))
                {
                    plate_luminance = std::max(plate_luminance, get_luminance(pixel));
                    continue;
                }
                // The brightest changed pixel stands for the glyph's full colour, since the
                // smoothed edges are blends with the plate.
                glyph_luminance = std::max(glyph_luminance, get_luminance(pixel));
                ++glyph_count;
            }
        ASSERT_GT(glyph_count, 50) << "the name's glyphs";
        // The luminance keeps its starting value of -1 if every scanned pixel changed, so this
        // also proves that some plate was measured.
        ASSERT_GE(plate_luminance, 0.0f) << "the plate shows round the glyphs";
        // The usual contrast ratio, with 0.05 added to both luminances so that a black plate does
        // not divide by zero. White on black gives 1.05 / 0.05 = 21.
        EXPECT_GE((glyph_luminance + 0.05f) / (plate_luminance + 0.05f), 4.5f)
            << "glyphs " << glyph_luminance << ", plate " << plate_luminance;
    }
    // Without a name, no plate.
    text.SetText(FOREIGN_TEXT::GetEmptyText());
    hud->FitTechniqueText(0);
    hud->RefreshNamePlates();
    EXPECT_FALSE(plate.ItIsVisible);
    hud->Hide();
}

TEST_F(PresentationLayoutDrawTest, ACuesOpenElementShowsItsBarBehindTheGlyphOnItsSideOfTheOrigin)
{
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    hud->Show();
    // Player two's top bar: elements arrive at x 364 from the right.
    GAME_ROLLING_VISUAL_CUE &cue = hud->GetRollingVisualCue(3);
    // The pixel positions below are all worked out from this origin, so the test stops if the
    // layout has moved it.
    ASSERT_EQ(cue.Origin.X, 364.0f);
    cue.Clear();
    cue.Reset();
    // The anticipation delay is added on top of half a second, so that once the window opens the
    // element is still 0.5 seconds of travel from the origin, as glyph_x below expects.
    cue.AddElement(0.5f + GAME_ROLLING_VISUAL_CUE::AnticipationDelay, 0.0f, 1, 0);
    // Emptied just before the update, so that the single interval counted afterwards is the one
    // this cue adds.
    hud->ClearTimingIntervals();
    // An update of zero seconds places the element and its bar without moving them on.
    cue.Update(0.0f);
    ASSERT_EQ(hud->GetTimingIntervalCount(), 1);
    ASSERT_TRUE(cue.GetElement(0).HasFlag(GAME_ROLLING_VISUAL_CUE::ACTIVE_WINDOW_BIT));
    GAME_ROLLING_TIMING_INTERVAL &interval = hud->GetTimingInterval(0);
    ASSERT_FALSE(interval.BarPanel.IsNull());
    const std::vector<bool> bar = GetDrawnPixels(*interval.BarPanel);
    const PIXEL_RECTANGLE bar_bounds = GetBounds(bar);
    // The bar runs from the origin at x 364 to this point, half a second of travel at the cue's
    // current speed. For player two that is to the right.
    const INT32 glyph_x = INT32(364.0f + 0.5f * cue.GetCurrentSpeed());
    EXPECT_GT(std::count(bar.begin(), bar.end(), true), 200) << "the bar's texture is drawn";
    EXPECT_GE(bar_bounds.Left, 363);
    EXPECT_LE(bar_bounds.Right, glyph_x + 1);
    // The row's line is at y 340, and 17 pixels each way keep the bar within the 35-pixel pitch of
    // the rows.
    EXPECT_GE(bar_bounds.Top, 340 - 17);
    EXPECT_LE(bar_bounds.Bottom, 340 + 17);
    DISPLAY_TEXT_BOX *glyph = cue.GetElementGlyph(0);
    ASSERT_NE(glyph, nullptr);
    const PIXEL_RECTANGLE glyph_bounds = GetBounds(GetDrawnPixels(*glyph));
    EXPECT_GE(glyph_bounds.Left, glyph_x + 8 - 2) << "the glyph sits 8 pixels beyond the bar's end";
    EXPECT_GE(glyph_bounds.Top, 340 - 8 - 1) << "the glyph stands across its row";
    EXPECT_LE(glyph_bounds.Bottom, 340 + 8 + 1);
    // The glyph is about 16 pixels high. The two bounds above would also accept a thin sliver, so
    // a least height is asked for as well.
    EXPECT_GT(glyph_bounds.Bottom - glyph_bounds.Top, 12);
    cue.Clear();
    hud->Hide();
}

TEST_F(PresentationLayoutDrawTest, TheCursorGrowsWithTheOpenWindowByLevelAndByTheTechniquesBaseScore)
{
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    hud->Show();
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE> state(new GAME_JUDOKA_PAIR_STATE);
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_STATE> target(new GAME_JUDOKA_PAIR_STATE);
    // Transitions are stored by value in their state, so adding another to this state could
    // invalidate the reference. One is enough: the loop only changes its level.
    GAME_JUDOKA_PAIR_STATE_TRANSITION &transition = state->AddTransition(target.Get());
    GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    constexpr INT32 TECHNIQUE = 7;
    // The technique table is one shared instance, so the bonus is kept here and put back after the
    // loop for whatever reads the table next.
    const REAL32 kept_bonus = table.GetBonusForTechniqueForPlayer(TECHNIQUE, 0);
    GAME_ROLLING_VISUAL_CUE &cue = hud->GetRollingVisualCue(0);
    for (INT32 level = 0; level < 3; ++level)
        for (const REAL32 bonus : {0.0f, 0.25f})
        {
            SCOPED_TRACE("level " + std::to_string(level) + ", base score " + std::to_string(bonus));
            cue.Clear();
            cue.Reset();
            cue.SetTechniqueIndex(TECHNIQUE);
            // Level and bonus are set before the element is added, and the cue is cleared and
            // reset first, so each combination starts from a fresh element.
            transition.DifficultyLevel = level;
            table.SetBonusForTechniqueForPlayer(TECHNIQUE, 0, bonus);
            cue.AddTransitionElement(1.0f + GAME_ROLLING_VISUAL_CUE::AnticipationDelay, 0.0f, 1, &transition);
            cue.Update(0.0f);
            // The first update opens the window at time zero and this one goes a quarter of a
            // second into it, so the cursor is measured while it grows.
            cue.Update(0.25f);
            const GAME_ROLLING_VISUAL_CUE::ELEMENT &first = cue.GetElement(0);
            ASSERT_TRUE(first.HasFlag(GAME_ROLLING_VISUAL_CUE::ACTIVE_WINDOW_BIT));
            ASSERT_TRUE(cue.Cursor.CursorPanel->ItIsVisible);
            const REAL32 ratio = 1.0f - first.BestTime / first.Duration;
            // The ratio rises towards 1 as BestTime falls to 0. At ratio 0.5 the three levels give
            // 0.575, 0.45 and 0.25, or 18.4, 14.4 and 8 pixels of height; at ratio 1 they give
            // 20.8, 28.8 and 32. A base score of 0.25 adds 8 pixels at each level.
            const REAL32 size_table[3] = {0.15f * ratio + 0.5f, 0.9f * ratio, ratio * ratio};
            EXPECT_NEAR(cue.Cursor.Height, 32.0f * (size_table[level] + bonus), 1e-3f);
        }
    table.SetBonusForTechniqueForPlayer(TECHNIQUE, 0, kept_bonus);
    cue.Clear();
    cue.Reset();
    hud->Hide();
}

TEST_F(PresentationLayoutDrawTest, BothPlayersInputsInOneFrameGhostAndFlashEachPlayersOwnBar)
{
    // A technique state with, for each player, a step his arm takes to a state of his own.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE &dodged = GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("DODGED");
    GAME_JUDOKA_PAIR_STATE *target_table[2] = {&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_O_GOSHI"),
                                               &GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_TWO_O_GOSHI")};
    // The transitions are stored by value: the links are taken once both are added.
    for (GAME_JUDOKA_PAIR_STATE *target : target_table)
        dodged.AddTransition(target);
    // Counted from the end, because the state may already have transitions of its own. The last
    // but one is player one's and the last is player two's, in the order they were added.
    GAME_JUDOKA_PAIR_STATE_TRANSITION *step_table[2] = {
        dodged.GetTransition(dodged.GetTransitionCount() - 2),
        dodged.GetTransition(dodged.GetTransitionCount() - 1)};
    for (INT32 player = 0; player < 2; ++player)
    {
        // Each step gets a single condition, its own player's arm, so neither player's input can
        // stand for the other's.
        step_table[player]->StateTransitionConditionTable.SetItemCount(1);
        step_table[player]->StateTransitionConditionTable.GetLastItem().ParameterConditionTable.AppendItem(
            IsTrueCondition(player == 0 ? GAME_COMBAT_PARAMETER_PlayerOneArm
                                        : GAME_COMBAT_PARAMETER_PlayerTwoArm));
    }
    COUNTED_REF_TO_<GAME_COMBAT_PARAMETER_TABLE> parameters(new GAME_COMBAT_PARAMETER_TABLE);
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    hud->Show();
    GAME_ADVISORY_BARS &bars = hud->GetAdvisoryBars();
    chart.EnterState(dodged, *parameters);
    // The bars have to take up the new state before the cues are changed by hand. The check below
    // makes sure that they did.
    bars.Update(PRIMITIVE_TIME(0.04f), *hud);
    ASSERT_FALSE(bars.IsNeutral());

    // Player one's step on his middle bar, player two's on his bottom one; both press at once.
    const INT32 bar_table[2] = {1, 5};
    for (INT32 player = 0; player < 2; ++player)
    {
        GAME_ROLLING_VISUAL_CUE &cue = bars.GetRollingVisualCue(bar_table[player]);
        // What the update above put on this bar is removed, so the step shown next is its first
        // element.
        cue.Clear();
        ASSERT_TRUE(cue.ShowSingleTransition(*step_table[player], player));
        cue.Update(0.0f);
        // Both players' attempts are entered in the chart before the one update that follows.
        // State kept for one player and overwritten by the other would leave one of the two bars
        // without its ghost.
        chart.InputCode[player] = 1;
        chart.PlayerHasEntered[player] = true;
        chart.AttemptedTarget[player] = target_table[player];
        chart.AttemptedTransition[player] = step_table[player];
    }
    bars.Update(PRIMITIVE_TIME(0.04f), *hud);
    // All the bars are checked, not just the two pressed ones: bars 0, 2, 3 and 4 must show
    // neither ghost nor flare.
    for (INT32 bar = 0; bar < GAME_ADVISORY_BARS::BAR_COUNT; ++bar)
    {
        SCOPED_TRACE("bar " + std::to_string(bar));
        const bool it_is_pressed = bar == bar_table[0] || bar == bar_table[1];
        const GAME_ROLLING_VISUAL_CUE::ELEMENT *first = bars.GetRollingVisualCue(bar).GetFirstElement();
        EXPECT_EQ(first != nullptr && first->HasFlag(GAME_ROLLING_VISUAL_CUE::GHOST_BIT), it_is_pressed);
        // A bar's flare is looked up at twice the bar's index, so bar 5 uses flare 10. A missing
        // flare counts as not visible, which fails on a pressed bar.
        const DISPLAY_PANEL *flare = hud->GetLensFlare(2 * bar);
        EXPECT_EQ(flare != nullptr && flare->ItIsVisible, it_is_pressed);
    }
    for (INT32 player = 0; player < 2; ++player)
    {
        // The chart is a shared instance, so its pointers to this test's states and steps are
        // cleared before the test ends.
        chart.AttemptedTarget[player] = nullptr;
        chart.AttemptedTransition[player] = nullptr;
        bars.GetRollingVisualCue(bar_table[player]).Clear();
    }
    bars.Reset();
    hud->Hide();
}

// While the score display counts a scored technique, its title (the technique and its thrower),
// its message and its grade labels stand apart from each other and from the total bar, the
// HUD's message does not write the title a second time, and the labels under the bar stay above
// the technique names of the bars.
TEST_F(PresentationLayoutDrawTest, TheScoreDisplaysTextsStandApartAndItsTitleIsWrittenOnce)
{
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    hud->Show();
    GAME_ANIMATED_SCORE &score = hud->GetHudAnimatedScore();
    // The longest name is chosen by its number of characters, not by its drawn width, and the
    // first one wins a tie. It fills the title and all the technique boxes, to make the texts as
    // crowded as possible.
    INT32 widest_technique = 0;
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        if (technique != GAME_HUD_PANEL::DODGE_TECHNIQUE &&
            GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(GAME_COMBAT_TECHNIQUE_INDEX(technique))
                    .GetCharacterCount() > GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
                                               GAME_COMBAT_TECHNIQUE_INDEX(widest_technique))
                                               .GetCharacterCount())
            widest_technique = technique;
    const FOREIGN_TEXT technique_name =
        GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(GAME_COMBAT_TECHNIQUE_INDEX(widest_technique));
    FOREIGN_TEXT player;
    player.SetFromText(PRIMITIVE_TEXT("WENDHOLM"));
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    ASSERT_NE(system, nullptr);
    // The title is built once and given to both the score display and the HUD's message, so the
    // HUD can recognise it as the same text.
    const FOREIGN_TEXT title = system->GetTranslationWithArguments(
        PRIMITIVE_NAME("perform xxx"), FOREIGN_ARGUMENT("technique", technique_name),
        FOREIGN_ARGUMENT("player", player));
    for (INT32 slot = 0; slot < GAME_HUD_PANEL::TECHNIQUE_SLOT_COUNT; ++slot)
    {
        DISPLAY_TEXT_BOX *text = hud->GetTechniqueText(slot);
        ASSERT_NE(text, nullptr);
        text->SetText(technique_name);
        hud->FitTechniqueText(slot);
        text->ItIsVisible = true;
    }

    score.SetLevel(2);
    score.Start(title, 50.0f, 10.0f, 0, 0);
    score.Update(PRIMITIVE_TIME(0.04f), nullptr, 0);
    ASSERT_EQ(score.GetStage(), 1) << "no score to cancel: the technical stage and its message";
    // Half of the maximum leaves the total bar partly filled, so it has pixels to measure.
    score.SetTotal(0.5f * score.GetThresholds().Maximum);
    // The score display is already counting with this title, so the HUD's message box must stay
    // empty. The same call after Hide at the end must fill it.
    hud->SetMessage(title);
    ASSERT_NE(hud->FindTextBox(PRIMITIVE_NAME("TEXT_MESSAGE")), nullptr);
    EXPECT_TRUE(
        hud->FindTextBox(PRIMITIVE_NAME("TEXT_MESSAGE"))->InterfaceText->Text.IsEqualToText(FOREIGN_TEXT()))
        << "the title is the score display's";

    struct SHOWN
    {
        std::string Name;
        PIXEL_RECTANGLE Bounds;
    };
    std::vector<SHOWN> shown;
    // Records a control's drawn bounds under its name. A failed ASSERT leaves only this lambda:
    // that control is not recorded, and the others are still compared.
    const auto add = [&](const std::string &name, DISPLAY_CONTROL &control)
    {
        const std::vector<bool> drawn = GetDrawnPixels(control);
        ASSERT_GT(std::count(drawn.begin(), drawn.end(), true), 20) << name << " is drawn";
        shown.push_back({name, GetBounds(drawn)});
    };
    add("title", *score.TitleText);
    add("message", *score.MessageText);
    add("total bar", *score.TotalBar);
    for (INT32 index = 0; index < GAME_ANIMATED_SCORE::GRADE_LABEL_COUNT; ++index)
        add("grade label " + std::to_string(index), *score.GetGradeLabel(index));
    for (INT32 slot = 0; slot < GAME_HUD_PANEL::TECHNIQUE_SLOT_COUNT; ++slot)
        add("technique name " + std::to_string(slot), *hud->GetTechniqueText(slot));
    // The second index starts after the first, so each pair is compared once and no control is
    // compared with itself.
    for (size_t first = 0; first < shown.size(); ++first)
        for (size_t second = first + 1; second < shown.size(); ++second)
        {
            const PIXEL_RECTANGLE &a = shown[first].Bounds, &b = shown[second].Bounds;
            // The comparisons are strict, so rectangles that only touch do not overlap: one ending
            // at x 100 and another starting at x 100 stand apart.
            const bool it_overlaps =
                a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
            // Searching backwards from position 0 tests whether the name starts with the word. Two
            // technique names are not compared with each other; their rows and halves are checked
            // by the test of the fitted boxes.
            if (shown[first].Name.rfind("technique", 0) == 0 && shown[second].Name.rfind("technique", 0) == 0)
                continue;
            EXPECT_FALSE(it_overlaps)
                << shown[first].Name << " (" << a.Left << ", " << a.Top << ", " << a.Right << ", " << a.Bottom
                << ") and " << shown[second].Name << " (" << b.Left << ", " << b.Top << ", " << b.Right
                << ", " << b.Bottom << ")";
        }

    score.Hide();
    // The same title is sent again with the score display hidden, which shows that the message was
    // held back because of the display and not because of its text.
    hud->SetMessage(title);
    EXPECT_TRUE(hud->FindTextBox(PRIMITIVE_NAME("TEXT_MESSAGE"))->InterfaceText->Text.IsEqualToText(title))
        << "without the score display, the message shows";
    hud->Hide();
}
