/*
 * Checks what the importer makes of small model files written by the tests themselves. Read writes
 * and mounts the files and imports them, and the static helpers then take the resulting meshes
 * apart into positions, normals, texture coordinates and indices that can be compared. The tests
 * cover face splitting, the structure of the model, vertex welding, material values and broken or
 * oversized input.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_index_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_model_importer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A model folder mounted at the root; the diagnostics collected.
class GraphicWavefrontModelImporterTest : public PERSISTENT_SYSTEM_TEST
{
protected:
    // Writes the files, mounts the folder and reads the model "model".
    GRAPHIC_DYNAMIC_OBJECT_REF Read(const std::string &object, const std::string &library = "")
    {
        // The library is written only when one is given, so a library from an earlier Read in the
        // same test stays in the folder.
        Folder.WriteFile("models/model.obj", object);
        if (!library.empty())
            Folder.WriteFile("models/model.mtl", library);
        // A test may call Read repeatedly; unmounting first leaves just one mount of the folder.
        System().UnmountAll();
        System().MountInputDirectory("", Folder.GetPhysicalPath("models\\"), true, true, false, true, false);
        // An error left over from earlier would be mistaken for one raised by this import.
        EXPECT_FALSE(IsErrorPending());
        GRAPHIC_WAVEFRONT_MODEL_IMPORTER importer;
        return importer.ReadWavefrontObject(PRIMITIVE_TEXT("model"));
    }
    static GRAPHIC_DYNAMIC_HIERARCHY_MODEL &GetHierarchy(GRAPHIC_DYNAMIC_OBJECT &object)
    {
        // The cast is unchecked and relies on the importer making a hierarchy model the root node.
        return static_cast<GRAPHIC_DYNAMIC_HIERARCHY_MODEL &>(*object.RootNode);
    }
    // The index is the material's place in the library, not the order in which faces use it.
    static GRAPHIC_MESH &GetMesh(GRAPHIC_DYNAMIC_OBJECT &object, INT32 index)
    {
        return *GetHierarchy(object).RenderNodeTable[index]->Mesh;
    }
    // The vertex's position, normal and texture coordinates as the buffer holds them.
    static MATH_VECTOR_3 GetPosition(GRAPHIC_VERTEX_BUFFER &buffer, INT32 vertex)
    {
        MATH_VECTOR_3 position;
        std::memcpy(&position, buffer.GetPositionPointer(vertex), sizeof(position));
        return position;
    }
    static MATH_VECTOR_3 GetNormal(GRAPHIC_VERTEX_BUFFER &buffer, INT32 vertex)
    {
        MATH_VECTOR_3 normal;
        // Slot 1 holds the normal. The pointer is to the first vertex's normal, and each further
        // vertex lies one whole vertex size on; memcpy avoids any alignment demand on the raw
        // bytes.
        std::memcpy(&normal,
                    buffer.GetCpuReadParameterPointer(1) +
                        vertex * buffer.CpuReadVertexFormat.VertexByteCount,
                    sizeof(normal));
        return normal;
    }
    static MATH_VECTOR_2 GetTextureCoordinates(GRAPHIC_VERTEX_BUFFER &buffer, INT32 vertex)
    {
        MATH_VECTOR_2 coordinates;
        // Texture coordinates are not in the processor's read format, so they are taken from the
        // staging data.
        std::memcpy(&coordinates, buffer.GetStagingTextureCoordinatePointer(vertex), sizeof(coordinates));
        return coordinates;
    }
    // The mesh's indices as the index buffer holds them.
    static std::vector<INT32> GetIndices(GRAPHIC_MESH &mesh)
    {
        const UINT16 *indices = mesh.IndexBuffer->LockIndexTable();
        // Copied while the table is locked, so the result stays usable after the unlock.
        std::vector<INT32> result(indices, indices + mesh.IndexBuffer->GetIndexCount());
        mesh.IndexBuffer->UnlockIndexTable();
        return result;
    }
    // The mesh's triangles as position x values, "(a b c)" each.
    static std::string DescribeTriangles(GRAPHIC_MESH &mesh)
    {
        std::string text;
        const std::vector<INT32> indices = GetIndices(mesh);
        for (size_t index = 0; index < indices.size(); ++index)
        {
            // Every third index opens a group and the second after it closes it: x values 1, 2, 3,
            // 1, 3, 4 give "(1 2 3)(1 3 4)". A mesh without indices gives an empty text.
            text += index % 3 == 0 ? "(" : " ";
            // Cut to a whole number, so this suits only models whose x values are whole and tell
            // the positions apart.
            text += std::to_string(INT32(GetPosition(*mesh.VertexBuffer, indices[index]).X));
            text += index % 3 == 2 ? ")" : "";
        }
        return text;
    }

    TEST_DIAGNOSTICS Diagnostics;
};

const char *const MATERIAL_LIBRARY = "newmtl red\nKd 1 0 0\n";
} // namespace

TEST_F(GraphicWavefrontModelImporterTest, FacesBecomeFansWithRepeatedPositionsDropped)
{
    // Positions whose x is their 1-based number; faces use the material "red".
    const std::string positions = "mtllib model.mtl\nv 1 0 0\nV 2 1 0\nv 3 0 1\nv 4 1 1\nusemtl red\n";
    // A fan joins the first corner to each following pair. Of two equal neighbours one is dropped,
    // but three in a row leave two, so 1 2 2 2 3 is fanned as 1 2 2 3. Fewer than three remaining
    // corners, or a number outside 1 to 4, give no triangle, and "1,0" still reads as position 1.
    const struct
    {
        const char *Face;
        const char *Triangles;
    } cases[] = {
        {"f 1 2 3 4", "(1 2 3)(1 3 4)"},
        {"f 1 2 2 3", "(1 2 3)"},
        {"f 1 2 2 2 3", "(1 2 2)(1 2 3)"},
        {"f 1 2 2", ""},
        {"f 1 2", ""},
        {"f 1 2 9", ""},
        {"f 0 1 2", ""},
        {"f 1,0 2 3", "(1 2 3)"},
    };
    for (const auto &test_case : cases)
    {
        GRAPHIC_DYNAMIC_OBJECT_REF model = Read(positions + test_case.Face + "\n", MATERIAL_LIBRARY);
        ASSERT_TRUE(model.Get() != nullptr) << test_case.Face;
        // The material's mesh exists even where the face was rejected; it then has no indices.
        EXPECT_EQ(DescribeTriangles(GetMesh(*model, 0)), test_case.Triangles) << test_case.Face;
        EXPECT_FALSE(IsErrorPending());
    }
    // The collector lives as long as the test, so this is the total over all eight reads.
    EXPECT_EQ(Diagnostics.GetCount(DIAGNOSTIC_KIND::Warning), 2);
}

TEST_F(GraphicWavefrontModelImporterTest, TheModelIsADynamicModelWithOneMeshPerMaterial)
{
    // The library is found by its file name although the model puts it under "sub/". The "Kd"
    // ahead of the first "newmtl" makes no material. Of the four faces, the one before any
    // "usemtl" and the one under the unknown "missing" end up in no mesh.
    GRAPHIC_DYNAMIC_OBJECT_REF model =
        Read("mtllib sub/model.mtl\nv 0 0 0\nv 1,5 0 0\nv 0 1 0\nv 1 1 0\nvn 0 0 1\n"
             "f 1//1 2//1 3//1\nusemtl blue\nf 2//1 4//1 3//1\nusemtl missing\nf 1//1 2//1 4//1\n"
             "usemtl red\nf 3//1 2//1 4//1\n",
             "Kd 0 1 0\nnewmtl red\nKd 1 0 0\nnewmtl unused\nnewmtl blue\nKd 0 0 1\n");
    ASSERT_TRUE(model.Get() != nullptr);
    ASSERT_TRUE(model->GetMetaType()->IsKindOf(GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()));
    auto &dynamic_model = static_cast<GRAPHIC_DYNAMIC_MODEL &>(*model);
    EXPECT_FALSE(dynamic_model.CastShadows);
    ASSERT_EQ(dynamic_model.DynamicModelTable.GetItemCount(), 1);
    // The table's single entry is the root node itself, not a copy.
    EXPECT_EQ(dynamic_model.DynamicModelTable[0].Get(), &GetHierarchy(*model));
    ASSERT_EQ(GetHierarchy(*model).RenderNodeTable.GetItemCount(), 3);
    // Library order, although the model uses blue before red; the unused material still gets a
    // mesh, with no indices.
    const char *const names[] = {"red", "unused", "blue"};
    const INT32 index_counts[] = {3, 0, 3};
    for (INT32 index = 0; index < 3; ++index)
    {
        GRAPHIC_MESH &mesh = GetMesh(*model, index);
        EXPECT_EQ(mesh.IndexBuffer->PrimitiveFormat, GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT)
            << names[index];
        EXPECT_EQ(mesh.IndexBuffer->GetIndexCount(), index_counts[index]) << names[index];
        // The meshes share one vertex buffer and differ in their indices.
        EXPECT_EQ(mesh.VertexBuffer.Get(), GetMesh(*model, 0).VertexBuffer.Get());
    }
    auto &blue = static_cast<GRAPHIC_WAVEFRONT_SHADER &>(*GetMesh(*model, 2).Shader);
    EXPECT_FLOAT_EQ(blue.DiffuseColor.Z, 1.0f);
    EXPECT_FLOAT_EQ(blue.DiffuseColor.X, 0.0f);
    // Four welded vertices; the face before any material is in the buffer only.
    GRAPHIC_VERTEX_BUFFER &vertices = *GetMesh(*model, 0).VertexBuffer;
    // Twelve corners name only four different combinations of position and normal.
    EXPECT_EQ(vertices.VertexCount, 4);
    // The file says "1,5": a comma is read as a decimal point.
    EXPECT_FLOAT_EQ(GetPosition(vertices, 1).X, 1.5f);
    EXPECT_FLOAT_EQ(GetNormal(vertices, 1).Z, 1.0f);
    // The model has no "vt" lines, so the coordinates are zero.
    EXPECT_FLOAT_EQ(GetTextureCoordinates(vertices, 1).X, 0.0f);
    // Positions and normals kept and rewritten by the processor, texture coordinates read by
    // the graphics processor only.
    const struct
    {
        // A vertex format slot, then the parameter type expected there in each of the three
        // formats, with -1 for a slot that is not enabled.
        INT32 Slot;
        INT32 CpuRead, GpuRead, CpuWrite;
    } formats[] = {{0, 8, -1, 8}, {1, 8, -1, 8}, {4, -1, 7, -1}};
    // Folding "not enabled" into -1 lets one comparison check both presence and type.
    auto type_of = [](const GRAPHIC_VERTEX_FORMAT &format, INT32 slot)
    { return format.IsEnabled(slot) ? INT32(format.ParameterTypeTable[slot]) : -1; };
    for (const auto &format : formats)
    {
        EXPECT_EQ(type_of(vertices.CpuReadVertexFormat, format.Slot), format.CpuRead) << format.Slot;
        EXPECT_EQ(type_of(vertices.GpuReadVertexFormat, format.Slot), format.GpuRead) << format.Slot;
        EXPECT_EQ(type_of(vertices.CpuWriteVertexFormat, format.Slot), format.CpuWrite) << format.Slot;
    }
}

TEST_F(GraphicWavefrontModelImporterTest, CornersWeldOnlyWhenAllTheirRealsMatch)
{
    // Position 4 is "-0 0 0", which must weld with "0 0 0" although the sign differs. The last
    // face repeats position 1 with the opposite normal, which must not weld.
    GRAPHIC_DYNAMIC_OBJECT_REF model =
        Read("mtllib model.mtl\nusemtl red\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv -0 0 0\nvn 0 0 1\nvn 0 0 -1\n"
             "vt 0 0\nf 1/1/1 2/1/1 3/1/1\nf 4/1/1 3/1/1 2/1/1\nf 1/1/2 2/1/1 3/1/1\n",
             MATERIAL_LIBRARY);
    ASSERT_TRUE(model.Get() != nullptr);
    GRAPHIC_MESH &mesh = GetMesh(*model, 0);
    EXPECT_EQ(mesh.VertexBuffer->VertexCount, 4);
    // The second face's corners 4, 3, 2 become 0, 2, 1, as position 4 reuses vertex 0. The third
    // face starts with the new vertex 3 and then reuses 1 and 2.
    EXPECT_EQ(GetIndices(mesh), (std::vector<INT32>{0, 1, 2, 0, 2, 1, 3, 1, 2}));
    EXPECT_FLOAT_EQ(GetNormal(*mesh.VertexBuffer, 3).Z, -1.0f);
}

TEST_F(GraphicWavefrontModelImporterTest, MaterialLinesSetColoursAlphaIlluminationAndShininess)
{
    // A second library starts at alpha 1 again and updates the material it names again.
    Folder.WriteFile("models/second.mtl", "newmtl d\nKd 0 0 1\nnewmtl a\nKs 0 1 0\n");
    // No faces are needed, since the materials alone make the render nodes. Alpha applies to the
    // colour lines after it and carries over into the following materials of the same library, so
    // the order of the lines matters here.
    GRAPHIC_DYNAMIC_OBJECT_REF model =
        Read("mtllib model.mtl\nmtllib second.mtl\n",
             "newmtl a\nKa 0.5 0.5 0.5\nAlpha 0.5\nKd 1 0 0\nNs 500\nmap_Kd picture.tga\n"
             "newmtl b\nKd 1 0 0\nillum 0\nnewmtl c\nKd 0 1 0\nillum 2\nnewmtl A\n");
    ASSERT_TRUE(model.Get() != nullptr);
    // The nodes are a, b, c, A and d: names are case-sensitive, and the second library's "a"
    // updates node 0 instead of adding a sixth.
    ASSERT_EQ(GetHierarchy(*model).RenderNodeTable.GetItemCount(), 5);
    auto material = [&](INT32 index) -> GRAPHIC_WAVEFRONT_SHADER &
    { return static_cast<GRAPHIC_WAVEFRONT_SHADER &>(*GetMesh(*model, index).Shader); };
    // "Ka" comes before "Alpha 0.5" and keeps alpha 1, while "Kd" comes after it and gets 0.5.
    EXPECT_FLOAT_EQ(material(0).AmbientColor.W, 1.0f);
    EXPECT_FLOAT_EQ(material(0).DiffuseColor.X, 1.0f);
    EXPECT_FLOAT_EQ(material(0).DiffuseColor.W, 0.5f);
    // "Ns" is scaled by 1/1000: 500 becomes 0.5.
    EXPECT_FLOAT_EQ(material(0).Shininess, 0.5f);
    // With "illum 0" the diffuse colour, alpha included, moves to the emissive one and the diffuse
    // colour becomes black.
    EXPECT_FLOAT_EQ(material(1).EmissiveColor.X, 1.0f);
    EXPECT_FLOAT_EQ(material(1).EmissiveColor.W, 0.5f);
    EXPECT_FLOAT_EQ(material(1).DiffuseColor.X, 0.0f);
    // Material b sets no ambient colour, yet its default takes the alpha carried over from a.
    EXPECT_FLOAT_EQ(material(1).AmbientColor.W, 0.5f);
    // "illum 2" leaves the diffuse colour where it is.
    EXPECT_FLOAT_EQ(material(2).DiffuseColor.Y, 1.0f);
    EXPECT_FLOAT_EQ(material(2).EmissiveColor.Y, 0.0f);
    // A sets nothing itself, so this is the default diffuse colour and not a's.
    EXPECT_FLOAT_EQ(material(3).DiffuseColor.X, 0.8f);
    EXPECT_FLOAT_EQ(material(4).DiffuseColor.Z, 1.0f);
    EXPECT_FLOAT_EQ(material(4).DiffuseColor.W, 1.0f);
    // Set by the second library, where alpha is 1 again; the diffuse colour from the first library
    // survives the update.
    EXPECT_FLOAT_EQ(material(0).SpecularColor.Y, 1.0f);
    EXPECT_FLOAT_EQ(material(0).SpecularColor.W, 1.0f);
    EXPECT_FLOAT_EQ(material(0).DiffuseColor.X, 1.0f);
}

TEST_F(GraphicWavefrontModelImporterTest, HostileFilesReadWhatTheyCanOrRefuse)
{
    // A missing model raises; a missing library and garbage lines read as nothing.
    {
        GRAPHIC_WAVEFRONT_MODEL_IMPORTER importer;
        // Mounted by hand, because Read would write a model file first.
        System().UnmountAll();
        System().MountInputDirectory("", Folder.GetPhysicalPath("models\\"), true, true, false, true, false);
        EXPECT_TRUE(importer.ReadWavefrontObject(PRIMITIVE_TEXT("absent")).Get() == nullptr);
        EXPECT_TRUE(IsErrorPending());
        // Read expects that no error is pending when it starts.
        ClearPendingError();
    }
    // Faces with no corners, empty numbers, negative or missing references, an out-of-range real,
    // an unclosed quote and stray bytes: none may raise an error or keep the model from being
    // returned.
    GRAPHIC_DYNAMIC_OBJECT_REF model =
        Read("mtllib none.mtl\n\"\nf\nf ////\nv 1e99999 x\nf -1 -2 -3\nf 1/9 1 1\nusemtl\n\x01\xff\n");
    ASSERT_TRUE(model.Get() != nullptr);
    EXPECT_FALSE(IsErrorPending());
    // Render nodes come from materials, and no library was read.
    EXPECT_EQ(GetHierarchy(*model).RenderNodeTable.GetItemCount(), 0);
    // More than 65536 distinct vertices cannot be indexed in 16 bits.
    std::string big;
    // Each position has its own x, so nothing welds: 22,000 faces x 3 corners use all 66,000
    // positions, more than the 65,536 that 16-bit indices can tell apart.
    for (INT32 index = 0; index < 66000; ++index)
        big += "v " + std::to_string(index) + " 0 0\n";
    for (INT32 index = 0; index < 22000; ++index)
        big += "f " + std::to_string(3 * index + 1) + " " + std::to_string(3 * index + 2) + " " +
               std::to_string(3 * index + 3) + "\n";
    // No material is in use, but such faces still fill the vertex buffer, so the limit applies.
    EXPECT_TRUE(Read(big).Get() == nullptr);
    ASSERT_TRUE(IsErrorPending());
    // The message must name the model file, so that a user can tell which one was refused.
    EXPECT_NE(std::string(GetPendingError()->GetMessage()).find("model.obj"), std::string::npos);
    ClearPendingError();
}
