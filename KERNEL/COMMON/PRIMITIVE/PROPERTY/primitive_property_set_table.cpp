/*
 * Keeps property tables under integer indexes, so that a set handle can be a plain number. New
 * tables go to the end of one array, and the searches by name or by content scan it from index 0,
 * so the first match wins and a table is appended just when none is found. The singleton is
 * created by the init entry or by the first GetInstance, whichever comes first, and Shutdown ends
 * it for good. The last part describes the classes to the meta system.
 */
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdint>

namespace
{
// The slot of the singleton; it holds one reference.
PRIMITIVE_PROPERTY_SET_TABLE *Instance = nullptr;
// Separates the two states in which Instance is null: not yet created, and already released.
// Without it, a late GetInstance during shutdown would build a second table.
bool ItIsGone = false;

void InitializeSetTable()
{
    PRIMITIVE_PROPERTY_SET_TABLE::Initialize();
}

void ShutdownSetTable()
{
    PRIMITIVE_PROPERTY_SET_TABLE::Shutdown();
}

// Forms the diagnostic line "prefix name".
void LogNameMessage(const char *prefix, const PRIMITIVE_NAME &name)
{
    // The prefix brings its own separator, as in "property set not found : ", so the name is
    // appended directly.
    PRIMITIVE_TEXT message(prefix);
    message.AppendCharacters(name.GetNameCharacters());
    LogText(message.GetCharacters());
}
} // namespace

REGISTER_MODULE_INIT(InitializeSetTable, "PRIMITIVE_PROPERTY_SET_TABLE",
                     "MEMORY PRIMITIVE_PROPERTY_TYPE_TABLE PRIMITIVE_PROPERTY_DEFINITION_TABLE",
                     "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(ShutdownSetTable, "PRIMITIVE_PROPERTY_SET_TABLE",
                         "MEMORY PRIMITIVE_PROPERTY_TYPE_TABLE PRIMITIVE_PROPERTY_DEFINITION_TABLE",
                         "QOR_KERNEL");

PRIMITIVE_PROPERTY_SET_TABLE::PRIMITIVE_PROPERTY_SET_TABLE()
{
    // Must be the first append: new set handles start with index 0 and rely on finding the empty
    // set there.
    AppendTable(new PRIMITIVE_PROPERTY_TABLE);
}

PRIMITIVE_PROPERTY_SET_TABLE *PRIMITIVE_PROPERTY_SET_TABLE::GetInstance()
{
    if (Instance == nullptr && !ItIsGone)
    {
        Instance = new PRIMITIVE_PROPERTY_SET_TABLE;
        // Balanced by the Release in Shutdown.
        Instance->AddReference();
    }
    return Instance;
}

void PRIMITIVE_PROPERTY_SET_TABLE::Initialize()
{
    GetInstance();
}

void PRIMITIVE_PROPERTY_SET_TABLE::Shutdown()
{
    // The slot is cleared and marked gone before the release, so code that runs while the table is
    // destroyed gets null from GetInstance instead of a dying or a fresh table.
    PRIMITIVE_PROPERTY_SET_TABLE *table = Instance;
    Instance = nullptr;
    ItIsGone = true;
    if (table != nullptr)
        table->Release();
}

INT32 PRIMITIVE_PROPERTY_SET_TABLE::AppendTable(PRIMITIVE_PROPERTY_TABLE *table)
{
    // AddItem returns the address of the new last slot. With table 0 alone in the array, this
    // append makes the count 2 and the method returns 1.
    static_cast<PRIMITIVE_PROPERTY_TABLE_REF *>(PropertyTableTable.AddItem())->Assign(table);
    return PropertyTableTable.GetItemCount() - 1;
}

void PRIMITIVE_PROPERTY_SET_TABLE::RemoveTablesFrom(INT32 index)
{
    // With 5 tables, index 3 keeps tables 0 to 2, while 0 or 5 changes nothing. Later appends use
    // the freed indexes again, so a handle left on one of them would come to refer to a different
    // table.
    if (index >= 1 && index < PropertyTableTable.GetItemCount())
        PropertyTableTable.SetItemCount(index);
}

PRIMITIVE_PROPERTY_TABLE *PRIMITIVE_PROPERTY_SET_TABLE::FindTableAtIndex(INT32 index) const
{
    if (!PropertyTableTable.IsValidIndex(index))
        return nullptr;
    return PropertyTableTable[index].Get();
}

bool PRIMITIVE_PROPERTY_SET_TABLE::FindTableIndex(const PRIMITIVE_NAME &name, INT32 &index) const
{
    // The result parameter is itself the loop counter, so a match leaves the position in it. After
    // a full scan it equals the table count, which is the index the next append will use, hence
    // the reset to NO_INDEX.
    for (index = 0; index < GetTableCount(); ++index)
    {
        if (PropertyTableTable[index]->GetName() == name)
            return true;
    }
    index = NO_INDEX;
    return false;
}

INT32 PRIMITIVE_PROPERTY_SET_TABLE::FindOrCreateTable(const PRIMITIVE_NAME &name)
{
    INT32 index;
    if (FindTableIndex(name, index))
        return index;
    LogNameMessage("property set not found : ", name);
    // A name may therefore be used before its set is defined: a later CreateTable finds this table
    // and returns the same index, so handles taken here see the properties added then.
    return AppendTable(new PRIMITIVE_PROPERTY_TABLE(name));
}

INT32 PRIMITIVE_PROPERTY_SET_TABLE::CreateTable(const PRIMITIVE_NAME &name)
{
    INT32 index;
    if (FindTableIndex(name, index))
    {
        LogNameMessage("property set already exists : ", name);
        // Emptied rather than replaced, because handles know the table just by its index.
        PropertyTableTable[index]->RemoveProperties();
        return index;
    }
    return AppendTable(new PRIMITIVE_PROPERTY_TABLE(name));
}

INT32 PRIMITIVE_PROPERTY_SET_TABLE::FindOrAddTable(const PRIMITIVE_PROPERTY_TABLE &table)
{
    for (INT32 index = 0; index < GetTableCount(); ++index)
    {
        if (PropertyTableTable[index]->IsEqual(table))
            return index;
    }
    // The caller's table is often a local one, as in PRIMITIVE_PROPERTY_SET::AddProperty, so the
    // array needs a heap copy of its own.
    PRIMITIVE_PROPERTY_TABLE *copy = new PRIMITIVE_PROPERTY_TABLE(table.GetName());
    copy->GetPropertyArray().CopyFrom(table.GetPropertyArray());
    return AppendTable(copy);
}

void PRIMITIVE_PROPERTY_SET_TABLE::ToText(PRIMITIVE_TEXT &text) const
{
    const PRIMITIVE_TEXT indentation("    ");
    for (INT32 index = 1; index < GetTableCount(); ++index)
    {
        const PRIMITIVE_PROPERTY_TABLE &table = *PropertyTableTable[index].Get();
        text.AppendCharacters("\nset ");
        text.AppendCharacters(table.GetName().GetNameCharacters());
        text.AppendCharacter('\n');
        table.ToText(text, indentation);
    }
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY_SET_TABLE)

void PRIMITIVE_PROPERTY_SET_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_SET_TABLE", sizeof(PRIMITIVE_PROPERTY_SET_TABLE),
                        META_OBJECT::GetStaticMetaType());
}

void PRIMITIVE_PROPERTY_SET_TABLE::RegisterMetaMembers(META_TYPE &type)
{
    // The attribute name is a separate string: renaming the field does not change it.
    type.AddAttribute(
        "PropertyTableTable", META_FIELD_OFFSET(PRIMITIVE_PROPERTY_SET_TABLE, PropertyTableTable),
        PRIMITIVE_PROPERTY_TABLE_REF_ARRAY::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY_TABLE_REF,
                          META_CLASS_TYPE_OF_<PRIMITIVE_PROPERTY_TABLE_REF,
                                              META_COUNTED_HOLDER_TYPE_OF_<PRIMITIVE_PROPERTY_TABLE_REF>>)

void PRIMITIVE_PROPERTY_TABLE_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_TABLE_REF", sizeof(PRIMITIVE_PROPERTY_TABLE_REF), nullptr);
    type.SetItIsReference(true);
    type.AddTemplateArgument(
        META_QUALIFIED_TYPE(PRIMITIVE_PROPERTY_TABLE::GetStaticMetaType(), false, false, false));
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY_TABLE_REF_ARRAY,
                          META_CLASS_TYPE_OF_<PRIMITIVE_PROPERTY_TABLE_REF_ARRAY,
                                              META_ARRAY_TYPE_OF_<PRIMITIVE_PROPERTY_TABLE_REF_ARRAY>>)

void PRIMITIVE_PROPERTY_TABLE_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    // The item type is the reference class, so the array's items are described as counted
    // references and not as the tables themselves.
    type.SetItemType(PRIMITIVE_PROPERTY_TABLE_REF::GetStaticMetaType());
    type.AddTemplateArgument(
        META_QUALIFIED_TYPE(PRIMITIVE_PROPERTY_TABLE_REF::GetStaticMetaType(), false, false, false));
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_TABLE_REF_ARRAY",
                        sizeof(PRIMITIVE_PROPERTY_TABLE_REF_ARRAY), META_COLLECTION::GetStaticMetaType());
}
