/*
 * Tests the arenas from their source lines to the game: reading and refusing those lines,
 * generating the files, loading them through the game's own mode and checking them once written.
 * The load fixture generates files from the test data, packs the regions into one archive a kind,
 * leaves the rest loose and mounts both folders; its tests then load a dojo, read a file or damage
 * one and ask the checker. The other tests need no mount: they check text directly or build a data
 * folder of their own. Expected values are worked out by hand from the fixture's arena lines.
 */
#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera_info.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "TOOLS/DATA/BUILDER/data_dojo_builder.h"
#include "TOOLS/DATA/BUILDER/data_model_builder.h"
#include "TOOLS/DATA/CHECKER/data_dojo_checker.h"
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/PAK/pak_archive_builder.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Reads the skeleton and the arenas of the data folder; the report holds the errors.
bool ReadDojos(DATA_DOJO_LIST &dojos, DATA_SKELETON &skeleton, DATA_REPORT &report,
               const DATA_FOLDER &data_folder)
{
    // The arenas are not read when the skeleton fails, so the report then holds the skeleton's
    // errors alone.
    return skeleton.Read(report, data_folder) && dojos.Read(report, data_folder);
}

// The generated file's bytes as text.
std::string GetText(const DATA_GENERATED_FILE_TABLE &files, const std::string &name)
{
    const auto found = files.find(name);
    // A marker instead of a failure, so that a comparison shows which side lacks the file.
    if (found == files.end())
        return "(missing)";
    return std::string(reinterpret_cast<const char *>(found->second.GetItemArray()),
                       size_t(found->second.GetItemCount()));
}

// The text with its first "from" replaced by "to".
std::string Replace(std::string text, const std::string &from, const std::string &to)
{
    // A text without "from" comes back unchanged. With both strings empty the match is at 0 and
    // nothing is put there, which is how cases that change nothing pass through; an empty "to"
    // cuts the match out.
    const size_t place = text.find(from);
    if (place != std::string::npos)
        text.replace(place, from.size(), to);
    return text;
}

// The rotation applied to the vector.
MATH_VECTOR_3 Rotate(const MATH_ROTATION &q, const MATH_VECTOR_3 &v)
{
    // Works out v + 2w(a x v) + 2a x (a x v) for the vector part a and the scalar w, which holds
    // for a rotation of unit length. A quarter turn about y has a = (0, 0.7071, 0) and w = 0.7071:
    // (0, 0, 1) gives t = (1.4142, 0, 0), then (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
    const MATH_VECTOR_3 axis(q.X, q.Y, q.Z);
    const MATH_VECTOR_3 t = axis.GetCrossProduct(v) * 2.0f;
    return v + t * q.W + axis.GetCrossProduct(t);
}

// Compares each component within 0.0001. The expected value comes first here, the other way round
// from the EXPECT_NEAR calls inside.
void ExpectNear(const MATH_VECTOR_3 &expected, const MATH_VECTOR_3 &actual, const std::string &what)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-4f) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f) << what;
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f) << what;
}

// Tells whether the box holds the point.
bool Holds(const GEOMETRIC_BOX &box, const MATH_VECTOR_3 &point)
{
    // The faces count as inside, so a point exactly on a wall or on the floor is held.
    return point.X >= box.Minimum.X && point.X <= box.Maximum.X && point.Y >= box.Minimum.Y &&
           point.Y <= box.Maximum.Y && point.Z >= box.Minimum.Z && point.Z <= box.Maximum.Z;
}

// The arenas of the fixture data written into a run folder as the game finds them: each
// kind's regions in "DOJO_PAK/<kind>_dojo.pak", the flights, light files and pools loose,
// with stand-ins for the effect and the textures (blank pictures of 4 x 4); the run folder mounted first, its
// dojo folder after it, the pools fresh and a recording device when there is none.
class DataDojoLoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Folder.WriteMotions();
        DATA_REPORT report;
        ASSERT_TRUE(ReadDojos(Dojos, Skeleton, report, DATA_FOLDER(Folder.GetPhysicalPath("DATA"))))
            << GetErrorText(report);
        ASSERT_TRUE(Dojos.WriteFiles(report, Skeleton, Files)) << GetErrorText(report);
        for (const DATA_DOJO_KIND &kind : Dojos.GetKinds())
        {
            // The arena's region and its two stands'.
            std::vector<PAK_ARCHIVE_ENTRY> entries;
            // Six entries an archive: three regions, each with a graphic and a solid file.
            for (const char *region : {"_dojo", "_dojo_public0", "_dojo_public1"})
                for (const char *suffix : {"_graphic_region.bin", "_solid_region.bin"})
                {
                    PAK_ARCHIVE_ENTRY entry;
                    entry.LogicalFileName = PRIMITIVE_TEXT((kind.Name + region + suffix).c_str());
                    // Unlike an index, at() does not add an empty entry for a name that was not
                    // generated, so a wrong name cannot end up packed as an empty file.
                    entry.Bytes = Files.at(kind.Name + region + suffix);
                    entries.push_back(entry);
                }
            // Written first so that the folder is there when the archive is built in it.
            Folder.WriteFile("run/DOJO_PAK/.keep", "");
            std::string message;
            ASSERT_TRUE(BuildPakArchiveFromEntries(
                message, entries, Folder.GetPhysicalPath("run/DOJO_PAK/" + kind.Name + "_dojo.pak")))
                << message;
        }
        // The region files are left out of the loose ones, so a region that loads can only have
        // come from its archive.
        for (const auto &[name, bytes] : Files)
            if (name.find("_region.bin") == std::string::npos)
                Folder.WriteFile("run/" + name,
                                 std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                                             size_t(bytes.GetItemCount())));
        for (const char *effect :
             {DATA_DOJO_BUILDER::EFFECT, DATA_DOJO_BUILDER::CROWD_EFFECT, DATA_DOJO_BUILDER::FLASH_EFFECT})
            Folder.WriteFile(std::string("run/") + effect, DATA_TEST_FOLDER::PLAIN_EFFECT);
        const PRIMITIVE_UINT8_ARRAY picture = DATA_TEXTURE_CANVAS(4, 4).GetDdsBytes();
        for (const char *texture : DATA_TEST_FOLDER::DOJO_TEXTURE_NAMES)
            Folder.WriteFile(std::string("run/") + texture + ".dds",
                             std::string(reinterpret_cast<const char *>(picture.GetItemArray()),
                                         size_t(picture.GetItemCount())));
        // Counted references, so the former pools live on while the test's own are in place and
        // can be set again in TearDown.
        SavedShaderPool = GRAPHIC_SHADER_POOL::GetInstance();
        SavedTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
        GRAPHIC_SHADER_POOL::SetInstance(
            COUNTED_REF_TO_<GRAPHIC_SHADER_POOL>(new GRAPHIC_SHADER_POOL()).Get());
        GRAPHIC_TEXTURE_POOL::SetInstance(
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL>(new GRAPHIC_TEXTURE_POOL()).Get());
        // Remembered because TearDown may only take away a device that this fixture has set; one
        // that was there before stays.
        ItSetsTheDevice = GRAPHIC_SYSTEM::GetDevice() == nullptr;
        if (ItSetsTheDevice)
        {
            HOST_PRESENTATION presentation;
            presentation.BackBufferWidth = 4;
            presentation.BackBufferHeight = 4;
            GRAPHIC_SYSTEM::SetDevice(new HOST_RECORDING_DEVICE(presentation));
        }
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        system.MountInputDirectory(RUN_DIRECTORY, Folder.GetPhysicalPath("run/"), false, true, false, true,
                                   false);
        system.MountInputDirectory(DOJO_DIRECTORY, Folder.GetPhysicalPath("run/DOJO_PAK/"), false, true,
                                   false, true, false);
        ASSERT_FALSE(IsErrorPending());
    }
    // Undoes SetUp from the inside out. The dojo is unloaded while its folders, pools and device
    // are still in place, then the folders are unmounted in reverse order, and the former pools
    // and the device come last. Mode is null in tests that never loaded a zone.
    void TearDown() override
    {
        ClearPendingError();
        if (!Mode.IsNull())
            Mode->UnloadDojo(Level);
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        system.UnmountDirectory(PERSISTENT_DIRECTORY_PATH(DOJO_DIRECTORY));
        system.UnmountDirectory(PERSISTENT_DIRECTORY_PATH(RUN_DIRECTORY));
        GRAPHIC_SHADER_POOL::SetInstance(SavedShaderPool.Get());
        GRAPHIC_TEXTURE_POOL::SetInstance(SavedTexturePool.Get());
        if (ItSetsTheDevice)
            GRAPHIC_SYSTEM::SetDevice(nullptr);
    }

    // Loads the dojo of the kind through the game's mode and returns its zone; null when the
    // region has none.
    GRAPHIC_STATIC_ZONE *LoadZone(const char *kind)
    {
        // Kept in the fixture because the zone returned belongs to the loaded dojo: the plain
        // pointer is good only until TearDown unloads it.
        Mode = new GAME_COMBAT_SEQUENCE();
        Mode->LoadDojo(PRIMITIVE_TEXT(kind), Level);
        GAME_DOJO *dojo = Mode->GetDojo();
        // The stands are not counted here: a loaded dojo has one region of its own, and any other
        // number gives null, as does a region without exactly one zone.
        if (dojo == nullptr || dojo->RegionTable.GetItemCount() != 1)
            return nullptr;
        GRAPHIC_REGION &region = *dojo->RegionTable[0]->GraphicRegion;
        return region.StaticZoneTable.GetItemCount() == 1 ? region.StaticZoneTable[0].Get() : nullptr;
    }

    // The two logical names tell the mounts apart, and TearDown needs the same names to unmount
    // them.
    static constexpr const char *RUN_DIRECTORY = "DATA_DOJO_TEST\\";
    static constexpr const char *DOJO_DIRECTORY = "DATA_DOJO_TEST_PAK\\";
    DATA_TEST_FOLDER Folder;
    DATA_SKELETON Skeleton;
    DATA_DOJO_LIST Dojos;
    DATA_GENERATED_FILE_TABLE Files;
    TEST_DIAGNOSTICS Diagnostics;
    GAME_LEVEL Level{true};
    COUNTED_REF_TO_<GAME_COMBAT_SEQUENCE> Mode;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> SavedShaderPool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> SavedTexturePool;
    bool ItSetsTheDevice = false;
};
} // namespace

// Follows the stadium from its archive to the meshes, with the sizes and vertex counts that the
// arena's lines lead to.
TEST_F(DataDojoLoadTest, TheGameLoadsTheRegionWithItsMatMeshesAndAZoneHoldingTheWholeHall)
{
    GRAPHIC_STATIC_ZONE *zone = LoadZone("stadium");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(std::string(zone->ZoneIdentifier.GetCharacters()), "stadium_dojo");
    EXPECT_EQ(zone->ZoneIndex, 0);
    EXPECT_EQ(zone->ZoneVertexScale, 1.0f);
    ExpectNear(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), zone->ZoneVertexCenter, "zone centre");
    ASSERT_FALSE(zone->BoxTree.IsNull());
    ASSERT_TRUE(zone->BoxTree->HasRootNode());
    EXPECT_TRUE(zone->BoxTree->IsWellFormed());
    // Every place of the fixture's hall (8 x 6 x 4) and of the flight is in the root box.
    const GEOMETRIC_BOX &root = zone->BoxTree->GetRootBox();
    // The hall is 8 along x, 6 along z and 4 high, centred on the origin with its floor at 0. Two
    // opposite corners are enough, since a box with its sides along the axes that holds both holds
    // all between them.
    for (const MATH_VECTOR_3 &corner : {MATH_VECTOR_3(-4.0f, 0.0f, -3.0f), MATH_VECTOR_3(4.0f, 4.0f, 3.0f)})
        EXPECT_TRUE(Holds(root, corner)) << corner.X << " " << corner.Y << " " << corner.Z;
    // Index 2 has to be the stadium loaded above, so this line depends on the order of the kinds.
    for (const DATA_DOJO_FLIGHT_KEY &key : Dojos.GetKinds()[2].Arena.Flight)
        EXPECT_TRUE(Holds(root, key.Eye));

    // The clusters, one a texture: floor and benches, mat, walls and the tiers' steps.
    const SPATIAL_STATIC_CLUSTER_REF_ARRAY &clusters = zone->BoxTree->StaticClusterTable;
    // The order of the clusters matters below: 1 is taken as the mat and 2 as the walls, and the
    // casts do not check what they are given.
    ASSERT_EQ(clusters.GetItemCount(), 3);
    const GRAPHIC_STATIC_CLUSTER &mat = static_cast<const GRAPHIC_STATIC_CLUSTER &>(*clusters[1]);
    ASSERT_EQ(mat.MeshTable.GetItemCount(), 1);
    // Each face is two triangles of three vertices, none shared: 30 for the mat's five faces, 6
    // for the contest area and 12 for the marks make 48.
    const GRAPHIC_MESH &mesh = *mat.MeshTable[0];
    // The mat's five faces, the contest area and the two marks.
    EXPECT_EQ(mesh.RenderVertexCount, 5 * 6 + 6 + 2 * 6);
    // The mat is 4 by 4 and centred, so it runs from -2 to 2 along x and z.
    ExpectNear(MATH_VECTOR_3(-2.0f, 0.0f, -2.0f), mesh.RootBoundingBox.Minimum, "mat minimum");
    ExpectNear(MATH_VECTOR_3(2.0f, 0.052f, 2.0f), mesh.RootBoundingBox.Maximum, "mat maximum");
    ASSERT_FALSE(mesh.Shader.IsNull()) << "the shader comes from dojo.shp";
    // The kind is asserted before the static_cast, which would not notice a shader of another
    // type.
    ASSERT_TRUE(mesh.Shader->GetMetaType()->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()));
    const GRAPHIC_FX_SHADER &shader = static_cast<const GRAPHIC_FX_SHADER &>(*mesh.Shader);
    EXPECT_EQ(std::string(shader.Name.GetCharacters()), "dojo_tatami_shader");
    // Looking a dictionary up takes a non-constant one; the key is there, so nothing is added.
    GRAPHIC_FX_SHADER::TEXTURE_TABLE &textures =
        const_cast<GRAPHIC_FX_SHADER::TEXTURE_TABLE &>(shader.TextureTable);
    ASSERT_TRUE(textures.HasKey(PRIMITIVE_TEXT("DiffuseTexture")));
    const GRAPHIC_TEXTURE_REF &texture = textures.GetOrAddValue(PRIMITIVE_TEXT("DiffuseTexture"));
    ASSERT_FALSE(texture.IsNull());
    EXPECT_EQ(std::string(GRAPHIC_FX_SHADER::GetTextureBaseName(*texture).GetCharacters()), "tatami");
    const GRAPHIC_STATIC_CLUSTER &walls = static_cast<const GRAPHIC_STATIC_CLUSTER &>(*clusters[2]);
    ASSERT_EQ(walls.MeshTable.GetItemCount(), 1);
    ASSERT_FALSE(walls.MeshTable[0]->Shader.IsNull());
    EXPECT_EQ(std::string(walls.MeshTable[0]->Shader->Name.GetCharacters()), "dojo_walls_shader");
    // Four walls, the ceiling and the two tiers' single rows.
    EXPECT_EQ(walls.MeshTable[0]->RenderVertexCount, 5 * 6 + 2 * 5 * 6);

    // The arena and its two stands.
    EXPECT_EQ(Level.SectorTable.GetItemCount(), 3);
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 0)
        << Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "\n");
}

// The light files stay loose in the run folder and are read while the region loads, so a changed
// file shows in the zone without the region being built again.
TEST_F(DataDojoLoadTest, ProbesReadTheirLightFilesAsTheRegionLoads)
{
    // The first probe's file is changed before the load: its values win over the stream's.
    Folder.WriteFile("run/traditional_dojo_probe_1_lights.txt", "light_1_color=0,128,255\nlight_2_color=\n"
                                                                "light_3_color=\nlight_1_direction=0,0,1\n"
                                                                "light_2_direction=\nlight_3_direction=\n"
                                                                "ambient_color=255,255,255\n");
    // Loaded only after the light file is replaced; a later change to the file would not be in the
    // values checked here.
    GRAPHIC_STATIC_ZONE *zone = LoadZone("traditional");
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->IrradianceSamplePointTable.GetItemCount(), 2);
    const GRAPHIC_IRRADIANCE_SAMPLE_POINT &changed = *zone->IrradianceSamplePointTable[0];
    // The file's channels run from 0 to 255 and the zone's from 0 to 1: 128 / 255 = 0.50196.
    EXPECT_NEAR(changed.LightColorTable[0].Green, 0.50196f, 1e-4f);
    EXPECT_EQ(changed.LightColorTable[0].Blue, 1.0f);
    // The file gives 0,0,1 and the zone holds (0, -1, 0): the two have different axes, and the
    // file's z is minus y in the zone.
    ExpectNear(MATH_VECTOR_3(0.0f, -1.0f, 0.0f), changed.LightDirectionTable[0], "changed direction");
    EXPECT_EQ(changed.AmbientColor.Red, 1.0f);
    // The file's light_2_color has nothing after the equals sign, so light 2 keeps the full green
    // it was built with.
    EXPECT_EQ(changed.LightColorTable[1].Green, 1.0f) << "an empty value keeps the stream's";

    // The second probe as written: at (1, 1, 1), light 1 at (-1, 3, 0) lies along (-2, 2, -1).
    const GRAPHIC_IRRADIANCE_SAMPLE_POINT &written = *zone->IrradianceSamplePointTable[1];
    ExpectNear(MATH_VECTOR_3(1.0f, 1.0f, 1.0f), written.Position, "probe place");
    // The direction goes from the probe to the light and has length 1: (-2, 2, -1) has the length
    // sqrt(4 + 4 + 1) = 3, so each component is divided by 3.
    ExpectNear(MATH_VECTOR_3(-2.0f / 3.0f, 2.0f / 3.0f, -1.0f / 3.0f), written.LightDirectionTable[0],
               "light 1 through the file's axes");
    EXPECT_EQ(written.LightColorTable[2].Blue, 1.0f);
    // The ambient colour also enters the coefficients checked next. Coming from everywhere, it
    // counts 4 pi times the band-0 constant 0.282095, which is 3.5449077. For red that gives
    // 0.282095 + 10 / 255 * 3.5449077, about 0.4211. Light 3 gives blue 0.488603 * 0.894427, about
    // 0.4370, in band 1.
    EXPECT_NEAR(written.AmbientColor.Green, 20.0f / 255.0f, 1e-4f);
    // The band-0 coefficient of red: light 1's red and the ambient red from everywhere.
    EXPECT_NEAR(written.RedCoefficientTable[0], 0.282095f + 10.0f / 255.0f * 3.5449077f, 1e-4f);
    // Band 1, y of light 3 (blue only), which lies along (-1, 2, 0) / sqrt 5 from the probe.
    EXPECT_NEAR(written.BlueCoefficientTable[1], 0.488603f * 2.0f / std::sqrt(5.0f), 1e-4f);
    EXPECT_EQ(Diagnostics.GetCount(DIAGNOSTIC_KIND::Error), 0)
        << Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "\n");
}

// The flight is written with two keys in the source and sampled to evenly spaced ones in the file.
// The test checks their number, one value between the source keys and the view at both ends.
TEST_F(DataDojoLoadTest, TheFlightHasTwentyFiveKeysASecondAndEndsLookingAtTheMarks)
{
    SPATIAL_PERSPECTIVE_CAMERA_INFO flight;
    ASSERT_TRUE(PERSISTENT_SYSTEM::GetInstance().ReadObjectFile(
        flight, PRIMITIVE_TEXT("championship_dojo_animated_camera.bin")));
    // 0.2 s: keys at 0, 0.04 ... 0.2.
    ASSERT_EQ(flight.PositionCurve.SampleTable.GetItemCount(), 6);
    // The three curves must have the same number of samples, as one index stands for one moment in
    // all of them. 0.2 seconds at 0.04 a step are five steps and so six keys.
    ASSERT_EQ(flight.RotationCurve.SampleTable.GetItemCount(), 6);
    ASSERT_EQ(flight.YAngleCurve.SampleTable.GetItemCount(), 6);
    ExpectNear(MATH_VECTOR_3(2.0f, 2.0f, 2.0f), flight.PositionCurve.SampleTable[0], "first key");
    // At 0.12 s, 0.6 of the way from the first key to the second.
    ExpectNear(MATH_VECTOR_3(-0.4f, 1.4f, 0.8f), flight.PositionCurve.SampleTable[3], "key at 0.12 s");
    // The source gives the angle in degrees and the file holds radians: 50 degrees are about
    // 0.8727.
    EXPECT_NEAR(flight.YAngleCurve.SampleTable[5], 50.0f * 3.14159265f / 180.0f, 1e-5f);
    // The first and the last key only; both source keys have the target (0, 1, 0).
    for (const INT32 index : {0, 5})
    {
        // The view looks from the eye along minus the rotated (0, 0, 1), at (0, 1, 0).
        const MATH_EULER &angles = flight.RotationCurve.SampleTable[index];
        MATH_ROTATION rotation;
        rotation.SetFromEuler(angles.X, angles.Y, angles.Z);
        const MATH_VECTOR_3 &eye = flight.PositionCurve.SampleTable[index];
        // From the last eye, (-2, 1, 0), this is (2, 0, 0), so the view there has to be (1, 0, 0)
        // once its length is taken out.
        const MATH_VECTOR_3 toward = MATH_VECTOR_3(0.0f, 1.0f, 0.0f) - eye;
        ExpectNear(toward * (1.0f / toward.GetLength()), -Rotate(rotation, MATH_VECTOR_3(0.0f, 0.0f, 1.0f)),
                   "view of key " + std::to_string(index));
    }
}

// Establishes first that the untouched files pass, so that each later failure comes from the one
// thing a case changes. The first table damages files in the run folder; the second leaves them
// alone and changes the source the checker compares them with.
TEST_F(DataDojoLoadTest, TheCheckAcceptsTheWrittenArenasAndReportsAFaultyLightFileFlightFlashOrEffect)
{
    // The run folder's check mounts every archive, as here.
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (const DATA_DOJO_KIND &kind : Dojos.GetKinds())
        system.MountLastEnabledInputArchive(PERSISTENT_FILE_PATH((kind.Name + "_dojo.pak").c_str()));
    ASSERT_FALSE(IsErrorPending());
    DATA_REPORT report;
    EXPECT_TRUE(DATA_DOJO_CHECKER::Check(report, Dojos)) << GetErrorText(report);

    // Flights of one key and of two keys looking away from the marks.
    DATA_GENERATED_FILE_TABLE flights;
    {
        // The faulty objects are written by the builder itself, so they load as real files and
        // fail for their content, not for their form.
        DATA_MODEL_BUILDER builder(report, "flight_test", Skeleton);
        // One key is too few for a flight. Two keys are enough, so that flight gets as far as the
        // check of where it looks.
        for (const INT32 key_count : {1, 2})
        {
            COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> flight(new SPATIAL_PERSPECTIVE_CAMERA_INFO());
            for (INT32 key = 0; key < key_count; ++key)
            {
                // The marks' middle, (0, 1, 0), lies along +x from this eye, so the turn below
                // makes the view exactly opposite.
                flight->PositionCurve.SampleTable.AppendItem(MATH_VECTOR_3(-2.0f, 1.0f, 0.0f));
                // A quarter turn: the view looks along -x, away from the marks.
                flight->RotationCurve.SampleTable.AppendItem(MATH_EULER(0.0f, 1.5707964f, 0.0f));
                flight->YAngleCurve.SampleTable.AppendItem(1.0f);
            }
            // Gives flight_1.bin and flight_2.bin, the names the cases look up.
            ASSERT_TRUE(builder.WriteObject("flight_" + std::to_string(key_count) + ".bin",
                                            *SPATIAL_PERSPECTIVE_CAMERA_INFO::GetStaticMetaType(),
                                            flight.Get(), flights));
        }
        // A flash with a root to place but nothing to draw.
        GRAPHIC_DYNAMIC_MODEL_REF empty(new GRAPHIC_DYNAMIC_MODEL);
        // The root lets the model load and be placed, so the fault found is that it has no mesh
        // and not that it is broken.
        empty->SetRootNode(SPATIAL_DYNAMIC_HIERARCHY_NODE_REF(new SPATIAL_DYNAMIC_HIERARCHY_NODE).Get());
        ASSERT_TRUE(builder.WriteEntity("empty_flash", *empty, flights));
    }
    const auto text = [](const PRIMITIVE_UINT8_ARRAY &bytes) {
        return std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                           size_t(bytes.GetItemCount()));
    };
    const struct
    {
        const char *Name;
        std::string File;
        std::string Content;
        // The start of the report only, since an effect's fault goes on with words that depend on
        // the compiler.
        std::string Error;
        // The faults reported: a broken effect of the flashes is one for each kind's flash.
        size_t ErrorCount = 1;
    } cases[] = {
        {"light file of six lines", "stadium_dojo_probe_2_lights.txt",
         "a=1,2,3\nb=1,2,3\nc=1,2,3\nd=1,2,3\ne=1,2,3\nf=1,2,3\n",
         "RUN/stadium_dojo_probe_2_lights.txt: a light file has seven lines, not 6"},
        {"flight of one key", "outdoor_dojo_animated_camera.bin", text(flights.at("flight_1.bin")),
         "RUN/outdoor_dojo_animated_camera.bin: the flight has not two keys at least of position, rotation "
         "and "
         "angle"},
        {"flight looking away", "championship_dojo_animated_camera.bin", text(flights.at("flight_2.bin")),
         "RUN/championship_dojo_animated_camera.bin: the flight does not end looking at the marks"},
        {"flash file with a line of no point", "traditional_flash.txt", "1,2,3\nnot,a,point\n",
         "RUN/traditional_flash.txt: has 1 points of x,y,z in 2 lines"},
        {"flash that is no model", "flash_outdoor_entity.bin", "not a model",
         "RUN/flash_outdoor_entity.bin: does not load as a dynamic model"},
        {"flash that draws nothing", "flash_stadium_entity.bin", text(flights.at("empty_flash.bin")),
         "RUN/flash_stadium_entity.bin: draws nothing: no mesh of triangles"},
        {"flash whose effect does not compile", DATA_DOJO_BUILDER::FLASH_EFFECT, "technique {",
         "RUN/flash_traditional_entity.bin: the effect audience_flash_shader.fx of audience_flash does not "
         "compile: ",
         5},
        {"crowd effect that does not compile", DATA_DOJO_BUILDER::CROWD_EFFECT, "technique {",
         "RUN/animated_audience_shader.fx: the crowd's effect does not compile: "},
    };
    // The folder stays mounted throughout: the files are loose in it, so the check reads what each
    // case has just written.
    for (const auto &test_case : cases)
    {
        // Each file is put back at the end of its turn, or its fault would be counted again in the
        // next case.
        const std::string former = Folder.ReadFile("run/" + test_case.File);
        Folder.WriteFile("run/" + test_case.File, test_case.Content);
        DATA_REPORT damaged;
        EXPECT_FALSE(DATA_DOJO_CHECKER::Check(damaged, Dojos)) << test_case.Name;
        // An effect's fault ends with the compiler's words.
        const std::string errors = GetErrorText(damaged);
        EXPECT_EQ(errors.substr(0, test_case.Error.size()), test_case.Error)
            << test_case.Name << ": " << errors;
        // The count shows that the damage raised nothing else. The flashes' effect is used by the
        // flash of all five kinds, so it is reported five times, the traditional one first.
        EXPECT_EQ(damaged.GetErrors().size(), test_case.ErrorCount) << test_case.Name << ": " << errors;
        Folder.WriteFile("run/" + test_case.File, former);
    }
    // Arenas read with a tighter budget, or whose flight goes where the written region's root box
    // does not reach, checked against the written files.
    const struct
    {
        const char *Name;
        std::string File;
        // Pairs of old and new text, replaced in order. The second case needs two: the hall is
        // raised from 4 to 9 so that the list accepts an eye at height 8, while the written region
        // still has the lower hall, whose root box does not reach it.
        std::vector<std::pair<std::string, std::string>> Changes;
        std::string Error;
        // Kept apart from the start because the number of triangles stands between them, and it
        // would change with the way the arena is built.
        std::string ErrorEnd;
    } arena_cases[] = {
        {"budget below the arena's triangles",
         "DOJO/budgets.txt",
         {{"stadium 1000", "stadium 40"}},
         "RUN/stadium_dojo_graphic_region.bin: the arena and its stands hold ",
         " triangles, over the budget of 40 of DOJO/budgets.txt"},
        {"flight beyond the written hall",
         "DOJO/outdoor.txt",
         {{"hall 8 6 4", "hall 8 6 9"}, {"flight 0 2 2 2", "flight 0 2 8 2"}},
         "RUN/outdoor_dojo_graphic_region.bin: the box tree's root box does not hold the camera's flight",
         ""},
    };
    for (const auto &arena_case : arena_cases)
    {
        // The source is changed here, not the run folder, and is put back after the check.
        const std::string former = Folder.ReadFile("DATA/" + arena_case.File);
        std::string changed = former;
        for (const auto &[from, to] : arena_case.Changes)
            changed = Replace(changed, from, to);
        Folder.WriteData(arena_case.File, changed);
        DATA_REPORT read_report;
        DATA_SKELETON skeleton;
        DATA_DOJO_LIST other;
        // Read into a list of its own; the fixture's Dojos stays as the written files were made.
        ASSERT_TRUE(ReadDojos(other, skeleton, read_report, DATA_FOLDER(Folder.GetPhysicalPath("DATA"))))
            << GetErrorText(read_report);
        DATA_REPORT damaged;
        // Given the changed list, the checker finds the files at odds with it although not one of
        // them has been touched.
        EXPECT_FALSE(DATA_DOJO_CHECKER::Check(damaged, other)) << arena_case.Name;
        const std::vector<std::string> &errors = damaged.GetErrors();
        EXPECT_TRUE(
            std::any_of(errors.begin(), errors.end(),
                        [&](const std::string &error)
                        {
                            // rfind from place 0 asks whether the error starts with the text. The
                            // size is compared first so that start and end cannot overlap and the
                            // subtraction below cannot go under zero; an empty end matches any
                            // error.
                            return error.rfind(arena_case.Error, 0) == 0 &&
                                   error.size() >= arena_case.Error.size() + arena_case.ErrorEnd.size() &&
                                   error.compare(error.size() - arena_case.ErrorEnd.size(),
                                                 arena_case.ErrorEnd.size(), arena_case.ErrorEnd) == 0;
                        }))
            << arena_case.Name << ": " << GetErrorText(damaged);
        Folder.WriteData(arena_case.File, former);
    }
    EXPECT_FALSE(IsErrorPending());
    // TearDown unmounts the two folders but not these archives, which this test mounted itself.
    for (const DATA_DOJO_KIND &kind : Dojos.GetKinds())
        system.UnmountArchive(PERSISTENT_FILE_PATH((kind.Name + "_dojo.pak").c_str()));
}

// Checks the stands as the builder makes them, in memory and without a load, and then shows that
// the same check refuses a zone that is no stand.
TEST_F(DataDojoLoadTest, EachStandIsACrowdMeshDrawnByTheCrowdEffectAndTheCheckRefusesAnotherShader)
{
    DATA_REPORT report;
    DATA_DOJO_BUILDER builder(report, Skeleton);
    const DATA_DOJO_KIND &kind = Dojos.GetKinds().front();
    // A kind has two stands, 0 and 1, and the number ends the name the zone must have.
    for (INT32 stand_index = 0; stand_index < 2; ++stand_index)
    {
        const GRAPHIC_STATIC_ZONE_REF stand = builder.MakeStandZone(kind, stand_index);
        std::vector<std::string> faults;
        const std::string name = kind.Name + "_dojo_public" + std::to_string(stand_index);
        DATA_DOJO_CHECKER::CheckStandZone(faults, *stand, name);
        // The first fault is shown when there is one; front() must not be called on an empty list,
        // hence the choice inside the message.
        EXPECT_TRUE(faults.empty()) << name << ": " << (faults.empty() ? "" : faults.front());
    }
    // The arena's own zone as a stand: named otherwise, its meshes drawn by the arena's effect.
    std::vector<std::string> faults;
    // One zone wrong in two ways: the faults come in the order of the checks, the name before the
    // meshes.
    DATA_DOJO_CHECKER::CheckStandZone(faults, *builder.MakeZone(kind), kind.Name + "_dojo_public0");
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front(), "the zone is named " + kind.Name + "_dojo");
    EXPECT_EQ(faults[1],
              std::string("a mesh of cluster 0 mesh 0 is not drawn by ") + DATA_DOJO_BUILDER::CROWD_EFFECT);
    // The flash points stand above the stands' spectators, within the hall.
    const std::vector<MATH_VECTOR_3> flashes = GAME_AUDIENCE_MANAGER::ReadFlashPositions(
        builder.MakeFlashFileText(kind.Arena).c_str(), "test_flash.txt");
    // Without this, an empty list would pass the loop below with nothing checked.
    ASSERT_FALSE(flashes.empty());
    // The hall is centred on the origin, so half its size is the distance from the middle to a
    // wall.
    const MATH_VECTOR_3 half = kind.Arena.Hall * 0.5f;
    for (const MATH_VECTOR_3 &flash : flashes)
    {
        EXPECT_LT(std::abs(flash.X), half.X);
        EXPECT_LT(std::abs(flash.Z), half.Z);
        EXPECT_GT(std::abs(flash.Z), 0.0f);
        EXPECT_GT(flash.Y, 0.9f);
    }
}

// Gives the text straight to the checker, with no file or mount. The cases fix what each line
// means by its place: 1 to 3 and 7 are colours and must lie in 0 to 255, while 4 to 6 are
// directions and may be negative.
TEST(DataDojoChecker, ALightFileIsSevenLinesOfThreeNumbersWithColoursWithin255)
{
    const std::string rest = "d=0,0,1\ne=0,1,0\nf=1,0,0\ng=10,20,30\n";
    const struct
    {
        const char *Name;
        std::string Text;
        // The faults in order, each followed by a semicolon; empty for a text that is accepted.
        // Joining them shows a fault too many as well as one that is absent.
        std::string Faults;
    } cases[] = {
        {"sound", "a=255,0,0\nb=0,255,0\nc=0,0,255\n" + rest, ""},
        {"no line feed at the end", "a=1,2,3\nb=1,2,3\nc=1,2,3\nd=0,0,1\ne=0,1,0\nf=1,0,0\ng=1,2,3", ""},
        {"six lines", "a=1,2,3\nb=1,2,3\nc=1,2,3\nd=0,0,1\ne=0,1,0\nf=1,0,0\n",
         "a light file has seven lines, not 6;"},
        {"eight lines", "a=1,2,3\nb=1,2,3\nc=1,2,3\n" + rest + "h=1,1,1\n",
         "a light file has seven lines, not 8;"},
        {"two numbers", "a=1,2\nb=1,2,3\nc=1,2,3\n" + rest, "line 1 is not name=x,y,z;"},
        {"four numbers", "a=1,2,3\nb=1,2,3,4\nc=1,2,3\n" + rest, "line 2 is not name=x,y,z;"},
        {"no name", "a=1,2,3\nb=1,2,3\n=1,2,3\n" + rest, "line 3 is not name=x,y,z;"},
        {"no equals sign", "a 1,2,3\nb=1,2,3\nc=1,2,3\n" + rest, "line 1 is not name=x,y,z;"},
        {"word for a number", "a=1,2,3\nb=1,2,3\nc=1,two,3\n" + rest, "line 3 is not name=x,y,z;"},
        {"colour above 255", "a=1,2,3\nb=1,256,3\nc=1,2,3\n" + rest,
         "line 2: a colour's channels lie in 0 to 255;"},
        {"negative ambient", "a=1,2,3\nb=1,2,3\nc=1,2,3\nd=0,0,1\ne=0,1,0\nf=1,0,0\ng=-1,0,0\n",
         "line 7: a colour's channels lie in 0 to 255;"},
        {"negative direction", "a=1,2,3\nb=1,2,3\nc=1,2,3\nd=0,0,-1\ne=0,1,0\nf=1,0,0\ng=1,2,3\n", ""},
    };
    // The last line counts with or without a line feed after it, as the second case shows, so
    // seven line feeds are not required.
    for (const auto &test_case : cases)
    {
        std::vector<std::string> faults;
        DATA_DOJO_CHECKER::CheckProbeFileText(faults, test_case.Text);
        std::string joined;
        for (const std::string &fault : faults)
            joined += fault + ";";
        EXPECT_EQ(joined, test_case.Faults) << test_case.Name;
    }
}

// Changes one thing in a sound arena or in the list of kinds and expects exactly one message, or
// two where one change breaks two rules.
TEST(DataDojoList, RefusesEachBadLineWithItsFileLineAndWhatIsWrong)
{
    struct CASE
    {
        const char *Name;
        // The camera lines, with any extra lines of the case after them. They go between the
        // arena's lines and the tiers, so what is added here moves the tiers down.
        std::string Flight;
        // The text of the list of kinds, empty where the case is not about it.
        std::string Kinds;
        // The first place in the whole stadium text where this stands is replaced by ArenaTo; both
        // are empty when the case changes no arena line.
        std::string ArenaFrom;
        std::string ArenaTo;
        std::string Error;
    };
    const std::string flight = "flight 0 2 2 2 0 1 0 60\nflight 0.2 -2 1 0 0 1 0 50\n";
    const std::string kinds =
        "traditional 101010 202020 303030 404040\nchampionship 111111 212121 313131 414141\n"
        "stadium 121212 222222 323232 424242\nworld_championship 131313 232323 333333 434343\n";
    const std::string file = "DATA/DOJO/stadium.txt";
    // The numbers sit just past a limit. The mat is 4 wide and ends at 2, so a tier at 1.5 stands
    // on it and one at 2.2 does not. The contest area of 3 ends at 1.5, so a white mark at x = 2
    // is off it; that also moves the middle of the marks to x = 1, away from the point where the
    // flight ends looking, hence two messages.
    const CASE cases[] = {
        {"unknown line", flight + "tower 1 2\n", "", "", "",
         file + ":15: unknown line (hall, mat, contest, mark, bench, light, ambient, probe, probes, flight, "
                "opening, pillar, roof, trusses, rig, tier, board, tree, lantern, sky or platform): tower"},
        {"short tree", flight + "tree 1 2\n", "", "", "", file + ":15: expected tree X Z HEIGHT RADIUS"},
        {"side of no name", flight + "opening up 0 0 1 1 ffffff\n", "", "", "",
         file + ":15: a side is south, north, west or east: up"},
        {"bad pillar colour", flight + "pillar 1 1 0.3 2 zz0000\n", "", "", "",
         file + ":15: a colour is RRGGBB"},
        {"sky twice", flight + "sky 000000 ffffff\nsky 000000 ffffff\n", "", "", "",
         file + ":16: \"sky\" given twice (line 15)"},
        {"stand without a tier", flight, "", "tier 1", "tier 0", file + ": stand 1 has no tier"},
        {"tier of a third stand", flight, "", "tier 1", "tier 2", file + ":16: a tier's stand is 0 or 1"},
        {"tier on the mat", flight, "", "tier 0 south 0 6 2.2", "tier 0 south 0 6 1.5",
         file + ":15: a tier stands off the mat"},
        {"tier through the wall", flight, "", "tier 0 south 0 6 2.2 1", "tier 0 south 0 6 2.2 2",
         file + ":15: a tier stands in the hall"},
        {"nobody seated", flight, "", "0 1 a08060\ntier 1", "0 0 a08060\ntier 1",
         file + ":15: a tier's share of seats taken lies above 0 and up to 1"},
        {"flight of one key", "flight 0 -2 1 0 0 1 0 50\n", "", "", "",
         file + ": the camera flight has two keys at least"},
        {"keys out of order", "flight 0 2 2 2 0 1 0 60\nflight 0 -2 1 0 0 1 0 50\n", "", "", "",
         file + ":14: the flight's keys start at 0 seconds and follow in time order"},
        {"flight ending elsewhere", "flight 0 2 2 2 0 1 0 60\nflight 0.2 -2 1 0 1 1 0 50\n", "", "", "",
         file + ":14: the flight ends looking at the middle of the marks"},
        {"camera outside the hall", "flight 0 2 9 2 0 1 0 60\nflight 0.2 -2 1 0 0 1 0 50\n", "", "", "",
         file + ":13: the camera flies in the hall"},
        {"flat field of view", "flight 0 2 2 2 0 1 0 180\n" + flight, "", "", "",
         file + ":13: a field of view lies between 0 and 180 degrees"},
        {"eye on its target", "flight 0 0 1 0 0 1 0 60\n" + flight, "", "", "",
         file + ":13: the eye looks at a point away from it"},
        {"truncated key", "flight 0 2 2\n", "", "", "",
         file + ":13: expected flight SECONDS EYE_X EYE_Y EYE_Z TARGET_X TARGET_Y TARGET_Z DEGREES"},
        {"huge number", "flight 0 2 2 2 0 1 0 60\nflight 99999999999999999 -2 1 0 0 1 0 50\n", "", "", "",
         file + ":14: the values are decimal numbers"},
        {"fourth light", flight + "light 0 1 0 1 1 1\n", "", "", "",
         file + ":15: the arena has three lights, not more"},
        {"light colour", flight, "", "light 1 3 0 0 255 0", "light 1 3 0 0 256 0",
         file + ":8: a colour's channels lie in 0 to 255"},
        {"hall twice", flight + "hall 1 1 1\n", "", "", "", file + ":15: \"hall\" given twice (line 1)"},
        {"no hall", flight, "", "hall 8 6 4\n", "", file + ": no \"hall\" line"},
        {"flat mat", flight, "", "mat 4 4", "mat 4 -4", file + ":2: the mat's sizes are above 0"},
        {"contest off the mat", flight, "", "contest 3 3", "contest 5 3",
         file + ":3: the contest area lies on the mat"},
        {"mark off the contest area", flight, "", "mark white 0 -1", "mark white 2 -1",
         file + ":4: a mark lies in the contest area\n" + file +
             ":14: the flight ends looking at the middle of the marks"},
        {"mark given twice", flight, "", "mark blue", "mark white",
         file + ":5: \"mark white\" given twice (line 4)"},
        {"kind outside the game", flight, kinds + "random 141414 242424 343434 444444\n", "", "",
         "DATA/DOJO/kinds.txt:5: not a dojo kind of the game: random"},
        {"kind twice", flight, kinds + "stadium 141414 242424 343434 444444\n", "", "",
         "DATA/DOJO/kinds.txt:5: kind given twice: stadium"},
        {"bad colour", flight, kinds + "outdoor 14141g 242424 343434 444444\n", "", "",
         "DATA/DOJO/kinds.txt:5: a colour is RRGGBB"},
        {"kind missing", flight, kinds, "", "", "DATA/DOJO/kinds.txt: no line for the kind outdoor"},
        {"short kind line", flight, kinds + "outdoor 141414\n", "", "",
         "DATA/DOJO/kinds.txt:5: expected KIND SAFETY CONTEST FLOOR WALL"},
    };
    for (const CASE &test_case : cases)
    {
        // A new folder for each case, so no file of the case before can be read.
        DATA_TEST_FOLDER folder;
        folder.WriteMotions();
        // Writes all the sources with sound arenas; the stadium is written over right after, so
        // the order of the two calls matters.
        folder.WriteDojo(flight, test_case.Kinds);
        folder.WriteData("DOJO/stadium.txt", Replace(DATA_TEST_FOLDER::DOJO_ARENA_LINES + test_case.Flight +
                                                         DATA_TEST_FOLDER::DOJO_TIER_LINES,
                                                     test_case.ArenaFrom, test_case.ArenaTo));
        DATA_REPORT report;
        DATA_SKELETON skeleton;
        DATA_DOJO_LIST dojos;
        EXPECT_FALSE(ReadDojos(dojos, skeleton, report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))))
            << test_case.Name;
        // The whole report is compared, so a change that sets off an unexpected second message
        // fails too.
        EXPECT_EQ(GetErrorText(report), test_case.Error + "\n") << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}

// Builds the real arena sources twice and compares every byte, which would show output that
// depends on the order of a container or on memory that was never set.
TEST(DataDojoList, TheProjectsArenasBuildTheSameTwice)
{
    // The project's skeleton and arena sources, copied into a data folder of the test.
    DATA_TEST_FOLDER folder;
    std::vector<std::string> paths = DATA_DOJO_LIST::GetSourceFilePaths();
    paths.push_back("MOTION/skeleton.txt");
    for (const std::string &path : paths)
    {
        // Opened as binary so that the bytes are copied as they are, with no change of line ends.
        std::ifstream source(std::filesystem::path(DIZA_SOURCE_DIR) / "DATA" / path, std::ios::binary);
        ASSERT_TRUE(source) << path;
        folder.WriteData(path, std::string(std::istreambuf_iterator<char>(source), {}));
    }
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    DATA_DOJO_LIST dojos;
    ASSERT_TRUE(ReadDojos(dojos, skeleton, report, data_folder)) << GetErrorText(report);
    ASSERT_EQ(dojos.GetKinds().size(), 5u);
    DATA_GENERATED_FILE_TABLE builds[2];
    for (DATA_GENERATED_FILE_TABLE &files : builds)
        ASSERT_TRUE(dojos.WriteFiles(report, skeleton, files)) << GetErrorText(report);
    // With equal counts, finding each name of the first build in the second means that both have
    // the same names. A name that is not there compares as "(missing)" and fails.
    ASSERT_EQ(builds[0].size(), builds[1].size());
    for (const auto &[name, bytes] : builds[0])
        EXPECT_EQ(GetText(builds[1], name), GetText(builds[0], name)) << name;
    for (const char *name :
         {"world_championship_dojo_graphic_region.bin", "world_championship_dojo_solid_region.bin",
          "world_championship_dojo_animated_camera.bin", "outdoor_dojo_probe_9_lights.txt", "dojo.shp",
          "dojo.txp"})
        EXPECT_NE(GetText(builds[0], name), "(missing)") << name;
    // Seven lines, the directions in the file's axes.
    const std::string lights = GetText(builds[0], "traditional_dojo_probe_5_lights.txt");
    EXPECT_EQ(std::count(lights.begin(), lights.end(), '\n'), 7) << lights;
    // The first line is 26 characters long with its line feed: 14 up to the equals sign, 11 for
    // the numbers and 1 for the line end.
    EXPECT_EQ(lights.compare(0, 26, "light_1_color=255,244,224\n"), 0) << lights;
}

// Reads the same sound arenas with different budget files, where each kind must have exactly one
// whole number.
TEST(DataDojoList, ReadsOneTriangleBudgetPerKindAndRefusesABadOne)
{
    const std::string file = "DATA/DOJO/budgets.txt";
    const std::string others = "championship 1000\nstadium 1000\nworld_championship 1000\noutdoor 1000\n";
    const struct
    {
        const char *Name;
        std::string Budgets;
        // The whole report, empty when the file is to be accepted.
        std::string Error;
    } cases[] = {
        {"sound", "traditional 900\n" + others, ""},
        {"kind missing", others, file + ": no budget for the kind traditional\n"},
        {"kind twice", "traditional 900\ntraditional 800\n" + others,
         file + ":2: kind given twice: traditional\n"},
        {"not a kind", "traditional 900\nrandom 5\n" + others,
         file + ":2: not a dojo kind of kinds.txt: random\n"},
        {"half a triangle", "traditional 900.5\n" + others,
         file + ":1: a budget is a whole number of triangles from 1 to 10000000\n"},
        {"no number", "traditional\n" + others, file + ":1: expected KIND TRIANGLES\n"},
    };
    for (const auto &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteMotions();
        folder.WriteDojo();
        // After WriteDojo, so that the budgets of the case are the ones that stay.
        folder.WriteData("DOJO/budgets.txt", test_case.Budgets);
        DATA_REPORT report;
        DATA_SKELETON skeleton;
        DATA_DOJO_LIST dojos;
        const bool it_reads = ReadDojos(dojos, skeleton, report, DATA_FOLDER(folder.GetPhysicalPath("DATA")));
        EXPECT_EQ(it_reads, test_case.Error.empty()) << test_case.Name;
        EXPECT_EQ(GetErrorText(report), test_case.Error) << test_case.Name;
        // The budget is looked at only after a successful read; the front kind is the traditional
        // one, which the sound case gives 900.
        if (it_reads)
        {
            EXPECT_EQ(dojos.GetKinds().front().Arena.TriangleBudget, 900) << test_case.Name;
        }
    }
}
