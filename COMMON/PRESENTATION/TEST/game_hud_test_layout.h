#pragma once

#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"

// The HUD's layout of the source tree and the pieces it includes, written into a test's folder
// and mounted under the names the HUD loads, with a fresh font pool for its texts; the pool is
// put back after.
class GAME_HUD_TEST_LAYOUT
{
public:
    explicit GAME_HUD_TEST_LAYOUT(INFORMATION_TEST_FILES &files);
    ~GAME_HUD_TEST_LAYOUT();

    // Makes a HUD on the layout and sets it up.
    static COUNTED_REF_TO_<GAME_HUD_PANEL> MakeSetUpHud();
    // Writes the source tree's layout of the name into the test's folder.
    static void WriteLayout(INFORMATION_TEST_FILES &files, const char *file_name);

private:
    COUNTED_REF_TO_<GRAPHIC_FONT_POOL> SavedFontPool;
};
