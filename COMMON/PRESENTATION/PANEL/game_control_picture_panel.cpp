/*
 * Shows a full-screen picture of the controls. Load picks a texture by the current language's
 * name, falls back to the default suffix and hands the result to the background panel; Update goes
 * back to the options menu on a back or validate press. When the background panel, the texture
 * pool or both pictures are absent, the background stays as the base Load left it.
 */
#include "COMMON/PRESENTATION/PANEL/game_control_picture_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <string>

void GAME_CONTROL_PICTURE_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    DISPLAY_PANEL *background = FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND"));
    if (background == nullptr || !GRAPHIC_TEXTURE_POOL::HasInstance())
        return;
    GRAPHIC_TEXTURE_POOL &pool = *GRAPHIC_TEXTURE_POOL::GetInstance();
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    PRIMITIVE_TEXT picture_name =
        GetPictureName(foreign_system != nullptr ? foreign_system->GetLanguageName() : PRIMITIVE_NAME());
    GRAPHIC_TEXTURE_REF picture = pool.GetTexture(picture_name);
    // The empty name makes GetPictureName use PICTURE_SUFFIX, so this second try asks for the
    // prefix followed by "french".
    if (picture.IsNull())
    {
        picture_name = GetPictureName(PRIMITIVE_NAME());
        picture = pool.GetTexture(picture_name);
    }
    if (picture.IsNull())
        return;
    // Set together with the texture, from the same try, so the name and the picture shown agree.
    background->TextureName = picture_name;
    background->SetTexture(*picture);
}

void GAME_CONTROL_PICTURE_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad != nullptr &&
        (joypad->GetBackButton()->IsJustPressed() || joypad->GetValidateButton()->IsJustPressed()))
        RequestPanel(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_back");
}

PRIMITIVE_TEXT GAME_CONTROL_PICTURE_PANEL::GetPictureName(const PRIMITIVE_NAME &language_name) const
{
    const char *suffix = language_name.IsEmpty() ? PICTURE_SUFFIX : language_name.GetNameCharacters();
    return PRIMITIVE_TEXT((std::string(PicturePrefix) + suffix).c_str());
}
