#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A picture of the controls over the whole screen, on "PANEL_BACKGROUND" of the shared layout
// "game_keyboard_gui.txt": the picture of the prefix followed by the current language's name,
// whose words it shows, or by "french" when there is no such picture. Validate or back on
// player one's pad returns to the options.
class GAME_CONTROL_PICTURE_PANEL : public GAME_PANEL
{
public:
    // The suffix of the picture shown when the language has none.
    static constexpr const char *PICTURE_SUFFIX = "french";

    // The base Load, then the picture from the texture pool on "PANEL_BACKGROUND", which holds
    // it with the pool.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then validate or back on player one's pad returns to the options.
    void Update() override;

    // The name of the picture of the language (PICTURE_SUFFIX's for the empty name).
    PRIMITIVE_TEXT GetPictureName(const PRIMITIVE_NAME &language_name) const;

protected:
    // The prefix of the picture's name.
    explicit GAME_CONTROL_PICTURE_PANEL(const char *picture_prefix) : PicturePrefix(picture_prefix) {}

private:
    const char *PicturePrefix;
};
