#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

class GAME_HUD_PANEL;

// The window bar drawn behind one element of a rolling cue: a square at the glyph and a bar
// from the glyph to the window's opening, in the texture of the transition's difficulty. The
// HUD keeps a fixed set of them and hands one out per drawn element and frame.
class GAME_ROLLING_TIMING_INTERVAL : public META_OBJECT
{
public:
    // The textures of the difficulty levels 0 to 2.
    static constexpr INT32 LEVEL_COUNT = 3;
    // The square's size and the bar's half height, pixels.
    static constexpr REAL32 SQUARE_SIZE = 32.0f;
    static constexpr REAL32 HALF_HEIGHT = 16.0f;

    // Hidden, at the origin, level 0, no panels.
    GAME_ROLLING_TIMING_INTERVAL();

    // Takes a "square" and an "easy_bar" panel from the HUD, opaque white, never dimmed and
    // hidden, and the three level textures from the pool.
    void Initialize(GAME_HUD_PANEL &hud);
    // Shows the bar for a cue whose origin is the point (pixels): the glyph's offset and the
    // window's opening offset from it, the difficulty level (0 to 2), the scroll direction
    // (negative from the left) and how much of the texture the bar shows (0 to 1).
    void Show(const MATH_VECTOR_2 &point, const MATH_VECTOR_2 &offsets, INT32 level, REAL32 direction,
              REAL32 texture_window_end);
    // Hides the bar.
    void Hide();
    // Tells whether the bar is shown.
    bool IsShown() const { return ItIsShown; }

    MATH_VECTOR_2 Point;
    MATH_VECTOR_2 Offsets;
    INT32 Level;
    REAL32 Direction;
    REAL32 TextureWindowEnd;
    DISPLAY_PANEL_REF SquarePanel;
    DISPLAY_PANEL_REF BarPanel;
    GRAPHIC_TEXTURE_REF LevelTextures[LEVEL_COUNT];

    META_DECLARE_CLASS()

private:
    bool ItIsShown;
};
