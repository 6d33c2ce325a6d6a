#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_picture_stage.h"
#include "TOOLS/DATA/data_preview_list.h"
#include "TOOLS/DATA/data_texture_canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The pixels of an A8R8G8B8 DDS file of one level, row 0 the top, as red, green, blue.
struct DDS_PICTURE
{
    INT32 Width = 0;
    INT32 Height = 0;
    INT32 LevelCount = 0;
    std::vector<std::array<INT32, 3>> Pixels;

    const std::array<INT32, 3> &At(INT32 x, INT32 y) const { return Pixels[size_t(y * Width + x)]; }
};

UINT32 ReadWord(const PRIMITIVE_UINT8_ARRAY &bytes, INT32 offset)
{
    UINT32 word = 0;
    std::memcpy(&word, bytes.GetItemArray() + offset, 4);
    return word;
}

DDS_PICTURE ReadDds(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    DDS_PICTURE picture;
    if (bytes.GetItemCount() < 128)
        return picture;
    picture.Height = INT32(ReadWord(bytes, 12));
    picture.Width = INT32(ReadWord(bytes, 16));
    picture.LevelCount = INT32(ReadWord(bytes, 28));
    if (bytes.GetItemCount() < 128 + picture.Width * picture.Height * 4)
        return DDS_PICTURE();
    for (INT32 index = 0; index < picture.Width * picture.Height; ++index)
    {
        const UINT8 *pixel = bytes.GetItemArray() + 128 + index * 4;
        picture.Pixels.push_back({pixel[2], pixel[1], pixel[0]});
    }
    return picture;
}

// The fixture's game built into "run/": the sample data, the models' textures plain colours
// (the judogi white and blue, the skin brown) and their effects the project's.
class DataPictureDrawTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Folder.WriteMotions();
        Folder.WritePending();
        Folder.WriteTexts();
        Folder.WriteTechniques();
        Folder.WriteConfiguration();
        std::string effect_lines;
        for (const char *effect :
             {"judoka_cloth_shader.fx", "judoka_skin_shader.fx", "judoka_unlit_shader.fx", "dojo_shader.fx",
              "graphic_render_depthmap_shadow_to_texture_shader.fx",
              "graphic_render_projective_shadow_to_texture_shader.fx",
              "graphic_render_projective_shadow_shader.fx", "graphic_render_fake_shadow_shader.fx",
              "graphic_render_fog_pass_shader.fx"})
        {
            std::ifstream source(std::filesystem::path(DIZA_SOURCE_DIR) / "DATA" / "EFFECT" / effect,
                                 std::ios::binary);
            std::ostringstream text;
            text << source.rdbuf();
            Folder.WriteData(std::string("EFFECT/") + effect, text.str());
            effect_lines += std::string("EFFECT/") + effect + " diza.pak EFFECT\\\n";
        }
        Folder.WritePacks(effect_lines);
        for (const char *name : DATA_TEST_FOLDER::MODEL_TEXTURE_NAMES)
        {
            const std::string texture = name;
            DATA_TEXTURE_COLOR color{255, 255, 255, 255};
            if (texture == "judogi_blue")
                color = {32, 64, 192, 255};
            else if (texture.rfind("skin", 0) == 0)
                color = {192, 128, 96, 255};
            else if (texture == "belt" || texture == "hair_black")
                color = {32, 32, 32, 255};
            DATA_TEXTURE_CANVAS canvas(4, 4);
            for (INT32 y = 0; y < 4; ++y)
                for (INT32 x = 0; x < 4; ++x)
                    canvas.SetPixel(x, y, color);
            const PRIMITIVE_UINT8_ARRAY bytes = canvas.GetDdsBytes();
            Folder.WriteData("MODEL/TEXTURE/" + texture + ".dds",
                             std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                                         size_t(bytes.GetItemCount())));
        }
        DATA_REPORT report;
        ASSERT_TRUE(BuildRunFolder(report, Folder.GetPhysicalPath("DATA"), Folder.GetPhysicalPath("run")))
            << GetErrorText(report);
        // The roster names the pair's heads; its own checks need more than the pictures do.
        Folder.WriteFile("run/PC/roster.txt",
                         "Akira A JPN\nBruno B BRA\nCarlos C ESP\nDastro D RUS\nEmil E GER\n"
                         "Sorlin S ALG\nKarl K AUT\nKenji K JPN\nVarek V ITA\n");
        // The pair's two judokas at the level a mode builds them.
        for (const char *key : {"s", "d"})
        {
            std::string profile = std::string("name ") + (key[0] == 's' ? "SORLIN" : "DASTRO") +
                                  "\nbelt black\nstrength 2\nspeed 2\ntiming 2\n"
                                  "stability 2\nburst 2\nstamina 2\n";
            for (GAME_COMBAT_TECHNIQUE_INDEX technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT;
                 ++technique)
                profile += std::string("technique ") +
                           GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique) + " 1\n";
            Folder.WriteFile(std::string("run/PC/") + key + "_level_3_profile.txt", profile);
        }
    }

    // Draws the shots from the run folder with the cache of the name.
    DATA_GENERATED_FILE_TABLE Draw(const std::vector<DATA_PICTURE_SHOT> &shots, const std::string &cache)
    {
        DATA_GENERATED_FILE_TABLE pictures;
        DATA_REPORT report;
        EXPECT_TRUE(DATA_PICTURE_STAGE::Run(report, Folder.GetPhysicalPath("run"),
                                            Folder.GetPhysicalPath(cache).GetCharacters(), shots, pictures))
            << GetErrorText(report);
        EXPECT_FALSE(IsErrorPending());
        return pictures;
    }

    DATA_TEST_FOLDER Folder;
    // The fixture's arenas have stand-in textures, which the drawing reports.
    TEST_DIAGNOSTICS Diagnostics;
};

// Each file's bytes, by name.
std::map<std::string, std::string> GetBytes(const DATA_GENERATED_FILE_TABLE &files)
{
    std::map<std::string, std::string> bytes;
    for (const auto &[name, content] : files)
        bytes[name] = std::string(reinterpret_cast<const char *>(content.GetItemArray()),
                                  size_t(content.GetItemCount()));
    return bytes;
}

// A 32 x 32 picture of the fixture's sorlin and dastro in the motion, framed as asked.
DATA_PICTURE_SHOT MakeShot(const char *name, const char *motion_name, DATA_PICTURE_SHOT::FRAMING framing)
{
    DATA_PICTURE_SHOT shot;
    shot.Name = name;
    shot.Width = 32;
    shot.Height = 32;
    shot.JudokaIndices[0] = 5;
    shot.JudokaIndices[1] = 3;
    shot.MotionName = motion_name;
    shot.Framing = framing;
    return shot;
}
} // namespace

TEST_F(DataPictureDrawTest, APortraitShowsTheFighterOverThePlainBackdropTheSameAtEveryDrawing)
{
    // Fighter 0 seen from the front over the plain backdrop.
    const DATA_PICTURE_SHOT portrait =
        MakeShot("portrait_test", "judokas_waiting_main_motion", DATA_PICTURE_SHOT::FRAMING::PORTRAIT);
    const DATA_GENERATED_FILE_TABLE pictures = Draw({portrait}, "cache_a");
    ASSERT_EQ(pictures.count("portrait_test.dds"), 1u);
    const DDS_PICTURE picture = ReadDds(pictures.at("portrait_test.dds"));
    ASSERT_EQ(picture.Width, 32);
    ASSERT_EQ(picture.Height, 32);
    EXPECT_LE(picture.LevelCount, 1) << "one level";

    // The backdrop on the sides and the bottom row, and below the cloth box (0.8 to 1 m high,
    // the picture's middle at 0.88 m): the picture is not symmetric top to bottom, where the
    // skin box above goes out of the picture.
    const std::array<INT32, 3> backdrop = picture.At(0, 31);
    EXPECT_GT(backdrop[2], backdrop[0] + 40) << "a blue backdrop";
    for (INT32 index = 0; index < 32; ++index)
    {
        for (const auto &[x, y] : {std::pair{index, 31}, std::pair{0, index}, std::pair{31, index}})
            ASSERT_EQ(picture.At(x, y), backdrop) << x << ", " << y;
    }
    for (INT32 y = 24; y < 32; ++y)
        EXPECT_EQ(picture.At(16, y), backdrop) << "under the body, row " << y;
    EXPECT_NE(picture.At(16, 1), backdrop) << "the skin box above the body, row 1";
    // The judogi, white however lit, at the centre.
    const std::array<INT32, 3> centre = picture.At(16, 16);
    EXPECT_GT(centre[0], 60);
    EXPECT_LT(std::abs(centre[0] - centre[2]), 20);

    // Another cache draws it again, the same bytes; the first cache's picture stands until a
    // description changes.
    EXPECT_EQ(GetBytes(Draw({portrait}, "cache_b")), GetBytes(pictures));
    const std::string cached = Folder.GetPosixPath("cache_a/portrait_test.dds");
    {
        std::ofstream(cached, std::ios::binary) << "kept";
    }
    EXPECT_EQ(Draw({portrait}, "cache_a").at("portrait_test.dds").GetItemCount(), 4)
        << "taken from the cache";
    DATA_PICTURE_SHOT changed = portrait;
    changed.InputKey = "another arena";
    EXPECT_EQ(GetBytes(Draw({changed}, "cache_a")), GetBytes(pictures)) << "drawn again";
}

TEST_F(DataPictureDrawTest, APathIsSeenSideOnWithBothFightersInTheArena)
{
    DATA_PICTURE_SHOT shot =
        MakeShot("path_test", "judokas_holding_main_motion", DATA_PICTURE_SHOT::FRAMING::PATH);
    shot.Time = 0.1f;
    shot.FramedMotions = {"judokas_holding_main_motion"};
    const DATA_GENERATED_FILE_TABLE pictures =
        Draw({shot, DATA_PREVIEW_LIST::MakeOutlineShot(shot)}, "cache");
    ASSERT_EQ(pictures.count("path_test.dds"), 1u);
    const DDS_PICTURE picture = ReadDds(pictures.at("path_test.dds"));
    ASSERT_EQ(picture.Width, 32);
    // Seen across the pull (along X), fighter 0 (white, grey however lit, at -Z) on one side of
    // the picture, fighter 1 (blue, at +Z) on the other, both within it.
    bool it_has_white = false, it_has_blue = false;
    for (const std::array<INT32, 3> &pixel : picture.Pixels)
    {
        it_has_white = it_has_white || (pixel[0] > 80 && std::abs(pixel[0] - pixel[2]) < 20 &&
                                        std::abs(pixel[1] - pixel[2]) < 20);
        it_has_blue = it_has_blue || pixel[2] > pixel[0] + 60;
    }
    EXPECT_TRUE(it_has_white);
    EXPECT_TRUE(it_has_blue);

    // The outline: the same pair from the same camera over its backdrop alone. Wherever the
    // picture shows more than the fixture's unlit black arena, the outline shows a fighter.
    ASSERT_EQ(pictures.count("path_test_outline.dds"), 1u);
    const DDS_PICTURE outline = ReadDds(pictures.at("path_test_outline.dds"));
    ASSERT_EQ(outline.Width, 32);
    const UINT8 *backdrop = DATA_PICTURE_STAGE::OUTLINE_BACKDROP;
    const std::array<INT32, 3> backdrop_pixel = {backdrop[0], backdrop[1], backdrop[2]};
    EXPECT_EQ(outline.At(0, 0), backdrop_pixel);
    INT32 fighter_count = 0;
    for (size_t index = 0; index < outline.Pixels.size(); ++index)
    {
        const bool it_is_fighter = outline.Pixels[index] != backdrop_pixel;
        fighter_count += it_is_fighter ? 1 : 0;
        if (picture.Pixels[index] != std::array<INT32, 3>{0, 0, 0})
        {
            EXPECT_TRUE(it_is_fighter) << "pixel " << index;
        }
    }
    EXPECT_GT(fighter_count, 0);
    EXPECT_EQ(
        DATA_PREVIEW_LIST::CheckPicture(pictures.at("path_test.dds"), pictures.at("path_test_outline.dds")),
        std::vector<std::string>());
}

TEST_F(DataPictureDrawTest, APortraitDrawnAfterAPathInTheArenaIsTheSameAsBefore)
{
    const DATA_PICTURE_SHOT portrait =
        MakeShot("portrait_test", "judokas_waiting_main_motion", DATA_PICTURE_SHOT::FRAMING::PORTRAIT);
    DATA_PICTURE_SHOT path =
        MakeShot("path_test", "judokas_holding_main_motion", DATA_PICTURE_SHOT::FRAMING::PATH);
    path.FramedMotions = {"judokas_holding_main_motion"};
    const DATA_GENERATED_FILE_TABLE before = Draw({portrait}, "cache_a");
    Draw({path}, "cache_b");
    const DATA_GENERATED_FILE_TABLE after = Draw({portrait}, "cache_c");
    EXPECT_TRUE(GetBytes(after) == GetBytes(before)) << "the portrait is lit otherwise";
}
