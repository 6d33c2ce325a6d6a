/*
 * Shows a timing window on the HUD as a square and a bar stretched between two x positions.
 * Initialize makes both panels hidden and prepares a texture for each difficulty level. Show
 * stores its arguments, lays out the panels, picks the level's texture and makes them visible;
 * Hide only turns visibility off, leaving the stored values and layout. Show can be called again
 * without Hide, since it sets everything anew.
 */
#include "COMMON/PRESENTATION/game_rolling_timing_interval.h"

#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <algorithm>

namespace
{
// The textures of the difficulty levels.
const char *const LEVEL_TEXTURE_TABLE[GAME_ROLLING_TIMING_INTERVAL::LEVEL_COUNT] = {"easy_bar", "medium_bar",
                                                                                    "hard_bar"};
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_ROLLING_TIMING_INTERVAL)

void GAME_ROLLING_TIMING_INTERVAL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ROLLING_TIMING_INTERVAL", sizeof(GAME_ROLLING_TIMING_INTERVAL),
                        META_OBJECT::GetStaticMetaType());
}

GAME_ROLLING_TIMING_INTERVAL::GAME_ROLLING_TIMING_INTERVAL()
    : Point(0.0f, 0.0f), Offsets(0.0f, 0.0f), Level(0), Direction(0.0f), TextureWindowEnd(0.0f),
      ItIsShown(false)
{
}

void GAME_ROLLING_TIMING_INTERVAL::Initialize(GAME_HUD_PANEL &hud)
{
    SquarePanel = hud.CreatePanel(PRIMITIVE_TEXT("square"));
    BarPanel = hud.CreatePanel(PRIMITIVE_TEXT(LEVEL_TEXTURE_TABLE[0]));
    for (DISPLAY_PANEL *panel : {SquarePanel.Get(), BarPanel.Get()})
    {
        panel->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        panel->SetUseNonFocusColor(false);
        panel->ItIsVisible = false;
    }
    // The textures are fetched and created once here, so that Show only has to swap them. Without
    // a pool they stay null and the bar keeps the texture it was made with.
    if (GRAPHIC_TEXTURE_POOL *pool = GRAPHIC_TEXTURE_POOL::GetInstance())
        for (INT32 level = 0; level < LEVEL_COUNT; ++level)
        {
            LevelTextures[level] = pool->GetTexture(PRIMITIVE_TEXT(LEVEL_TEXTURE_TABLE[level]));
            if (!LevelTextures[level].IsNull())
                LevelTextures[level]->Create();
        }
}

void GAME_ROLLING_TIMING_INTERVAL::Show(const MATH_VECTOR_2 &point, const MATH_VECTOR_2 &offsets, INT32 level,
                                        REAL32 direction, REAL32 texture_window_end)
{
    // The values are stored before the panels are checked, so the interval counts as shown even
    // when there is nothing to draw.
    Point = point;
    Offsets = offsets;
    Level = level;
    Direction = direction;
    TextureWindowEnd = texture_window_end;
    ItIsShown = true;
    if (SquarePanel.IsNull() || BarPanel.IsNull())
        return;
    const REAL32 glyph_x = point.X + offsets.X;
    const REAL32 window_x = point.X + offsets.Y;
    // The square has one edge on glyph_x and extends the way the direction points. With point x
    // 100 and first offset 20, glyph_x is 120: the square starts there for direction 1 and ends
    // there for direction -1. Zero counts as positive.
    const REAL32 square_left = direction < 0.0f ? glyph_x - SQUARE_SIZE : glyph_x;
    SquarePanel->SetScreenRectangle(MATH_VECTOR_2(square_left, point.Y - HALF_HEIGHT),
                                    MATH_VECTOR_2(square_left + SQUARE_SIZE, point.Y + HALF_HEIGHT));
    SquarePanel->UpdateLayout();
    // Taking the minimum and maximum keeps the left edge left of the right one whichever way the
    // window lies: with point x 100, offsets (20, 60) give 120 to 160 and offsets (-20, -60) give
    // 40 to 80.
    BarPanel->SetScreenRectangle(MATH_VECTOR_2(std::min(glyph_x, window_x), point.Y - HALF_HEIGHT),
                                 MATH_VECTOR_2(std::max(glyph_x, window_x), point.Y + HALF_HEIGHT));
    BarPanel->UpdateLayout();
    // The clamp keeps the table index in range: -1 uses the first texture and a level past the end
    // uses the last, while Level keeps the value as given.
    const GRAPHIC_TEXTURE_REF &texture = LevelTextures[std::clamp(level, 0, LEVEL_COUNT - 1)];
    if (!texture.IsNull())
        BarPanel->SetTexture(*texture);
    // The sub-image takes the full height but only the width from 0 to texture_window_end; 0.5
    // spreads the first half of the texture over the bar.
    BarPanel->SetSubImage(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(texture_window_end, 1.0f));
    for (DISPLAY_PANEL *panel : {SquarePanel.Get(), BarPanel.Get()})
    {
        panel->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        panel->ItIsVisible = true;
    }
}

void GAME_ROLLING_TIMING_INTERVAL::Hide()
{
    ItIsShown = false;
    // Each panel is checked on its own, so hiding also works before Initialize.
    for (DISPLAY_PANEL_REF *panel : {&SquarePanel, &BarPanel})
        if (!panel->IsNull())
            (*panel)->ItIsVisible = false;
}
