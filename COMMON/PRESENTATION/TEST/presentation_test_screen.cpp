#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"

#include <gtest/gtest.h>

namespace
{
// Every test of the presentation starts with a HUD made afresh on first use.
class HUD_RELEASE : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override { GAME_HUD_PANEL::RemoveInstance(); }
};

const bool HudReleaseIsListening =
    (testing::UnitTest::GetInstance()->listeners().Append(new HUD_RELEASE), true);
} // namespace
