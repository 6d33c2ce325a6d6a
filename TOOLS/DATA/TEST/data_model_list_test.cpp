#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"
#include "TOOLS/DATA/CHECKER/data_model_checker.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Reads the skeleton and models of the folder's data; the report holds the errors.
bool ReadModels(DATA_MODEL_LIST &models, DATA_SKELETON &skeleton, DATA_REPORT &report,
                const DATA_TEST_FOLDER &folder)
{
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    // The skeleton comes first because the models are read against it; when it fails, the &&
    // leaves the models unread and the report with the skeleton's errors.
    return skeleton.Read(report, data_folder) && models.Read(report, data_folder, skeleton);
}

// The names of the nodes of the model's table.
std::vector<std::string> GetPartNames(const GRAPHIC_DYNAMIC_MODEL &model)
{
    // The names keep the order of the table, so comparing them also pins down which index belongs
    // to which part; the tests use those indices to pick skins.
    std::vector<std::string> names;
    for (INT32 index = 0; index < model.DynamicModelTable.GetItemCount(); ++index)
        names.push_back(model.DynamicModelTable[index]->Name.GetNameCharacters());
    return names;
}

// The skin of the part's first render node.
GRAPHIC_SKIN &GetSkin(const GRAPHIC_DYNAMIC_MODEL &model, INT32 part)
{
    // The cast is unchecked: the part must exist, have a render node, and carry a skin as its
    // mesh. Use it only on models whose parts are known to be skinned.
    return static_cast<GRAPHIC_SKIN &>(*model.DynamicModelTable[part]->RenderNodeTable[0]->Mesh);
}

// The names of the bones the skin follows.
std::vector<std::string> GetBoneNames(const GRAPHIC_SKIN &skin)
{
    std::vector<std::string> names;
    const GRAPHIC_BONE_LINK_ARRAY &bones = skin.SkinningMatrixTable->BoneTable;
    // A link without a bone is listed as "(none)" instead of being followed, so a bone that was
    // not found shows up at its place in the comparison rather than ending the test run.
    for (INT32 index = 0; index < bones.GetItemCount(); ++index)
        names.push_back(bones[index].Get() != nullptr ? bones[index]->Name.GetNameCharacters() : "(none)");
    return names;
}

// The name of the texture of the shader's parameter, "" for none.
std::string GetTextureName(GRAPHIC_SHADER *shader, const char *parameter)
{
    GRAPHIC_FX_SHADER *fx_shader = static_cast<GRAPHIC_FX_SHADER *>(shader);
    const PRIMITIVE_TEXT key(parameter);
    // The key is looked for before GetOrAddValue is called, so asking for an unknown parameter
    // gives "" and does not reach a call that could add an entry to the shader under test.
    if (fx_shader == nullptr || !fx_shader->TextureTable.HasKey(key))
        return "";
    const GRAPHIC_TEXTURE_REF &texture = fx_shader->TextureTable.GetOrAddValue(key);
    // A parameter that is present but has no texture also gives "", so the two cases look alike to
    // the caller.
    return texture.IsNull() ? "" : GRAPHIC_FX_SHADER::GetTextureBaseName(*texture).GetCharacters();
}

// The models written from the fixture's sources, mounted as a folder with stand-ins of the
// material effects, fresh shader and texture pools and a recording device while it lives.
class DataModelLoadTest : public testing::Test
{
protected:
    // The order matters: the generated files, effects and textures must all lie in the run folder
    // before the mount, which lists the files at that moment, and the new pools must be in place
    // before a test loads its first model.
    void SetUp() override
    {
        Folder.WriteMotions();
        DATA_REPORT report;
        ASSERT_TRUE(ReadModels(Models, Skeleton, report, Folder)) << GetErrorText(report);
        ASSERT_TRUE(Models.WriteFiles(report, Skeleton, Files)) << GetErrorText(report);
        // The byte count is passed along because the files are binary and may hold zeros, at which
        // a plain character pointer would end the string.
        for (const auto &[name, bytes] : Files)
            Folder.WriteFile("run/" + name, std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                                                        size_t(bytes.GetItemCount())));
        for (const char *effect :
             {"judoka_cloth_shader.fx", "judoka_skin_shader.fx", "judoka_unlit_shader.fx"})
            Folder.WriteFile(
                std::string("run/") + effect,
                "technique ShaderModel30 { pass P0 { fragment { void main() { FragmentColor = vec4(1.0); "
                "} } } }\n");
        // The tests compare the names of textures and never their pixels, so a file of four
        // characters is enough for each.
        for (const char *texture : DATA_TEST_FOLDER::MODEL_TEXTURE_NAMES)
            Folder.WriteFile(std::string("run/") + texture + ".dds", "DDS ");
        // Holding the former pools in counted references keeps them alive while the test's own
        // pools stand in their place, so that TearDown can put them back.
        SavedShaderPool = GRAPHIC_SHADER_POOL::GetInstance();
        SavedTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
        // The temporary reference owns the new pool until the statement ends, so the pool has an
        // owner throughout the call that hands it over.
        GRAPHIC_SHADER_POOL::SetInstance(
            COUNTED_REF_TO_<GRAPHIC_SHADER_POOL>(new GRAPHIC_SHADER_POOL()).Get());
        GRAPHIC_TEXTURE_POOL::SetInstance(
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL>(new GRAPHIC_TEXTURE_POOL()).Get());
        // A device is made only when none is set, and the flag remembers it, so TearDown takes
        // away the test's own device and leaves alone one that was there before.
        ItSetsTheDevice = GRAPHIC_SYSTEM::GetDevice() == nullptr;
        if (ItSetsTheDevice)
        {
            HOST_PRESENTATION presentation;
            presentation.BackBufferWidth = 4;
            presentation.BackBufferHeight = 4;
            GRAPHIC_SYSTEM::SetDevice(new HOST_RECORDING_DEVICE(presentation));
        }
        Mount();
    }
    void TearDown() override
    {
        // An error left pending by a failed test is cleared first, so it is not taken for one
        // raised by the unmount or by the next test, whose mount asserts that none is pending.
        ClearPendingError();
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
        GRAPHIC_SHADER_POOL::SetInstance(SavedShaderPool.Get());
        GRAPHIC_TEXTURE_POOL::SetInstance(SavedTexturePool.Get());
        if (ItSetsTheDevice)
            GRAPHIC_SYSTEM::SetDevice(nullptr);
    }

    // Mounts the run folder first in the file system.
    void Mount()
    {
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(
            LOGICAL_DIRECTORY, Folder.GetPhysicalPath("run/"), false, true, false, true, false);
        // A failed ASSERT leaves this method but not its caller; it marks the test as failed, and
        // a caller that goes on would work without a usable mount.
        ASSERT_FALSE(IsErrorPending());
    }
    // The drawable model of the entity, loaded by the world's pool.
    static GRAPHIC_DYNAMIC_MODEL_REF Load(const char *entity_name)
    {
        VIRTUAL_DYNAMIC_OBJECT_REF object =
            VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(PRIMITIVE_TEXT(entity_name));
        EXPECT_FALSE(object.IsNull()) << entity_name;
        // The kind of the object is tested before the cast, since the pool's graphic object may be
        // of another type. A missing object, a missing graphic object or a wrong kind all give a
        // null reference, which callers must assert on before using it.
        if (object.IsNull() || object->GraphicObject.IsNull() ||
            !object->GraphicObject->GetMetaType()->IsKindOf(GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()))
            return GRAPHIC_DYNAMIC_MODEL_REF();
        return GRAPHIC_DYNAMIC_MODEL_REF(static_cast<GRAPHIC_DYNAMIC_MODEL *>(object->GraphicObject.Get()));
    }

    // The mount and the unmount must name the same directory, so both take it from here.
    static constexpr const char *LOGICAL_DIRECTORY = "DATA_MODEL_TEST\\";
    DATA_TEST_FOLDER Folder;
    DATA_SKELETON Skeleton;
    DATA_MODEL_LIST Models;
    DATA_GENERATED_FILE_TABLE Files;
    // Collects the diagnostics given out during the test; the head test adds the error texts to
    // its message when a texture is not found.
    TEST_DIAGNOSTICS Diagnostics;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> SavedShaderPool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> SavedTexturePool;
    bool ItSetsTheDevice = false;
};
} // namespace

TEST_F(DataModelLoadTest, ThePairsBodiesComeBackWithTheirPartsBonesShadersAndTextures)
{
    GRAPHIC_DYNAMIC_MODEL_REF bodies = Load("judoka_pair_bodies_entity");
    ASSERT_FALSE(bodies.IsNull());
    EXPECT_EQ(std::string(bodies->RootNode->Name.GetNameCharacters()), "ground");
    EXPECT_TRUE(bodies->CastShadows);
    for (const char *name : {"player_1_ground", "player_2_ground", "player_1_center", "player_2_lumbar"})
        EXPECT_NE(bodies->RootNode->GetNode(PRIMITIVE_NAME(name)), nullptr) << name;
    // Body 2 comes first and is therefore part 0, while the medals run 1 then 2 as parts 4 and 5.
    // The cases below rely on these indices.
    EXPECT_EQ(GetPartNames(*bodies),
              (std::vector<std::string>{"player_2_mesh_body", "player_1_mesh_body", "player_2_stickers",
                                        "player_1_stickers", "player_1_medal", "player_2_medal"}));

    // One texture parameter of one part. A part may appear more than once: part 0 is checked for
    // its judogi cloth under DiffuseTexture and again for its belt.
    struct CASE
    {
        INT32 Part;
        const char *BonePrefix;
        const char *Parameter;
        const char *Texture;
    };
    // Fighter 0 moves the player_1_ nodes in white; the medal numbers run the other way.
    for (const CASE &test_case :
         {CASE{0, "player_1_", "DiffuseTexture", "judogi_white"},
          CASE{1, "player_2_", "DiffuseTexture", "judogi_blue"}, CASE{0, "player_1_", "belt", "belt"},
          CASE{2, "player_1_", "badge_stub", "badge_stub"}, CASE{3, "player_2_", "flag_stub", "flag_stub"},
          CASE{4, "player_1_", "DiffuseTexture", "medal_gold"},
          CASE{5, "player_2_", "DiffuseTexture", "medal_gold"}})
    {
        GRAPHIC_SKIN &skin = GetSkin(*bodies, test_case.Part);
        // The shader names are derived from the part's name, not from the fighter's bones: part 0
        // is player_2_mesh_body, so its shader is player_2_mesh_body_shader although it follows
        // player_1_center and player_1_lumbar.
        const std::string part = GetPartNames(*bodies)[size_t(test_case.Part)];
        EXPECT_EQ(GetBoneNames(skin),
                  (std::vector<std::string>{std::string(test_case.BonePrefix) + "center",
                                            std::string(test_case.BonePrefix) + "lumbar"}))
            << part;
        ASSERT_FALSE(skin.Shader.IsNull()) << part;
        EXPECT_EQ(std::string(skin.Shader->Name.GetCharacters()), part + "_shader");
        ASSERT_FALSE(skin.DynamicShadowLightShader.IsNull()) << part;
        EXPECT_EQ(std::string(skin.DynamicShadowLightShader->Name.GetCharacters()),
                  part + "_dynamic_lighting");
        EXPECT_EQ(GetTextureName(skin.Shader.Get(), test_case.Parameter), test_case.Texture) << part;
        // A minimum above the maximum would mean a box that encloses nothing, so this and the
        // radius below show that the bounds were worked out from vertices.
        EXPECT_FALSE(skin.RootBoundingBox.Minimum.X > skin.RootBoundingBox.Maximum.X) << part;
        EXPECT_GT(skin.RootBoundingSphere.Radius, 0.0f) << part;
        EXPECT_TRUE(skin.HasSkinnableVertices()) << part;
    }
}

TEST_F(DataModelLoadTest, TheShadowAndTheHeadsBindToThePairsBones)
{
    GRAPHIC_DYNAMIC_MODEL_REF bodies = Load("judoka_pair_bodies_entity");
    GRAPHIC_DYNAMIC_MODEL_REF shadow = Load("judoka_pair_shadow_entity");
    ASSERT_FALSE(bodies.IsNull() || shadow.IsNull());
    EXPECT_EQ(GetPartNames(*shadow), (std::vector<std::string>{"player_1_shadow", "player_2_shadow"}));
    // The proxy must be set before the bones are compared: it is this call that ties the shadow's
    // links to the nodes of the pair.
    EXPECT_TRUE(bodies->SetShadowProxy(shadow.Get()));
    // The pointers are compared, not the names, because the shadow has to follow the very node
    // that moves the pair; a node of its own with the same name would stay still. Entry 1 of the
    // bone table is the lumbar, after the center at 0.
    EXPECT_EQ(GetSkin(*shadow, 1).SkinningMatrixTable->BoneTable[1].Get(),
              bodies->RootNode->GetNode(PRIMITIVE_NAME("player_2_lumbar")));

    // Variant 2 of a head is fighter 0's, on the player_1_ nodes.
    for (INT32 index = 0; index < 9; ++index)
    {
        const std::string first_name = Models.GetHeads()[size_t(index)].FirstName;
        for (const char *variant : {"1", "2"})
        {
            // For the first name akira and variant 2 this gives head_akira_2, loaded as
            // head_akira_2_entity, with the single part head_akira_2_mesh.
            const std::string name = "head_" + first_name + "_" + variant;
            GRAPHIC_DYNAMIC_MODEL_REF head = Load((name + "_entity").c_str());
            ASSERT_FALSE(head.IsNull()) << name;
            EXPECT_EQ(GetPartNames(*head), (std::vector<std::string>{name + "_mesh"}));
            // Binding comes before the bone comparison for the same reason as with the shadow: the
            // head's links must end at the nodes of the pair's bodies.
            EXPECT_TRUE(bodies->BindToSkeleton(*head)) << name;
            const std::string prefix = std::string(variant) == "2" ? "player_1_" : "player_2_";
            EXPECT_EQ(GetSkin(*head, 0).SkinningMatrixTable->BoneTable[1].Get(),
                      bodies->RootNode->GetNode(PRIMITIVE_NAME((prefix + "lumbar").c_str())))
                << name;
            EXPECT_EQ(GetTextureName(GetSkin(*head, 0).Shader.Get(), "DiffuseTexture"), "skin_light")
                << name << Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error);
        }
    }

    GRAPHIC_DYNAMIC_MODEL_REF referee = Load("referee_entity");
    ASSERT_FALSE(referee.IsNull());
    EXPECT_EQ(std::string(referee->RootNode->Name.GetNameCharacters()), "ground");
    // The referee's node carries the player_1_ prefix even though it is not one of the pair, but
    // it hangs directly from "ground", with no player_1_ground in between.
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *center = referee->RootNode->GetNode("player_1_center");
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->GetParentNode(), referee->RootNode.Get()) << "placed by the root, moved below it";
    EXPECT_EQ(GetPartNames(*referee), (std::vector<std::string>{"referee_mesh_body", "referee_mesh_head"}));
}

TEST_F(DataModelLoadTest, TheCheckAcceptsTheWrittenModelsAndReportsAMissingShaderOrTexture)
{
    // A change to one file of the run folder and the errors it must bring. A null File changes
    // nothing, and empty Bytes delete the file instead of emptying it.
    struct CASE
    {
        const char *Name;
        const char *File;
        std::string Bytes;
        std::vector<std::string> Errors;
    };
    // Copied from the generated files, so the third case replaces one valid pool with another
    // valid one: the file still reads well and just the keys in it are wrong.
    const std::string head_pool(reinterpret_cast<const char *>(Files["head.shp"].GetItemArray()),
                                size_t(Files["head.shp"].GetItemCount()));
    // The missing texture is reported four times because two sticker parts use it, each in its
    // normal shader and in its dynamic lighting shader. Body 2 comes first, as in the part table.
    const CASE cases[] = {
        {"as written", nullptr, "", {}},
        {"texture file missing",
         "run/flag_stub.dds",
         "",
         {"RUN/judoka_pair_bodies_entity.bin: player_2_stickers_shader: the texture of flag_stub is missing: "
          "flag_stub",
          "RUN/judoka_pair_bodies_entity.bin: player_2_stickers_dynamic_lighting: the texture of flag_stub "
          "is "
          "missing: flag_stub",
          "RUN/judoka_pair_bodies_entity.bin: player_1_stickers_shader: the texture of flag_stub is missing: "
          "flag_stub",
          "RUN/judoka_pair_bodies_entity.bin: player_1_stickers_dynamic_lighting: the texture of flag_stub "
          "is "
          "missing: flag_stub"}},
        // The head group's pool under the pair's name: no key of the pair's meshes is in it.
        {"shader keys without pool entries", "run/judoka.shp", head_pool, {}},
    };
    // The cases share the fixture's folder and nothing is put back between them, so their order
    // counts: flag_stub is still missing when the pool is replaced. That is why the last case
    // searches the report for one message instead of comparing the whole list.
    for (const CASE &test_case : cases)
    {
        if (test_case.File != nullptr)
        {
            if (test_case.Bytes.empty())
                std::remove(Folder.GetPosixPath(test_case.File).c_str());
            else
                Folder.WriteFile(test_case.File, test_case.Bytes);
            // The mount lists the folder's files when it is made.
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
            Mount();
        }
        DATA_REPORT report;
        const bool it_is_sound = DATA_MODEL_CHECKER::Check(report, Models, Skeleton);
        // The result and the report must agree: true exactly when no error was added.
        EXPECT_EQ(it_is_sound, report.GetErrors().empty()) << test_case.Name;
        if (std::string(test_case.Name) == "shader keys without pool entries")
        {
            EXPECT_FALSE(it_is_sound);
            EXPECT_NE(GetErrorText(report).find("RUN/judoka_pair_bodies_entity.bin: a mesh of "
                                                "player_2_mesh_body has no shader in its pool"),
                      std::string::npos)
                << GetErrorText(report);
        }
        else
            EXPECT_EQ(report.GetErrors(), test_case.Errors) << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}

TEST_F(DataModelLoadTest, EachHeadClosesItsFightersJudogiIntoOneSoundFigure)
{
    GRAPHIC_DYNAMIC_MODEL_REF bodies = Load("judoka_pair_bodies_entity");
    GRAPHIC_DYNAMIC_MODEL_REF own = Load("head_akira_2_entity");
    GRAPHIC_DYNAMIC_MODEL_REF other = Load("head_akira_1_entity");
    ASSERT_FALSE(bodies.IsNull() || own.IsNull() || other.IsNull());
    // Fighter 0 wears the body numbered 2 and the head's variant 2.
    GRAPHIC_SKIN &judogi = GetSkin(*bodies, 0);
    GRAPHIC_SKIN &head = GetSkin(*own, 0);
    // Runs the figure check on the named skins and returns its faults; an empty list means that
    // the skins together form a closed, sound figure.
    const auto check = [](const std::vector<std::pair<std::string, GRAPHIC_SKIN *>> &skins)
    {
        std::vector<std::string> faults;
        DATA_MODEL_CHECKER::CheckFigure(faults, skins);
        return faults;
    };
    EXPECT_EQ(check({{"judogi", &judogi}, {"head", &head}}), std::vector<std::string>());
    // The judogi alone is open where the head and the skin close it; so is it with the head
    // made for the other fighter, who stands elsewhere.
    for (GRAPHIC_SKIN *head_skin : {static_cast<GRAPHIC_SKIN *>(nullptr), &GetSkin(*other, 0)})
    {
        std::vector<std::pair<std::string, GRAPHIC_SKIN *>> skins = {{"judogi", &judogi}};
        if (head_skin != nullptr)
            skins.emplace_back("head", head_skin);
        const std::vector<std::string> faults = check(skins);
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults.front().find(" is open"), std::string::npos) << faults.front();
    }
    // A vertex of the head read with half its weight, and one moved onto its triangle's other
    // corner: the weights and the degenerate triangles are found.
    GRAPHIC_VERTEX_BUFFER &buffer = *head.VertexBuffer;
    const GRAPHIC_VERTEX_FORMAT &format = buffer.CpuReadVertexFormat;
    // The pointer leads to parameter 0 of the first vertex. Taking off that parameter's offset
    // gives the start of the whole vertex block, from which any parameter of any vertex can be
    // reached.
    UINT8 *block = buffer.GetCpuReadParameterPointer(0) - format.GetByteOffset(0);
    REAL32 weight = 0.0f;
    // Values are copied in and out with memcpy because the block is plain bytes, and reading a
    // float through a cast pointer would break the language's aliasing rules.
    std::memcpy(&weight, block + format.GetByteOffset(9), sizeof(weight));
    const REAL32 halved = weight * 0.5f;
    std::memcpy(block + format.GetByteOffset(9), &halved, sizeof(halved));
    std::vector<std::string> faults = check({{"judogi", &judogi}, {"head", &head}});
    // The weight is put back before the assertions, so the next damage is judged alone and a
    // failed ASSERT does not leave the head changed.
    std::memcpy(block + format.GetByteOffset(9), &weight, sizeof(weight));
    ASSERT_FALSE(faults.empty());
    // The vertex's weights add up to 1. Halving this one lowers the sum by half its value, so a
    // sum of 0.5 means that it was 1.0 and the others 0: 1.0 x 0.5 = 0.5.
    EXPECT_NE(faults.front().find("has weights summing to 0.5"), std::string::npos) << faults.front();

    // The head is the first and only skin added to this figure, so the corner numbers of its
    // triangles can serve as vertex numbers in the head's buffer. With the judogi added before it
    // they would no longer match.
    DATA_FIGURE_MESH figure;
    ASSERT_TRUE(DATA_MODEL_CHECKER::AddSkinToFigure(figure, head, "head"));
    const INT32 *corners = figure.GetTriangles().front().Corners;
    // The address is the block's start plus the vertex number times the vertex size plus the
    // offset of the position. With a vertex of 40 bytes and the position at offset 0, corner 3
    // would lie at byte 120.
    UINT8 *moved = block + size_t(corners[1]) * size_t(format.VertexByteCount) + format.GetByteOffset(0);
    UINT8 *onto = block + size_t(corners[0]) * size_t(format.VertexByteCount) + format.GetByteOffset(0);
    REAL32 place[3];
    std::memcpy(place, moved, sizeof(place));
    // The three floats of the position are overwritten with those of the other corner. Two corners
    // of the triangle now coincide, so it has no area.
    std::memcpy(moved, onto, sizeof(place));
    faults = check({{"judogi", &judogi}, {"head", &head}});
    std::memcpy(moved, place, sizeof(place));
    // All the faults are searched, not just the first: triangles that share the moved vertex
    // change too, so other faults may come before this one.
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [](const std::string &fault)
                            { return fault.find("is degenerate") != std::string::npos; }))
        << (faults.empty() ? "no fault" : faults.front());
    // A last clean result shows that both changes were undone and that the checks themselves did
    // not alter the skins.
    EXPECT_EQ(check({{"judogi", &judogi}, {"head", &head}}), std::vector<std::string>()) << "as it was";
}

TEST(DataModelChecker, ABoneOutsideTheSkeletonIsReported)
{
    DATA_TEST_FOLDER folder;
    folder.WriteMotions();
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    ASSERT_TRUE(skeleton.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
    // The model is put together by hand from a root and bones, without meshes or files, so the
    // bone names are the one thing under test.
    model->SetRootNode(
        COUNTED_REF_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE>(new SPATIAL_DYNAMIC_HIERARCHY_NODE).Get());
    // A good name is player_1_ or player_2_ followed by a node of the skeleton. The first two
    // pass; player_1_tail has a good prefix but an unknown node, lumbar a known node but no
    // prefix, and player_3_center a fighter who does not exist.
    for (const char *name :
         {"player_1_center", "player_2_lumbar", "player_1_tail", "lumbar", "player_3_center"})
    {
        COUNTED_REF_TO_<GRAPHIC_BONE> bone(new GRAPHIC_BONE);
        bone->SetName(PRIMITIVE_NAME(name));
        // Hanging the bone under the root is what makes it part of the model that is checked. The
        // faults are expected in the order in which the bones were added.
        bone->SetParentNode(model->RootNode.Get());
    }
    std::vector<std::string> faults;
    DATA_MODEL_CHECKER::CheckModel(faults, *model, skeleton);
    EXPECT_EQ(faults, (std::vector<std::string>{"bone outside the skeleton: player_1_tail",
                                                "bone outside the skeleton: lumbar",
                                                "bone outside the skeleton: player_3_center"}));
}

TEST(DataModelList, PoolsHoldTheirGroupsShadersAndTwoWritesAreEqual)
{
    DATA_TEST_FOLDER folder;
    folder.WriteMotions();
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    DATA_MODEL_LIST models;
    ASSERT_TRUE(ReadModels(models, skeleton, report, folder)) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE first;
    DATA_GENERATED_FILE_TABLE second;
    ASSERT_TRUE(models.WriteFiles(report, skeleton, first)) << GetErrorText(report);
    ASSERT_TRUE(models.WriteFiles(report, skeleton, second)) << GetErrorText(report);
    // Equal sizes, together with the loop finding each name of the first table in the second,
    // prove that both writes made the same set of files.
    ASSERT_EQ(first.size(), second.size());
    for (const auto &[name, bytes] : first)
    {
        // Asserted before second[name] is used, because the subscript would add an empty entry for
        // a name that is not there.
        ASSERT_EQ(second.count(name), 1u) << name;
        // The counts are compared first, and the && keeps std::equal from reading past the end of
        // a shorter second file.
        EXPECT_TRUE(bytes.GetItemCount() == second[name].GetItemCount() &&
                    std::equal(bytes.GetItemArray(), bytes.GetItemArray() + bytes.GetItemCount(),
                               second[name].GetItemArray()))
            << name;
    }
    for (const char *name :
         {"judoka.shp", "judoka.txp", "head.shp", "head.txp", "referee.shp", "referee.txp",
          "judoka_pair_bodies_entity.bin", "head_varek_1_entity.bin", "referee_entity.bin"})
        EXPECT_EQ(first.count(name), 1u) << name;
    // The pools of the writer were its own: the program's pools hold none of their keys.
    GRAPHIC_SHADER_POOL_KEY key;
    // The key is made of the group and the shader name with a slash between them. Finding it in
    // the program's pool would mean that writing models leaves traces in a pool that belongs to
    // the running program.
    key.KeyText = "judoka/player_1_mesh_body_shader";
    EXPECT_FALSE(GRAPHIC_SHADER_POOL::GetInstance()->Contains(key));
}

TEST(DataModelList, RefusesEachBadLineWithItsFileLineAndWhatIsWrong)
{
    // One faulty source: the file to replace, its full text, and the one error expected, which
    // must match to the letter.
    struct CASE
    {
        const char *Name;
        const char *File;
        std::string Text;
        std::string Error;
    };
    const std::string heads_but_karl = "node lumbar\nakira skin_light hair_black short small none oval\n"
                                       "bruno a b short small none oval\ncarlos a b short small none oval\n"
                                       "dastro a b short small none oval\nemil a b short small none oval\n"
                                       "sorlin a b short small none oval\nkenji a b short small none oval\n"
                                       "varek a b short small none oval\n";
    // The fixture's figure and what a body needs besides: a box, the three stickers, the medal and
    // a shadow box, on lines 12 to 17; then the case's line, line 18.
    const std::string figure = DATA_TEST_FOLDER::FIGURE_LINES;
    const std::string body = figure + "box cloth center 0 0 0 1 1 1\nshadow center 0 0 0 1 1 1\n"
                                      "sticker badge_stub lumbar 0 0 1 1\nsticker logo_stub lumbar 0 0 1 1\n"
                                      "sticker flag_stub lumbar 0 0 1 1\nmedal lumbar 0 0 0.1\n";
    std::string referee =
        figure + "head skin_light hair_black short small none oval\nbox cloth center 0 0 0 1 1 1\n";
    // Changes the dress line from judogi to suit; the 6 is the length of "judogi". If the
    // fixture's lines no longer held that word, find would give npos and replace would throw.
    referee.replace(referee.find("judogi"), 6, "suit");
    std::string without_dress = body;
    // Drops everything up to and including the first line break, that is the fixture's dress line,
    // which has to stay first for this to work.
    without_dress.erase(0, without_dress.find('\n') + 1);
    std::string one_arm = body;
    // Adds a left arm without a right one, placed before the first ring of the torso. As with the
    // replacement above, the searched text must be in the fixture's lines, or insert throws.
    one_arm.insert(one_arm.find("ring torso"), "figure left_arm center lumbar center\n");
    // Errors with a line number come from a line that is wrong by itself or against those before
    // it, such as a ring of 0.001 m when the least is 0.005. Errors with just the file name can be
    // known only once the whole file is read: a count of medals, a missing dress, an arm without
    // its pair, a judoka without a head. The name karla shows that a first name must match in
    // full, as karl is in the roster.
    const CASE cases[] = {
        {"bone outside the skeleton", "MODEL/body.txt", body + "box cloth elbow 0 0 0 1 1 1\n",
         "DATA/MODEL/body.txt:18: not a node of the skeleton: elbow"},
        {"unknown material", "MODEL/body.txt", body + "box silk center 0 0 0 1 1 1\n",
         "DATA/MODEL/body.txt:18: a box's material is cloth, belt or skin: silk"},
        {"flat box", "MODEL/body.txt", body + "box cloth center 0 0 0 1 0 1\n",
         "DATA/MODEL/body.txt:18: a box is not flat: its corners differ on every axis"},
        {"corner not a number", "MODEL/body.txt", body + "box cloth center 0 0 0 1 one 1\n",
         "DATA/MODEL/body.txt:18: the corners are six decimal numbers of metres"},
        {"unknown line", "MODEL/body.txt", body + "sphere center 0.1\n",
         "DATA/MODEL/body.txt:18: unknown line (dress, figure, ring, size, box, sticker, medal or shadow): "
         "sphere"},
        {"unknown sticker slot", "MODEL/body.txt", body + "sticker cap_stub lumbar 0 0 1 1\n",
         "DATA/MODEL/body.txt:18: a sticker's slot is badge_stub, logo_stub or flag_stub: cap_stub"},
        {"sticker with a depth", "MODEL/body.txt", body + "sticker logo_stub lumbar 0 0 0.1 1 1\n",
         "DATA/MODEL/body.txt:18: expected sticker SLOT NODE X Y WIDTH HEIGHT"},
        {"body with two medals", "MODEL/body.txt", body + "medal lumbar 0 0 0.1\n",
         "DATA/MODEL/body.txt: the body has one medal"},
        {"no dress", "MODEL/body.txt", without_dress, "DATA/MODEL/body.txt: no \"dress judogi|suit\" line"},
        {"dress twice", "MODEL/body.txt", body + "dress suit\n",
         "DATA/MODEL/body.txt:18: the dress is given twice"},
        {"figure of an unknown part", "MODEL/body.txt", body + "figure tail center\n",
         "DATA/MODEL/body.txt:18: expected figure torso NODE... or figure "
         "left_arm|right_arm|left_leg|right_leg NODE NODE NODE"},
        {"figure's node outside the skeleton", "MODEL/body.txt",
         body + "figure left_leg center lumbar knee\n",
         "DATA/MODEL/body.txt:18: not a node of the skeleton: knee"},
        {"torso given twice", "MODEL/body.txt", body + "figure torso center\n",
         "DATA/MODEL/body.txt:18: the figure's torso is given twice"},
        {"one arm", "MODEL/body.txt", one_arm,
         "DATA/MODEL/body.txt: the figure has one arm: give both or none"},
        {"arms without their window", "MODEL/body.txt",
         body + "figure left_arm center lumbar center\nfigure right_arm center lumbar center\n"
                "ring arm 0.1 0.05 0.05 0 cloth\n",
         "DATA/MODEL/body.txt: the arms leave the torso between four of its dressed rings from the armpit "
         "up: there are fewer"},
        {"ring of an unknown part", "MODEL/body.txt", body + "ring tail 1.0 0.1 0.1 0 cloth\n",
         "DATA/MODEL/body.txt:18: expected ring torso|arm|leg AT HALF_WIDTH HALF_DEPTH FORWARD cloth|skin "
         "[hem]"},
        {"ring falling", "MODEL/body.txt", body + "ring torso 0.9 0.1 0.1 0 skin\n",
         "DATA/MODEL/body.txt:18: a part's rings follow each other up the torso or down the limb"},
        {"ring too thin", "MODEL/body.txt", body + "ring torso 1.2 0.001 0.1 0 skin\n",
         "DATA/MODEL/body.txt:18: a ring's half sizes lie between 0.005 and 0.5 m"},
        {"hem on the torso", "MODEL/body.txt", body + "ring torso 1.2 0.04 0.04 0 cloth hem\n",
         "DATA/MODEL/body.txt:18: a hem ends the cloth of a sleeve or a trouser leg"},
        {"torso ending dressed", "MODEL/body.txt", body + "ring torso 1.2 0.04 0.04 0 cloth\n",
         "DATA/MODEL/body.txt: the torso's rings rise from the dress to the neck's skin, the last one skin"},
        {"unknown size", "MODEL/body.txt", body + "size tail 0.1\n",
         "DATA/MODEL/body.txt:18: expected size NAME VALUE, the name armpit, hand_length, foot_length, "
         "belt_height, belt_width, skirt_end, v_bottom, v_width or lapel_width"},
        {"size twice", "MODEL/body.txt", body + "size skirt_end 0.7\n",
         "DATA/MODEL/body.txt:18: the size skirt_end is given twice"},
        {"sticker on the referee", "MODEL/referee.txt", referee + "sticker badge_stub center 0 0 1 1\n",
         "DATA/MODEL/referee.txt:14: unknown line (dress, figure, ring, size, head or box): sticker"},
        {"belt on the referee", "MODEL/referee.txt", referee + "box belt center 0 0 0 1 1 1\n",
         "DATA/MODEL/referee.txt:14: a box's material is cloth or skin: belt"},
        {"referee without a head", "MODEL/referee.txt", figure + "box cloth center 0 0 0 1 1 1\n",
         "DATA/MODEL/referee.txt: no \"head SKIN HAIR HAIR_STYLE EARS BEARD FACE\" line"},
        {"head outside the roster", "MODEL/head.txt", heads_but_karl + "karla a b short small none oval\n",
         "DATA/MODEL/head.txt:10: not the first name of a roster judoka: karla"},
        {"roster judoka without head", "MODEL/head.txt", heads_but_karl,
         "DATA/MODEL/head.txt: no head for the roster judoka karl"},
        {"head twice", "MODEL/head.txt", heads_but_karl + "akira a b short small none oval\n",
         "DATA/MODEL/head.txt:10: head given twice: akira"},
        {"head without a face", "MODEL/head.txt", heads_but_karl + "karl a b short small none\n",
         "DATA/MODEL/head.txt:10: expected FIRST_NAME SKIN HAIR HAIR_STYLE EARS BEARD FACE"},
        {"unknown hair style", "MODEL/head.txt", heads_but_karl + "karl a b afro small none oval\n",
         "DATA/MODEL/head.txt:10: a hair style is cropped, short, long, ponytail, curly, receding or bald: "
         "afro"},
        {"unknown beard", "MODEL/head.txt", heads_but_karl + "karl a b short small sideburns oval\n",
         "DATA/MODEL/head.txt:10: a beard is none, full, moustache or goatee: sideburns"},
        {"unknown face", "MODEL/head.txt", heads_but_karl + "karl a b short small none heart\n",
         "DATA/MODEL/head.txt:10: a face is oval, round, square or long: heart"},
        {"head node after a head", "MODEL/head.txt", heads_but_karl + "node center\n",
         "DATA/MODEL/head.txt:10: one \"node NODE\" line comes first"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteMotions();
        // Written after the fixture's good sources so that it replaces one of them; in the other
        // order the good file would cover the faulty one and the read would succeed.
        folder.WriteData(test_case.File, test_case.Text);
        DATA_REPORT report;
        DATA_SKELETON skeleton;
        DATA_MODEL_LIST models;
        EXPECT_FALSE(ReadModels(models, skeleton, report, folder)) << test_case.Name;
        // The whole text is compared, so a faulty line must bring exactly one error and no others
        // that follow from it.
        EXPECT_EQ(GetErrorText(report), test_case.Error + "\n") << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }
}
