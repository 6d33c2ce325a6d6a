#pragma once

#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_sprite_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// A push button: one sprite showing the normal texture, or the selected one while pressed by
// the first pointer button or by validate.
class DISPLAY_BUTTON : public DISPLAY_CONTROL
{
public:
    GRAPHIC_INTERFACE_SPRITE_REF InterfaceSprite;
    // The normal look's name in the texture pool.
    PRIMITIVE_TEXT TextureName;
    // The file of the pressed look; may stay empty.
    PRIMITIVE_TEXT SelectedTextureName;
    // The sprite shows the selected texture; not reflected.
    bool ItIsPressed;

    // A new sprite, no names, no textures, not pressed.
    DISPLAY_BUTTON();
    // Releases the textures, the names and the sprite.
    ~DISPLAY_BUTTON() override;

    // True: a button takes input.
    bool IsInteractive() const override { return true; }
    // Appends the texture name, then the selected texture name, each when not empty.
    void GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const override;
    // Takes the normal texture from the pool and the selected one from its file, lays out,
    // dims unless focused and builds the sprite with the normal texture.
    void CreateInterfaceObjects() override;
    // Draws the sprite.
    void Render() override;
    // Inside the control, follows the first pointer button; outside, nothing changes.
    bool HandlePointerInput(DISPLAY_INPUT_DATA &input) override;
    // While focused, pressed for the frame validate is released in.
    bool HandleJoypadInput(DISPLAY_INPUT_DATA &input) override;

    // Replaces the normal texture, giving it the replaced one's states, and refreshes the sprite.
    void SetTexture(GRAPHIC_TEXTURE *texture);
    // Replaces the selected texture, giving it the replaced one's states, and refreshes the sprite.
    void SetSelectedTexture(GRAPHIC_TEXTURE *texture);
    // Puts the texture of the pressed state into the sprite when that texture exists.
    void RefreshSprite();
    // The normal texture; null when none.
    GRAPHIC_TEXTURE *GetTexture() const { return NormalTexture.Get(); }
    // The selected texture; null when none.
    GRAPHIC_TEXTURE *GetSelectedTexture() const { return SelectedTexture.Get(); }

    META_DECLARE_CLASS()
    // Registers "InterfaceSprite", "TextureName" and "SelectedTextureName", persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Sets the pressed state and refreshes the sprite when it changed.
    void SetPressed(bool it_is_pressed);

    GRAPHIC_TEXTURE_REF NormalTexture;
    GRAPHIC_TEXTURE_REF SelectedTexture;
    // The functor the sprite reads the colour through; it lives as long as the button.
    COLOR_FUNCTOR ColorFunctor;
};
