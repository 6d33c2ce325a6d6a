/*
 * Checks how render nodes and state identifier objects behave when they are made through their
 * runtime types. For a node, the type's size, its attributes and the state left by construction
 * are compared with the C++ class, and a derived node is made and deleted through its own type.
 * For state identifier objects, the test follows the number each one takes when it is constructed,
 * across several classes, a copy and a destroyed object.
 */
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_1d_texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

TEST(GraphicRenderNode, MadeThroughItsTypeItsKeysAreZeroAndItsLinksUntouched)
{
    META_TYPE *type = GRAPHIC_RENDER_NODE::GetStaticMetaType();
    EXPECT_EQ(type->GetByteCount(), INT32(sizeof(GRAPHIC_RENDER_NODE)));
    EXPECT_TRUE(type->IsKindOf(META_OBJECT::GetStaticMetaType()));

    // Each offset comes from the class itself, so a field that is moved or retyped without its
    // attribute being updated shows up here.
    struct CASE
    {
        const char *Name;
        INT32 Offset;
        META_TYPE *Type;
    };
    const CASE cases[] = {
        {"ShaderIdentifier", INT32(META_FIELD_OFFSET(GRAPHIC_RENDER_NODE, ShaderIdentifier)),
         GetStaticMetaTypeOf<INT32>()},
        {"DepthFromCamera", INT32(META_FIELD_OFFSET(GRAPHIC_RENDER_NODE, DepthFromCamera)),
         GetStaticMetaTypeOf<REAL32>()},
        {"LayerIndex", INT32(META_FIELD_OFFSET(GRAPHIC_RENDER_NODE, LayerIndex)),
         GetStaticMetaTypeOf<INT32>()},
    };
    for (const CASE &test_case : cases)
    {
        META_ATTRIBUTE_REF attribute;
        ASSERT_TRUE(type->FindAttribute(META_TEXT(test_case.Name), attribute)) << test_case.Name;
        EXPECT_EQ(attribute->GetOffset(), test_case.Offset) << test_case.Name;
        EXPECT_EQ(attribute->GetType(), test_case.Type) << test_case.Name;
        EXPECT_EQ(attribute->GetFlags(), 0x30u) << test_case.Name;
    }

    // Raw storage is filled with a known pattern before construction, so a field the constructor
    // leaves alone can be told from one it sets to zero.
    alignas(GRAPHIC_RENDER_NODE) unsigned char storage[sizeof(GRAPHIC_RENDER_NODE)];
    std::memset(storage, 0xA5, sizeof(storage));
    type->Construct(storage);
    GRAPHIC_RENDER_NODE &node = *reinterpret_cast<GRAPHIC_RENDER_NODE *>(storage);
    EXPECT_EQ(node.ShaderIdentifier, 0);
    EXPECT_EQ(node.DepthFromCamera, 0.0f);
    EXPECT_EQ(node.LayerIndex, 0);
    // Construction takes no reference; whoever keeps an object has to add the first one.
    EXPECT_EQ(node.GetReferenceCount(), 0);
    // The links still hold the fill pattern, so a slot has no meaning until a table has written it
    // and must not be tested for null before that. Index 0 and index 19 are the two ends of the 20
    // slots.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(node.NextNodeArray[0]), uintptr_t(0xA5A5A5A5A5A5A5A5u));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(node.NextNodeArray[19]), uintptr_t(0xA5A5A5A5A5A5A5A5u));
    EXPECT_EQ(node.GetDrawable(), nullptr);
    EXPECT_EQ(node.GetSecondObject(), nullptr);
    EXPECT_TRUE(node.IsExactly(type));
    EXPECT_FALSE(node.IsExactly(META_OBJECT::GetStaticMetaType()));
    // Destroys in place without freeing, which suits storage on the stack and lets the dead mark
    // be read from it afterwards.
    type->Destruct(storage);
    EXPECT_TRUE(META_COUNTED_OBJECT::IsDead(reinterpret_cast<META_COUNTED_OBJECT *>(storage)));

    auto *derived = static_cast<GRAPHIC_RENDER_NODE *>(
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE::GetStaticMetaType()->New());
    ASSERT_NE(derived, nullptr);
    EXPECT_TRUE(derived->IsKindOf(type));
    EXPECT_FALSE(derived->IsExactly(type));
    EXPECT_FALSE(derived->IsKindOf(GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType()));
    // Deleted through the type the object reports, the derived one, to match the New that made it.
    derived->GetMetaType()->Delete(derived);
}

TEST(GraphicStateIdentifierObject, ObjectsTakeConsecutiveIdentifiersWhateverTheirClasses)
{
    META_TYPE *type = GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType();
    EXPECT_EQ(type->GetAttributeCount(), 0);
    ASSERT_EQ(type->GetAncestorCount(), 1);
    EXPECT_TRUE(type->IsKindOf(META_OBJECT::GetStaticMetaType()));

    // The order of these four constructions is what the test measures: another state identifier
    // object made between them would shift the numbers expected below.
    COUNTED_REF_TO_<GRAPHIC_STATE_IDENTIFIER_OBJECT> first(new GRAPHIC_STATE_IDENTIFIER_OBJECT());
    COUNTED_REF_TO_<GRAPHIC_1D_TEXTURE> texture(new GRAPHIC_1D_TEXTURE());
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    auto *made = static_cast<GRAPHIC_STATE_IDENTIFIER_OBJECT *>(type->New());
    COUNTED_REF_TO_<GRAPHIC_STATE_IDENTIFIER_OBJECT> last(made);
    // The first identifier is only a base to count from, since objects made earlier in the process
    // have already used some.
    const INT32 identifier = first->GetStateIdentifier();
    EXPECT_GT(identifier, 0);
    EXPECT_EQ(texture->GetStateIdentifier(), identifier + 1);
    EXPECT_EQ(buffer->GetStateIdentifier(), identifier + 2);
    EXPECT_EQ(last->GetStateIdentifier(), identifier + 3);

    // Has to be made while first still holds its object. It takes number + 4, which is why the
    // next new object is expected at + 5.
    GRAPHIC_STATE_IDENTIFIER_OBJECT copy(*first);
    EXPECT_EQ(copy.GetStateIdentifier(), identifier + 4) << "a copy is a new object";
    first.Reset();
    COUNTED_REF_TO_<GRAPHIC_STATE_IDENTIFIER_OBJECT> after(new GRAPHIC_STATE_IDENTIFIER_OBJECT());
    EXPECT_EQ(after->GetStateIdentifier(), identifier + 5) << "a destroyed object's identifier is not reused";
}
