/*
 * Checks a plain GRAPHIC_SHADER in two ways: the defaults and do-nothing behaviour of a new one,
 * and a round trip of its persistent attributes through a meta stream held in memory. WriteMeta
 * and ReadMeta are the two halves of that round trip; both make the same Serialize call, and the
 * way the stream was opened decides the direction. CountUsedParameters reduces the vertex
 * parameter table to one number that both tests compare with PARAMETER_COUNT.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_information.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The bytes of a meta stream that carries the value through its type.
std::vector<UINT8> WriteMeta(META_TYPE *type, void *value)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    type->Serialize(value, stream);
    stream.Close();
    return stream.Bytes;
}

// Reads the value from a meta stream's bytes; returns the error raised, "" when none.
std::string ReadMeta(META_TYPE *type, void *value, const std::vector<UINT8> &bytes)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    type->Serialize(value, stream);
    // Taken before the stream is closed, so the text returned is that of the reading alone.
    std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    return error;
}

INT32 CountUsedParameters(const GRAPHIC_SHADER &shader)
{
    INT32 count = 0;
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
        count += shader.VertexParameterUsage.VertexParameterUsedTable[index] ? 1 : 0;
    return count;
}

// A drawable that counts its draws.
class COUNTING_MESH : public GRAPHIC_MESH
{
public:
    void DrawPrimitives() override { ++DrawCount; }
    INT32 DrawCount = 0;
};
} // namespace

TEST(GraphicShader, ANewShaderCastsAndReceivesShadowsUsesEveryParameterAndDrawsNothing)
{
    GRAPHIC_SHADER_REF first(new GRAPHIC_SHADER());
    GRAPHIC_SHADER_REF second(new GRAPHIC_SHADER());
    // Identifiers are handed out one apart in creation order, so creating another identified
    // object between the two lines above would break this check.
    EXPECT_EQ(second->GetStateIdentifier(), first->GetStateIdentifier() + 1);

    GRAPHIC_SHADER &shader = *first;
    EXPECT_TRUE(shader.CastShadows);
    EXPECT_TRUE(shader.ReceiveShadows);
    EXPECT_EQ(shader.SortingHashValue, 0);
    EXPECT_EQ(shader.TransparencyPriority, 0);
    EXPECT_EQ(shader.Name.GetCharacterCount(), 0);
    EXPECT_EQ(CountUsedParameters(shader), GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT);
    EXPECT_FALSE(shader.HasBlending());
    EXPECT_FALSE(shader.HasAlphaTest());
    EXPECT_FALSE(shader.NeedsReflectionTexture());
    EXPECT_EQ(shader.GetShaderToDraw().Get(), &shader);

    // The plain shader must leave the mesh alone: DrawPrimitives is overridden to count, so a
    // count still at 0 shows that no draw reached it.
    COUNTED_REF_TO_<COUNTING_MESH> mesh(new COUNTING_MESH());
    shader.Render(*mesh);
    shader.ApplyStates(GRAPHIC_SHADER_INFORMATION::GetDefault());
    EXPECT_EQ(mesh->DrawCount, 0);
    // Copying into the plain shader copies nothing.
    second->SortingHashValue = 5;
    shader.CopyFrom(*second);
    EXPECT_EQ(shader.SortingHashValue, 0);
}

TEST(GraphicShader, ItsPersistentAttributesStreamInTheirOrder)
{
    const META_TYPE *type = GRAPHIC_SHADER::GetStaticMetaType();
    ASSERT_EQ(type->GetAncestorCount(), 1);
    EXPECT_TRUE(type->HasAncestorNamed("GRAPHIC_STATE_IDENTIFIER_OBJECT"));
    std::vector<std::string> names;
    for (INT32 index = 0; index < type->GetAttributeCount(); ++index)
    {
        const META_ATTRIBUTE *attribute = type->GetAttribute(index);
        names.push_back(attribute->GetName().GetCharacters());
        EXPECT_EQ(attribute->GetFlags(), META_ATTRIBUTE_PersistentField) << names.back();
    }
    // Whole lists are compared, so an attribute added, dropped, renamed or moved fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"SortingHashValue", "CastShadows", "ReceiveShadows",
                                               "VertexParameterUsage", "TransparencyPriority", "Name"}));

    GRAPHIC_SHADER_REF written(new GRAPHIC_SHADER());
    // Each value set differs from a new shader's default, so a value lost on the way would show;
    // ReceiveShadows is left alone and must come back true.
    written->SortingHashValue = -5;
    written->CastShadows = false;
    written->TransparencyPriority = 3;
    written->VertexParameterUsage.VertexParameterUsedTable[7] = false;
    written->Name = PRIMITIVE_TEXT("stone_floor");
    // The reference is streamed rather than the shader, so the read has to create the object: it
    // starts from a null reference.
    const std::vector<UINT8> bytes = WriteMeta(GRAPHIC_SHADER_REF::GetStaticMetaType(), &written);

    GRAPHIC_SHADER_REF read;
    ASSERT_EQ(ReadMeta(GRAPHIC_SHADER_REF::GetStaticMetaType(), &read, bytes), "");
    ASSERT_FALSE(read.IsNull());
    EXPECT_NE(read->GetStateIdentifier(), written->GetStateIdentifier());
    EXPECT_EQ(read->SortingHashValue, -5);
    EXPECT_FALSE(read->CastShadows);
    EXPECT_TRUE(read->ReceiveShadows);
    EXPECT_EQ(read->TransparencyPriority, 3);
    EXPECT_FALSE(read->VertexParameterUsage.VertexParameterUsedTable[7]);
    // One flag was cleared before writing, so one less than the full count shows that the other
    // flags came back set.
    EXPECT_EQ(CountUsedParameters(*read), GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT - 1);
    EXPECT_STREQ(read->Name.GetCharacters(), "stone_floor");
}
