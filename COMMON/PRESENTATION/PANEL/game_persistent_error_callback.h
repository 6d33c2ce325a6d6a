#pragma once

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_error_callback.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_ref.h"

class DISPLAY_PANEL;
class DISPLAY_TEXT_BOX;

// The game's listener for file errors: it carries a one-line text box over a background strip
// at the top of the screen, which the loading screen draws in place of its progress strip
// whenever the line has a text. The application installs it as the file system's error
// callback for the whole run.
class GAME_PERSISTENT_ERROR_CALLBACK : public PERSISTENT_ERROR_CALLBACK
{
public:
    // The line: "futuram" at 30, white, from (0, 0) to (640, 50), no text; the background
    // "dummy" over the same place; both built.
    GAME_PERSISTENT_ERROR_CALLBACK();
    // Releases the background, then the line.
    ~GAME_PERSISTENT_ERROR_CALLBACK() override;

    // Writes the error to the diagnostic output; the screen shows nothing of it.
    void ReportError(INT32 *error_code) override;

    // The error line and its background.
    DISPLAY_TEXT_BOX &GetTextBox() const { return *TextBox; }
    DISPLAY_PANEL &GetPanel() const { return *Panel; }

    META_DECLARE_CLASS()

private:
    DISPLAY_TEXT_BOX_REF TextBox;
    DISPLAY_PANEL_REF Panel;
};
