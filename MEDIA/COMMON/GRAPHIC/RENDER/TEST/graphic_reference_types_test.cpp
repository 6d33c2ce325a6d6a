/*
 * Tests the holder types of the graphic classes (counted references, links and arrays of either)
 * through their META_TYPE: registration, text form, streaming, visiting and copying. A reference
 * keeps its target alive; a link does not and reads as null once the target is dead. The helpers
 * work on a value through a type and a void pointer, so the two must belong together. Reference
 * counts, live allocation counts and the pending error message serve as evidence of what a read
 * released, kept or refused.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_1d_texture_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_data_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_index_buffer_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_link.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_object_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_sprite_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_irradiance_sample_point_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_planar_reflection_texture_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_vertex_buffer_ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The text form of a value through its type.
std::string ToText(META_TYPE *type, void *value)
{
    META_TEXT text;
    type->ToText(value, text, META_TEXT_CONVERSION_ToText);
    return text.GetCharacters();
}

// "@obj_" and the object's full address.
std::string ObjectText(const void *object)
{
    // The address is printed in decimal. It differs from run to run, so expected texts are built
    // from the object itself.
    return "@obj_" + std::to_string(reinterpret_cast<uintptr_t>(object));
}

// The bytes of a meta stream (header, value, tables) that carries the value through its type.
std::vector<UINT8> WriteMeta(META_TYPE *type, void *value)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    type->Serialize(value, stream);
    // The stream is closed before its bytes are copied, so whatever closing still writes is part
    // of the result.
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
    // Taking the message also clears the pending error. Left pending, it would make later type
    // operations do nothing.
    std::string error = TakePendingErrorMessage();
    // Closing lets go of the objects the stream read. After this call a reference is their only
    // holder, and an object held by a link alone is dead.
    stream.CloseBase();
    return error;
}

// The module entry of the name, null when there is none.
const MODULE_ENTRY *FindModuleEntry(const char *name)
{
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::string(GetModuleEntry(index).Name) == name)
            return &GetModuleEntry(index);
    }
    return nullptr;
}
} // namespace

TEST(GraphicReferenceTypes, BuildGraphicEntersTheHoldersWithTheirSizesFlagsAndItems)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_GRAPHIC");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    // The types are looked up only after the entry's init function has run.
    entry->RunInitFunction();

    enum KIND
    {
        REFERENCE,
        LINK,
        ARRAY
    };
    struct CASE
    {
        const char *Name;
        KIND Kind;
        INT32 ByteCount;
        const char *Argument;
    };
    // References and links are expected to be exactly one pointer wide.
    const INT32 pointer = INT32(sizeof(void *));
    // One array type gives the size for all of them: the item type must not change the size of the
    // array object itself.
    const INT32 array = INT32(sizeof(GRAPHIC_BONE_LINK_ARRAY));
    // The argument is the type directly inside the holder. For an array that is a reference or
    // link, whose own row names the object: GRAPHIC_BONE_LINK_ARRAY holds GRAPHIC_BONE_LINK, which
    // holds GRAPHIC_BONE.
    const CASE cases[] = {
        {"GRAPHIC_1D_TEXTURE_REF", REFERENCE, pointer, "GRAPHIC_1D_TEXTURE"},
        {"GRAPHIC_PLANAR_REFLECTION_TEXTURE_REF", REFERENCE, pointer, "GRAPHIC_PLANAR_REFLECTION_TEXTURE"},
        {"GRAPHIC_FONT_DATA_REF", REFERENCE, pointer, "GRAPHIC_FONT_DATA"},
        {"GRAPHIC_FONT_REF", REFERENCE, pointer, "GRAPHIC_FONT"},
        {"GRAPHIC_INDEX_BUFFER_REF", REFERENCE, pointer, "GRAPHIC_INDEX_BUFFER"},
        {"GRAPHIC_INTERFACE_OBJECT_LINK", LINK, pointer, "GRAPHIC_INTERFACE_OBJECT"},
        {"GRAPHIC_INTERFACE_OBJECT_REF", REFERENCE, pointer, "GRAPHIC_INTERFACE_OBJECT"},
        {"GRAPHIC_INTERFACE_SPRITE_REF", REFERENCE, pointer, "GRAPHIC_INTERFACE_SPRITE"},
        {"GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF", REFERENCE, pointer, "GRAPHIC_IRRADIANCE_SAMPLE_POINT"},
        {"GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY", ARRAY, array, "GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF"},
        {"GRAPHIC_VERTEX_BUFFER_REF", REFERENCE, pointer, "GRAPHIC_VERTEX_BUFFER"},
        {"GRAPHIC_BONE_LINK", LINK, pointer, "GRAPHIC_BONE"},
        {"GRAPHIC_BONE_LINK_ARRAY", ARRAY, array, "GRAPHIC_BONE_LINK"},
        {"GRAPHIC_BONE_REF", REFERENCE, pointer, "GRAPHIC_BONE"},
        {"GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK", LINK, pointer, "GRAPHIC_DYNAMIC_HIERARCHY_MODEL"},
        {"GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK_ARRAY", ARRAY, array, "GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK"},
        {"GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF", REFERENCE, pointer,
         "GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE"},
        {"GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY", ARRAY, array,
         "GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF"},
    };
    for (const CASE &test_case : cases)
    {
        META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(test_case.Name));
        ASSERT_NE(type, nullptr) << test_case.Name;
        EXPECT_EQ(type->GetByteCount(), test_case.ByteCount) << test_case.Name;
        EXPECT_FALSE(type->ItIsSimple()) << test_case.Name;
        // The next three checks tell the kinds apart, each flag being set for exactly one of them:
        // object for arrays, reference for references, link for links.
        EXPECT_EQ((type->GetFlags() & META_TYPE_FLAG_Object) != 0, test_case.Kind == ARRAY) << test_case.Name;
        EXPECT_EQ(type->ItIsReference(), test_case.Kind == REFERENCE) << test_case.Name;
        EXPECT_EQ(type->ItIsLink(), test_case.Kind == LINK) << test_case.Name;
        // Must hold before argument 0 is read on the next line.
        ASSERT_EQ(type->GetTemplateArgumentCount(), 1) << test_case.Name;
        EXPECT_STREQ(type->GetTemplateArgument(0).GetType()->GetName().GetCharacters(), test_case.Argument)
            << test_case.Name;
        if (test_case.Kind == ARRAY)
        {
            ASSERT_EQ(type->GetAncestorCount(), 1) << test_case.Name;
            EXPECT_TRUE(type->IsKindOf(META_COLLECTION::GetStaticMetaType())) << test_case.Name;
            // Compares type pointers, so the item type must be the very same type object as the
            // template argument, not merely one of the same name.
            EXPECT_EQ(type->GetItemType(), type->GetTemplateArgument(0).GetType()) << test_case.Name;
        }
        else
            EXPECT_EQ(type->GetAncestorCount(), 0) << test_case.Name;
    }
}

TEST(GraphicReferenceTypes, ReferencesAndLinksPrintTheirTargetsAddressOrZero)
{
    GRAPHIC_FONT_REF reference;
    EXPECT_EQ(ToText(GRAPHIC_FONT_REF::GetStaticMetaType(), &reference), "0");
    reference = new GRAPHIC_FONT();
    EXPECT_EQ(ToText(GRAPHIC_FONT_REF::GetStaticMetaType(), &reference), ObjectText(reference.Get()));

    GRAPHIC_INTERFACE_OBJECT_LINK link;
    {
        // The owner is the only reference to the object, so the object dies at the end of this
        // block while the link lives on.
        GRAPHIC_INTERFACE_OBJECT_REF owner(new GRAPHIC_INTERFACE_OBJECT());
        link = owner.Get();
        EXPECT_EQ(ToText(GRAPHIC_INTERFACE_OBJECT_LINK::GetStaticMetaType(), &link), ObjectText(owner.Get()));
    }
    EXPECT_EQ(ToText(GRAPHIC_INTERFACE_OBJECT_LINK::GetStaticMetaType(), &link), "0") << "a dead link";

    GRAPHIC_BONE_REF first(new GRAPHIC_BONE());
    GRAPHIC_BONE_REF second(new GRAPHIC_BONE());
    GRAPHIC_BONE_LINK_ARRAY bones;
    bones.SetItemCount(2);
    bones[0] = first.Get();
    bones[1] = second.Get();
    // Each item takes one line: four spaces, "+= ", the item's own text and a line break, in index
    // order.
    EXPECT_EQ(ToText(GRAPHIC_BONE_LINK_ARRAY::GetStaticMetaType(), &bones),
              "    += " + ObjectText(first.Get()) + "\n    += " + ObjectText(second.Get()) + "\n");
}

TEST(GraphicReferenceTypes, AnEmptyReferenceStreamsAsANullObjectAndReadsBackEmpty)
{
    META_TYPE *type = GRAPHIC_BONE_REF::GetStaticMetaType();
    GRAPHIC_BONE_REF empty;
    const std::vector<UINT8> bytes = WriteBinary(type, &empty);
    // An empty reference is four zero bytes in the binary form, with nothing before or after them.
    EXPECT_EQ(bytes, (std::vector<UINT8>{0, 0, 0, 0}));

    GRAPHIC_BONE_REF owner(new GRAPHIC_BONE());
    // A second reference to the same bone keeps it alive, so the drop of the count from 2 to 1 can
    // be seen after the read.
    GRAPHIC_BONE_REF reference(owner.Get());
    EXPECT_EQ(owner->GetReferenceCount(), 2);
    EXPECT_EQ(ReadBinary(type, &reference, bytes), "");
    EXPECT_TRUE(reference.IsNull());
    EXPECT_EQ(owner->GetReferenceCount(), 1) << "the held bone is released";
}

TEST(GraphicReferenceTypes, AReferenceReadsBackAnObjectOfItsTargetTypeOnly)
{
    GRAPHIC_FONT_REF written(new GRAPHIC_FONT());
    const std::vector<UINT8> bytes = WriteMeta(GRAPHIC_FONT_REF::GetStaticMetaType(), &written);

    GRAPHIC_FONT_REF read;
    EXPECT_EQ(ReadMeta(GRAPHIC_FONT_REF::GetStaticMetaType(), &read, bytes), "");
    ASSERT_FALSE(read.IsNull());
    // The written font is still alive, so a different address proves that reading made a new
    // object.
    EXPECT_NE(read.Get(), written.Get());
    EXPECT_TRUE(read->IsExactly(GRAPHIC_FONT::GetStaticMetaType()));
    EXPECT_EQ(read->GetReferenceCount(), 1) << "the stream let go of it";

    // Starts with a target on purpose: finding it null afterwards shows that the read released it
    // even though the read failed.
    GRAPHIC_FONT_DATA_REF other(new GRAPHIC_FONT_DATA());
    // The bytes are the valid font stream from above; only the expected target type differs.
    EXPECT_NE(ReadMeta(GRAPHIC_FONT_DATA_REF::GetStaticMetaType(), &other, bytes), "")
        << "a font is no font data";
    EXPECT_TRUE(other.IsNull()) << "the old target is released before reading";
}

TEST(GraphicReferenceTypes, ALinkReadOverADeadObjectStaysEmpty)
{
    META_TYPE *type = GRAPHIC_BONE_LINK::GetStaticMetaType();
    GRAPHIC_BONE_REF written(new GRAPHIC_BONE());
    GRAPHIC_BONE_LINK written_link(written.Get());
    const std::vector<UINT8> bytes = WriteMeta(type, &written_link);

    // Only the stream held the object it read: it is dead once the stream closes.
    GRAPHIC_BONE_LINK link;
    EXPECT_EQ(ReadMeta(type, &link, bytes), "");
    // GetAddress still gives the stored address of a dead object while Get gives null. Together
    // they show that the link was set by the read and that its target has died since.
    EXPECT_NE(link.GetAddress(), nullptr);
    EXPECT_EQ(link.Get(), nullptr);
    EXPECT_EQ(ToText(type, &link), "0");

    // Reading drops the link to the dead object first, which frees its storage.
    const INT32 live_count = GetLiveAllocationCount();
    // Four zero bytes are the null object, as in the test of the empty reference. The one
    // allocation fewer below is the dead object's storage.
    EXPECT_EQ(ReadBinary(type, &link, {0, 0, 0, 0}), "");
    EXPECT_EQ(link.GetAddress(), nullptr);
    EXPECT_EQ(GetLiveAllocationCount(), live_count - 1);
}

TEST(GraphicReferenceTypes, VisitsGoIntoLivingTargetsOnceAndNotWhileAnErrorIsPending)
{
    GRAPHIC_INTERFACE_SPRITE_REF sprite(new GRAPHIC_INTERFACE_SPRITE());
    META_VISITED_ARRAY visited;
    GRAPHIC_INTERFACE_SPRITE_REF::GetStaticMetaType()->Visit(&sprite, visited);
    // The sprite may bring in objects that it holds, so the count is noted rather than fixed. A
    // second visit with the same array must add nothing.
    const INT32 visited_count = visited.GetItemCount();
    GRAPHIC_INTERFACE_SPRITE_REF::GetStaticMetaType()->Visit(&sprite, visited);
    ASSERT_GE(visited_count, 1);
    EXPECT_EQ(visited.GetItemCount(), visited_count) << "the sprite and what it holds, once";
    EXPECT_EQ(visited[0].Get(), sprite.Get());

    GRAPHIC_INTERFACE_OBJECT_LINK dead;
    {
        GRAPHIC_INTERFACE_OBJECT_REF owner(new GRAPHIC_INTERFACE_OBJECT());
        dead = owner.Get();
    }
    META_VISITED_ARRAY none;
    GRAPHIC_INTERFACE_OBJECT_LINK::GetStaticMetaType()->Visit(&dead, none);
    EXPECT_EQ(none.GetItemCount(), 0) << "a dead target";

    GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
    GRAPHIC_FONT_REF copy;
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    // Noted after opening and before the error, so that only bytes written by the Serialize call
    // below would change the size.
    const size_t opened_byte_count = stream.Bytes.size();
    // With an error pending, the visit, the copy and the write below must each return without
    // doing anything.
    RAISE_ERROR(PRIMITIVE_ERROR, "pending");
    GRAPHIC_FONT_REF::GetStaticMetaType()->Visit(&font, none);
    GRAPHIC_FONT_REF::GetStaticMetaType()->CopyAttributes(&copy, &font);
    GRAPHIC_FONT_REF::GetStaticMetaType()->Serialize(&font, stream);
    // The first message must still be there, not replaced by one of the three calls. Taking it
    // clears the error, so the copy at the end works again.
    EXPECT_EQ(TakePendingErrorMessage(), "pending");
    stream.CloseBase();
    EXPECT_EQ(none.GetItemCount(), 0);
    EXPECT_TRUE(copy.IsNull());
    EXPECT_EQ(stream.Bytes.size(), opened_byte_count);

    // The same call as before, now without an error: it shares the target instead of cloning it,
    // so the count is 2 for font and copy.
    GRAPHIC_FONT_REF::GetStaticMetaType()->CopyAttributes(&copy, &font);
    EXPECT_EQ(copy.Get(), font.Get());
    EXPECT_EQ(font->GetReferenceCount(), 2);
}

TEST(GraphicReferenceTypes, AnArrayReadRefusesAStoredCountItCannotHoldBeforeResizing)
{
    META_TYPE *type = GRAPHIC_BONE_LINK_ARRAY::GetStaticMetaType();
    GRAPHIC_BONE_REF bone(new GRAPHIC_BONE());
    GRAPHIC_BONE_LINK_ARRAY written;
    written.SetItemCount(3);
    // Only the middle item is set, so the read must keep empty items and their positions: item 0
    // stays empty and item 1 gets the bone.
    written[1] = bone.Get();
    const std::vector<UINT8> bytes = WriteMeta(type, &written);

    GRAPHIC_BONE_LINK_ARRAY read;
    EXPECT_EQ(ReadMeta(type, &read, bytes), "");
    ASSERT_EQ(read.GetItemCount(), 3);
    EXPECT_EQ(read[0].GetAddress(), nullptr);
    EXPECT_EQ(read[1].Get(), nullptr) << "the bone read is gone with the stream";
    EXPECT_NE(read[1].GetAddress(), nullptr);

    // The binary form of two empty links: a version word, the count, then the two objects.
    GRAPHIC_BONE_LINK_ARRAY two;
    two.SetItemCount(2);
    const std::vector<UINT8> valid = WriteBinary(type, &two);
    // That makes 4 + 4 + 2 x 4 = 16 bytes. The bad inputs below vary the count while the version
    // word stays the same.
    ASSERT_EQ(valid, (std::vector<UINT8>{1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
    };
    // The count is stored low byte first. Four bytes of 0xFF are -1; 3 items need 12 bytes where 8
    // are left; the huge count is 0x10000000 with 4 bytes left; the last input ends after two of
    // the count's four bytes.
    const CASE cases[] = {
        {"negative", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"more than the bytes left", {1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"huge", {1, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0}},
        {"cut count", {1, 0, 0, 0, 2, 0}},
    };
    for (const CASE &test_case : cases)
    {
        GRAPHIC_BONE_LINK_ARRAY kept;
        // Two items, the first linked to a living bone, make an early resize or clearing visible.
        // After the refused read both the count and the link must be as they were.
        kept.SetItemCount(2);
        kept[0] = bone.Get();
        EXPECT_NE(ReadBinary(type, &kept, test_case.Bytes), "") << test_case.Name;
        EXPECT_EQ(kept.GetItemCount(), 2) << test_case.Name;
        EXPECT_EQ(kept[0].Get(), bone.Get()) << test_case.Name;
    }
}
