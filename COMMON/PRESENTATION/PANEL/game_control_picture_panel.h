#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A picture of the controls over the whole screen, on "PANEL_BACKGROUND" of the shared layout
// "game_keyboard_gui.txt": the picture of the prefix followed by "french", whatever the
// language. Validate or back on player one's pad returns to the options.
class GAME_CONTROL_PICTURE_PANEL : public GAME_PANEL
{
public:
    // The picture's suffix, whatever the language.
    static constexpr const char *PICTURE_SUFFIX = "french";

    // The base Load, then the picture from the texture pool on "PANEL_BACKGROUND", which holds
    // it with the pool.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then validate or back on player one's pad returns to the options.
    void Update() override;

    // The picture's name.
    PRIMITIVE_TEXT GetPictureName() const;

protected:
    // The prefix of the picture's name.
    explicit GAME_CONTROL_PICTURE_PANEL(const char *picture_prefix) : PicturePrefix(picture_prefix) {}

private:
    const char *PicturePrefix;
};
