#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/TEST/data_draw_test.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"

#include <gtest/gtest.h>

namespace
{
// The fixture's models written with textures of plain colours and the project's material
// effects, mounted with fresh pools, drawn on the GL device as the graphic system's.
class DataModelDrawTest : public DataDrawTest
{
protected:
    DataModelDrawTest() : DataDrawTest("DATA_MODEL_DRAW_TEST\\") {}

    // The models, their textures and the project's material effects in the run folder.
    void WriteRunFolder() override
    {
        Folder.WriteMotions();
        Folder.WriteData("TEXTURE/textures.txt", "judogi_white 4x4 fill ffffff\n"
                                                 "judogi_blue 4x4 fill 2040c0\n"
                                                 "belt 4x4 fill 202020\n"
                                                 "skin_medium 4x4 fill c08060\n"
                                                 "badge_stub 4x4 fill ffffff\n"
                                                 "logo_stub 4x4 fill ffffff\n"
                                                 "flag_stub 4x4 fill ffffff\n"
                                                 "medal_gold 4x4 fill ffd000\n");
        const DATA_FOLDER data_folder(Folder.GetPhysicalPath("DATA"));
        DATA_REPORT report;
        DATA_SKELETON skeleton;
        DATA_MODEL_LIST models;
        DATA_TEXTURE_LIST textures;
        DATA_GENERATED_FILE_TABLE files;
        ASSERT_TRUE(skeleton.Read(report, data_folder) && models.Read(report, data_folder, skeleton) &&
                    models.WriteFiles(report, skeleton, files) && textures.Read(report, data_folder) &&
                    textures.WriteFiles(report, DATA_FONT_LIST(), files))
            << GetErrorText(report);
        WriteGeneratedFiles(files);
        for (const char *effect :
             {"judoka_cloth_shader.fx", "judoka_skin_shader.fx", "judoka_unlit_shader.fx"})
            CopyProjectEffect(effect);
    }
};
} // namespace

TEST_F(DataModelDrawTest, ThePairAtItsBindPoseShowsFighterZeroInWhiteAndFighterOneInBlue)
{
    const VIRTUAL_DYNAMIC_OBJECT_REF object = VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(
        PRIMITIVE_TEXT("judoka_pair_bodies_entity"));
    ASSERT_FALSE(object.IsNull() || object->GraphicObject.IsNull());
    GRAPHIC_DYNAMIC_MODEL &bodies = static_cast<GRAPHIC_DYNAMIC_MODEL &>(*object->GraphicObject);
    bodies.RootNode->UpdateTransformMatrices();

    // Seen from the fighters' left: the pair's Z across the screen, from -1 to 1 m, its height
    // up from 0.4 to 1.4 m, its X into the screen (a right-handed view, not a mirror image).
    const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    const HOST_MATRIX side = {{0, 0, 0.5f, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, -1.8f, 0.5f, 1}};
    Device->SetTransform(HOST_TRANSFORM_WORLD, identity);
    Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
    Device->SetTransform(HOST_TRANSFORM_PROJECTION, side);
    GRAPHIC_SYSTEM::CountFrame();
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
    for (INT32 part = 0; part < 2; ++part)
        bodies.DynamicModelTable[part]->RenderNodeTable[0]->Mesh->Render();
    const std::vector<UINT8> pixels = ReadBack();

    // The judogi box around "center", below the belt: 0.85 m high.
    const INT32 row = INT32(HEIGHT * (1.0f - (2.0f * 0.85f - 1.8f + 1.0f) * 0.5f));
    const RGB white = GetChannels(GetPixel(pixels, WIDTH / 4, row));
    const RGB blue = GetChannels(GetPixel(pixels, WIDTH * 3 / 4, row));
    EXPECT_GT(white.Red, 40);
    EXPECT_LT(std::abs(white.Red - white.Blue), 12) << "white is grey under any light";
    EXPECT_LT(std::abs(white.Green - white.Blue), 12);
    // A side the light grazes: the white cloth stays light, not mid-grey.
    EXPECT_GT(white.Red, 150) << "white reads white";
    EXPECT_GT(blue.Blue, blue.Red + 30) << "blue by its balance";
    EXPECT_GT(blue.Blue, blue.Green + 15);
    // Between the fighters and above them: the clear colour.
    EXPECT_EQ(GetPixel(pixels, WIDTH / 2, row), BLACK);
    EXPECT_EQ(GetPixel(pixels, WIDTH / 4, 1), BLACK);
}
