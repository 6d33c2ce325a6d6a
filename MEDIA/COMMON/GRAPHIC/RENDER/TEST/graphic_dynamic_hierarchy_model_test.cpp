/*
 * Checks a hierarchy model from the outside: how it makes and adds render nodes, ties meshes to
 * its matrix, files nodes for a frame, draws at once, is copied and serialized, looks up bones and
 * hands out triangles. The tests build small models and compare the tables, fields and string logs
 * left behind. Much turns on one shared state: a mesh has a single Transform, which points at the
 * matrix field of the model that bound it last, while that field counts its bindings in its header
 * word. Which object binds or goes first therefore decides what later checks see.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_model_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_triangle_consumer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_shader_pool.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> MODEL_REF;
typedef COUNTED_REF_TO_<TEST_RENDER_MESH> TEST_MESH_REF;

// A mesh of the name drawn with the shader.
TEST_MESH_REF MakeMesh(const char *name, GRAPHIC_SHADER *shader, std::vector<std::string> *log = nullptr)
{
    // The counted reference belongs to the caller. Where *MakeMesh(...) goes straight into
    // AddMesh, this reference ends with the statement and the mesh lives on through the Mesh
    // reference of its render node.
    TEST_MESH_REF mesh(new TEST_RENDER_MESH(name, log));
    mesh->Shader = shader;
    return mesh;
}

// A translation along x.
MATH_MATRIX_4X4 MakeShift(REAL32 x)
{
    // Row 3 holds the translation, so MakeShift(7) puts 7 in Element[3][0], the place the drawing
    // test reads back.
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    matrix.Element[3][0] = x;
    return matrix;
}

// Keeps what it receives, triangles as index triples.
class TEST_TRIANGLE_CONSUMER : public GRAPHIC_TRIANGLE_CONSUMER
{
public:
    void ReceiveTriangles(const MATH_POINT_ARRAY &vertices,
                          const GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangles) override
    {
        // Counted before the arrays are looked at, so one delivery of empty arrays can be told
        // from no delivery.
        ++CallCount;
        // Appends without shifting the indices that follow. The triples point into Vertices
        // rightly only while one call delivers everything, which is why the flat extraction is
        // also checked for a call count of 1.
        for (INT32 index = 0; index < vertices.GetItemCount(); ++index)
            Vertices.push_back(vertices[index]);
        for (INT32 index = 0; index < triangles.GetItemCount(); ++index)
            Triangles.push_back({triangles[index].VertexIndexTable[0], triangles[index].VertexIndexTable[1],
                                 triangles[index].VertexIndexTable[2]});
    }

    INT32 CallCount = 0;
    std::vector<MATH_VECTOR_3> Vertices;
    std::vector<std::array<INT32, 3>> Triangles;
};

// A hierarchy model of a class of its own: not exactly the hierarchy model class.
class TEST_DERIVED_MODEL : public GRAPHIC_DYNAMIC_HIERARCHY_MODEL
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &) {}
};

META_DEFINE_CLASS_BUILDER(TEST_DERIVED_MODEL)

void TEST_DERIVED_MODEL::DefineMetaType(META_TYPE &type)
{
    // The hierarchy model's meta type is given as the parent, so this class is a kind of hierarchy
    // model and yet has another exact type. The extraction test needs that difference.
    DefineClassMetaType(type, "TEST_DERIVED_MODEL", sizeof(TEST_DERIVED_MODEL),
                        GRAPHIC_DYNAMIC_HIERARCHY_MODEL::GetStaticMetaType());
}

class GraphicDynamicHierarchyModelTest : public testing::Test
{
protected:
    // The pending error lives outside the fixture; clearing it here keeps one test's error from
    // reaching the next.
    void TearDown() override { ClearPendingError(); }

    // Written meshes file their shaders in the pool.
    GRAPHIC_TEST_SHADER_POOL ShaderPool;
    // Made without a log. Being members, the shaders outlive the locals of a test body, so a test
    // that lends one of them a local log has to take it back.
    COUNTED_REF_TO_<GRAPHIC_SHADER> ShaderA{new TEST_MODEL_SHADER("a")};
    COUNTED_REF_TO_<GRAPHIC_SHADER> ShaderB{new TEST_MODEL_SHADER("b")};
};
} // namespace

TEST_F(GraphicDynamicHierarchyModelTest, ANewRenderNodeTakesTheShaderIdentifierOnceAndBindsTheMesh)
{
    MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    EXPECT_TRUE(model->ItIsOpaque);
    EXPECT_EQ(model->RenderNodeTable.GetItemCount(), 0);
    TEST_MESH_REF mesh = MakeMesh("body", ShaderA.Get());

    // Making the node already binds the mesh: the count is 1 while the node table is still empty.
    // AddMesh below makes a second node for the same mesh, which is the one the table then holds
    // at index 0.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF node = model->CreateRenderNode(*mesh);
    EXPECT_EQ(node->GetDrawable(), mesh.Get());
    EXPECT_EQ(node->ShaderIdentifier, ShaderA->GetStateIdentifier());
    EXPECT_EQ(model->RenderNodeTable.GetItemCount(), 0) << "made, not added";
    EXPECT_EQ(mesh->Transform.GetField(), &model->LocalToWorldTransformMatrix);
    EXPECT_EQ(model->LocalToWorldTransformMatrix.GetBindingCount(), 1);

    // Binding again to the same field keeps its count; a later shader leaves the node's key.
    model->AddMesh(*mesh);
    EXPECT_EQ(model->LocalToWorldTransformMatrix.GetBindingCount(), 1);
    mesh->Shader = ShaderB;
    EXPECT_EQ(model->RenderNodeTable[0]->ShaderIdentifier, ShaderA->GetStateIdentifier());

    // Another model takes the mesh over: the first field loses its binding.
    MODEL_REF other(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    other->AddMesh(*mesh);
    EXPECT_EQ(model->LocalToWorldTransformMatrix.GetBindingCount(), 0);
    EXPECT_EQ(other->LocalToWorldTransformMatrix.GetBindingCount(), 1);
    // Lets go of the field while the second model is still alive. Locals go in reverse order, so
    // that model would be destroyed before the mesh reference.
    mesh->Transform.Unbind();
}

TEST_F(GraphicDynamicHierarchyModelTest, BindingMovesOnlyTheCountBitsOfTheFieldsFirstWord)
{
    struct CASE
    {
        // The count sits in bits 16 to 30, so one binding adds 0x10000: 0x8FFE0042 becomes
        // 0x8FFF0042. Bit 31 and the low 16 bits must come through unchanged.
        UINT32 Header;
        UINT32 BoundHeader;
    };
    // 0xFFFFABCD holds the full count 0x7FFF. One more binding takes it to 0, and the carry must
    // not reach bit 31, which leaves 0x8000ABCD.
    const CASE cases[] = {
        {0x8000FFFFu, 0x8001FFFFu},                             // changed, unnamed
        {0x00001234u, 0x00011234u},                             // named, unchanged
        {0x8FFE0042u, 0x8FFF0042u}, {0xFFFFABCDu, 0x8000ABCDu}, // the count wraps within its 15 bits
        {0x7FFF0000u, 0x00000000u},
    };
    for (const CASE &test_case : cases)
    {
        // Declared before the mesh and therefore destroyed after it, so the mesh does not outlive
        // the field it points at.
        VARIABLE_TRANSFORM_MATRIX field;
        field.Header = test_case.Header;
        COUNTED_REF_TO_<GRAPHIC_MESH> mesh(new GRAPHIC_MESH);
        EXPECT_EQ(&mesh->BindTransform(field), &field);
        EXPECT_EQ(field.Header, test_case.BoundHeader) << std::hex << test_case.Header;
        // In the two wrapping cases the count reads 0 although the mesh is bound. There the
        // pointer is dropped by hand and the count left alone; the mesh then holds no field when
        // it is destroyed. In the other cases Unbind must restore the very header that the case
        // began with.
        if ((test_case.BoundHeader & VARIABLE_FIELD::BINDING_COUNT_MASK) != 0)
        {
            mesh->Transform.Unbind();
            EXPECT_EQ(field.Header, test_case.Header) << std::hex << test_case.Header;
        }
        else
            mesh->Transform.Field = nullptr;
    }
}

TEST_F(GraphicDynamicHierarchyModelTest, OnlyAVisibleModelFilesItsRenderNodes)
{
    struct CASE
    {
        REAL32 Visibility;
        INT32 NodeCount;
    };
    // The cases fit a test for greater than zero, not for unequal to zero: 0.01 files both nodes,
    // while 0 and -0.5 file none.
    for (const CASE &test_case : {CASE{0.0f, 0}, CASE{0.01f, 2}, CASE{-0.5f, 0}, CASE{1.0f, 2}})
    {
        // AddRenderNodes takes no target. The nodes land in the tables of the current one, which
        // this object provides for the case.
        GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
        MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
        model->AddMesh(*MakeMesh("a", ShaderA.Get()));
        model->AddMesh(*MakeMesh("b", ShaderB.Get()));
        model->Visibility.SetValue(test_case.Visibility);
        model->AddRenderNodes();
        // Both tables are summed, so the check does not depend on which of them a shader's nodes
        // are sorted into.
        EXPECT_EQ(target.OpaqueNodeTable.GetNodeCount() + target.TransparentNodeTable.GetNodeCount(),
                  test_case.NodeCount)
            << test_case.Visibility;
        // Empties the tables while the model still exists; declared later than the target, the
        // model is destroyed first.
        target.ClearFrame();
    }
}

TEST_F(GraphicDynamicHierarchyModelTest, ImmediateDrawingPlacesEachMeshByItsBoundMatrixOrTheIdentity)
{
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    // Declared before the model, the meshes and the highlight shader, because their writes go
    // through its address; it is thus destroyed after them.
    std::vector<std::string> log;
    MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    TEST_MESH_REF placed = MakeMesh("placed", ShaderA.Get(), &log);
    TEST_MESH_REF unbound = MakeMesh("unbound", ShaderA.Get(), &log);
    model->AddMesh(*placed);
    model->AddMesh(*unbound);
    // Unbinding leaves the render node in place. The mesh is still drawn in its turn and loses
    // only its placement.
    unbound->Transform.Unbind();
    // Set after the meshes were added. The bound mesh reads the field at drawing time and so gets
    // 7, while the unbound one falls back to the identity and gets 0.
    model->LocalToWorldTransformMatrix.SetValue(MakeShift(7.0f));
    // Visibility plays no part.
    model->Visibility.SetValue(0.0f);

    model->RenderImmediate();
    EXPECT_EQ(log, (std::vector<std::string>{"placed", "unbound"}));
    EXPECT_EQ(placed->DrawnWorldMatrix.Element[3][0], 7.0f);
    EXPECT_EQ(unbound->DrawnWorldMatrix.Element[3][0], 0.0f);

    // Drawing with another shader hands it each mesh at the same places.
    log.clear();
    // The shader writes to the same log as the meshes, yet only its own lines turn up: handing a
    // mesh to this shader does not run the mesh's own logged draw.
    COUNTED_REF_TO_<GRAPHIC_SHADER> highlight(new TEST_MODEL_SHADER("highlight", &log));
    model->RenderMeshesWith(*highlight);
    EXPECT_EQ(log, (std::vector<std::string>{"highlight draws placed at 7", "highlight draws unbound at 0"}));
}

TEST_F(GraphicDynamicHierarchyModelTest, RemovingAMeshTakesTheLaterOfItsNodes)
{
    MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    TEST_MESH_REF twice = MakeMesh("twice", ShaderA.Get());
    TEST_MESH_REF once = MakeMesh("once", ShaderA.Get());
    model->AddMesh(*twice);
    model->AddMesh(*once);
    model->AddMesh(*twice);
    // The nodes at 0 and 2 hold the same mesh, so only the node's address can tell which of them
    // was removed.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE *first_node = model->RenderNodeTable[0].Get();

    // The table holds twice, once, twice. One call takes away one node, the one at index 2, and
    // the nodes at 0 and 1 keep their places.
    model->RemoveMesh(twice.Get());
    ASSERT_EQ(model->RenderNodeTable.GetItemCount(), 2);
    EXPECT_EQ(model->RenderNodeTable[0].Get(), first_node);
    EXPECT_EQ(model->RenderNodeTable[1]->Mesh.Get(), once.Get());

    // A mesh that no node holds is passed over without touching the table.
    TEST_MESH_REF absent = MakeMesh("absent", ShaderA.Get());
    model->RemoveMesh(absent.Get());
    EXPECT_EQ(model->RenderNodeTable.GetItemCount(), 2);
}

TEST_F(GraphicDynamicHierarchyModelTest, ACopySharesTheMeshesUnderRenderNodesOfItsOwn)
{
    MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    model->SetName(PRIMITIVE_NAME("arm"));
    model->ItIsOpaque = false;
    for (const char *name : {"upper", "lower", "hand"})
        model->AddMesh(*MakeMesh(name, ShaderA.Get()));
    // CreateCopy gives back a pointer of a more general type. The cast holds because the model's
    // own meta type made the copy, and the counted reference takes it over at once.
    MODEL_REF copy(
        static_cast<GRAPHIC_DYNAMIC_HIERARCHY_MODEL *>(model->GetMetaType()->CreateCopy(model.Get())));
    ASSERT_FALSE(IsErrorPending());
    ASSERT_FALSE(copy.IsNull());

    EXPECT_EQ(copy->Name, PRIMITIVE_NAME("arm"));
    EXPECT_FALSE(copy->ItIsOpaque);
    ASSERT_EQ(copy->RenderNodeTable.GetItemCount(), 3);
    for (INT32 index = 0; index < 3; ++index)
    {
        EXPECT_NE(copy->RenderNodeTable[index].Get(), model->RenderNodeTable[index].Get());
        EXPECT_EQ(copy->RenderNodeTable[index]->Mesh.Get(), model->RenderNodeTable[index]->Mesh.Get());
        // A mesh can follow one field only, so copying moves the shared meshes from the source's
        // matrix to the copy's.
        EXPECT_EQ(copy->RenderNodeTable[index]->Mesh->Transform.GetField(),
                  &copy->LocalToWorldTransformMatrix);
    }

    // The copy goes first: the shared meshes let go of its matrix, not of a freed field.
    copy.Reset();
    // The meshes are not bound back to the source, though its nodes still hold them: whoever goes
    // on using the source has to bind them again.
    for (INT32 index = 0; index < 3; ++index)
        EXPECT_EQ(model->RenderNodeTable[index]->Mesh->Transform.GetField(), nullptr);
}

TEST_F(GraphicDynamicHierarchyModelTest, AReadModelBindsItsMeshes)
{
    MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    model->ItIsOpaque = false;
    for (INT32 index = 0; index < 2; ++index)
    {
        COUNTED_REF_TO_<GRAPHIC_MESH> mesh(new GRAPHIC_MESH);
        mesh->Shader = ShaderA;
        model->AddMesh(*mesh);
    }
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL::GetStaticMetaType()->Serialize(model.Get(), output);
    output.Close();
    ASSERT_FALSE(IsErrorPending());

    // Read twice into one model: each read binds again.
    MODEL_REF read(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    // The second round reads into a model that already has two nodes and two bound meshes, so it
    // shows that reading replaces the nodes instead of appending to them.
    for (INT32 read_index = 0; read_index < 2; ++read_index)
    {
        TEST_MEMORY_STREAM input;
        input.Bytes = output.Bytes;
        input.OpenMetaInput();
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL::GetStaticMetaType()->Serialize(read.Get(), input);
        input.CloseBase();
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        EXPECT_FALSE(read->ItIsOpaque);
        ASSERT_EQ(read->RenderNodeTable.GetItemCount(), 2);
        for (INT32 index = 0; index < 2; ++index)
            EXPECT_EQ(read->RenderNodeTable[index]->Mesh->Transform.GetField(),
                      &read->LocalToWorldTransformMatrix);
        // Still 2 after the second read. Had the meshes of the first read kept their bindings, the
        // count would be 4.
        EXPECT_EQ(read->LocalToWorldTransformMatrix.GetBindingCount(), 2);
    }
}

TEST_F(GraphicDynamicHierarchyModelTest, TheBoneIndexComesFromTheFirstSkinThatKnowsTheName)
{
    COUNTED_REF_TO_<GRAPHIC_BONE> bones[3] = {COUNTED_REF_TO_<GRAPHIC_BONE>(new GRAPHIC_BONE),
                                              COUNTED_REF_TO_<GRAPHIC_BONE>(new GRAPHIC_BONE),
                                              COUNTED_REF_TO_<GRAPHIC_BONE>(new GRAPHIC_BONE)};
    // Two bones share the name "hip", at 0 and 2 of the second skin's table, so the lookup has to
    // settle for the lower index.
    bones[0]->SetName(PRIMITIVE_NAME("hip"));
    bones[1]->SetName(PRIMITIVE_NAME("knee"));
    bones[2]->SetName(PRIMITIVE_NAME("hip"));
    COUNTED_REF_TO_<GRAPHIC_SKIN> first_skin(new GRAPHIC_SKIN);
    COUNTED_REF_TO_<GRAPHIC_SKIN> second_skin(new GRAPHIC_SKIN);
    first_skin->Shader = ShaderA;
    second_skin->Shader = ShaderA;
    first_skin->SkinningMatrixTable->BoneTable.AppendItem(GRAPHIC_BONE_LINK(bones[1].Get()));
    for (const auto &bone : bones)
        second_skin->SkinningMatrixTable->BoneTable.AppendItem(GRAPHIC_BONE_LINK(bone.Get()));

    MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    // A plain mesh that is no skin comes first.
    model->AddMesh(*MakeMesh("plain", ShaderA.Get()));
    // The answer for an unknown name is the lowest INT32, not -1, so callers must compare with
    // that value. The plain mesh has to be passed over, not treated as a skin.
    EXPECT_EQ(model->FindBoneIndex(PRIMITIVE_NAME("hip")), INT32(0x80000000u)) << "no skin";
    model->AddMesh(*first_skin);
    model->AddMesh(*second_skin);

    struct CASE
    {
        const char *Name;
        INT32 Index;
    };
    // "knee" is 0 from the first skin, although the second has it at 1. "hip" is missing in the
    // first skin and is found at 0 in the second. "ankle" is in neither.
    for (const CASE &test_case : {CASE{"knee", 0}, CASE{"hip", 0}, CASE{"ankle", INT32(0x80000000u)}})
        EXPECT_EQ(model->FindBoneIndex(PRIMITIVE_NAME(test_case.Name)), test_case.Index) << test_case.Name;

    // The first skin's only bone is gone: the second skin answers for "knee".
    first_skin->SkinningMatrixTable->BoneTable[0] = GRAPHIC_BONE_LINK(bones[0].Get());
    // The bone tables are read anew at each call, so the exchange counts at once and no earlier
    // answer is kept.
    EXPECT_EQ(model->FindBoneIndex(PRIMITIVE_NAME("knee")), 1);
}

TEST_F(GraphicDynamicHierarchyModelTest, ExtractedTrianglesKeepTheStripsWindingAndFollowTheChildren)
{
    MODEL_REF root(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    TEST_MESH_REF strip = MakeMesh("strip", ShaderA.Get());
    SetTestMeshBuffers(*strip, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}},
                       GRAPHIC_INDEX_BUFFER::TRIANGLE_STRIP_FORMAT, {0, 1, 2, 3, 4});
    TEST_MESH_REF points = MakeMesh("points", ShaderA.Get());
    // The format of this mesh yields no triangles, but its vertex is still delivered and moves the
    // numbering of what follows: 5 from the strip and 1 from here make 6.
    SetTestMeshBuffers(*points, {{5, 5, 5}}, 1, {0});
    root->AddMesh(*strip);
    root->AddMesh(*points);

    // A child model two units up with a list, and a derived model whose meshes do not count.
    MODEL_REF child(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    TEST_MESH_REF list = MakeMesh("list", ShaderA.Get());
    SetTestMeshBuffers(*list, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT,
                       {2, 1, 0});
    child->AddMesh(*list);
    MATH_MATRIX_4X4 up = MATH_MATRIX_4X4::Identity;
    up.Element[3][1] = 2.0f;
    child->LocalToParentMatrix.SetValue(up);
    child->SetParentNode(root.Get());
    COUNTED_REF_TO_<TEST_DERIVED_MODEL> derived(new TEST_DERIVED_MODEL);
    // Adding the same mesh here takes its Transform away from the child model. The height of 2
    // checked below must therefore come from the child model's own matrix, not from the mesh's
    // binding.
    derived->AddMesh(*list);
    derived->SetParentNode(root.Get());

    TEST_TRIANGLE_CONSUMER flat;
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL::ExtractTriangles(flat, *root, false);
    EXPECT_EQ(flat.CallCount, 1);
    EXPECT_EQ(flat.Vertices.size(), 6u);
    // Five strip indices make three triangles. The middle one, 1, 2, 3, is turned into 3, 2, 1 so
    // that it faces the same way as its neighbours.
    EXPECT_EQ(flat.Triangles, (std::vector<std::array<INT32, 3>>{{0, 1, 2}, {3, 2, 1}, {2, 3, 4}}));

    TEST_TRIANGLE_CONSUMER deep;
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL::ExtractTriangles(deep, *root, true);
    // The child adds three vertices to the six, and its indices 2, 1, 0 move up by 6 to 8, 7, 6.
    // Counting the derived model's mesh as well would give 12.
    ASSERT_EQ(deep.Vertices.size(), 9u);
    EXPECT_EQ(deep.Triangles.back(), (std::array<INT32, 3>{8, 7, 6}));
    EXPECT_EQ(deep.Vertices[7].X, 1.0f);
    EXPECT_EQ(deep.Vertices[7].Y, 2.0f) << "moved by the child's matrix";
    EXPECT_EQ(deep.Vertices[5].Z, 5.0f);

    // A plain node yields nothing, even recursively over plain children.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF plain(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    TEST_TRIANGLE_CONSUMER empty;
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL::ExtractTriangles(empty, *plain, false);
    // The consumer is called once even when there is nothing to hand over, so it has to cope with
    // two empty arrays.
    EXPECT_EQ(empty.CallCount, 1);
    EXPECT_TRUE(empty.Vertices.empty());
    EXPECT_TRUE(empty.Triangles.empty());
    derived->RemoveFromParentNode();
    child->RemoveFromParentNode();
}

TEST_F(GraphicDynamicHierarchyModelTest, TheCollectorsOffsetEachMeshByTheVerticesBeforeIt)
{
    MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    TEST_MESH_REF first = MakeMesh("first", ShaderA.Get());
    SetTestMeshBuffers(*first, {{1, 0, 0}, {2, 0, 0}}, GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT, {0, 1, 1});
    TEST_MESH_REF second = MakeMesh("second", ShaderA.Get());
    SetTestMeshBuffers(*second, {{3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT,
                       {2, 0, 1});
    model->AddMesh(*first);
    model->AddMesh(*second);

    MATH_POINT_ARRAY positions;
    // Starts with a wrong size on purpose: the collector sets the count itself, to 2 + 3 = 5, and
    // neither appends nor keeps surplus items.
    positions.SetItemCount(9);
    model->CollectVertexPositions(positions);
    ASSERT_EQ(positions.GetItemCount(), 5);
    for (INT32 index = 0; index < 5; ++index)
        EXPECT_EQ(positions[index].X, REAL32(index + 1));

    PRIMITIVE_INT32_ARRAY indices;
    model->CollectTriangleIndices(indices);
    ASSERT_EQ(indices.GetItemCount(), 6);
    // The second mesh's 2, 0, 1 are raised by the first mesh's two vertices to 4, 2, 3. The first
    // mesh's 0, 1, 1 passes through although two of its corners coincide.
    const INT32 expected[] = {0, 1, 1, 4, 2, 3};
    for (INT32 index = 0; index < 6; ++index)
        EXPECT_EQ(indices[index], expected[index]) << index;
}

TEST_F(GraphicDynamicHierarchyModelTest, TexturesAndVisitsReachBothShadersOfEveryMesh)
{
    std::vector<std::string> log;
    COUNTED_REF_TO_<GRAPHIC_SHADER> body(new TEST_MODEL_SHADER("body", &log));
    COUNTED_REF_TO_<GRAPHIC_SHADER> lit(new TEST_MODEL_SHADER("lit", &log));
    MODEL_REF model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    TEST_MESH_REF with_light = MakeMesh("with light", body.Get());
    with_light->DynamicShadowLightShader = lit;
    model->AddMesh(*with_light);
    model->AddMesh(*MakeMesh("plain", ShaderA.Get()));
    static_cast<TEST_MODEL_SHADER &>(*ShaderA).Log = &log;

    model->SetTextureByName(nullptr, PRIMITIVE_TEXT("belt"));
    // The order is mesh by mesh, with the mesh's main shader ahead of its light shader. The null
    // texture shows up as 0 in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"body takes 0 for belt", "lit takes 0 for belt",
                                             "a takes 0 for belt"}));

    std::vector<GRAPHIC_SHADER *> visited;
    auto visitor = [&visited](GRAPHIC_SHADER *shader) { visited.push_back(shader); };
    model->VisitShaders(visitor);
    // Three entries, not four: the plain mesh was given no light shader, and the visitor is not
    // called with null for it.
    EXPECT_EQ(visited, (std::vector<GRAPHIC_SHADER *>{body.Get(), lit.Get(), ShaderA.Get()}));
    // The log is a local of this test while the shader belongs to the fixture and lives longer, so
    // the pointer is taken back before the log goes.
    static_cast<TEST_MODEL_SHADER &>(*ShaderA).Log = nullptr;
}
