#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_display_arrow.h"
#include "COMMON/PRESENTATION/game_display_centered_text_box.h"
#include "COMMON/PRESENTATION/game_display_framed_panel.h"
#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

namespace
{
// Builds the types that the configuration files initialize by name: the application (whose
// crash report they set), the rolling cues (whose speeds and delay they set) and the mini-game
// and controls that go with them, and the display elements the explanation scripts place.
void BuildPresentationTypes()
{
    GAME_APPLICATION::GetStaticMetaType();
    GAME_ROLLING_VISUAL_CUE::GetStaticMetaType();
    GAME_ROLLING_MINI_GAME::GetStaticMetaType();
    DISPLAY_TEXT_BOX::GetStaticMetaType();
    DISPLAY_PROGRESS_BAR::GetStaticMetaType();
    GAME_DISPLAY_ARROW::GetStaticMetaType();
    GAME_DISPLAY_CENTERED_TEXT_BOX::GetStaticMetaType();
    GAME_DISPLAY_FRAMED_PANEL::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildPresentationTypes, "BUILD_PRESENTATION", "MEMORY META", "QOR_KERNEL");
