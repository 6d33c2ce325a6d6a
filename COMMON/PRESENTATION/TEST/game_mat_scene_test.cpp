#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_mat_scene.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/TEST/graphic_static_world_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The triangle counts of the fixture's meshes, one each, so that a draw names its mesh.
constexpr INT32 FLOOR_TRIANGLE_COUNT = 2;
constexpr INT32 PAIR_TRIANGLE_COUNT = 3;
constexpr INT32 REFEREE_TRIANGLE_COUNT = 5;

// The device line of a draw of the triangle list of the count.
std::string GetDrawLine(INT32 triangle_count)
{
    return "DrawPrimitive 4 0 " + std::to_string(triangle_count);
}

// A mesh of the triangles, each spanning the box's width and height at its depth, drawn by a
// plain GPU shader of the name.
GRAPHIC_MESH *MakeMesh(INT32 triangle_count, const GEOMETRIC_BOX &box, const char *shader_name)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
    buffer->SetVertexCount(triangle_count * 3);
    for (INT32 triangle = 0; triangle < triangle_count; ++triangle)
    {
        const REAL32 z = box.Minimum.Z + (box.Maximum.Z - box.Minimum.Z) * REAL32(triangle) /
                                             REAL32(std::max(triangle_count - 1, 1));
        buffer->SetParameterVector3(MATH_VECTOR_3(box.Minimum.X, box.Minimum.Y, z), triangle * 3, 0);
        buffer->SetParameterVector3(MATH_VECTOR_3(box.Maximum.X, box.Minimum.Y, z), triangle * 3 + 1, 0);
        buffer->SetParameterVector3(MATH_VECTOR_3(box.Minimum.X, box.Maximum.Y, z), triangle * 3 + 2, 0);
    }
    GRAPHIC_MESH *mesh = new GRAPHIC_MESH();
    mesh->VertexBuffer = buffer.Get();
    mesh->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
    mesh->RenderVertexCount = triangle_count * 3;
    mesh->BoundingBox = mesh->RootBoundingBox = box;
    const MATH_VECTOR_3 half = (box.Maximum - box.Minimum) * 0.5f;
    mesh->BoundingSphere = mesh->RootBoundingSphere = GEOMETRIC_SPHERE(box.Minimum + half, half.GetLength());
    GRAPHIC_GPU_SHADER *shader = new GRAPHIC_GPU_SHADER();
    shader->Name = shader_name;
    mesh->Shader = shader;
    return mesh;
}

// The bytes of a model file: a dynamic object whose model, casting no shadow, has one part
// holding the mesh.
std::string WriteModel(GRAPHIC_MESH *mesh)
{
    GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
    model->CastShadows = false;
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    root->SetName(PRIMITIVE_NAME("ground"));
    model->SetRootNode(root.Get());
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> part(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    part->SetName(PRIMITIVE_NAME("body"));
    part->SetParentNode(root.Get());
    part->AddMesh(*mesh);
    model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part.Get()));
    model->SetBoundingSphere(mesh->BoundingSphere);
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    representation->GraphicObject = model.Get();
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&representation, stream);
    stream.Close();
    return std::string(stream.Bytes.begin(), stream.Bytes.end());
}

// The screens' devices draw nothing and log their calls.
HOST_DEVICE *MakeRecordingDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
{
    return new HOST_RECORDING_DEVICE(presentation);
}

// The message loop gets nothing: the test draws the frames itself.
bool PeekNothing(HOST_WINDOW_EVENT &)
{
    return false;
}
bool IsAlwaysDrawable(const HOST_WINDOW *)
{
    return true;
}

// The game's application on a screen of recording devices over a folder of the scene's files:
// the pair's and the referee's models in their archives and, when asked, the dojo's region
// with its floor in the dojo's flattened archive; their shaders in the pool file "scene.shp".
// The process's application, screen, pools and mounts are put back afterwards.
class GameMatSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ProcessApplication = VIRTUAL_APPLICATION::ExchangeInstance(nullptr);
        HadScreen = GRAPHIC_SCREEN::HasInstance();
        if (HadScreen)
            SavedScreen = &GRAPHIC_SCREEN::GetInstance();
        SavedWindowOwner = GRAPHIC_SCREEN::GetWindowOwner();
        SavedDeviceReady = GRAPHIC_SCREEN::IsDeviceReady();
        SavedFactory = GRAPHIC_SYSTEM::SetDeviceFactory(&MakeRecordingDevice);
        SavedSource = GRAPHIC_SCREEN::SetMessageSource({&PeekNothing, &PeekNothing, &IsAlwaysDrawable});
        if (GRAPHIC_SHADER_POOL::HasInstance())
            SavedShaderPool = GRAPHIC_SHADER_POOL::GetInstance();
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            SavedTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
        UseFreshPools("scene");
    }
    void TearDown() override
    {
        Scene.Unload();
        // The level pushed its camera on the main target; the target stays with the process.
        GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetRenderTarget(0);
        if (!Application.IsNull() && target != nullptr && !Application->GetLevel().Camera.IsNull() &&
            target->GetTopCamera() == Application->GetLevel().Camera->GetPerspectiveCamera())
            target->PopCamera();
        VIRTUAL_APPLICATION *test_application = VIRTUAL_APPLICATION::ExchangeInstance(ProcessApplication);
        if (test_application != nullptr)
            test_application->Release();
        Application.Reset();
        if (ItIsMounted)
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
        GRAPHIC_SHADER_POOL::SetInstance(SavedShaderPool.Get());
        GRAPHIC_TEXTURE_POOL::SetInstance(SavedTexturePool.Get());
        GRAPHIC_SCREEN::SetInstance(SavedScreen.Get());
        SavedScreen.Reset();
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        GRAPHIC_SCREEN::SetWindowOwner(SavedWindowOwner);
        GRAPHIC_SCREEN::SetDeviceReady(SavedDeviceReady);
        GRAPHIC_SCREEN::SetMessageSource(SavedSource);
        GRAPHIC_SYSTEM::SetDeviceFactory(SavedFactory);
        ClearPendingError();
    }

    // Fresh shader and texture pools of the group.
    static void UseFreshPools(const char *group_name)
    {
        COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> shader_pool(new GRAPHIC_SHADER_POOL());
        shader_pool->GroupName = group_name;
        GRAPHIC_SHADER_POOL::SetInstance(shader_pool.Get());
        COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> texture_pool(new GRAPHIC_TEXTURE_POOL());
        texture_pool->GroupName = group_name;
        GRAPHIC_TEXTURE_POOL::SetInstance(texture_pool.Get());
    }

    // Writes the pair's model, the referee's and the dojo's region when asked, and the pool file their
    // shaders joined (a mesh hands its shader back as it goes, so the meshes live until the pool is saved);
    // then the scene reads them through fresh pools, as a new run would.
    void WriteFiles(bool it_has_region, bool it_has_referee = true)
    {
        const GRAPHIC_MESH_REF pair(
            MakeMesh(PAIR_TRIANGLE_COUNT,
                     GEOMETRIC_BOX(MATH_VECTOR_3(-0.5f, 0.0f, -1.0f), MATH_VECTOR_3(0.5f, 1.8f, 1.0f)),
                     "pair_shader"));
        const GRAPHIC_MESH_REF referee(
            MakeMesh(REFEREE_TRIANGLE_COUNT,
                     GEOMETRIC_BOX(MATH_VECTOR_3(-0.4f, 0.0f, -0.3f), MATH_VECTOR_3(0.4f, 1.8f, 0.3f)),
                     "referee_shader"));
        const GRAPHIC_MESH_REF floor(
            MakeMesh(FLOOR_TRIANGLE_COUNT,
                     GEOMETRIC_BOX(MATH_VECTOR_3(-8.0f, -0.1f, -8.0f), MATH_VECTOR_3(8.0f, 0.0f, 8.0f)),
                     "floor_shader"));
        WriteTestArchiveFile(Folder.GetPhysicalPath("judoka_body.pak"),
                             {{"", "judoka_pair_bodies_entity.bin", WriteModel(pair.Get())}});
        if (it_has_referee)
            WriteTestArchiveFile(Folder.GetPhysicalPath("judoka_referee.pak"),
                                 {{"", "referee_entity.bin", WriteModel(referee.Get())}});
        if (it_has_region)
        {
            // A zone round the mat and the camera, its one cluster holding the floor.
            VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
            region->GraphicRegion->StaticZoneTable.AppendItem(GRAPHIC_STATIC_ZONE_REF(
                MakeTestZone("mat", 0,
                             {MakeTestCluster(MATH_VECTOR_3(-20.0f, -1.0f, -20.0f),
                                              MATH_VECTOR_3(20.0f, 10.0f, 20.0f), {floor.Get()})})));
            ASSERT_TRUE(region->Save(Folder.GetPhysicalPath("region")));
            WriteTestArchiveFile(
                Folder.GetPhysicalPath("traditional_dojo_flattened.pak"),
                {{"", "traditional_dojo_graphic_region.bin", Folder.ReadFile("region_graphic_region.bin")}});
        }
        GRAPHIC_SHADER_POOL::GetInstance()->Save(Folder.GetPhysicalPath());
        ASSERT_FALSE(IsErrorPending());
        UseFreshPools("");
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(LOGICAL_DIRECTORY, Folder.GetPhysicalPath(),
                                                             false, true, false, true, false);
        ASSERT_FALSE(IsErrorPending());
        ItIsMounted = true;
    }

    // Makes the game's application with its screen and level, as the program does.
    void MakeApplication()
    {
        Application = new GAME_APPLICATION;
        Application->Initialize();
        ASSERT_NE(Application->GetScreen(), nullptr);
        ASSERT_NE(GetDevice(), nullptr);
    }

    // The recording device of the screen.
    static HOST_RECORDING_DEVICE *GetDevice()
    {
        return dynamic_cast<HOST_RECORDING_DEVICE *>(GRAPHIC_SYSTEM::GetDevice());
    }

    // The device lines of one frame of the screen.
    std::vector<std::string> DrawFrame()
    {
        GetDevice()->ClearLines();
        Application->GetScreen()->Frame();
        return GetDevice()->GetLineArray();
    }

    // The number of lines that are the line.
    static INT32 Count(const std::vector<std::string> &lines, const std::string &line)
    {
        return INT32(std::count(lines.begin(), lines.end(), line));
    }

    // The folder's logical directory, upper case as the file system keeps it, so that it unmounts.
    static constexpr const char *LOGICAL_DIRECTORY = "GAME_MAT_SCENE_TEST\\";
    VIRTUAL_APPLICATION *ProcessApplication = nullptr;
    bool HadScreen = false;
    COUNTED_REF_TO_<GRAPHIC_SCREEN> SavedScreen;
    GRAPHIC_SCREEN *SavedWindowOwner = nullptr;
    bool SavedDeviceReady = false;
    GRAPHIC_DEVICE_FACTORY SavedFactory = nullptr;
    GRAPHIC_SCREEN_MESSAGE_SOURCE SavedSource = {};
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> SavedShaderPool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> SavedTexturePool;
    TEST_FOLDER Folder{"game_mat_scene"};
    bool ItIsMounted = false;
    TEST_DIAGNOSTICS Diagnostics;
    COUNTED_REF_TO_<GAME_APPLICATION> Application;
    GAME_MAT_SCENE Scene;
};
} // namespace

TEST_F(GameMatSceneTest, TheFrameDrawsTheModelsAndTheDojosRegionFromTheFixedCamera)
{
    WriteFiles(true);
    MakeApplication();
    Scene.Load(Application->GetLevel());

    ASSERT_NE(Scene.GetDojo(), nullptr);
    EXPECT_STREQ(Scene.GetDojo()->Name.GetCharacters(), "traditional");
    EXPECT_EQ(Scene.GetDojo()->RegionTable.GetItemCount(), 1);
    ASSERT_NE(Scene.GetPairModel(), nullptr);
    ASSERT_NE(Scene.GetRefereeModel(), nullptr);
    EXPECT_EQ(Scene.GetPairModel()->GetPose().Position, MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Scene.GetRefereeModel()->GetPose().Position, GAME_COMBAT_SEQUENCE::REFEREE_POSITION);
    const SPATIAL_PERSPECTIVE_CAMERA *camera = Application->GetLevel().Camera->GetPerspectiveCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(GRAPHIC_SYSTEM::GetRenderTarget(0)->GetTopCamera(), camera);
    EXPECT_EQ(camera->ObserverMatrix.Position.GetValue(), GAME_MAT_SCENE::EYE_POSITION);

    // Two frames: the second draws what the first did, nothing piles up.
    for (INT32 frame = 0; frame < 2; ++frame)
    {
        const std::vector<std::string> lines = DrawFrame();
        EXPECT_EQ(Count(lines, GetDrawLine(FLOOR_TRIANGLE_COUNT)), 1) << "frame " << frame;
        EXPECT_EQ(Count(lines, GetDrawLine(PAIR_TRIANGLE_COUNT)), 1) << "frame " << frame;
        EXPECT_EQ(Count(lines, GetDrawLine(REFEREE_TRIANGLE_COUNT)), 1) << "frame " << frame;
    }
    EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|"), "");

    // Unloaded, the level draws nothing of the scene.
    Scene.Unload();
    EXPECT_EQ(Application->GetLevel().EntityTable.GetItemCount(), 0);
    EXPECT_EQ(Application->GetLevel().SectorTable.GetItemCount(), 0);
    const std::vector<std::string> lines = DrawFrame();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string &line) { return line.rfind("DrawPrimitive 4", 0) == 0; }),
              0);
}

TEST_F(GameMatSceneTest, WithoutTheDojosFilesTheModelsStillShowAndTheMissingDojoIsReported)
{
    WriteFiles(false);
    MakeApplication();
    Scene.Load(Application->GetLevel());

    const std::vector<std::string> lines = DrawFrame();
    EXPECT_EQ(Count(lines, GetDrawLine(FLOOR_TRIANGLE_COUNT)), 0);
    EXPECT_EQ(Count(lines, GetDrawLine(PAIR_TRIANGLE_COUNT)), 1);
    EXPECT_EQ(Count(lines, GetDrawLine(REFEREE_TRIANGLE_COUNT)), 1);
    const std::vector<std::string> errors = Diagnostics.GetTexts(DIAGNOSTIC_KIND::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the scene's dojo: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("PC\\DOJO\\TRADITIONAL\\"), std::string::npos) << errors[0];
}

TEST_F(GameMatSceneTest, AModelThatDoesNotLoadIsReportedAndLeftOutWhileTheOtherShows)
{
    WriteFiles(true, false);
    MakeApplication();
    Scene.Load(Application->GetLevel());

    EXPECT_EQ(Scene.GetRefereeModel(), nullptr);
    ASSERT_NE(Scene.GetPairModel(), nullptr);
    const std::vector<std::string> lines = DrawFrame();
    EXPECT_EQ(Count(lines, GetDrawLine(FLOOR_TRIANGLE_COUNT)), 1);
    EXPECT_EQ(Count(lines, GetDrawLine(PAIR_TRIANGLE_COUNT)), 1);
    EXPECT_EQ(Count(lines, GetDrawLine(REFEREE_TRIANGLE_COUNT)), 0);
    // The pool reports the file it does not find.
    EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"), "file referee_entity not found|");
}
