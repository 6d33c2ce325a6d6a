/*
 * Draws a cursor bar and its glow as two HUD panels sharing one geometry. Initialize must come
 * before placement, since it makes the panels and sets the half width that placement reads. Both
 * public placement methods reduce their input to a top and a bottom and pass them to one private
 * method. After the panels are dropped, placing and fading skip them.
 */
#include "COMMON/PRESENTATION/game_glowing_element.h"

#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

META_DEFINE_CLASS_BUILDER(GAME_GLOWING_ELEMENT)

void GAME_GLOWING_ELEMENT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_GLOWING_ELEMENT", sizeof(GAME_GLOWING_ELEMENT),
                        META_OBJECT::GetStaticMetaType());
}

GAME_GLOWING_ELEMENT::GAME_GLOWING_ELEMENT() : HalfWidth(0.0f), Height(0.0f)
{
}

void GAME_GLOWING_ELEMENT::Initialize(GAME_HUD_PANEL &hud)
{
    GlowPanel = hud.CreatePanel(PRIMITIVE_TEXT("glow"));
    CursorPanel = hud.CreatePanel(PRIMITIVE_TEXT("cursor_01"));
    GlowPanel->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    CursorPanel->SetColor(1.0f, 0.5f, 0.0f, 1.0f);
    GlowPanel->SetUseNonFocusColor(false);
    CursorPanel->SetUseNonFocusColor(false);
    HalfWidth = 2.0f;
}

void GAME_GLOWING_ELEMENT::PlaceCentred(const MATH_VECTOR_2 &point, REAL32 size_factor)
{
    // At size factor 1 a point at y 100 gives a bar from 84 to 116, so Height becomes 32.
    Place(point.X, point.Y - 16.0f * size_factor, point.Y + 16.0f * size_factor);
}

void GAME_GLOWING_ELEMENT::PlaceAbove(const MATH_VECTOR_2 &point, REAL32 height)
{
    Place(point.X, point.Y - height, point.Y);
}

void GAME_GLOWING_ELEMENT::SetAlpha(const RASTER_RGBA_REAL_PIXEL &color)
{
    if (!CursorPanel.IsNull())
        CursorPanel->SetColor(1.0f, 0.5f, 0.0f, color.Alpha);
    if (!GlowPanel.IsNull())
        GlowPanel->SetColor(1.0f, 1.0f, 1.0f, color.Alpha);
}

void GAME_GLOWING_ELEMENT::ReleasePanels()
{
    CursorPanel = nullptr;
    GlowPanel = nullptr;
}

void GAME_GLOWING_ELEMENT::Place(REAL32 x, REAL32 top, REAL32 bottom)
{
    // Height is recorded even without panels. With half width 2, x 50, top 84 and bottom 116, the
    // cursor spans 48 to 52 and the glow 38 to 62 by 79 to 121.
    Height = bottom - top;
    if (!CursorPanel.IsNull())
    {
        CursorPanel->SetScreenRectangle(MATH_VECTOR_2(x - HalfWidth, top),
                                        MATH_VECTOR_2(x + HalfWidth, bottom));
        CursorPanel->UpdateLayout();
    }
    if (!GlowPanel.IsNull())
    {
        GlowPanel->SetScreenRectangle(MATH_VECTOR_2(x - GLOW_WIDTH - HalfWidth, top - GLOW_MARGIN),
                                      MATH_VECTOR_2(x + HalfWidth + GLOW_WIDTH, bottom + GLOW_MARGIN));
        GlowPanel->UpdateLayout();
    }
}
