#pragma once

#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_sprite_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// A check box: one sprite switching between the unchecked and the checked texture each time
// a click or validate toggles it.
class DISPLAY_CHECK_BOX : public DISPLAY_CONTROL
{
public:
    GRAPHIC_INTERFACE_SPRITE_REF InterfaceSprite;
    // The unchecked look.
    GRAPHIC_TEXTURE_REF Texture;
    // The checked look; may be null.
    GRAPHIC_TEXTURE_REF SelectedTexture;
    // The state; not reflected.
    bool ItIsChecked;

    // A new sprite, no textures, unchecked.
    DISPLAY_CHECK_BOX();
    // Releases the textures and the sprite.
    ~DISPLAY_CHECK_BOX() override;

    // True: a check box takes input.
    bool IsInteractive() const override { return true; }
    // Lays out, dims unless focused and builds the sprite with the unchecked texture; the
    // checked one gets its states.
    void CreateInterfaceObjects() override;
    // Draws the sprite.
    void Render() override;
    // Toggles on a click of the first pointer button inside the control.
    bool HandlePointerInput(DISPLAY_INPUT_DATA &input) override;
    // Toggles while focused when validate is released.
    bool HandleJoypadInput(DISPLAY_INPUT_DATA &input) override;

    // Flips the state and shows the new state's texture when it exists.
    void Toggle();
    // Toggles when the value differs from the state.
    void SetChecked(bool it_is_checked);

    META_DECLARE_CLASS()
    // Registers "InterfaceSprite", "Texture" and "SelectedTexture", persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The functor the sprite reads the colour through; it lives as long as the check box.
    COLOR_FUNCTOR ColorFunctor;
};
