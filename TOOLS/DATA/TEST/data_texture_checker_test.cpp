#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The sample game data with a splash picture of the splash box's ratio, loose in PANEL\, and a
// flip-book of two frames in user_interface.pak, which code_textures.txt asks for; the second
// splash picture stays pending.
const char SPLASH_RECIPE[] = "bumper1 209x256 fill ff8000\nbumper1 209x256 at 54 78 101 101 ellipse 0000ff\n";
const char FRAME_RECIPES[] = "flash_1 4x4 fill ffffff\nflash_2 4x4 fill ffff00\n";
const char CODE_TEXTURES[] = "bumper1 splash\nflash_%d 1 2 frames\n";
const char TEXTURE_PACKS[] =
    "generated\\bumper1.dds loose PANEL\\\ngenerated\\flash_*.dds user_interface.pak INTERFACE\\\n";

void WriteTextureData(const DATA_TEST_FOLDER &folder, const std::string &recipes,
                      const std::string &code_textures, const std::string &packs)
{
    folder.WritePacks(packs);
    folder.WriteData("pending.txt", "# later\n.\\PC\\PANEL\\bumper_vantor.dds\nTEST_PENDING_WINDOW\n");
    folder.WriteTexts();
    folder.WriteTechniques();
    folder.WriteMotions();
    folder.WriteConfiguration();
    folder.WriteData("TEXTURE/textures.txt", recipes);
    folder.WriteData("TEXTURE/code_textures.txt", code_textures);
}

bool Build(DATA_REPORT &report, const DATA_TEST_FOLDER &folder, const std::string &run_folder)
{
    return BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath(run_folder));
}
} // namespace

TEST(DataTextureChecker, TheCheckFindsEachNameTheCodeAsksForAsTheGameDoes)
{
    DATA_TEST_FOLDER folder;
    WriteTextureData(folder, std::string(SPLASH_RECIPE) + FRAME_RECIPES, CODE_TEXTURES, TEXTURE_PACKS);
    DATA_REPORT report;
    ASSERT_TRUE(Build(report, folder, "good")) << GetErrorText(report);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.GetPosixPath("good/PC/PANEL/bumper1.dds")));

    // Faults of the data, all found by one build's check: a square splash picture, a second one
    // packed into an archive, two frames alike and a name that nothing makes.
    WriteTextureData(folder,
                     "bumper1 256x256 fill ff8000\nbumper_vantor 209x256 fill 0000ff\n"
                     "flash_1 4x4 fill ffffff\nflash_2 4x4 fill ffffff\n",
                     "bumper1 splash\nflash_%d 1 2 frames\nghost\nbumper_vantor splash\n",
                     std::string(TEXTURE_PACKS) +
                         "generated\\bumper_vantor.dds user_interface.pak PANEL\\\n");
    DATA_REPORT bad_report;
    EXPECT_FALSE(Build(bad_report, folder, "bad"));
    const std::string errors = GetErrorText(bad_report);
    for (const char *error : {"DATA/TEXTURE/code_textures.txt:1: bumper1.dds is 256x256: its width over "
                              "height, 1.0000, is not within 1% "
                              "of 0.8165, the square root of 2/3 that the splash box shows undistorted\n",
                              "DATA/TEXTURE/code_textures.txt:2: the flip-book's frames flash_1 and flash_2 "
                              "are the same picture\n",
                              "DATA/TEXTURE/code_textures.txt:3: the code asks for ghost.dds, which the run "
                              "folder does not hold\n",
                              "DATA/TEXTURE/code_textures.txt:4: a splash picture is read from PC/PANEL/, "
                              "not from PC/user_interface.pak "
                              "entry PANEL\\bumper_vantor.dds\n"})
        EXPECT_NE(errors.find(error), std::string::npos) << error << "\nin:\n" << errors;
    EXPECT_FALSE(IsErrorPending());

    // A name the game looks up in lower case, stored otherwise in the run folder.
    WriteTextureData(folder, std::string(SPLASH_RECIPE) + FRAME_RECIPES, CODE_TEXTURES, TEXTURE_PACKS);
    std::filesystem::rename(folder.GetPosixPath("good/PC/PANEL/bumper1.dds"),
                            folder.GetPosixPath("good/PC/PANEL/Bumper1.dds"));
    DATA_REPORT check_report;
    EXPECT_FALSE(
        CheckRunFolder(check_report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("good")));
    EXPECT_NE(
        GetErrorText(check_report)
            .find(
                "DATA/TEXTURE/code_textures.txt:1: the game looks bumper1.dds up in lower case, but finds it "
                "stored as Bumper1.dds at PC/PANEL/Bumper1.dds"),
        std::string::npos)
        << GetErrorText(check_report);
}
