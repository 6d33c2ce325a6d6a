/*
 * Stores type descriptions in a hash keyed by name and numbers them from a running counter as they
 * enter. BuildMetaType creates a type in the caller's slot, defines it, enters it through
 * RegisterType or AddType and only then adds its members, while FindMetaType fills a missing name
 * with a placeholder. Look-ups by name use the hash; those by index or position walk the entries.
 * RemoveInstance ends the singleton's life, and GetInstance validates that it is not needed again.
 * TakeOutTypes and PutBackTypes change the hash and the recorded builder slots together, so they
 * must be paired with the same prefix and the same TAKEN_TYPES.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_placeholder_type.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"

#include <cstring>

// The entries of the type table. A new entry goes to the head of its chain, so of two entries
// of the same name a look-up finds the one entered last.
class META_TYPE_HASH : public PRIMITIVE_HASH_OF_<META_TYPE_REF, META_TEXT>
{
public:
    // The table's own hash is not registered.
    META_TYPE *GetMetaType() const override { return META_OBJECT::GetStaticMetaType(); }
};

namespace
{
// The singleton slot: null until first use, then the table, then marked as destroyed.
META_TYPE_TABLE *TypeTable = nullptr;
// Set by RemoveInstance and not cleared again. It stays false when RemoveInstance finds no table,
// so a later first use can still create one.
bool ItIsTableDestroyed = false;

constexpr const char CLASS_LOG_NAME[] = "persistent_classes_log.txt";

// The builder slots BuildMetaType filled, for the test seam; never released, as builders may run
// until the process ends.
PRIMITIVE_PLAIN_ARRAY_OF_<META_TYPE_REF *> &GetBuiltSlotArray()
{
    static PRIMITIVE_PLAIN_ARRAY_OF_<META_TYPE_REF *> *slot_array =
        new PRIMITIVE_PLAIN_ARRAY_OF_<META_TYPE_REF *>;
    return *slot_array;
}

// Compares only as many characters as the prefix has, with case: "META_" matches "META_TYPE", and
// a prefix of length zero matches every name.
bool HasPrefix(const META_TYPE &type, const char *prefix)
{
    return std::strncmp(type.GetName().GetCharacters(), prefix, std::strlen(prefix)) == 0;
}
} // namespace

META_TYPE_TABLE &META_TYPE_TABLE::GetInstance()
{
    if (TypeTable == nullptr)
    {
        VALIDATE(!ItIsTableDestroyed);
        TypeTable = new META_TYPE_TABLE();
        // This is the singleton's own reference, which RemoveInstance gives back with Release.
        TypeTable->AddReference();
    }
    return *TypeTable;
}

void META_TYPE_TABLE::RemoveInstance()
{
    if (TypeTable == nullptr)
        return;
    META_TYPE_TABLE *table = TypeTable;
    // The slot is cleared and the flag set before the release, so that code run by the table's
    // destruction cannot get the dying table from GetInstance.
    TypeTable = nullptr;
    ItIsTableDestroyed = true;
    table->Release();
}

REGISTER_MODULE_SHUTDOWN(META_TYPE_TABLE::RemoveInstance, "META_TYPE_TABLE", "MEMORY", "QOR_KERNEL");

META_TYPE_TABLE::META_TYPE_TABLE() : TypeHash(new META_TYPE_HASH()), NextIndex(0)
{
}

META_TYPE_TABLE::~META_TYPE_TABLE()
{
    // The hash class is only declared in the header and completed in this source, so the deletion
    // has to stay here.
    delete TypeHash;
}

// The name must be set before this call, as it becomes the key. The counter only goes up: indices
// of removed types are not handed out again, and an index the type had before is overwritten.
void META_TYPE_TABLE::InsertType(META_TYPE &type)
{
    type.SetTableIndexFromTable(NextIndex++);
    TypeHash->Insert(new META_TYPE_HASH::NODE_TYPE(META_TYPE_REF(&type), type.GetName()));
}

void META_TYPE_TABLE::AddType(META_TYPE &type)
{
    if (HasType(type.GetName()))
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate !MetaTypeTable.HasKey( type.GetName() )");
    InsertType(type);
}

bool META_TYPE_TABLE::RegisterType(META_TYPE_REF &type)
{
    // FindType empties the reference it is given when the name is missing, so a separate one is
    // used; passing the caller's would lose the new type that is to be inserted below.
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

// The pointer comes without a reference of its own. A caller that keeps it beyond the life of the
// table's entry needs a META_TYPE_REF.
META_TYPE *META_TYPE_TABLE::GetType(const META_TEXT &name) const
{
    META_TYPE_HASH::NODE_REF node;
    if (!TypeHash->FindNode(name, node))
        return nullptr;
    return node->Value.Get();
}

bool META_TYPE_TABLE::FindTypeAtIndex(INT32 index, META_TYPE_REF &type) const
{
    type = GetTypeAtIndex(index);
    return !type.IsNull();
}

// The hash knows only names, so this is a walk over the entries until one matches, with a cost
// that grows with the number of types.
META_TYPE *META_TYPE_TABLE::GetTypeAtIndex(INT32 index) const
{
    PRIMITIVE_HASH_ITERATOR iterator;
    for (StartIteration(iterator); !iterator.IsEmpty(); AdvanceIterator(iterator))
    {
        META_TYPE *type = GetIteratorType(iterator);
        if (!META_COUNTED_OBJECT::IsNullOrDead(type) && type->GetIndex() == index)
            return type;
    }
    return nullptr;
}

void META_TYPE_TABLE::SwapTableIndex(META_TYPE &type, INT32 index)
{
    if (type.GetIndex() == index)
        return;
    // The holder is looked up while the type still has its old index, which the holder then takes.
    // With the type at 7 and the wanted index 3, the holder of 3 moves to 7 and the type gets 3.
    // Only the type goes through SetTableIndex and is marked as index-fixed.
    META_TYPE *holder = GetTypeAtIndex(index);
    VALIDATE(holder != 0);
    if (holder != nullptr)
        holder->SetTableIndexFromTable(type.GetIndex());
    type.SetTableIndex(index);
}

// Only the first name is entered; the second is just checked for absence.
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

void META_TYPE_TABLE::StartIteration(PRIMITIVE_HASH_ITERATOR &iterator) const
{
    TypeHash->StartIteration(iterator);
}

void META_TYPE_TABLE::AdvanceIterator(PRIMITIVE_HASH_ITERATOR &iterator) const
{
    TypeHash->AdvanceIterator(iterator);
}

META_TYPE *META_TYPE_TABLE::GetIteratorType(const PRIMITIVE_HASH_ITERATOR &iterator)
{
    META_TYPE_HASH::NODE_TYPE *node = META_TYPE_HASH::GetIteratorNode(iterator);
    return node != nullptr ? node->Value.Get() : nullptr;
}

INT32 META_TYPE_TABLE::GetTypeCount() const
{
    return TypeHash->GetItemCount();
}

// Each call walks from the first entry, so visiting all types is cheaper with an iterator.
// Position 0 or below gives the first entry, and a position at or past the count gives null.
META_TYPE *META_TYPE_TABLE::GetTypeAtPosition(INT32 position) const
{
    PRIMITIVE_HASH_ITERATOR iterator;
    StartIteration(iterator);
    for (INT32 skipped = 0; skipped < position && !iterator.IsEmpty(); ++skipped)
        AdvanceIterator(iterator);
    return GetIteratorType(iterator);
}

void META_TYPE_TABLE::DumpTypes() const
{
    PRIMITIVE_HASH_ITERATOR iterator;
    for (StartIteration(iterator); !iterator.IsEmpty(); AdvanceIterator(iterator))
    {
        const META_TYPE &type = *GetIteratorType(iterator);
        LogFormat("\nType[ %u ] = %s", UINT32(type.GetIndex()), type.GetName().GetCharacters());
        if (type.ItIsSimple())
            LogFormat(" %u bytes", UINT32(type.GetByteCount()));
    }
    LogText("\n");
}

bool META_TYPE_TABLE::CheckOffsets() const
{
    // The walk goes on after a failure, so one call logs every type whose offsets are out of
    // order.
    bool it_passes = true;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (StartIteration(iterator); !iterator.IsEmpty(); AdvanceIterator(iterator))
    {
        const META_TYPE &type = *GetIteratorType(iterator);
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
// The suffix alone decides, so "NODE_REF" and "ITEM_ARRAY" go to the second block of the class log
// whatever their type flags say.
bool ItIsReferenceName(const META_TEXT &name)
{
    return name.EndsWith("_REF") || name.EndsWith("_LINK") || name.EndsWith("_ARRAY") ||
           name.EndsWith("_POINTER") || name.EndsWith("_ACCESS");
}

// The selection of the class log: each pass takes the smallest name greater than the one
// taken last and smaller than "Z", starting from "A".
void WriteSortedNames(const META_TYPE_ARRAY &name_array)
{
    // Both bounds are exclusive and compared by character code, so names that start with "Z", a
    // lower-case letter or an underscore are left out. A name held twice is written once, because
    // the next pass needs a greater one: "B", "A_X", "B" gives "A_X", then "B", then a pass that
    // finds nothing.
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
    // The walk yields the types in hash order, so they are first gathered into two lists, which
    // WriteSortedNames then puts in order.
    META_TYPE_ARRAY class_array, reference_array;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (StartIteration(iterator); !iterator.IsEmpty(); AdvanceIterator(iterator))
    {
        META_TYPE *type = GetIteratorType(iterator);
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

void META_TYPE_TABLE::RemoveTypes(const char *prefix, META_TYPE_ARRAY *removed_array)
{
    // The matches are gathered first and removed afterwards, so the iterator does not walk a hash
    // that is changing. The references in this array also keep each type, and the name used for
    // its removal, alive once the table lets go.
    META_TYPE_ARRAY found_array;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (StartIteration(iterator); !iterator.IsEmpty(); AdvanceIterator(iterator))
    {
        META_TYPE *type = GetIteratorType(iterator);
        if (HasPrefix(*type, prefix))
            found_array.AppendItem(META_TYPE_REF(type));
    }
    for (INT32 index = 0; index < found_array.GetItemCount(); ++index)
        TypeHash->RemoveItem(found_array[index]->GetName());
    if (removed_array == nullptr)
        return;
    // Oldest first, so that putting them back in this order leaves the latest of a name in front.
    for (INT32 index = 0; index < found_array.GetItemCount(); ++index)
    {
        // Selection by lowest table index. The item at the current position moves into the place
        // of the one taken, as that position is not read again: indices 5, 2, 9 give 2 first,
        // leave 5 and 9, and come out as 2, 5, 9.
        INT32 oldest = index;
        for (INT32 other = index + 1; other < found_array.GetItemCount(); ++other)
        {
            if (found_array[other]->GetIndex() < found_array[oldest]->GetIndex())
                oldest = other;
        }
        removed_array->AppendItem(found_array[oldest]);
        found_array[oldest] = found_array[index];
    }
}

void META_TYPE_TABLE::TakeOutTypes(const char *prefix, TAKEN_TYPES &taken)
{
    ++FirstConstructionRound;
    PRIMITIVE_PLAIN_ARRAY_OF_<META_TYPE_REF *> &slot_array = GetBuiltSlotArray();
    for (INT32 index = 0; index < slot_array.GetItemCount(); ++index)
    {
        META_TYPE_REF &slot = *slot_array[index];
        // BuildMetaType records a slot at each build, so one rebuilt after an earlier take-out is
        // listed twice. The second visit finds it already emptied and skips it, which keeps it
        // from being taken twice.
        if (slot.IsNull() || !HasPrefix(*slot, prefix))
            continue;
        taken.SlotArray.AppendItem(&slot);
        // The type is stored before the slot is reset, so a reference to it remains throughout.
        taken.SlotTypeArray.AppendItem(slot);
        slot.Reset();
    }
    RemoveTypes(prefix, &taken.TypeArray);
}

void META_TYPE_TABLE::PutBackTypes(const char *prefix, TAKEN_TYPES &taken)
{
    ++FirstConstructionRound;
    PRIMITIVE_PLAIN_ARRAY_OF_<META_TYPE_REF *> &slot_array = GetBuiltSlotArray();
    for (INT32 index = 0; index < slot_array.GetItemCount(); ++index)
    {
        // Slots filled since the take-out are emptied first. A slot that was not among the taken
        // ones thus ends up empty and is built anew at its next request.
        META_TYPE_REF &slot = *slot_array[index];
        if (!slot.IsNull() && HasPrefix(*slot, prefix))
            slot.Reset();
    }
    RemoveTypes(prefix, nullptr);
    for (INT32 index = 0; index < taken.TypeArray.GetItemCount(); ++index)
    {
        META_TYPE &type = *taken.TypeArray[index];
        // Inserts directly rather than through InsertType, which would give the type a new index
        // and advance the counter.
        TypeHash->Insert(new META_TYPE_HASH::NODE_TYPE(META_TYPE_REF(&type), type.GetName()));
    }
    for (INT32 index = 0; index < taken.SlotArray.GetItemCount(); ++index)
        *taken.SlotArray[index] = taken.SlotTypeArray[index];
    // Drops the extra references and leaves the structure empty, ready for another take-out.
    taken.TypeArray.SetItemCount(0);
    taken.SlotArray.SetItemCount(0);
    taken.SlotTypeArray.SetItemCount(0);
}

// The byte count matters only when the name is new: a request for 8 bytes followed by one for 16
// under the same name returns the placeholder made with 8.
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
    // The address of the slot is kept, not just its type, so the slot must stay in place for as
    // long as the test seam may run.
    GetBuiltSlotArray().AppendItem(&slot);
    // Define sets the name, which the table needs as key, so it has to come before the type is
    // entered.
    slot->Define();
    bool it_is_entered = true;
    if (it_is_shared)
        it_is_entered = META_TYPE_TABLE::GetInstance().RegisterType(slot);
    else
        META_TYPE_TABLE::GetInstance().AddType(*slot);
    // When RegisterType switched the slot to a type entered earlier, registering here would append
    // the same members to that type a second time.
    if (it_is_entered && register_members != nullptr)
        register_members(*slot);
    return slot.Get();
}
