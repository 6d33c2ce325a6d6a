#include "COMMON/PRESENTATION/TEST/game_hud_test_layout.h"

#include <fstream>
#include <sstream>

namespace
{
std::string ReadLayoutSource(const char *file_name)
{
    std::ifstream stream(std::string(DIZA_SOURCE_DIR) + "/DATA/LAYOUT/" + file_name, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}
} // namespace

void WriteHudLayout(INFORMATION_TEST_FILES &files)
{
    for (const char *file_name : {"layout_common.txt", GAME_HUD_PANEL::LAYOUT_FILE_NAME})
    {
        const std::string content = ReadLayoutSource(file_name);
        ASSERT_FALSE(content.empty()) << file_name;
        files.Write(file_name, content);
    }
}

COUNTED_REF_TO_<GAME_HUD_PANEL> MakeSetUpHud()
{
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    return hud;
}
