#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/PICTURE/data_judoka_picture_list.h"
#include "TOOLS/DATA/PICTURE/data_picture_stage.h"
#include "TOOLS/DATA/PICTURE/data_preview_list.h"
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

    // The head (0 to 0.26 m over the head's node, 1 m high) fills the middle, framed from 0.31 m
    // under its face's middle (0.1 m up) to 0.31 m over it: the backdrop on the top row and the
    // sides, the hair's cap above the face, the judogi's cloth box (0.8 to 1 m) at the bottom.
    // The picture is not symmetric top to bottom.
    const UINT8 *backdrop = DATA_PICTURE_STAGE::PORTRAIT_BACKDROP;
    const std::array<INT32, 3> backdrop_pixel = {backdrop[0], backdrop[1], backdrop[2]};
    for (INT32 index = 0; index < 32; ++index)
    {
        for (const auto &[x, y] : {std::pair{index, 0}, std::pair{0, index}, std::pair{31, index}})
            ASSERT_EQ(picture.At(x, y), backdrop_pixel) << x << ", " << y;
    }
    const std::array<INT32, 3> face = picture.At(16, 16);
    EXPECT_GT(face[0], face[2] + 30) << "the skin, red over blue, at the centre";
    const std::array<INT32, 3> hair = picture.At(16, 8);
    EXPECT_LT(hair[0], 80) << "the dark hair above the face";
    bool it_has_cloth = false;
    for (INT32 y = 22; y < 32; ++y)
    {
        const std::array<INT32, 3> &pixel = picture.At(16, y);
        it_has_cloth = it_has_cloth || (pixel[0] > 60 && std::abs(pixel[0] - pixel[2]) < 20);
    }
    EXPECT_TRUE(it_has_cloth) << "the judogi below the head";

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

// A path's camera keeps the pair whole in the picture, at whatever angle it looks across.
TEST_F(DataPictureDrawTest, APathFramesThePairWholeFromEveryDirection)
{
    for (const REAL32 direction : {0.0f, 45.0f, 170.0f})
    {
        DATA_PICTURE_SHOT shot =
            MakeShot("path_whole", "judokas_holding_main_motion", DATA_PICTURE_SHOT::FRAMING::PATH);
        shot.Direction = direction;
        shot.FramedMotions = {"judokas_holding_main_motion"};
        const DATA_GENERATED_FILE_TABLE pictures = Draw({shot, DATA_PREVIEW_LIST::MakeOutlineShot(shot)},
                                                        "cache_" + std::to_string(INT32(direction)));
        ASSERT_EQ(pictures.count("path_whole_outline.dds"), 1u) << direction;
        EXPECT_EQ(DATA_PREVIEW_LIST::CheckPicture(pictures.at("path_whole.dds"),
                                                  pictures.at("path_whole_outline.dds")),
                  std::vector<std::string>())
            << direction;
    }
}

// Path pictures drawn in one run share the framings they can: each comes out as drawn alone.
TEST_F(DataPictureDrawTest, PathPicturesDrawnTogetherAreEachTheSameAsDrawnAlone)
{
    struct PATH_CASE
    {
        const char *Name;
        REAL32 Time;
        REAL32 Direction;
        std::vector<std::string> FramedMotions;
    };
    const PATH_CASE cases[] = {
        {"path_first", 0.1f, 0.0f, {"judokas_holding_main_motion"}},
        {"path_later", 0.3f, 0.0f, {"judokas_holding_main_motion"}},
        {"path_turned", 0.1f, 90.0f, {"judokas_holding_main_motion"}},
        {"path_framed_wider", 0.1f, 0.0f, {"judokas_holding_main_motion", "judokas_waiting_main_motion"}},
    };
    std::vector<DATA_PICTURE_SHOT> shots;
    for (const PATH_CASE &path_case : cases)
    {
        DATA_PICTURE_SHOT shot =
            MakeShot(path_case.Name, "judokas_holding_main_motion", DATA_PICTURE_SHOT::FRAMING::PATH);
        shot.Time = path_case.Time;
        shot.Direction = path_case.Direction;
        shot.FramedMotions = path_case.FramedMotions;
        shots.push_back(shot);
    }
    const std::map<std::string, std::string> together = GetBytes(Draw(shots, "cache_together"));
    for (const DATA_PICTURE_SHOT &shot : shots)
    {
        const std::map<std::string, std::string> alone = GetBytes(Draw({shot}, "cache_" + shot.Name));
        ASSERT_EQ(alone.count(shot.Name + ".dds"), 1u) << shot.Name;
        ASSERT_EQ(together.count(shot.Name + ".dds"), 1u) << shot.Name;
        EXPECT_TRUE(together.at(shot.Name + ".dds") == alone.at(shot.Name + ".dds")) << shot.Name;
    }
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

TEST_F(DataPictureDrawTest, TheJudokaPicturesShowTheRosterJudokaFaceAtTheCentreAndTheWinnerFromHisHead)
{
    // The fixture's roster: sorlin's file key is "s"; "x" is the key of a judoka the roster lacks.
    Folder.WriteData(DATA_TEXTURE_LIST::FILE_PATH, "skin_light 4x4 fill c08060\nhair_black 4x4 fill 202020\n"
                                                   "face_s 32x32 judoka s\nend_s 64x48 judoka s winning\n"
                                                   "face_x 32x32 judoka x\n");
    DATA_REPORT report;
    DATA_TEXTURE_LIST textures;
    ASSERT_TRUE(textures.Read(report, DATA_FOLDER(Folder.GetPhysicalPath("DATA")), {}, {"s", "x"}))
        << GetErrorText(report);
    const std::vector<DATA_MODEL_HEAD> heads = {
        {"sorlin", "skin_light", "hair_black", "short", "small", "none", "oval", 1}};
    DATA_JUDOKA_PICTURE_LIST list;
    {
        const DATA_GAME_MOUNT_SCOPE mounts(Folder.GetPhysicalPath("run"));
        ASSERT_TRUE(mounts.IsMounted()) << mounts.GetError();
        EXPECT_FALSE(list.Make(report, textures, DATA_FONT_LIST(), heads, DATA_MOTION_LIST(), "key"));
    }
    EXPECT_EQ(GetErrorText(report),
              "DATA/TEXTURE/textures.txt:5: judoka x is not in the roster (roster.txt)\n");
    ASSERT_EQ(list.GetShots().size(), 2u);
    const DATA_PICTURE_SHOT &portrait = list.GetShots()[0];
    EXPECT_EQ(portrait.JudokaIndices[0], 5);
    EXPECT_EQ(portrait.Framing, DATA_PICTURE_SHOT::FRAMING::PORTRAIT);
    EXPECT_FALSE(portrait.ItShowsMedal);
    const DATA_PICTURE_SHOT &winner = list.GetShots()[1];
    EXPECT_EQ(winner.Framing, DATA_PICTURE_SHOT::FRAMING::UPPER_BODY);
    EXPECT_EQ(winner.MotionName, DATA_JUDOKA_PICTURE_LIST::WINNING_MOTION);
    EXPECT_TRUE(winner.ItShowsMedal);

    const DATA_GENERATED_FILE_TABLE pictures = Draw(list.GetShots(), "cache");
    DATA_REPORT check_report;
    EXPECT_TRUE(list.CheckPictures(check_report, pictures)) << GetErrorText(check_report);
    // The winner is drawn at his size with one level (the fixture's pair stands too near for
    // the framing: the other fighter hides him).
    const DDS_PICTURE end = ReadDds(pictures.at("end_s.dds"));
    EXPECT_EQ(end.Width, 64);
    EXPECT_EQ(end.Height, 48);
    EXPECT_LE(end.LevelCount, 1);
    const UINT8 *backdrop = DATA_PICTURE_STAGE::PORTRAIT_BACKDROP;

    // A picture framed on the backdrop alone fails the check, with its line.
    DATA_GENERATED_FILE_TABLE wrong = pictures;
    DATA_TEXTURE_CANVAS plain(32, 32);
    for (INT32 y = 0; y < 32; ++y)
        for (INT32 x = 0; x < 32; ++x)
            plain.SetPixel(x, y, DATA_TEXTURE_COLOR{backdrop[0], backdrop[1], backdrop[2], 255});
    wrong["face_s.dds"] = plain.GetDdsBytes(false);
    wrong.erase("end_s.dds");
    DATA_REPORT wrong_report;
    EXPECT_FALSE(list.CheckPictures(wrong_report, wrong));
    EXPECT_EQ(GetErrorText(wrong_report),
              "DATA/TEXTURE/textures.txt:3: face_s: no face colour at its centre: 41 74 122 is nearer the "
              "backdrop than the skin\n"
              "DATA/TEXTURE/textures.txt:4: end_s is not drawn\n");
}

namespace
{
// How far the padded points reach in the picture from the camera, in tangents of its axis:
// left, right, bottom, top.
std::array<REAL32, 4> GetPaddedExtent(const std::vector<MATH_VECTOR_3> &points, const MATH_VECTOR_3 &eye,
                                      const MATH_VECTOR_3 &target)
{
    MATH_VECTOR_3 forward = target - eye;
    forward.Normalize();
    MATH_VECTOR_3 right = forward.GetCrossProduct(MATH_VECTOR_3(0.0f, 1.0f, 0.0f));
    right.Normalize();
    const MATH_VECTOR_3 up = right.GetCrossProduct(forward);
    const REAL32 pad = DATA_PICTURE_STAGE::BODY_PAD;
    std::array<REAL32, 4> extent = {1e9f, -1e9f, 1e9f, -1e9f};
    for (const MATH_VECTOR_3 &point : points)
    {
        const MATH_VECTOR_3 way = point - eye;
        const REAL32 ahead = way.GetDotProduct(forward) - pad;
        extent[0] = std::min(extent[0], (way.GetDotProduct(right) - pad) / ahead);
        extent[1] = std::max(extent[1], (way.GetDotProduct(right) + pad) / ahead);
        extent[2] = std::min(extent[2], (way.GetDotProduct(up) - pad) / ahead);
        extent[3] = std::max(extent[3], (way.GetDotProduct(up) + pad) / ahead);
    }
    return extent;
}
} // namespace

// The path camera stands as near as keeps the padded bodies within the picture and its margin,
// centred: the picture's edge is reached on one axis, whatever stretches towards the camera (a
// fighter lying on the mat along the view) or across it.
TEST(DataPathCamera, ThePairFillsThePictureCentredAndWhole)
{
    struct PAIR_CASE
    {
        const char *Name;
        REAL32 Direction;
        bool ItHasLyingFighter;
    };
    const PAIR_CASE cases[] = {
        {"standing, seen across", 0.0f, false},
        {"standing, seen aslant", 45.0f, false},
        {"one lying towards the camera", 0.0f, true},
        {"one lying, seen from the other side", 170.0f, true},
    };
    const REAL32 y_angle = 0.8f;
    const REAL32 limit = std::tan(y_angle * 0.5f) / (1.0f + DATA_PICTURE_STAGE::FRAME_MARGIN);
    for (const PAIR_CASE &pair_case : cases)
    {
        // Two standing fighters 0.7 m apart along Z, nodes from the ankles to the head; or the
        // second one lying on the mat along X, across the pull of direction 0.
        std::vector<MATH_VECTOR_3> points;
        for (REAL32 height = 0.1f; height < 1.75f; height += 0.2f)
            for (const REAL32 side : {-0.2f, 0.2f})
            {
                points.push_back(MATH_VECTOR_3(side, height, -0.35f));
                points.push_back(pair_case.ItHasLyingFighter ? MATH_VECTOR_3(-height, 0.15f, 0.35f + side)
                                                             : MATH_VECTOR_3(side, height, 0.35f));
            }
        MATH_VECTOR_3 eye, target;
        DATA_PICTURE_STAGE::GetPathCamera(points, pair_case.Direction, y_angle, 64, 64, eye, target);
        EXPECT_NEAR(eye.Y, DATA_PICTURE_STAGE::EYE_HEIGHT, 1e-4f) << pair_case.Name;
        const std::array<REAL32, 4> extent = GetPaddedExtent(points, eye, target);
        for (const REAL32 reach : extent)
            EXPECT_LE(std::fabs(reach), limit * 1.001f) << pair_case.Name;
        const REAL32 widest = std::max({-extent[0], extent[1], -extent[2], extent[3]});
        EXPECT_GE(widest, limit * 0.97f) << pair_case.Name << ": the camera stands farther than it needs";
        EXPECT_LE(std::fabs(extent[2] + extent[3]), limit * 0.1f)
            << pair_case.Name << ": not centred up and down";
    }
}
