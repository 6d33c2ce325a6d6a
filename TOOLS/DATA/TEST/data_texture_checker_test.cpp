#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

// The texture sources of a case: the good ones unless it gives its own.
struct TEXTURE_DATA
{
    std::string Recipes = std::string(SPLASH_RECIPE) + FRAME_RECIPES;
    std::string CodeTextures = CODE_TEXTURES;
    std::string Packs = TEXTURE_PACKS;
};

void WriteTextureData(const DATA_TEST_FOLDER &folder, const TEXTURE_DATA &data)
{
    folder.WritePacks(data.Packs);
    folder.WriteData("pending.txt", "# later\n.\\PC\\PANEL\\bumper_vantor.dds\nTEST_PENDING_WINDOW\n" +
                                        DATA_TEST_FOLDER::GetPendingPreviewLines());
    folder.WriteTexts();
    folder.WriteTechniques();
    folder.WriteMotions();
    folder.WriteConfiguration();
    folder.WriteData("TEXTURE/textures.txt", data.Recipes);
    folder.WriteData("TEXTURE/code_textures.txt", data.CodeTextures);
}

bool Build(DATA_REPORT &report, const DATA_TEST_FOLDER &folder, const std::string &run_folder)
{
    return BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath(run_folder));
}
} // namespace

// Each rule of the check, broken alone: by the sources, which the build's own check then refuses,
// or by a change to a good run folder, which the check of that folder refuses.
TEST(DataTextureChecker, EachRuleFailsTheCheckOnItsOwnFault)
{
    DATA_TEST_FOLDER folder;
    WriteTextureData(folder, {});
    DATA_REPORT good_report;
    ASSERT_TRUE(Build(good_report, folder, "good")) << GetErrorText(good_report);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.GetPosixPath("good/PC/PANEL/bumper1.dds")));
    DATA_SOURCES sources;
    ASSERT_TRUE(sources.Read(good_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))))
        << GetErrorText(good_report);

    TEXTURE_DATA square_splash, splash_in_archive, frames_alike, name_of_nothing;
    square_splash.Recipes = std::string("bumper1 256x256 fill ff8000\n") + FRAME_RECIPES;
    splash_in_archive.Packs = "generated\\bumper1.dds user_interface.pak PANEL\\\n"
                              "generated\\flash_*.dds user_interface.pak INTERFACE\\\n";
    frames_alike.Recipes = std::string(SPLASH_RECIPE) + "flash_1 4x4 fill ffffff\nflash_2 4x4 fill ffffff\n";
    name_of_nothing.CodeTextures = std::string(CODE_TEXTURES) + "ghost\n";
    struct CASE
    {
        const char *Name;
        // The sources' fault; the good sources when the case damages the run folder.
        TEXTURE_DATA Data;
        std::function<void(const TEST_FOLDER &)> Damage;
        std::string Error;
    };
    const CASE cases[] = {
        {"a name the code asks for that nothing makes", name_of_nothing, nullptr,
         "DATA/TEXTURE/code_textures.txt:3: the code asks for ghost.dds, which the run folder does not "
         "hold\n"},
        {"a splash picture of another ratio", square_splash, nullptr,
         "DATA/TEXTURE/code_textures.txt:1: bumper1.dds is 256x256: its width over height, 1.0000, is not "
         "within 1% of 0.8165, the square root of 2/3 that the splash box shows undistorted\n"},
        {"a splash picture in an archive", splash_in_archive, nullptr,
         "DATA/TEXTURE/code_textures.txt:1: a splash picture is read from PC/PANEL/, not from "
         "PC/user_interface.pak entry PANEL\\bumper1.dds\n"},
        {"two frames of the flip-book alike", frames_alike, nullptr,
         "DATA/TEXTURE/code_textures.txt:2: the flip-book's frames flash_1 and flash_2 are the same "
         "picture\n"},
        {"a name stored in upper case",
         {},
         [](const TEST_FOLDER &run)
         {
             std::filesystem::rename(run.GetPosixPath("PC/PANEL/bumper1.dds"),
                                     run.GetPosixPath("PC/PANEL/Bumper1.dds"));
         },
         "DATA/TEXTURE/code_textures.txt:1: the game looks bumper1.dds up in lower case, but finds it "
         "stored as Bumper1.dds at PC/PANEL/Bumper1.dds\n"},
        {"a name found twice",
         {},
         [](const TEST_FOLDER &run)
         { run.WriteFile("PC/flash_2.dds", run.ReadFile("PC/PANEL/bumper1.dds")); },
         "RUN/PC/user_interface.pak entry INTERFACE\\flash_2.dds: the file name flash_2.dds is also found at "
         "PC/flash_2.dds\n"},
        {"a picture other than its recipe's",
         {},
         [](const TEST_FOLDER &run)
         {
             std::string bytes = run.ReadFile("PC/PANEL/bumper1.dds");
             // The first pixel's blue, after the 128 bytes of the header.
             bytes.at(128) ^= 0x40;
             run.WriteFile("PC/PANEL/bumper1.dds", bytes);
         },
         "DATA/TEXTURE/textures.txt:1: bumper1.dds as the game reads it level 0 is not the recipe's "
         "picture\n"},
    };
    for (const CASE &test_case : cases)
    {
        const std::string run_name = "case_" + std::to_string(&test_case - cases);
        DATA_REPORT report;
        if (test_case.Damage == nullptr)
        {
            // Built into the good run folder, which the failed build leaves as it was.
            WriteTextureData(folder, test_case.Data);
            EXPECT_FALSE(Build(report, folder, "good")) << test_case.Name;
        }
        else
        {
            TEST_FOLDER run(folder.GetName() + "_" + run_name);
            std::filesystem::copy(folder.GetPosixPath("good"), run.GetPosixPath(),
                                  std::filesystem::copy_options::recursive);
            test_case.Damage(run);
            EXPECT_FALSE(DATA_RUN_CHECKER(run.GetPhysicalPath(), sources).Check(report)) << test_case.Name;
        }
        const std::string errors = GetErrorText(report);
        EXPECT_NE(errors.find(test_case.Error), std::string::npos) << test_case.Name << ":\n" << errors;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
        ClearPendingError();
    }
}
