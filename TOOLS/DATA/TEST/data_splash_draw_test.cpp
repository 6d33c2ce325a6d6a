/*
 * Draws the splash pictures on a real GL device and checks what reaches the screen. The fixture
 * bakes the pictures from the project's recipes and writes them as DDS files, keeping a copy of
 * each canvas in memory. The test then loads each file through the engine's texture and sprite
 * classes, renders it on a black screen and compares pixels read back with the canvas. It needs
 * WriteRunFolder to have run, since both the files and the canvases come from there.
 */
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/READER/data_judoka_list.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/TEST/data_draw_test.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The splash pictures, in showing order.
const char *const SPLASH_NAMES[] = {"bumper1", "bumper_vantor"};

// The project's splash pictures drawn from its own recipes, fonts and heads, written as the
// run folder's DDS files beside the project's sprite effect; the GL device's back buffer sized
// as a 4:3 screen.
class DataSplashDrawTest : public DataDrawTest
{
protected:
    static constexpr INT32 SCREEN_WIDTH = 640;
    static constexpr INT32 SCREEN_HEIGHT = 480;

    DataSplashDrawTest() : DataDrawTest("DATA_SPLASH_DRAW_TEST\\") {}

    void SetUp() override
    {
        DataDrawTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check is
        // needed to avoid using a Device that was not set up.
        if (HasFatalFailure())
            return;
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = SCREEN_WIDTH;
        presentation.BackBufferHeight = SCREEN_HEIGHT;
        ASSERT_TRUE(Device->Reset(presentation)) << Device->GetErrorText();
        // Sprites share one effect that outlives any single sprite. It is dropped after the reset
        // and again in TearDown, so that no effect from another test's device is used here or left
        // behind.
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
    }
    void TearDown() override
    {
        // Released before the base class tears down, the reverse of the order in SetUp.
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
        DataDrawTest::TearDown();
    }

    void WriteRunFolder() override
    {
        // The recipes name fonts, heads and judokas, so the lists behind those are copied along
        // with the textures file.
        for (const char *path : {"FONT/fonts.txt", "FONT/code_texts.txt", "TEXTURE/textures.txt",
                                 "MOTION/skeleton.txt", "MODEL/body.txt", "MODEL/referee.txt",
                                 "MODEL/head.txt", "RULES/judokas.txt", "RULES/levels.txt"})
            Folder.WriteData(path, ReadProjectData(path));
        const DATA_FOLDER data_folder(Folder.GetPhysicalPath("DATA"));
        DATA_REPORT report;
        DATA_FONT_LIST fonts;
        DATA_SKELETON skeleton;
        DATA_MODEL_LIST models;
        DATA_TEXTURE_LIST textures;
        DATA_JUDOKA_LIST judokas;
        // The judokas are read first because their keys are an input to the texture list below.
        ASSERT_TRUE(judokas.Read(report, data_folder)) << GetErrorText(report);
        std::vector<std::string> judoka_keys;
        for (const DATA_JUDOKA &judoka : judokas.GetJudokas())
            judoka_keys.push_back(judoka.Key);
        // The order matters: the models need the skeleton, and the textures need the heads from
        // the models. The && stops at the first list that fails, so none is read with an unread
        // one as its input.
        ASSERT_TRUE(fonts.Read(report, data_folder) && skeleton.Read(report, data_folder) &&
                    models.Read(report, data_folder, skeleton) &&
                    textures.Read(report, data_folder, models.GetHeads(), judoka_keys))
            << GetErrorText(report);
        // Only the two pictures are baked with the fonts they use.
        ASSERT_TRUE(fonts.Bake(report)) << GetErrorText(report);
        DATA_GENERATED_FILE_TABLE files;
        for (const char *name : SPLASH_NAMES)
        {
            const DATA_TEXTURE_RECIPE *recipe = textures.FindTexture(name);
            ASSERT_NE(recipe, nullptr) << name;
            // One pixel is only a starting size; the width and height that the test uses are those
            // the canvas has after Draw.
            DATA_TEXTURE_CANVAS picture(1, 1);
            ASSERT_TRUE(textures.Draw(report, *recipe, fonts, picture)) << GetErrorText(report);
            files[std::string(name) + ".dds"] = picture.GetDdsBytes();
            // Pushed in the order of SPLASH_NAMES, because the test uses one index for both.
            Pictures.push_back(picture);
        }
        WriteGeneratedFiles(files);
        CopyProjectEffect(GRAPHIC_INTERFACE_SPRITE::EFFECT_FILE_NAME);
    }

    static std::string ReadProjectData(const std::string &path)
    {
        // Binary mode keeps the bytes and line ends as they are in the project. A file that cannot
        // be opened gives an empty text here, with no error of its own.
        std::ifstream source(std::filesystem::path(DIZA_SOURCE_DIR) / "DATA" / path, std::ios::binary);
        std::ostringstream text;
        text << source.rdbuf();
        return text.str();
    }

    // The pixel at a column and a row from the top of the read-back screen, as red, green, blue.
    RGB At(const std::vector<UINT8> &pixels, INT32 x, INT32 row)
    {
        return GetChannels(GetPixel(pixels, x, row));
    }

    static bool IsNear(const RGB &pixel, const DATA_TEXTURE_COLOR &color, INT32 tolerance)
    {
        // Each channel must lie within the tolerance, the limit included, and alpha is not
        // compared. A tolerance of 0 asks for the exact colour.
        return std::abs(pixel.Red - color.Red) <= tolerance &&
               std::abs(pixel.Green - color.Green) <= tolerance &&
               std::abs(pixel.Blue - color.Blue) <= tolerance;
    }

    // How far the colour reaches from the screen's centre along the step, in pixels.
    INT32 GetReach(const std::vector<UINT8> &pixels, const DATA_TEXTURE_COLOR &color, INT32 step_x,
                   INT32 step_y)
    {
        // Walks outward one pixel at a time and stops at the first that differs by more than 24 in
        // some channel. The centre pixel is not counted, so opposite reaches add up without
        // counting it twice.
        INT32 reach = 0;
        while (reach < SCREEN_HEIGHT / 2 && IsNear(At(pixels, SCREEN_WIDTH / 2 + step_x * (reach + 1),
                                                      SCREEN_HEIGHT / 2 + step_y * (reach + 1)),
                                                   color, 24))
            ++reach;
        return reach;
    }

    // The canvases as drawn, kept as the reference for the colours and sizes on the screen.
    std::vector<DATA_TEXTURE_CANVAS> Pictures;
};
} // namespace

TEST_F(DataSplashDrawTest, EachSplashPictureFillsTheSplashBoxUndistortedOnBlack)
{
    ASSERT_EQ(Pictures.size(), 2u);
    for (size_t index = 0; index < Pictures.size(); ++index)
    {
        const DATA_TEXTURE_CANVAS &picture = Pictures[index];
        SCOPED_TRACE(SPLASH_NAMES[index]);
        // The splash box: half the screen wide, width / height of the first picture tall, centred.
        const REAL32 ratio = REAL32(Pictures[0].GetWidth()) / REAL32(Pictures[0].GetHeight());
        VARIABLE_RECTANGLE box;
        box.Value = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.5f - ratio * 0.5f),
                                        MATH_VECTOR_2(0.75f, 0.5f + ratio * 0.5f));
        COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture =
            GRAPHIC_2D_TEXTURE::CreateFromDdsFile(GetPrimitiveText(SPLASH_NAMES[index]));
        COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> sprite(new GRAPHIC_INTERFACE_SPRITE());
        sprite->Initialize(*texture, box, nullptr);
        // Loading and initializing report trouble through the pending error, so it is checked once
        // for both before anything is drawn.
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();

        // The clear gives the pixels outside the box their exact black and removes the picture
        // drawn in the previous round.
        ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, BLACK, 1.0f, 0));
        sprite->Render();
        const std::vector<UINT8> pixels = ReadBack();

        // The picture's centre at the screen's centre, black beside and above the box.
        const DATA_TEXTURE_COLOR centre = picture.GetPixel(picture.GetWidth() / 2, picture.GetHeight() / 2);
        EXPECT_TRUE(IsNear(At(pixels, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2), centre, 8));
        // The box covers columns 160 to 480, so columns 80 and 560 lie beside it. The other two
        // points are 8 pixels above and below its edges, half its height being ratio * 240 pixels.
        for (const auto &[x, row] : {std::pair{SCREEN_WIDTH / 8, SCREEN_HEIGHT / 2},
                                     std::pair{SCREEN_WIDTH * 7 / 8, SCREEN_HEIGHT / 2},
                                     std::pair{SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 - INT32(ratio * 240) - 8},
                                     std::pair{SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 + INT32(ratio * 240) + 8}})
            EXPECT_TRUE(IsNear(At(pixels, x, row), {0, 0, 0, 255}, 0)) << x << ", " << row;

        // The plain disc about the centre stays round: as wide as tall within 2%.
        const INT32 width = GetReach(pixels, centre, -1, 0) + GetReach(pixels, centre, 1, 0) + 1;
        const INT32 height = GetReach(pixels, centre, 0, -1) + GetReach(pixels, centre, 0, 1) + 1;
        // More than 120 pixels are asked for, so that the ratio below is not taken from a small
        // patch, where one pixel would weigh more than the 2% allowed.
        EXPECT_GT(height, SCREEN_HEIGHT / 4) << "the disc holds a good part of the box";
        EXPECT_NEAR(REAL32(width) / REAL32(height), 1.0f, 0.02f) << width << " x " << height;
    }
    // Checked after the loop, so an error reported while either picture was drawn fails the test
    // even if the pixels were right.
    EXPECT_EQ(Diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 0)
        << Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "\n");
}
