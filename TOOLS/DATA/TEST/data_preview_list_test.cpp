#include "TOOLS/DATA/PICTURE/data_picture_stage.h"
#include "TOOLS/DATA/PICTURE/data_preview_list.h"
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/READER/data_pending_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
// A motion of the frame count whose phases begin at the frames.
DATA_SAMPLED_MOTION MakeMotion(INT32 frame_count, const std::vector<std::pair<INT32, std::string>> &phases)
{
    DATA_SAMPLED_MOTION motion;
    motion.Curves.resize(1);
    motion.Curves[0].Samples.resize(size_t(frame_count));
    for (const auto &[frame, name] : phases)
        motion.Phases.push_back(DATA_MOTION_MARK{frame, 0, name});
    return motion;
}

std::string GetTimesText(const std::array<DATA_PREVIEW_LIST::PATH_TIME, 8> &times)
{
    std::string text;
    for (const DATA_PREVIEW_LIST::PATH_TIME &time : times)
        text += std::to_string(time.Motion) + "@" + std::to_string(INT32(time.Time / 0.04f + 0.5f)) + " ";
    return text;
}
} // namespace

TEST(DataPreviewList, ThePicturesAreTakenAtThePhaseMarksOfThePathsMotionsInOrder)
{
    // A throw whose entry holds the grip and the kuzushi, its throw the rest; frames of a motion
    // count from its own start, the last frame of one the first of the next.
    const DATA_SAMPLED_MOTION entry = MakeMotion(11, {{0, "grip"}, {4, "kuzushi"}});
    const DATA_SAMPLED_MOTION throw_motion =
        MakeMotion(31, {{0, "tsukuri"}, {6, "kake"}, {16, "fall"}, {24, "ukemi"}, {28, "recover"}});
    const DATA_SAMPLED_MOTION ground =
        MakeMotion(41, {{0, "entry"}, {8, "control"}, {16, "lock"}, {34, "release"}});
    const DATA_SAMPLED_MOTION bare = MakeMotion(20, {{0, "grip"}, {5, "kuzushi"}});
    const struct
    {
        const char *Name;
        std::vector<const DATA_SAMPLED_MOTION *> Motions;
        const char *Times;
    } cases[] = {
        // grip, kuzushi, tsukuri, kake, kake's middle (frame 16 + 5), fall, ukemi, end.
        {"throw", {&entry, &throw_motion}, "0@0 0@4 1@0 1@6 1@11 1@16 1@24 1@30 "},
        // entry, control, its middle, the lock at 0, 1/3 and 2/3 of its 18 frames, release, end.
        {"ground", {&ground}, "0@0 0@8 0@12 0@16 0@22 0@28 0@34 0@40 "},
        {"no kake", {&bare}, ""},
    };
    for (const auto &test_case : cases)
    {
        std::array<DATA_PREVIEW_LIST::PATH_TIME, 8> times;
        const bool it_has_times = DATA_PREVIEW_LIST::GetPictureTimes(test_case.Motions, times);
        EXPECT_EQ(it_has_times ? GetTimesText(times) : "", test_case.Times) << test_case.Name;
    }
}

TEST(DataPreviewList, TheCameraLooksAcrossTheFirstCameraOrDirectionOfThePath)
{
    DATA_SAMPLED_MOTION entry, thrown, swept, other;
    thrown.ItHasDirection = true;
    thrown.Direction = -135.0f;
    swept.ItHasDirection = true;
    swept.Direction = -100.0f;
    swept.ItHasCamera = true;
    swept.Camera = -150.0f;
    other.ItHasDirection = true;
    other.Direction = 40.0f;
    const struct
    {
        const char *Name;
        std::vector<const DATA_SAMPLED_MOTION *> Motions;
        REAL32 Direction;
    } cases[] = {
        {"none", {&entry}, 0.0f},
        {"the throw's direction after an entry without", {&entry, &thrown, &other}, -135.0f},
        {"the camera before the direction", {&entry, &swept, &thrown}, -150.0f},
        {"the first motion's direction before a later camera", {&other, &swept}, 40.0f},
    };
    for (const auto &test_case : cases)
        EXPECT_FLOAT_EQ(DATA_PREVIEW_LIST::GetCameraDirection(test_case.Motions), test_case.Direction)
            << test_case.Name;
}

TEST(DataPreviewList, TheHalfPictureAveragesEachBlockAndPutsTheFramesTopRowFirst)
{
    // A 4 x 2 frame read bottom row first: the bottom row red and green, the top row blue and a
    // grey of 10 and 30.
    std::vector<UINT8> pixels;
    const auto add = [&](UINT8 blue, UINT8 green, UINT8 red) {
        pixels.insert(pixels.end(), {blue, green, red, 0});
    };
    add(0, 0, 200), add(0, 0, 100), add(0, 200, 0), add(0, 100, 0);
    add(200, 0, 0), add(100, 0, 0), add(10, 10, 10), add(30, 30, 30);
    // Read again as a 4 x 2 frame of which the half is 2 x 1: each pixel the mean of 2 x 2.
    std::vector<UINT8> four_rows = pixels;
    four_rows.insert(four_rows.end(), pixels.begin(), pixels.end());
    const DATA_TEXTURE_CANVAS half = DATA_PICTURE_STAGE::MakeHalfPicture(four_rows, 4, 4);
    ASSERT_EQ(half.GetWidth(), 2);
    ASSERT_EQ(half.GetHeight(), 2);
    const DATA_TEXTURE_COLOR expected[2][2] = {{{75, 0, 75, 255}, {10, 85, 10, 255}},
                                               {{75, 0, 75, 255}, {10, 85, 10, 255}}};
    for (INT32 y = 0; y < 2; ++y)
        for (INT32 x = 0; x < 2; ++x)
            EXPECT_EQ(half.GetPixel(x, y), expected[y][x]) << x << ", " << y;

    // Not symmetric top to bottom: the top row of the picture is the frame's last row.
    const DATA_TEXTURE_CANVAS tall = DATA_PICTURE_STAGE::MakeHalfPicture(pixels, 2, 4);
    ASSERT_EQ(tall.GetHeight(), 2);
    EXPECT_EQ(tall.GetPixel(0, 0), (DATA_TEXTURE_COLOR{10, 10, 85, 255})) << "the top: grey and blue";
    EXPECT_EQ(tall.GetPixel(0, 1), (DATA_TEXTURE_COLOR{75, 75, 0, 255})) << "the bottom: green and red";
}

TEST(DataPreviewList, ThePendingListOnlyShrinks)
{
    DATA_TEST_FOLDER folder;
    folder.WritePending("", {"o_goshi"});
    const struct
    {
        const char *Name;
        std::vector<std::string> Undrawn;
        std::string Error;
    } cases[] = {
        {"as listed", {}, ""},
        {"a listed one is drawn", {"uchi_mata"}, "pending no more: uchi_mata"},
        {"an undrawn one is not listed", {"o_goshi"}, "o_goshi cannot be drawn"},
    };
    for (const auto &test_case : cases)
    {
        DATA_PENDING_LIST pending;
        DATA_REPORT report;
        ASSERT_TRUE(pending.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))))
            << GetErrorText(report);
        std::vector<std::string> undrawn;
        for (const auto &[name, line] : pending.GetPreviews())
            undrawn.push_back(name);
        // The case's names are drawn when listed, undrawn when not.
        for (const std::string &name : test_case.Undrawn)
        {
            const auto found = std::find(undrawn.begin(), undrawn.end(), name);
            if (found != undrawn.end())
                undrawn.erase(found);
            else
                undrawn.push_back(name);
        }
        const bool it_passes = pending.CheckPreviews(report, undrawn);
        EXPECT_EQ(it_passes, test_case.Error.empty()) << test_case.Name;
        EXPECT_NE(GetErrorText(report).find(test_case.Error), std::string::npos)
            << test_case.Name << ": " << GetErrorText(report);
    }
}

namespace
{
// A 16 x 16 picture of the backdrop (a grey-green mat and wall, with a blue mark on the mat at
// its bottom left corner) with the two fighters' boxes, and its outline: the boxes alone over the
// outline backdrop.
struct FIXTURE_PICTURE
{
    PRIMITIVE_UINT8_ARRAY Picture;
    PRIMITIVE_UINT8_ARRAY Outline;
};

FIXTURE_PICTURE MakePicture(INT32 white_x, INT32 blue_x, INT32 box_top = 4, bool it_has_mark = true)
{
    const UINT8 *backdrop = DATA_PICTURE_STAGE::OUTLINE_BACKDROP;
    DATA_TEXTURE_CANVAS canvas(16, 16), outline(16, 16);
    for (INT32 y = 0; y < 16; ++y)
        for (INT32 x = 0; x < 16; ++x)
        {
            DATA_TEXTURE_COLOR color{90, 120, 70, 255};
            if (it_has_mark && x < 3 && y >= 13)
                color = {40, 70, 170, 255};
            DATA_TEXTURE_COLOR shape{backdrop[0], backdrop[1], backdrop[2], 255};
            if (y >= box_top && y < 14 && x >= white_x && x < white_x + 3)
                color = shape = {200, 200, 196, 255};
            if (y >= box_top && y < 14 && x >= blue_x && x < blue_x + 3)
                color = shape = {30, 60, 160, 255};
            canvas.SetPixel(x, y, color);
            outline.SetPixel(x, y, shape);
        }
    return {canvas.GetDdsBytes(false), outline.GetDdsBytes(false)};
}
} // namespace

TEST(DataPreviewList, APictureHoldsBothJudogisAndNoFighterOnItsBorder)
{
    const FIXTURE_PICTURE in_view = MakePicture(4, 9);
    const struct
    {
        const char *Name;
        PRIMITIVE_UINT8_ARRAY Picture;
        PRIMITIVE_UINT8_ARRAY Outline;
        std::string Fault;
    } cases[] = {
        // The mat's blue mark on the border is no fighter.
        {"both in view", in_view.Picture, in_view.Outline, ""},
        {"blue cut at the right", MakePicture(4, 13).Picture, MakePicture(4, 13).Outline,
         "a fighter on its border at 15, 4: he is cut off"},
        {"white cut at the top", MakePicture(4, 9, 0).Picture, MakePicture(4, 9, 0).Outline,
         "a fighter on its border at 4, 0: he is cut off"},
        {"white cut at the left, over the mark", MakePicture(0, 9).Picture, MakePicture(0, 9).Outline,
         "a fighter on its border at 0, 4: he is cut off"},
        {"white alone", MakePicture(4, 30, 4, false).Picture, MakePicture(4, 30, 4, false).Outline,
         "no judogi blue: the blue fighter is not in view"},
        {"an outline of another size", in_view.Picture, DATA_TEXTURE_CANVAS(8, 8).GetDdsBytes(false),
         "its outline is not a picture of its size"},
    };
    for (const auto &test_case : cases)
    {
        const std::vector<std::string> faults =
            DATA_PREVIEW_LIST::CheckPicture(test_case.Picture, test_case.Outline);
        EXPECT_EQ(faults.empty() ? "" : faults[0], test_case.Fault) << test_case.Name;
    }

    // Two successive previews of a motion that are the same; a technique picture is no preview;
    // each is checked beside its outline, which must be there.
    std::vector<DATA_PICTURE_SHOT> shots(4);
    shots[0].Name = "o_goshi_01";
    shots[1].Name = "o_goshi_02";
    shots[2].Name = "o_goshi_03";
    shots[3].Name = "technique_00";
    DATA_GENERATED_FILE_TABLE pictures;
    for (INT32 index = 0; index < 3; ++index)
    {
        shots.push_back(DATA_PREVIEW_LIST::MakeOutlineShot(shots[size_t(index)]));
        const FIXTURE_PICTURE picture = MakePicture(index == 0 ? 3 : 4, 9);
        pictures[shots[size_t(index)].Name + ".dds"] = picture.Picture;
        pictures[shots.back().Name + ".dds"] = picture.Outline;
    }
    pictures["technique_00.dds"] = MakePicture(4, 9).Picture;
    DATA_REPORT report;
    EXPECT_FALSE(DATA_PREVIEW_LIST::CheckPictures(report, shots, pictures));
    EXPECT_EQ(GetErrorText(report),
              "preview: o_goshi_03 is the same as o_goshi_02: the motion does not move between its marks\n"
              "preview: technique_00: its outline is not drawn\n");
}
