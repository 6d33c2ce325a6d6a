/*
 * Checks which views are made for the arenas' pictures and how five pictures are joined into one
 * collage. The first test writes one flight into a test data folder, reads the arenas from it and
 * compares the views made, two for each arena kind. The second needs no folder: it fills canvases
 * in memory and samples the joined picture.
 */
#include "TOOLS/DATA/PICTURE/data_arena_picture_stage.h"
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DataArenaPictureStage, EachKindIsSeenFromItsFlightsFirstKeyAndOverItsMatUnderTheQuickPlayNames)
{
    DATA_TEST_FOLDER folder;
    // The first key's 3, -2.5 and 70 come back below as the loading view's eye X, eye Z and field
    // of view. The second key holds -2, 0 and 50 in those places, so a view taken from it would
    // fail.
    folder.WriteDojo("flight 0 3 2.5 -2.5 0 1 0 70\nflight 0.2 -2 1 0 0 1 0 50\n");
    DATA_REPORT report;
    DATA_DOJO_LIST dojos;
    ASSERT_TRUE(dojos.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    const std::vector<DATA_ARENA_VIEW> views = DATA_ARENA_PICTURE_STAGE::MakeViews(dojos);
    std::vector<std::string> names;
    for (const DATA_ARENA_VIEW &view : views)
        names.push_back(view.Name + " " + view.KindName + " " + std::to_string(view.Width) + "x" +
                        std::to_string(view.Height));
    EXPECT_EQ(
        names,
        (std::vector<std::string>{
            "loading_traditional_dojo traditional 512x256",
            "quickplay_menu_traditional_dojo traditional 256x128",
            "loading_championship_dojo championship 512x256",
            "quickplay_menu_championship_dojo_locked championship 256x128",
            "loading_stadium_dojo stadium 512x256", "quickplay_menu_stadium_dojo_locked stadium 256x128",
            "loading_world_championship_dojo world_championship 512x256",
            "quickplay_menu_world_championship_dojo_locked world_championship 256x128",
            "loading_outdoor_dojo outdoor 512x256", "quickplay_menu_outdoor_dojo_locked outdoor 256x128"}));
    // The loading picture takes the flight's first key.
    EXPECT_EQ(views[0].Eye.X, 3.0f);
    EXPECT_EQ(views[0].Eye.Z, -2.5f);
    EXPECT_EQ(views[0].FieldOfView, 70.0f);
    // The quick-play view stands inside the fixture's hall (8 x 6 x 4), looking at the mat's middle.
    const DATA_ARENA_VIEW &menu = views[1];
    // Z runs from the middle of the mat, so the hall's depth of 6 leaves 3 to either side.
    EXPECT_LT(std::abs(menu.Eye.Z), 3.0f);
    EXPECT_LT(menu.Eye.Y, 4.0f);
    EXPECT_GT(menu.Eye.Y, 0.5f);
    EXPECT_EQ(menu.Target.X, 0.0f);
    EXPECT_EQ(menu.Target.Z, 0.0f);
    // Another flight, another description: the cache draws the picture again.
    EXPECT_NE(views[0].GetDescription(), views[2].GetDescription());
}

TEST(DataArenaPictureStage, TheCollageSetsThreePicturesOverTwo)
{
    // Flat, distinct colours let one sampled pixel tell which picture lies there, however the
    // pictures are scaled.
    const DATA_TEXTURE_COLOR colors[] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
    std::vector<DATA_TEXTURE_CANVAS> pictures;
    for (const DATA_TEXTURE_COLOR &color : colors)
    {
        DATA_TEXTURE_CANVAS picture(256, 128);
        for (INT32 y = 0; y < 128; ++y)
            for (INT32 x = 0; x < 256; ++x)
                picture.SetPixel(x, y, color);
        pictures.push_back(picture);
    }
    const DATA_TEXTURE_CANVAS collage = DATA_ARENA_PICTURE_STAGE::MakeCollage(pictures, 256, 128);
    ASSERT_EQ(collage.GetWidth(), 256);
    ASSERT_EQ(collage.GetHeight(), 128);
    const struct
    {
        // Samples at y 10, 30 and 60 belong to the upper three pictures, those at 70 and 120 to
        // the lower two; 60 and 70 lie on either side of half the height, 64.
        INT32 X, Y, Picture;
    } samples[] = {{10, 10, 0}, {128, 30, 1}, {240, 60, 2}, {60, 70, 3}, {200, 120, 4}};
    for (const auto &sample : samples)
        EXPECT_EQ(collage.GetPixel(sample.X, sample.Y), colors[sample.Picture])
            << sample.X << " " << sample.Y;
}
