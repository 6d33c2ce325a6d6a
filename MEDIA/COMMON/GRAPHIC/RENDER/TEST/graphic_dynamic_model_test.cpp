/*
 * Checks how a dynamic model handles the hierarchy models below its root node: filing them for
 * drawing, running timed passes over them, swapping shaders and textures, finding bones, updating,
 * releasing and serializing. The fixture builds a model with a root, and AddPart hangs parts below
 * it and lists them in the model's table, whose order many expectations follow. Shaders, meshes,
 * passes and nodes write lines into string logs, so a test compares what was drawn or released,
 * and in which order. The tests share process-wide state, namely the main clock, the current
 * target, the static shadow factors and the object provider, so whatever a test changes there is
 * put back.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_model_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

#include <gtest/gtest.h>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> MODEL_REF;
typedef COUNTED_REF_TO_<TEST_RENDER_MESH> TEST_MESH_REF;

// A hierarchy model that counts its updates.
class TEST_COUNTING_MODEL : public GRAPHIC_DYNAMIC_HIERARCHY_MODEL
{
public:
    // The base update is not called, so a part of this type does nothing but count; a changed
    // world matrix has to come from the model's walk through the hierarchy.
    void Update() override { ++UpdateCount; }

    INT32 UpdateCount = 0;
};

// A pass that logs its release with the binding count of a field at that moment.
template <typename BASE> class TEST_RELEASE_LOGGING_PASS : public BASE
{
public:
    // The log and the field are kept by reference, so both must outlive the pass.
    TEST_RELEASE_LOGGING_PASS(std::string name, std::vector<std::string> &log, const VARIABLE_FIELD &field)
        : Name(std::move(name)), Log(log), Field(field)
    {
    }
    ~TEST_RELEASE_LOGGING_PASS() override
    {
        // This runs before the base class is destroyed and reads the field, so the root that owns
        // the field must still be alive when the pass goes.
        Log.push_back(Name + " " + std::to_string(Field.GetBindingCount()));
    }

    std::string Name;
    std::vector<std::string> &Log;
    const VARIABLE_FIELD &Field;
};

// A root node that logs its release.
class TEST_RELEASE_LOGGING_NODE : public SPATIAL_DYNAMIC_HIERARCHY_NODE
{
public:
    explicit TEST_RELEASE_LOGGING_NODE(std::vector<std::string> &log) : Log(log) {}
    ~TEST_RELEASE_LOGGING_NODE() override { Log.push_back("root"); }

    std::vector<std::string> &Log;
};

GRAPHIC_DYNAMIC_OBJECT_REF ProvideNothing(const PRIMITIVE_TEXT &)
{
    return GRAPHIC_DYNAMIC_OBJECT_REF();
}

// A counted reference at file level: while it is set it keeps the model alive past the fixture, so
// the test that fills it must also reset it.
GRAPHIC_DYNAMIC_OBJECT_REF ProvidedObject;

// A plain function has no state of its own, so the object it hands out reaches it through
// ProvidedObject. Names other than "judge" give a null reference.
GRAPHIC_DYNAMIC_OBJECT_REF ProvideKnownObject(const PRIMITIVE_TEXT &name)
{
    return name == PRIMITIVE_TEXT("judge") ? ProvidedObject : GRAPHIC_DYNAMIC_OBJECT_REF();
}

// A current target, the graphic system's main clock with a step of 0.2 s, and a model whose
// root node carries the hierarchy models that the tests add.
class GraphicDynamicModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Remembered so that TearDown shuts down only a main target that this fixture started, and
        // leaves one that was already running.
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        FormerStep = GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep;
        // The step is what a timed pass loses per drawn frame: a pass of 0.5 s goes to 0.3, 0.1
        // and then -0.1.
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(0.2f);
        Model = new GRAPHIC_DYNAMIC_MODEL;
        // AddPart takes the root as the parent of each part, so the root must be in place before a
        // test adds one.
        Model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        Model->SetName(PRIMITIVE_NAME("judoka"));
    }
    void TearDown() override
    {
        // The model goes first, while the graphic system is still up. The clock is reached through
        // that system, so its step is restored before a possible shutdown.
        Model.Reset();
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = FormerStep;
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        // An error left pending by one test would otherwise show up in the next one's checks.
        ClearPendingError();
    }

    // Adds a hierarchy model of the name below the root, listed in the model's table, with a
    // mesh of each given name drawn by the shader.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &AddPart(const char *name, std::vector<const char *> mesh_names,
                                             GRAPHIC_SHADER *shader = nullptr,
                                             GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = nullptr)
    {
        // Holds the part during setup, whether it was passed in or made here. Once this reference
        // ends, the parent node keeps the part alive, which is why returning a plain reference
        // works.
        MODEL_REF held(part != nullptr ? part : new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
        held->SetName(PRIMITIVE_NAME(name));
        held->SetParentNode(Model->RootNode.Get());
        for (const char *mesh_name : mesh_names)
        {
            TEST_MESH_REF mesh(new TEST_RENDER_MESH(mesh_name, &Log));
            // Without a given shader the mesh draws with the fixture's plain one. The mesh also
            // keeps a pointer to Log, where immediate drawing leaves the mesh name.
            mesh->Shader = shader != nullptr ? shader : PlainShader.Get();
            held->AddMesh(*mesh);
        }
        // The table holds a link that does not own the part: a part taken out of the hierarchy
        // dies although it is still listed here.
        Model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(held.Get()));
        return *held;
    }

    // The number of nodes in the target's tables.
    INT32 GetFiledNodeCount() const
    {
        // Both tables are summed so that a test need not care whether a mesh was filed as opaque
        // or transparent.
        return Target.OpaqueNodeTable.GetNodeCount() + Target.TransparentNodeTable.GetNodeCount();
    }

    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    bool ItStartsTheMainTarget = false;
    PRIMITIVE_TIME FormerStep;
    std::vector<std::string> Log;
    COUNTED_REF_TO_<GRAPHIC_SHADER> PlainShader{new TEST_MODEL_SHADER("plain")};
    // Declared last and therefore destroyed first, before the log and the target that its meshes
    // and passes may refer to.
    GRAPHIC_DYNAMIC_MODEL_REF Model;
};
} // namespace

TEST_F(GraphicDynamicModelTest, AVisibleModelFilesItsVisiblePartsAndAnInvisibleOneNothing)
{
    AddPart("body", {"torso", "legs"});
    // A visibility of 0 hides this part alone; the model itself stays visible.
    AddPart("hidden", {"cap"}).Visibility.SetValue(0.0f);
    Model->AddDynamicObjectPass(PlainShader.Get(), {}, PRIMITIVE_TIME(1.0f));
    EXPECT_TRUE(Model->CastShadows);
    EXPECT_FALSE(Model->CastsFakeShadow);

    Model->ItIsVisible.SetValue(false);
    Model->Render();
    EXPECT_EQ(GetFiledNodeCount(), 0);
    // The target has one pass of its own, so 1 means that the timed pass was not appended.
    EXPECT_EQ(Target.GetPassCount(), 1);

    Model->ItIsVisible.SetValue(true);
    Model->Render();
    // Torso and legs are filed, and the cap of the hidden part is not, which gives 2 nodes.
    EXPECT_EQ(GetFiledNodeCount(), 2);
    EXPECT_EQ(Target.GetPassCount(), 2);
    EXPECT_EQ(Target.GetPass(1), Model->DynamicObjectPassArray[0].Get());
    // The target outlives the model released in TearDown, so the frame's filed nodes are cleared
    // first.
    Target.ClearFrame();
}

TEST_F(GraphicDynamicModelTest, ATimedPassDrawsWhileAppendedAndGoesAtTheRenderAfterItsTimeRanOut)
{
    std::vector<std::string> pass_log;
    COUNTED_REF_TO_<GRAPHIC_SHADER> highlight(new TEST_MODEL_SHADER("highlight", &pass_log));
    AddPart("body", {"torso"});
    AddPart("arm", {"hand"});
    // The test's own reference keeps the pass alive after the model has dropped it, so its
    // remaining time can still be read in the last frame.
    GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF pass =
        Model->AddDynamicObjectPass(highlight.Get(), {}, PRIMITIVE_TIME(0.5f));
    // A new pass bears the lowest INT32 as its stamp, a value that a frame count going up from
    // zero does not meet.
    EXPECT_EQ(pass->FrameStamp, INT32(0x80000000u));

    struct FRAME
    {
        bool ItIsVisible;
        bool ItIsAppended;
        REAL32 RemainingTime;
        // The number of passes the model still holds after the render. In the fourth row the time
        // is already -0.1 but the pass was drawn and is still held; the fifth render drops it,
        // giving 0.
        INT32 PassCount;
    };
    // An invisible frame neither draws, counts down nor drops the pass; the frame that brings the
    // time to 0 or below still draws.
    const FRAME frames[] = {
        {true, true, 0.3f, 1},  {false, false, 0.3f, 1}, {true, true, 0.1f, 1},
        {true, true, -0.1f, 1}, {true, false, -0.1f, 0},
    };
    INT32 frame_index = 0;
    for (const FRAME &frame : frames)
    {
        GRAPHIC_SYSTEM::CountFrame();
        pass_log.clear();
        Model->ItIsVisible.SetValue(frame.ItIsVisible);
        Model->Render();
        // Two passes are the target's own and the timed one.
        EXPECT_EQ(Target.GetPassCount() == 2, frame.ItIsAppended) << frame_index;
        // The pass runs over both tables, and draws once.
        Target.RenderNodeTables();
        const std::vector<std::string> drawn =
            frame.ItIsAppended
                ? std::vector<std::string>{"highlight draws torso at 0", "highlight draws hand at 0"}
                : std::vector<std::string>{};
        EXPECT_EQ(pass_log, drawn) << frame_index;
        // Taking 0.2 away repeatedly in floating point is not exact, hence the tolerance.
        EXPECT_NEAR(pass->RemainingTime.GetSecondCount(), frame.RemainingTime, 1e-5f) << frame_index;
        EXPECT_EQ(Model->DynamicObjectPassArray.GetItemCount(), frame.PassCount) << frame_index;
        ++frame_index;
    }
}

TEST_F(GraphicDynamicModelTest, ATimedPassDrawsTheListedPartsAndSkipsTheOnesGone)
{
    std::vector<std::string> pass_log;
    COUNTED_REF_TO_<GRAPHIC_SHADER> highlight(new TEST_MODEL_SHADER("highlight", &pass_log));
    AddPart("body", {"torso"});
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &head = AddPart("head", {"face"});
    AddPart("belt", {"knot"});

    struct CASE
    {
        std::vector<const char *> Names;
        // The lines follow the model's table and not the list of names: "belt" before "body" still
        // draws the torso first. An empty list stands for all parts, while a list that matches no
        // part draws nothing.
        std::vector<std::string> Drawn;
    };
    const CASE cases[] = {
        {{}, {"highlight draws torso at 0", "highlight draws face at 0", "highlight draws knot at 0"}},
        {{"head"}, {"highlight draws face at 0"}},
        {{"belt", "body"}, {"highlight draws torso at 0", "highlight draws knot at 0"}},
        {{"nobody"}, {}},
    };
    for (const CASE &test_case : cases)
    {
        PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> names;
        for (const char *name : test_case.Names)
            names.AppendItem(PRIMITIVE_NAME(name));
        GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF pass =
            Model->AddDynamicObjectPass(highlight.Get(), names, PRIMITIVE_TIME(1.0f));
        GRAPHIC_SYSTEM::CountFrame();
        pass_log.clear();
        // Called directly, with no render before it, so the table passed in has nothing filed: the
        // drawn meshes come from the model's parts. The time does not count down either, and the
        // passes of all four cases stay in the model's array.
        pass->RenderNodes(Target.OpaqueNodeTable);
        EXPECT_EQ(pass_log, test_case.Drawn) << test_case.Names.size();
    }

    // The head leaves the hierarchy and dies: drawing and filing skip its link.
    GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF pass = Model->DynamicObjectPassArray[0];
    // The parent held the last reference to this part, so "head" must not be used after this line.
    // The pass taken above is the one from the first case, whose empty name list covered every
    // part.
    head.RemoveFromParentNode();
    GRAPHIC_SYSTEM::CountFrame();
    pass_log.clear();
    pass->RenderNodes(Target.OpaqueNodeTable);
    EXPECT_EQ(pass_log,
              (std::vector<std::string>{"highlight draws torso at 0", "highlight draws knot at 0"}));
    Model->Render();
    // Torso and knot are filed; the link to the dead part adds nothing.
    EXPECT_EQ(GetFiledNodeCount(), 2);
    Target.ClearFrame();
}

TEST_F(GraphicDynamicModelTest, ShadersAreFoundAndReplacedByTheirExactName)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER> skin(new TEST_MODEL_SHADER("skin"));
    COUNTED_REF_TO_<GRAPHIC_SHADER> cloth(new TEST_MODEL_SHADER("cloth"));
    // It shares its name with the other skin shader, so only the flag of the search decides which
    // of the two is found.
    COUNTED_REF_TO_<GRAPHIC_SHADER> lit_skin(new TEST_MODEL_SHADER("skin"));
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &body = AddPart("body", {"arm"}, skin.Get());
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &suit = AddPart("suit", {"jacket"}, cloth.Get());
    GRAPHIC_MESH &arm = *body.RenderNodeTable[0]->Mesh;
    GRAPHIC_MESH &jacket = *suit.RenderNodeTable[0]->Mesh;
    jacket.DynamicShadowLightShader = lit_skin;

    struct CASE
    {
        const char *Name;
        bool ItIsDynamicShadowLight;
        GRAPHIC_SHADER *Found;
    };
    // "cloth" is found as a main shader but gives null as a dynamic-lighting one, since no mesh
    // uses it there. "ski" and "skins" show that neither a shorter nor a longer name matches.
    const CASE cases[] = {
        {"skin", false, skin.Get()}, {"skin", true, lit_skin.Get()}, {"cloth", false, cloth.Get()},
        {"cloth", true, nullptr},    {"ski", false, nullptr},        {"skins", false, nullptr},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(Model->FindShaderByName(PRIMITIVE_TEXT(test_case.Name), test_case.ItIsDynamicShadowLight),
                  test_case.Found)
            << test_case.Name << " " << test_case.ItIsDynamicShadowLight;

    COUNTED_REF_TO_<GRAPHIC_SHADER> new_skin(new TEST_MODEL_SHADER("new_skin"));
    COUNTED_REF_TO_<GRAPHIC_SHADER> new_light(new TEST_MODEL_SHADER("new_light"));
    // Near names must leave the meshes alone; "SKIN" differs in case only.
    for (const char *near_name : {"ski", "skins", "SKIN"})
        Model->ReplaceShaderByName(PRIMITIVE_TEXT(near_name), new_skin.Get(), new_light.Get());
    EXPECT_EQ(arm.Shader.Get(), skin.Get());
    EXPECT_TRUE(arm.DynamicShadowLightShader.IsNull());

    // The jacket's dynamic-lighting shader bears the name too, but only Shader names count.
    Model->ReplaceShaderByName(PRIMITIVE_TEXT("skin"), new_skin.Get(), new_light.Get());
    EXPECT_EQ(arm.Shader.Get(), new_skin.Get());
    // A match on the main shader replaces both shaders of the mesh, so the arm gains a lighting
    // shader it did not have before.
    EXPECT_EQ(arm.DynamicShadowLightShader.Get(), new_light.Get());
    EXPECT_EQ(jacket.Shader.Get(), cloth.Get());
    EXPECT_EQ(jacket.DynamicShadowLightShader.Get(), lit_skin.Get());
}

TEST_F(GraphicDynamicModelTest, TheBoneIndexComesFromThePartsInOrder)
{
    // A part without bones stands first, so the search has to get past it to reach the skin.
    AddPart("head", {"face"});
    // A missing bone gives the lowest INT32 and not -1, so callers must compare against that
    // value.
    EXPECT_EQ(Model->FindBoneIndex(PRIMITIVE_NAME("hip")), INT32(0x80000000u));
    COUNTED_REF_TO_<GRAPHIC_BONE> spine(new GRAPHIC_BONE);
    COUNTED_REF_TO_<GRAPHIC_BONE> hip(new GRAPHIC_BONE);
    spine->SetName(PRIMITIVE_NAME("spine"));
    hip->SetName(PRIMITIVE_NAME("hip"));
    COUNTED_REF_TO_<GRAPHIC_SKIN> skin(new GRAPHIC_SKIN);
    skin->Shader = PlainShader;
    // The order of appending sets the index: spine is 0 and hip is 1.
    skin->SkinningMatrixTable->BoneTable.AppendItem(GRAPHIC_BONE_LINK(spine.Get()));
    skin->SkinningMatrixTable->BoneTable.AppendItem(GRAPHIC_BONE_LINK(hip.Get()));
    AddPart("body", {}).AddMesh(*skin);
    EXPECT_EQ(Model->FindBoneIndex(PRIMITIVE_NAME("hip")), 1);
    EXPECT_EQ(Model->FindBoneIndex(PRIMITIVE_NAME("neck")), INT32(0x80000000u));
}

TEST_F(GraphicDynamicModelTest, DressingTwiceHandsEveryShaderTheSecondTexture)
{
    std::vector<std::string> texture_log;
    COUNTED_REF_TO_<TEST_MODEL_SHADER> body_shader(new TEST_MODEL_SHADER("body", &texture_log));
    COUNTED_REF_TO_<TEST_MODEL_SHADER> lit_shader(new TEST_MODEL_SHADER("lit", &texture_log));
    AddPart("body", {"torso"}, body_shader.Get());
    AddPart("legs", {"left", "right"}, body_shader.Get());
    // Entry 1 of the model's table is "legs" and its mesh 1 is "right", the only mesh here with a
    // lighting shader.
    Model->DynamicModelTable[1]->RenderNodeTable[1]->Mesh->DynamicShadowLightShader = lit_shader.Get();

    COUNTED_REF_TO_<GRAPHIC_TEXTURE> black(new GRAPHIC_TEXTURE);
    COUNTED_REF_TO_<GRAPHIC_TEXTURE> red(new GRAPHIC_TEXTURE);
    Model->SetTextureByName(black.Get(), PRIMITIVE_TEXT("belt"));
    // The call goes mesh by mesh without merging shared shaders: three meshes hand the texture to
    // the same body shader three times, and the lighting shader of the last mesh adds a fourth
    // line.
    EXPECT_EQ(texture_log, (std::vector<std::string>{"body takes 1 for belt", "body takes 1 for belt",
                                                     "body takes 1 for belt", "lit takes 1 for belt"}));
    Model->SetTextureByName(red.Get(), PRIMITIVE_TEXT("belt"));
    // The name "belt" still reaches the shaders after black took its place, so red wins. Two calls
    // of four lines make the 8 below.
    EXPECT_EQ(body_shader->ReplacedTexture, red.Get());
    EXPECT_EQ(lit_shader->ReplacedTexture, red.Get());
    EXPECT_EQ(texture_log.size(), 8u);
}

TEST_F(GraphicDynamicModelTest, UpdatingMovesTheHierarchyAndUpdatesEveryPart)
{
    // The raw pointers stay usable because AddPart puts both parts below the root, which keeps
    // them alive.
    auto *first = new TEST_COUNTING_MODEL;
    auto *second = new TEST_COUNTING_MODEL;
    AddPart("first", {"a"}, nullptr, first);
    AddPart("second", {"b"}, nullptr, second);
    Model->RootNode->Translation.SetValue(MATH_VECTOR_3(3.0f, 0.0f, 0.0f));
    Model->Update();
    EXPECT_EQ(first->UpdateCount, 1);
    EXPECT_EQ(second->UpdateCount, 1);
    // Row 3 of the matrix holds the translation, so the root's x of 3 has come down to the part
    // even though the part's own Update only counts.
    EXPECT_EQ(first->LocalToWorldTransformMatrix.GetValue().Element[3][0], 3.0f);
}

TEST_F(GraphicDynamicModelTest, ImmediateDrawingFollowsTheTablesUnlessTheModelIsInvisible)
{
    AddPart("second", {"c"});
    // Immediate drawing looks at the model's visibility and not at the part's: "a" and "b" are
    // drawn although this part has visibility 0, which Render would leave out.
    AddPart("first", {"a", "b"}).Visibility.SetValue(0.0f);
    Model->ItIsVisible.SetValue(false);
    Model->RenderImmediate();
    EXPECT_TRUE(Log.empty());
    Model->ItIsVisible.SetValue(true);
    Model->RenderImmediate();
    // The order is that of the table, so "c" comes first because its part was added first,
    // whatever the parts are called.
    EXPECT_EQ(Log, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(GetFiledNodeCount(), 0) << "nothing filed";
}

TEST_F(GraphicDynamicModelTest, ReleaseUnbindsTheRootsMeshesOnceThenGoesInOrder)
{
    std::vector<std::string> log;
    // A model of its own is used instead of the fixture's, so that its root can log and the test
    // decides when the last reference goes. The log is declared earlier because the root and the
    // passes write to it while they are destroyed.
    GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
    auto *root = new TEST_RELEASE_LOGGING_NODE(log);
    model->SetRootNode(root);
    const VARIABLE_FIELD &root_field = root->LocalToWorldTransformMatrix;

    // One mesh in two parts and one in a third, bound to the root; one bound elsewhere.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF elsewhere(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    TEST_MESH_REF shared(new TEST_RENDER_MESH("shared"));
    TEST_MESH_REF single(new TEST_RENDER_MESH("single"));
    TEST_MESH_REF other(new TEST_RENDER_MESH("other"));
    for (const TEST_MESH_REF &mesh : {shared, single, other})
        mesh->Shader = PlainShader;
    for (INT32 index = 0; index < 3; ++index)
    {
        MODEL_REF part(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
        part->SetParentNode(root);
        // Parts 0 and 1 both hold the shared mesh and part 2 holds the single one, so a release
        // that walks the parts meets the shared mesh twice.
        part->AddMesh(index < 2 ? *shared : *single);
        if (index == 2)
            part->AddMesh(*other);
        model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part.Get()));
    }
    shared->BindTransform(root->LocalToWorldTransformMatrix);
    single->BindTransform(root->LocalToWorldTransformMatrix);
    other->BindTransform(elsewhere->LocalToWorldTransformMatrix);
    // Bindings count per mesh and not per part: shared and single make 2.
    ASSERT_EQ(root_field.GetBindingCount(), 2);

    // Only the model refers to these passes, so each is destroyed, and logs, as the model lets go
    // of it.
    model->ProjectiveShadowPass =
        new TEST_RELEASE_LOGGING_PASS<GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS>("projective", log, root_field);
    model->FakeShadowPass =
        new TEST_RELEASE_LOGGING_PASS<GRAPHIC_RENDER_FAKE_SHADOW_PASS>("fake", log, root_field);
    model->DynamicObjectPassArray.AppendItem(GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF(
        new TEST_RELEASE_LOGGING_PASS<GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS>("timed", log, root_field)));

    // The last reference goes here, and the root with it, so "root" and "root_field" must not be
    // used afterwards.
    model.Reset();
    // Each pass sees 0 bindings, down from 2, so the meshes are unbound before the first pass
    // goes. The root goes last, since the passes still read its field.
    EXPECT_EQ(log, (std::vector<std::string>{"projective 0", "fake 0", "timed 0", "root"}));
    EXPECT_EQ(shared->Transform.GetField(), nullptr);
    EXPECT_EQ(single->Transform.GetField(), nullptr);
    // A mesh bound to a node outside the model keeps its binding; only bindings to the model's own
    // root are undone.
    EXPECT_EQ(other->Transform.GetField(), &elsewhere->LocalToWorldTransformMatrix);
    EXPECT_EQ(elsewhere->LocalToWorldTransformMatrix.GetBindingCount(), 1);
    // Ends the remaining binding while both the mesh and the field it is bound to are alive.
    other->Transform.Unbind();
}

TEST_F(GraphicDynamicModelTest, TheLastModelReadSetsTheFakeShadowFactorsOfEveryModel)
{
    Model->FakeShadowMapTextureFilename = PRIMITIVE_TEXT("shadow.dds");
    Model->CastsFakeShadow = true;
    // These factors are static members, yet they are written along with the single model below.
    GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth = 40.0f;
    GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth = 60.0f;
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()->Serialize(Model.Get(), output);
    output.Close();
    ASSERT_FALSE(IsErrorPending());

    // The factors are set to other values before reading, so 40 and 60 can only come from the
    // stream.
    GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth = 100.0f;
    GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth = 100.0f;
    GRAPHIC_DYNAMIC_MODEL_REF read(new GRAPHIC_DYNAMIC_MODEL);
    TEST_MEMORY_STREAM input;
    // The bytes are taken after the output was closed, when the written stream is complete.
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()->Serialize(read.Get(), input);
    input.CloseBase();
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_EQ(GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth, 40.0f);
    EXPECT_EQ(GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth, 60.0f);
    EXPECT_TRUE(read->CastsFakeShadow);
    EXPECT_EQ(read->FakeShadowMapTextureFilename, PRIMITIVE_TEXT("shadow.dds"));
    // The factors belong to the class and not to the model, so the values read would otherwise
    // stay for the tests that follow.
    GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth = 100.0f;
    GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth = 100.0f;
}

TEST_F(GraphicDynamicModelTest, ObjectsByNameComeFromTheInstalledProviderOnly)
{
    ProvidedObject = Model.Get();
    // Installing a provider returns the one before it, which is kept so that it can be put back at
    // the end. Passing null leaves no provider, and every lookup then gives a null reference.
    const GRAPHIC_DYNAMIC_OBJECT_PROVIDER previous =
        GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(nullptr);
    EXPECT_TRUE(GRAPHIC_DYNAMIC_OBJECT::GetByName(PRIMITIVE_TEXT("judge")).IsNull()) << "no provider";
    GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(ProvideNothing);
    EXPECT_TRUE(GRAPHIC_DYNAMIC_OBJECT::GetByName(PRIMITIVE_TEXT("judge")).IsNull()) << "nothing found";
    GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(ProvideKnownObject);
    EXPECT_EQ(GRAPHIC_DYNAMIC_OBJECT::GetByName(PRIMITIVE_TEXT("judge")).Get(), Model.Get());
    EXPECT_TRUE(GRAPHIC_DYNAMIC_OBJECT::GetByName(PRIMITIVE_TEXT("coach")).IsNull());
    GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(previous);
    // Without this the file-level reference would keep the model alive past TearDown, after the
    // graphic system may have been shut down.
    ProvidedObject.Reset();
}
