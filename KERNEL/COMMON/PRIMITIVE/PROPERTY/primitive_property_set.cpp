/*
 * Resolves a handle's index to a table in the global set table, and moves the handle to another
 * index when its content is to differ. Readers go through GetTable, which looks the index up on
 * each call and caches nothing. The changing methods leave the handle as it is once the set table
 * is gone. The meta type at the end lets attributes of this class be converted to text, streamed
 * and copied.
 */
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"

const PRIMITIVE_PROPERTY_TABLE &PRIMITIVE_PROPERTY_SET::GetTable() const
{
    const PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    const PRIMITIVE_PROPERTY_TABLE *table =
        set_table != nullptr ? set_table->FindTableAtIndex(Index) : nullptr;
    if (table != nullptr)
        return *table;
    // Built on the first failed look-up and kept until the program ends, so the returned reference
    // stays valid even after the set table has been released.
    static const PRIMITIVE_PROPERTY_TABLE empty_table;
    return empty_table;
}

void PRIMITIVE_PROPERTY_SET::SetTable(const PRIMITIVE_PROPERTY_TABLE &table)
{
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    if (set_table != nullptr)
        Index = set_table->FindOrAddTable(table);
}

bool PRIMITIVE_PROPERTY_SET::SetFromText(const PRIMITIVE_TEXT &text)
{
    PRIMITIVE_PROPERTY_TABLE table;
    const bool it_is_read = table.SetFromText(text, false);
    // Runs even after a failed read. The handle moves to the table of the new content; the table
    // it referred to before is not altered, so other handles on it keep their properties.
    SetTable(table);
    return it_is_read;
}

void PRIMITIVE_PROPERTY_SET::CreateNamedSet(const PRIMITIVE_NAME &name)
{
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    if (set_table != nullptr)
        Index = set_table->CreateTable(name);
}

void PRIMITIVE_PROPERTY_SET::AddProperty(const PRIMITIVE_PROPERTY &property)
{
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    PRIMITIVE_PROPERTY_TABLE *table = set_table != nullptr ? set_table->FindTableAtIndex(Index) : nullptr;
    if (table == nullptr)
        return;
    // Table 0 is unnamed, so adding to a new handle takes the copying path below and leaves the
    // shared empty set empty.
    if (!table->GetName().IsEmpty())
    {
        // A named set is the one table of its name: every handle and SET property sees the change.
        table->AddProperty(property);
        return;
    }
    // An unnamed set may be shared by content: this handle alone takes the new content.
    PRIMITIVE_PROPERTY_TABLE changed_table;
    // For example, two handles share index 3 with property x. Adding y through one builds x, y in
    // a local table, finds or appends its equal, say at index 7, and moves that handle to 7; the
    // other stays at 3.
    changed_table.GetPropertyArray().CopyFrom(table->GetPropertyArray());
    changed_table.AddProperty(property);
    Index = set_table->FindOrAddTable(changed_table);
}

namespace
{
// The text form of a set attribute: the name of its table; reading finds or creates the set
// of that name.
class PRIMITIVE_PROPERTY_SET_META_TYPE : public META_TYPE
{
public:
    // Converts in both directions: the ToText flag selects writing, its absence means the text is
    // read into the set.
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        if (IsErrorPending())
            return;
        PRIMITIVE_PROPERTY_SET &set = *static_cast<PRIMITIVE_PROPERTY_SET *>(address);
        if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        {
            text.AssignCharacters(set.GetTable().GetName().GetNameCharacters());
            return;
        }
        PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
        if (set_table != nullptr)
            set.SetIndex(set_table->FindOrCreateTable(PRIMITIVE_NAME(text.GetCharacters())));
    }
    void Serialize(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        // The type is entered in the stream's type table before the value is written. The cast is
        // needed because this method is const while AddType is given a non-const object.
        if (stream.ItIsOutput())
            stream.GetTypeTable().AddType(*const_cast<PRIMITIVE_PROPERTY_SET_META_TYPE *>(this));
        static_cast<PRIMITIVE_PROPERTY_SET *>(address)->Serialize(stream);
    }
    // Copies the index alone, so both sets refer to the same table afterwards.
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            *static_cast<PRIMITIVE_PROPERTY_SET *>(destination) =
                *static_cast<const PRIMITIVE_PROPERTY_SET *>(source);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY_SET,
                          META_CLASS_TYPE_OF_<PRIMITIVE_PROPERTY_SET, PRIMITIVE_PROPERTY_SET_META_TYPE>)

void PRIMITIVE_PROPERTY_SET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_SET", sizeof(PRIMITIVE_PROPERTY_SET), nullptr);
}
