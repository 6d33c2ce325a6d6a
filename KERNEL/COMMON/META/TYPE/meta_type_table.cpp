#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_placeholder_type.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstring>

namespace
{
// The singleton slot: null until first use, then the table, then marked as destroyed.
META_TYPE_TABLE *TypeTable = nullptr;
bool ItIsTableDestroyed = false;

constexpr const char CLASS_LOG_NAME[] = "persistent_classes_log.txt";
} // namespace

META_TYPE_TABLE &META_TYPE_TABLE::GetInstance()
{
    if (TypeTable == nullptr)
    {
        VALIDATE(!ItIsTableDestroyed);
        TypeTable = new META_TYPE_TABLE();
        TypeTable->AddReference();
    }
    return *TypeTable;
}

void META_TYPE_TABLE::RemoveInstance()
{
    if (TypeTable == nullptr)
        return;
    META_TYPE_TABLE *table = TypeTable;
    TypeTable = nullptr;
    ItIsTableDestroyed = true;
    table->Release();
}

REGISTER_MODULE_SHUTDOWN(META_TYPE_TABLE::RemoveInstance, "META_TYPE_TABLE", "MEMORY", "QOR_KERNEL");

void META_TYPE_TABLE::InsertType(META_TYPE &type)
{
    type.SetTableIndexFromTable(EntryArray.GetItemCount());
    EntryArray.AppendItem(META_TYPE_REF(&type));
}

void META_TYPE_TABLE::AddType(META_TYPE &type)
{
    if (HasType(type.GetName()))
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate !MetaTypeTable.HasKey( type.GetName() )");
    InsertType(type);
}

bool META_TYPE_TABLE::RegisterType(META_TYPE_REF &type)
{
    META_TYPE_REF entered_type;
    if (FindType(type->GetName(), entered_type))
    {
        type = entered_type;
        return false;
    }
    InsertType(*type);
    return true;
}

bool META_TYPE_TABLE::HasType(const META_TEXT &name) const
{
    return GetType(name) != nullptr;
}

bool META_TYPE_TABLE::FindType(const META_TEXT &name, META_TYPE_REF &type) const
{
    type = GetType(name);
    return !type.IsNull();
}

META_TYPE *META_TYPE_TABLE::GetType(const META_TEXT &name) const
{
    for (INT32 position = EntryArray.GetItemCount() - 1; position >= 0; --position)
    {
        if (EntryArray[position]->GetName().IsEqual(name))
            return EntryArray[position].Get();
    }
    return nullptr;
}

bool META_TYPE_TABLE::FindTypeAtIndex(INT32 index, META_TYPE_REF &type) const
{
    type = GetTypeAtIndex(index);
    return !type.IsNull();
}

META_TYPE *META_TYPE_TABLE::GetTypeAtIndex(INT32 index) const
{
    for (INT32 position = 0; position < EntryArray.GetItemCount(); ++position)
    {
        META_TYPE *type = EntryArray[position].Get();
        if (!META_COUNTED_OBJECT::IsNullOrDead(type) && type->GetIndex() == index)
            return type;
    }
    return nullptr;
}

void META_TYPE_TABLE::SwapTableIndex(META_TYPE &type, INT32 index)
{
    if (type.GetIndex() == index)
        return;
    META_TYPE *holder = GetTypeAtIndex(index);
    VALIDATE(holder != 0);
    if (holder != nullptr)
        holder->SetTableIndexFromTable(type.GetIndex());
    type.SetTableIndex(index);
}

void META_TYPE_TABLE::DeclareType(const char *name, const char *second_name)
{
    const META_TEXT old_type_name(name);
    if (HasType(META_TEXT(second_name)))
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate !FindTypeAtName( new_type, new_type_name )");
    if (HasType(old_type_name))
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate !FindTypeAtName( old_type, old_type_name )");
    META_TYPE *type = new META_TYPE();
    type->SetName(old_type_name);
    AddType(*type);
}

INT32 META_TYPE_TABLE::GetTypeCount() const
{
    return EntryArray.GetItemCount();
}

META_TYPE *META_TYPE_TABLE::GetTypeAtPosition(INT32 position) const
{
    return EntryArray[position].Get();
}

void META_TYPE_TABLE::DumpTypes() const
{
    for (INT32 position = 0; position < EntryArray.GetItemCount(); ++position)
    {
        const META_TYPE &type = *EntryArray[position];
        LogFormat("\nType[ %u ] = %s", UINT32(type.GetIndex()), type.GetName().GetCharacters());
        if (type.ItIsSimple())
            LogFormat(" %u bytes", UINT32(type.GetByteCount()));
    }
    LogText("\n");
}

bool META_TYPE_TABLE::CheckOffsets() const
{
    bool it_passes = true;
    for (INT32 position = 0; position < EntryArray.GetItemCount(); ++position)
    {
        const META_TYPE &type = *EntryArray[position];
        if (!type.HasAscendingOffsets())
        {
            LogFormat("%s\n", type.GetName().GetCharacters());
            it_passes = false;
        }
    }
    return it_passes;
}

namespace
{
bool ItIsReferenceName(const META_TEXT &name)
{
    return name.EndsWith("_REF") || name.EndsWith("_LINK") || name.EndsWith("_ARRAY") ||
           name.EndsWith("_POINTER") || name.EndsWith("_ACCESS");
}

// The selection of the class log: each pass takes the smallest name greater than the one
// taken last and smaller than "Z", starting from "A".
void WriteSortedNames(const META_TYPE_ARRAY &name_array)
{
    const char *last_name = "A";
    for (INT32 pass = 0; pass < name_array.GetItemCount(); ++pass)
    {
        const char *smallest_name = nullptr;
        for (INT32 index = 0; index < name_array.GetItemCount(); ++index)
        {
            const char *name = name_array[index]->GetName().GetCharacters();
            if (std::strcmp(name, last_name) > 0 && std::strcmp(name, "Z") < 0 &&
                (smallest_name == nullptr || std::strcmp(name, smallest_name) < 0))
                smallest_name = name;
        }
        if (smallest_name == nullptr)
            continue;
        LogFormatToFile(CLASS_LOG_NAME, "            %s\n", smallest_name);
        last_name = smallest_name;
    }
}
} // namespace

void META_TYPE_TABLE::WriteClassLog() const
{
    META_TYPE_ARRAY class_array, reference_array;
    for (INT32 position = 0; position < EntryArray.GetItemCount(); ++position)
    {
        META_TYPE *type = EntryArray[position].Get();
        if (!type->ItIsListed() || type->GetName().IsEmpty())
            continue;
        (ItIsReferenceName(type->GetName()) ? reference_array : class_array).AppendItem(META_TYPE_REF(type));
    }
    LogTextToFile(CLASS_LOG_NAME, "define\n");
    LogTextToFile(CLASS_LOG_NAME, "    GENERATED\n");
    LogTextToFile(CLASS_LOG_NAME, "        PERSISTENT\n");
    WriteSortedNames(class_array);
    LogTextToFile(CLASS_LOG_NAME, "\n");
    LogTextToFile(CLASS_LOG_NAME, "        PERSISTENT\n");
    WriteSortedNames(reference_array);
}

META_TYPE *FindMetaType(const char *name, INT32 byte_count)
{
    META_TYPE_TABLE &table = META_TYPE_TABLE::GetInstance();
    META_TYPE *type = table.GetType(META_TEXT(name));
    if (type != nullptr)
        return type;
    type = new META_PLACEHOLDER_TYPE(name, byte_count);
    table.AddType(*type);
    return type;
}

META_TYPE *BuildMetaType(META_TYPE_REF &slot, META_TYPE *(*create_type)(), bool it_is_shared,
                         void (*register_members)(META_TYPE &type))
{
    if (!slot.IsNull())
        return slot.Get();
    slot = create_type();
    slot->Define();
    bool it_is_entered = true;
    if (it_is_shared)
        it_is_entered = META_TYPE_TABLE::GetInstance().RegisterType(slot);
    else
        META_TYPE_TABLE::GetInstance().AddType(*slot);
    if (it_is_entered && register_members != nullptr)
        register_members(*slot);
    return slot.Get();
}
