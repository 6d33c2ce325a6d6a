#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "TOOLS/DATA/BUILDER/data_dojo_builder.h"
#include "TOOLS/DATA/PICTURE/data_texture_list.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"
#include "TOOLS/DATA/READER/data_font_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/TEST/data_draw_test.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <gtest/gtest.h>

namespace
{
// The fixture's arenas written with white textures and the project's arena effect, the region
// files mounted loose with fresh pools, drawn on the GL device as the graphic system's.
class DataDojoDrawTest : public DataDrawTest
{
protected:
    DataDojoDrawTest() : DataDrawTest("DATA_DOJO_DRAW_TEST\\") {}

    // The arenas, white textures of their names and the project's arena effect in the run folder.
    void WriteRunFolder() override
    {
        Folder.WriteMotions();
        std::string recipes;
        for (const char *texture : DATA_TEST_FOLDER::DOJO_TEXTURE_NAMES)
            recipes += std::string(texture) + " 4x4 fill ffffff\n";
        Folder.WriteData("TEXTURE/textures.txt", recipes);
        const DATA_FOLDER data_folder(Folder.GetPhysicalPath("DATA"));
        DATA_REPORT report;
        DATA_SKELETON skeleton;
        DATA_DOJO_LIST dojos;
        DATA_TEXTURE_LIST textures;
        DATA_GENERATED_FILE_TABLE files;
        ASSERT_TRUE(skeleton.Read(report, data_folder) && dojos.Read(report, data_folder) &&
                    dojos.WriteFiles(report, skeleton, files) && textures.Read(report, data_folder) &&
                    textures.WriteFiles(report, DATA_FONT_LIST(), files))
            << GetErrorText(report);
        WriteGeneratedFiles(files);
        CopyProjectEffect(DATA_DOJO_BUILDER::EFFECT);
        CopyProjectEffect(DATA_DOJO_BUILDER::CROWD_EFFECT);
    }
};
} // namespace

TEST_F(DataDojoDrawTest, TheMatSeenFromAboveShowsTheContestAreaInItsPaletteAndTheMarksInWhiteAndBlue)
{
    const VIRTUAL_REGION_REF region = VIRTUAL_REGION::Load(PRIMITIVE_TEXT("stadium_dojo"));
    ASSERT_EQ(region->GraphicRegion->StaticZoneTable.GetItemCount(), 1);
    const GRAPHIC_STATIC_ZONE &zone = *region->GraphicRegion->StaticZoneTable[0];
    const GRAPHIC_STATIC_CLUSTER &mat =
        static_cast<const GRAPHIC_STATIC_CLUSTER &>(*zone.BoxTree->StaticClusterTable[1]);
    ASSERT_EQ(mat.MeshTable.GetItemCount(), 1);

    // From above: x across the screen from -2 to 2 m, z down the screen from -2 to 2 m, the
    // height toward the eye (a right-handed view, not a mirror image).
    const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    const HOST_MATRIX above = {{0.5f, 0, 0, 0, 0, 0, -0.5f, 0, 0, -0.5f, 0, 0, 0, 0, 0.5f, 1}};
    Device->SetTransform(HOST_TRANSFORM_WORLD, identity);
    Device->SetTransform(HOST_TRANSFORM_VIEW, identity);
    Device->SetTransform(HOST_TRANSFORM_PROJECTION, above);
    GRAPHIC_SYSTEM::CountFrame();
    ASSERT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
    mat.MeshTable[0]->Render();
    const std::vector<UINT8> pixels = ReadBack();

    // The fixture's stadium: safety area 121212, contest area 222222 (a texture of white).
    const auto at = [&](REAL32 x, REAL32 z)
    {
        return GetChannels(
            GetPixel(pixels, INT32(WIDTH * (x + 2.0f) / 4.0f), INT32(HEIGHT * (2.0f + z) / 4.0f)));
    };
    const RGB contest = at(0.7f, 0.3f);
    const RGB safety = at(1.8f, 1.8f);
    EXPECT_NEAR(contest.Red, 0x22, 3);
    EXPECT_NEAR(contest.Blue, 0x22, 3);
    EXPECT_NEAR(safety.Green, 0x12, 3);
    // The white mark at z = -1, the blue one at z = 1.
    const RGB white = at(0.0f, -1.0f);
    const RGB blue = at(0.0f, 1.0f);
    EXPECT_GT(white.Red, 200);
    EXPECT_GT(white.Blue, 200);
    EXPECT_GT(blue.Blue, blue.Red + 100);
    EXPECT_EQ(Diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 0)
        << Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "\n");
}
