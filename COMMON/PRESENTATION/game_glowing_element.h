#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

class GAME_HUD_PANEL;

// An orange cursor bar with a white glow behind it, drawn by two HUD panels; its owner shows and
// hides the panels.
class GAME_GLOWING_ELEMENT : public META_OBJECT
{
public:
    // The glow reaches this many pixels beside the cursor, and GLOW_MARGIN above and below it.
    static constexpr REAL32 GLOW_WIDTH = 10.0f;
    static constexpr REAL32 GLOW_MARGIN = 5.0f;

    // No panels, half width 0, height 0.
    GAME_GLOWING_ELEMENT();

    // Takes a "glow" and a "cursor_01" panel from the HUD, coloured and never dimmed; half width 2.
    void Initialize(GAME_HUD_PANEL &hud);
    // Places the cursor centred on the point (pixels), 32 x r high, the glow around it.
    void PlaceCentred(const MATH_VECTOR_2 &point, REAL32 size_factor);
    // Places the cursor h high above the point (pixels), the glow around it.
    void PlaceAbove(const MATH_VECTOR_2 &point, REAL32 height);
    // Takes only the colour's alpha: the cursor stays orange, the glow white.
    void SetAlpha(const RASTER_RGBA_REAL_PIXEL &color);
    // Drops both panels.
    void ReleasePanels();

    DISPLAY_PANEL_REF CursorPanel;
    DISPLAY_PANEL_REF GlowPanel;
    REAL32 HalfWidth;
    REAL32 Height;

    META_DECLARE_CLASS()

private:
    // Places the cursor from the top to the bottom (pixels) around the point's x, and the glow.
    void Place(REAL32 x, REAL32 top, REAL32 bottom);
};
