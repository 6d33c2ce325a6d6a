/*
 * Gives tests a HUD that loads the layouts of the source tree. The constructor writes two layout
 * files into the test's folder and puts a fresh font pool in place; the destructor brings back the
 * pool that was there, so a HUD has to be made and set up while the object lives.
 */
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

GAME_HUD_TEST_LAYOUT::GAME_HUD_TEST_LAYOUT(INFORMATION_TEST_FILES &files)
{
    for (const char *file_name : {"layout_common.txt", GAME_HUD_PANEL::LAYOUT_FILE_NAME})
        WriteLayout(files, file_name);
    // GetInstance is asked for only when a pool exists, so a null SavedFontPool tells the
    // destructor to clear the instance.
    if (GRAPHIC_FONT_POOL::HasInstance())
        SavedFontPool = &GRAPHIC_FONT_POOL::GetInstance();
    GRAPHIC_FONT_POOL::SetInstance(COUNTED_REF_TO_<GRAPHIC_FONT_POOL>(new GRAPHIC_FONT_POOL).Get());
}

GAME_HUD_TEST_LAYOUT::~GAME_HUD_TEST_LAYOUT()
{
    if (SavedFontPool.IsNull())
        GRAPHIC_FONT_POOL::SetInstance(nullptr);
    else
        GRAPHIC_FONT_POOL::SetInstance(SavedFontPool.Get());
}

void GAME_HUD_TEST_LAYOUT::WriteLayout(INFORMATION_TEST_FILES &files, const char *file_name)
{
    const std::string content = ReadLayoutSource(file_name);
    EXPECT_FALSE(content.empty()) << file_name;
    files.Write(file_name, content);
}

COUNTED_REF_TO_<GAME_HUD_PANEL> GAME_HUD_TEST_LAYOUT::MakeSetUpHud()
{
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new GAME_HUD_PANEL);
    hud->Setup();
    return hud;
}
