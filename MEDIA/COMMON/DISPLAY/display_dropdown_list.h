#pragma once

#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_sprite_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// A list box that shows only its selected item on its top line until it is opened, then a
// background image and every item. It is never dimmed.
class DISPLAY_DROPDOWN_LIST : public DISPLAY_LIST_BOX
{
public:
    // Drawn behind the items while open.
    GRAPHIC_INTERFACE_SPRITE_REF BackgroundImage;
    // The background's texture.
    GRAPHIC_TEXTURE_REF Texture;
    // The list is unfolded; not reflected.
    bool ItIsOpen;

    // A new background sprite, no texture, closed, item 0 selected.
    DISPLAY_DROPDOWN_LIST();
    // Releases the texture and the background.
    ~DISPLAY_DROPDOWN_LIST() override;

    // Builds the list, then the background over the control with the texture.
    void CreateInterfaceObjects() override;
    // Open: the background, then every item on its line, the selection in its colour. Closed:
    // the selected item (item 0 without one) on the top line in the font colour.
    void Render() override;
    // Opaque white.
    RASTER_RGBA_REAL_PIXEL GetModulateColor() const override
    {
        return RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Open: the list's handling, then a click closes. Closed: a click on the top line opens.
    bool HandlePointerInput(DISPLAY_INPUT_DATA &input) override;
    // Open: the list's handling, then validate closes. Closed: validate opens.
    bool HandleJoypadInput(DISPLAY_INPUT_DATA &input) override;

    META_DECLARE_CLASS()
    // Registers "BackgroundImage" and "Texture", persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The functor the background reads the colour through.
    COLOR_FUNCTOR BackgroundColorFunctor;
};
