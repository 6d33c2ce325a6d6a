/*
 * Tests the way of a judoka picture from its line in textures.txt to its place in an archive. The
 * first tests give recipe text to DATA_TEXTURE_LIST, which checks the judoka lines, lists their
 * file names and leaves their pixels undrawn. The pack tests hand such names to
 * DATA_PACK_LIST::Read, before their bytes exist, and later pass the drawn bytes to
 * AddDrawnEntries. The last test builds small DDS pictures and has CheckPortrait judge the colour
 * at their centre. Errors are compared as whole text, so one message too many fails a test as
 * well.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/PICTURE/data_judoka_picture_list.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace
{
const std::vector<DATA_MODEL_HEAD> HEADS = {{"tomo", "skin", "hair", "short", "small", "none", "oval", 1}};
// The recipes are checked against these keys: tamase and calvete are accepted after the word
// judoka, nobody is refused.
const std::vector<std::string> JUDOKA_KEYS = {"tamase", "calvete"};

// Reads the recipes of the file text over the heads and the judoka keys; the report holds the
// errors.
bool ReadTextures(DATA_TEXTURE_LIST &list, DATA_REPORT &report, const std::string &text)
{
    // The folder object ends with this call, so whatever a test asks of the list afterwards has to
    // work from what Read has stored.
    DATA_TEST_FOLDER folder;
    folder.WriteData(DATA_TEXTURE_LIST::FILE_PATH, text);
    return list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), HEADS, JUDOKA_KEYS);
}

// A picture of the size in one colour, with another in its middle 2 x 2 pixels, as DDS bytes of
// one level.
PRIMITIVE_UINT8_ARRAY MakePicture(INT32 width, INT32 height, DATA_TEXTURE_COLOR around,
                                  DATA_TEXTURE_COLOR centre)
{
    DATA_TEXTURE_CANVAS canvas(width, height);
    for (INT32 y = 0; y < height; ++y)
        for (INT32 x = 0; x < width; ++x)
        {
            // For a 16 x 12 picture the centre is x 7 and 8, y 5 and 6. Width and height have to
            // be even for the block to lie exactly in the middle.
            const bool it_is_centre =
                (x == width / 2 - 1 || x == width / 2) && (y == height / 2 - 1 || y == height / 2);
            canvas.SetPixel(x, y, it_is_centre ? centre : around);
        }
    return canvas.GetDdsBytes(false);
}
} // namespace

TEST(DataJudokaPictureList, TheTexturesRefuseEachBadJudokaLineWithItsLine)
{
    struct CASE
    {
        const char *Name;
        std::string Lines;
        // The message without its file name and line, which the loop puts in front.
        std::string Message;
    };
    const CASE cases[] = {
        {"a judoka without a profile", "face 64x64 judoka nobody",
         "no judoka profile of RULES/judokas.txt: nobody"},
        {"a judoka of no key", "face 64x64 judoka", "judoka takes 1 or 2 arguments"},
        {"a key in capitals", "face 64x64 judoka Tamase", "expected a lower-case name: Tamase"},
        {"another pose", "face 64x64 judoka tamase losing", "expected winning or nothing: losing"},
        {"three arguments", "face 64x64 judoka tamase winning now", "judoka takes 1 or 2 arguments"},
        {"placed", "face 64x64 at 0 0 32 32 judoka tamase",
         "a judoka picture takes the whole texture, not a place in it"},
        {"a layer over a judoka", "face 64x64 judoka tamase\nface 64x64 fill ffffff",
         "a judoka picture is its texture's only layer: face begins at line 2"},
        {"a judoka over a layer", "face 64x64 fill ffffff\nface 64x64 judoka calvete",
         "a judoka picture is its texture's only layer: face begins at line 2"},
        {"a picture of a judoka picture", "face 64x64 judoka tamase\nsmall 32x32 picture face",
         "picture face draws from face, a judoka picture, which the engine draws after the textures"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEXTURE_LIST list;
        DATA_REPORT report;
        EXPECT_FALSE(ReadTextures(list, report, "# judokas\n" + test_case.Lines + "\n")) << test_case.Name;
        // The error is expected at the last line of the case: a case of one line has no line break
        // inside and gives 0 + 2 = 2, a case of two lines gives 1 + 2 = 3.
        const INT32 line = INT32(std::count(test_case.Lines.begin(), test_case.Lines.end(), '\n')) + 2;
        EXPECT_EQ(GetErrorText(report),
                  "DATA/TEXTURE/textures.txt:" + std::to_string(line) + ": " + test_case.Message + "\n")
            << test_case.Name;
        // A refusal goes into the report alone and leaves no error pending for the next case.
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}

TEST(DataJudokaPictureList, TheTextureStepLeavesTheJudokaPicturesToTheEngine)
{
    DATA_TEXTURE_LIST list;
    DATA_REPORT report;
    ASSERT_TRUE(ReadTextures(list, report,
                             "wall 8x8 fill ffffff\nportrait 64x64 judoka tamase\n"
                             "end 64x48 judoka calvete winning\n"))
        << GetErrorText(report);
    EXPECT_EQ(list.GetJudokaPictureFileNames(), (std::vector<std::string>{"portrait.dds", "end.dds"}));
    ASSERT_EQ(list.GetTextures().size(), 3u);
    // The words after judoka are kept as the arguments of the texture's single layer, the key
    // first and the pose second.
    EXPECT_EQ(list.GetTextures()[2].Layers.front().Arguments,
              (std::vector<std::string>{"calvete", "winning"}));

    DATA_GENERATED_FILE_TABLE generated;
    // Skipping the two judoka pictures is no failure: the step succeeds and writes wall.dds alone.
    EXPECT_TRUE(list.WriteFiles(report, DATA_FONT_LIST(), generated)) << GetErrorText(report);
    EXPECT_EQ(generated.size(), 1u);
    EXPECT_EQ(generated.count("wall.dds"), 1u);
    DATA_TEXTURE_CANVAS canvas(1, 1);
    EXPECT_FALSE(list.Draw(report, list.GetTextures()[1], DATA_FONT_LIST(), canvas));
    EXPECT_EQ(GetErrorText(report),
              "DATA/TEXTURE/textures.txt:2: portrait is a judoka picture, which only the engine draws\n");
}

TEST(DataJudokaPictureList, PacksPlaceTheDrawnFilesWhichTheArchivesTakeOnceDrawn)
{
    DATA_TEST_FOLDER folder;
    folder.WritePacks("generated\\portrait_*.dds diza.pak INTERFACE\\\n"
                      "generated\\end.dds user_interface.pak \\\n",
                      false);
    DATA_GENERATED_FILE_TABLE generated;
    generated["portrait_00.dds"].SetItemCount(4);
    DATA_REPORT report;
    DATA_PACK_LIST list;
    // The last argument names the files still to be drawn. Read accepts their lines on the
    // strength of the names, without any bytes.
    ASSERT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), generated,
                          {"portrait_01.dds", "end.dds"}))
        << GetErrorText(report);
    // Until drawn, the archive holds the generated file alone.
    const DATA_PACK &diza = *std::as_const(list).FindPack("diza.pak");
    ASSERT_EQ(diza.Entries.size(), 1u);

    DATA_GENERATED_FILE_TABLE drawn;
    drawn["portrait_01.dds"].SetItemCount(8);
    drawn["end.dds"].SetItemCount(2);
    std::set<std::string> pack_paths;
    // The set receives the path of each archive that gained an entry.
    ASSERT_TRUE(list.AddDrawnEntries(drawn, pack_paths));
    EXPECT_EQ(pack_paths, (std::set<std::string>{"diza.pak", "user_interface.pak"}));
    ASSERT_EQ(diza.Entries.size(), 2u);
    EXPECT_STREQ(diza.Entries[1].LogicalFileName.GetCharacters(), "portrait_01.dds");
    EXPECT_STREQ(diza.Entries[1].LogicalDirectory.GetCharacters(), "INTERFACE\\");
    EXPECT_EQ(diza.Entries[1].Bytes.GetItemCount(), 8);
    EXPECT_TRUE(diza.Entries[1].ItIsCompressed);
    // EntryLines runs parallel to Entries: the drawn file carries the line of packs.txt that
    // placed it.
    EXPECT_EQ(diza.EntryLines[1], 9);
    // A directory written as a lone backslash is the root of the archive and is stored as an empty
    // text.
    EXPECT_STREQ(
        std::as_const(list).FindPack("user_interface.pak")->Entries.back().LogicalDirectory.GetCharacters(),
        "");

    // A drawn file that no line of packs.txt covers makes the call fail.
    DATA_GENERATED_FILE_TABLE stray;
    stray["other.dds"].SetItemCount(1);
    EXPECT_FALSE(list.AddDrawnEntries(stray, pack_paths)) << "a file packs.txt does not place";
}

TEST(DataJudokaPictureList, PacksRefuseADrawnFileLooseOrInNoArchive)
{
    struct CASE
    {
        const char *Name;
        std::string Lines;
        std::string Message;
    };
    // A loose file gives two errors, one for its line and one because it still lies in no archive.
    // Placed twice, it gives only the error of the second line, as the first has already placed
    // it.
    const CASE cases[] = {
        {"loose", "generated\\portrait.dds loose PANEL\\\n",
         "DATA/PACK/packs.txt:9: a drawn file goes into an archive: generated\\portrait.dds\n"
         "DATA/PACK/packs.txt: drawn file in no archive: portrait.dds\n"},
        {"in no archive", "", "DATA/PACK/packs.txt: drawn file in no archive: portrait.dds\n"},
        {"twice", "generated\\portrait.dds diza.pak INTERFACE\\\ngenerated\\portrait.dds tech.pak \\\n",
         "DATA/PACK/packs.txt:10: file name already used at line 9: portrait.dds\n"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        folder.WritePacks(test_case.Lines, false);
        DATA_REPORT report;
        DATA_PACK_LIST list;
        // The table of generated files is empty, so portrait.dds is known only as a file to be
        // drawn.
        EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")), {}, {"portrait.dds"}))
            << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Message) << test_case.Name;
    }
}

TEST(DataJudokaPictureList, APortraitHasFaceColourAtItsCentre)
{
    const DATA_TEXTURE_COLOR skin = {200, 150, 110, 255};
    const DATA_TEXTURE_COLOR hair = {90, 60, 40, 255};
    const UINT8 *backdrop = DATA_PICTURE_STAGE::PORTRAIT_BACKDROP;
    // The expected message below spells this colour as 41 74 122, so a change of PORTRAIT_BACKDROP
    // has to be followed there.
    const DATA_TEXTURE_COLOR backdrop_color = {backdrop[0], backdrop[1], backdrop[2], 255};
    struct CASE
    {
        const char *Name;
        DATA_TEXTURE_COLOR Centre;
        std::string Fault;
    };
    // The shaded skin is about half the skin in each channel. By plain distance it lies closer to
    // the hair, about 24 against 137, yet it has to pass, so the check must allow for brightness.
    // The near black colour is refused for its darkness, before any likeness counts.
    const CASE cases[] = {
        {"the skin", skin, ""},
        {"the skin in shade", {100, 74, 56, 255}, ""},
        {"the backdrop: no judoka in view", backdrop_color,
         "no face colour at its centre: 41 74 122 is nearer the backdrop than the skin"},
        {"the hair", hair, "no face colour at its centre: 90 60 40 is nearer the hair than the skin"},
        {"the judogi: framed too low",
         {230, 230, 226, 255},
         "no face colour at its centre: 230 230 226 is nearer a judogi's white than the skin"},
        {"black: cut by the near plane", {10, 8, 6, 255}, "no face colour at its centre: 10 8 6 is too dark"},
    };
    for (const CASE &test_case : cases)
    {
        // The rest of the picture is the skin, the centre alone counts.
        const std::vector<std::string> faults =
            DATA_JUDOKA_PICTURE_LIST::CheckPortrait(MakePicture(16, 12, skin, test_case.Centre), skin, hair);
        // An empty Fault stands for a portrait that passes, for which the list of faults is empty.
        EXPECT_EQ(faults, test_case.Fault.empty() ? std::vector<std::string>()
                                                  : std::vector<std::string>{test_case.Fault})
            << test_case.Name;
    }
    // The reverse picture: backdrop all around and skin in the middle four pixels is enough to
    // pass.
    const std::vector<std::string> around_only =
        DATA_JUDOKA_PICTURE_LIST::CheckPortrait(MakePicture(16, 12, backdrop_color, skin), skin, hair);
    EXPECT_TRUE(around_only.empty()) << "the skin at the centre of the backdrop";
    // Bytes that hold no picture are answered with a fault of their own.
    EXPECT_EQ(DATA_JUDOKA_PICTURE_LIST::CheckPortrait(PRIMITIVE_UINT8_ARRAY(), skin, hair),
              std::vector<std::string>{"not a picture"});
}
