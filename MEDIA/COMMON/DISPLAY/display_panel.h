#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_sprite_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_blend_function.h"

class GRAPHIC_TEXTURE;

// A textured rectangle: a sprite that follows the control's world rectangle and its dimming.
// Backgrounds, frames, pictures and icons; the base of progress bars and lists.
class DISPLAY_PANEL : public DISPLAY_CONTROL
{
public:
    GRAPHIC_INTERFACE_SPRITE_REF InterfaceSprite;
    // The texture's name in the texture pool.
    PRIMITIVE_TEXT TextureName;
    // The starting modulate colour of the sprite; not reflected.
    RASTER_RGBA_REAL_PIXEL PanelColor;

    // A new sprite, no texture name, panel colour (1, 1, 1, 1).
    DISPLAY_PANEL();
    // Releases the texture name and the sprite.
    ~DISPLAY_PANEL() override;

    // Appends the texture name when there is one.
    void GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const override;
    // Lays out, dims unless focused, fetches the named texture from the pool and builds the
    // sprite with it.
    void CreateInterfaceObjects() override;
    // Draws the sprite.
    void Render() override;

    // Builds the sprite over the world rectangle with the texture, its colour read from
    // GetModulateColor.
    void InitializeSprite(GRAPHIC_TEXTURE &texture);
    // Creates the texture on the device and draws the panel with it.
    void SetTexture(GRAPHIC_TEXTURE &texture);
    // Lays the whole texture over the rectangle.
    void SetFullImage();
    // Lays the part of the texture (texture units) over the rectangle.
    void SetSubImage(const MATH_VECTOR_2 &offset, const MATH_VECTOR_2 &size);
    // Repeats the texture the given number of times along each axis.
    void SetTiling(const MATH_VECTOR_2 &tiling);
    // Stores the panel's colour and copies it to the sprite's modulate colour.
    void SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha);
    // Sets the sprite's source and destination blend functions.
    void SetBlendFunctions(GRAPHIC_BLEND_FUNCTION source, GRAPHIC_BLEND_FUNCTION destination);

    META_DECLARE_CLASS()
    // Registers "InterfaceSprite" and "TextureName", persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The functor the sprite reads the colour through; it lives as long as the panel.
    COLOR_FUNCTOR ColorFunctor;
};
