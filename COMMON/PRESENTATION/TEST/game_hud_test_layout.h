#pragma once

#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"

// Writes the HUD's layout of the source tree and the pieces it includes into the folder, mounted
// under the names the HUD loads.
void WriteHudLayout(INFORMATION_TEST_FILES &files);

// Makes a HUD on the layout written and sets it up.
COUNTED_REF_TO_<GAME_HUD_PANEL> MakeSetUpHud();
