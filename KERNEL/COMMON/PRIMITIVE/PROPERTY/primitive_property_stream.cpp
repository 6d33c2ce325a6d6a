/*
 * Gives properties, set handles and property hashes their binary form, with one Serialize for both
 * directions chosen by ItIsOutput. Indexes into the definition, set and type tables hold just for
 * the running program, so the objects behind them are written as references; reading finds or adds
 * an equal object and takes its index here. A hash serializes its properties one by one, and a
 * property holding a set passes on to the set's Serialize. Pending errors are tested between steps
 * to keep half-read values out.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_definition.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_hash.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_type.h"

void PRIMITIVE_PROPERTY::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        Name.Serialize(stream);
        WriteReferenceTarget(stream, GetDefinition());
        if (IsErrorPending())
            return;
        // Low byte first: type index 258 goes out as the bytes 2 and 1.
        stream.WriteByte(UINT8(TypeIndex));
        stream.WriteByte(UINT8(TypeIndex >> 8));
        switch (TypeIndex)
        {
        case PRIMITIVE_PROPERTY_TYPE_INDEX_None:
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Ref:
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Link:
            return;
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
            // The three types share one 32-bit word, written as raw bits, so a REAL needs no
            // conversion and comes back bit for bit.
            stream.WriteUINT32(GetValueWord());
            return;
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
            stream.WriteName(GetText());
            return;
        case PRIMITIVE_PROPERTY_TYPE_INDEX_Set:
        {
            // The value of a set property is its table index; wrapping it in a handle writes the
            // table instead of the number.
            PRIMITIVE_PROPERTY_SET set(GetInteger());
            set.Serialize(stream);
            return;
        }
        default:
            // The index of such a type comes from the type table and may differ when read, so the
            // type object follows it.
            WriteReferenceTarget(stream, GetType());
            return;
        }
    }

    // Clears the old type and value first. The None case and the early returns below set neither
    // and depend on this.
    Reset();
    Name.Serialize(stream);
    META_COUNTED_OBJECT *definition =
        ReadReferenceTarget(stream, PRIMITIVE_PROPERTY_DEFINITION::GetStaticMetaType());
    if (IsErrorPending())
        return;
    // Stays -1, meaning no definition, for a null reference or once the definition table is gone.
    // The reference has been consumed from the stream either way.
    DefinitionIndex = -1;
    PRIMITIVE_PROPERTY_DEFINITION_TABLE *definition_table =
        PRIMITIVE_PROPERTY_DEFINITION_TABLE::GetInstance();
    if (definition != nullptr && definition_table != nullptr)
        DefinitionIndex = INT16(
            definition_table->FindOrAddDefinition(*static_cast<PRIMITIVE_PROPERTY_DEFINITION *>(definition)));
    const UINT16 type_index = stream.ReadUInt16();
    if (IsErrorPending())
        return;
    switch (type_index)
    {
    case PRIMITIVE_PROPERTY_TYPE_INDEX_None:
        return;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Ref:
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Link:
        // Object pointers are not stored: the property reads back without target.
        TypeIndex = type_index;
        return;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
    {
        const UINT32 word = stream.ReadUInt32();
        if (IsErrorPending())
            return;
        // Set after the word has been read without error, so the property never takes the type
        // without its value.
        TypeIndex = type_index;
        ValueBits = word;
        return;
    }
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
    {
        PRIMITIVE_NAME text_name;
        text_name.Serialize(stream);
        if (IsErrorPending())
            return;
        TypeIndex = type_index;
        // This is the index of the name just read, in this program's numbering.
        ValueBits = UINT32(text_name.GetIndex());
        return;
    }
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Set:
    {
        PRIMITIVE_PROPERTY_SET set;
        set.Serialize(stream);
        if (IsErrorPending())
            return;
        TypeIndex = type_index;
        ValueBits = UINT32(set.GetIndex());
        return;
    }
    default:
    {
        META_COUNTED_OBJECT *type = ReadReferenceTarget(stream, PRIMITIVE_PROPERTY_TYPE::GetStaticMetaType());
        PRIMITIVE_PROPERTY_TYPE_TABLE *type_table = PRIMITIVE_PROPERTY_TYPE_TABLE::GetInstance();
        if (IsErrorPending() || type == nullptr || type_table == nullptr)
            return;
        // The type index read from the stream served just to select this branch; the property
        // takes the one found or added here.
        TypeIndex = UINT16(type_table->FindOrAddType(*static_cast<PRIMITIVE_PROPERTY_TYPE *>(type)));
        return;
    }
    }
}

void PRIMITIVE_PROPERTY_SET::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    if (stream.ItIsOutput())
    {
        // A missing table is written as a null reference, which reads back below as the empty set
        // 0.
        WriteReferenceTarget(stream, set_table != nullptr ? set_table->FindTableAtIndex(Index) : nullptr);
        return;
    }
    META_COUNTED_OBJECT *table = ReadReferenceTarget(stream, PRIMITIVE_PROPERTY_TABLE::GetStaticMetaType());
    if (IsErrorPending())
        return;
    if (table == nullptr)
        Index = 0;
    else
        SetTable(*static_cast<PRIMITIVE_PROPERTY_TABLE *>(table));
}

void PRIMITIVE_PROPERTY_HASH::AttributesToText(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    PRIMITIVE_TEXT text;
    AttributesToText(text);
    if (text.GetCharacterCount() > 0)
        stream.WriteBytes(text.GetCharacters(), text.GetCharacterCount());
}

void PRIMITIVE_PROPERTY_HASH::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        // The count comes first because the entries carry no end mark; the reader loops by it.
        stream.WriteUINT32(UINT32(GetItemCount()));
        PRIMITIVE_HASH_ITERATOR iterator;
        for (StartIteration(iterator); !iterator.IsEmpty() && !IsErrorPending(); AdvanceIterator(iterator))
        {
            NODE_TYPE *node = GetIteratorNode(iterator);
            stream.WriteText(node->Key);
            node->Value.Serialize(stream);
        }
        return;
    }
    // Each entry takes at least a 4-byte key length and a 2-byte type index.
    const INT32 count = SerializeItemCount(stream, 0, 6);
    for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
    {
        // The reference keeps the new node alive while it is filled. If reading fails, the node is
        // not inserted and is freed at the end of the pass, while entries inserted before it
        // remain.
        const NODE_REF node(new NODE_TYPE);
        stream.ReadText(node->Key);
        node->Value.Serialize(stream);
        if (!IsErrorPending())
            Insert(node.Get());
    }
}
