#include "KERNEL/COMMON/VARIABLE/DEPENDENCY/variable_dependency_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// The slot of the table: null, the table, or the shut-down mark.
VARIABLE_DEPENDENCY_TABLE *Instance = nullptr;

VARIABLE_DEPENDENCY_TABLE *GetDeadInstance()
{
    return reinterpret_cast<VARIABLE_DEPENDENCY_TABLE *>(std::uintptr_t(0xFFFFFFFFu));
}

UINT64 GetKey(const VARIABLE_FIELD &field)
{
    return UINT64(reinterpret_cast<std::uintptr_t>(&field));
}

// Removes the first occurrence of the field from the list; answers its index, NO_INDEX when the
// list does not hold it.
INT32 RemoveFirst(PRIMITIVE_ARRAY_OF_<VARIABLE_FIELD *> &field_array, const VARIABLE_FIELD *field)
{
    for (INT32 index = 0; index < field_array.GetItemCount(); ++index)
    {
        if (field_array[index] == field)
        {
            field_array.ResizeRange(index, 1, 0);
            return index;
        }
    }
    return NO_INDEX;
}

// Raises the client's record to the stamp when it carries less, and pushes it on the stack top
// when it has clients; answers the new top.
VARIABLE_DEPENDENCY **RaiseClient(VARIABLE_DEPENDENCY &client_dependency, UINT32 stamp,
                                  VARIABLE_DEPENDENCY **top)
{
    if (client_dependency.SupplierStamp >= stamp)
        return top;
    client_dependency.SupplierStamp = stamp;
    if (client_dependency.ClientArray.GetItemCount() > 0)
        *top++ = &client_dependency;
    return top;
}

// RaiseClient with the client's record looked up in the table; nothing for a client without one.
VARIABLE_DEPENDENCY **RaiseFoundClient(const VARIABLE_DEPENDENCY_TABLE &table, const VARIABLE_FIELD &client,
                                       UINT32 stamp, VARIABLE_DEPENDENCY **top)
{
    VARIABLE_DEPENDENCY *client_dependency = table.FindDependency(client);
    return client_dependency != nullptr ? RaiseClient(*client_dependency, stamp, top) : top;
}

// RaiseClient for each client of the record; answers the new top. Without the records kept with
// the list, each client is looked up in the table.
VARIABLE_DEPENDENCY **RaiseClients(const VARIABLE_DEPENDENCY_TABLE &table, bool it_keeps_client_records,
                                   const VARIABLE_DEPENDENCY &dependency, UINT32 stamp,
                                   VARIABLE_DEPENDENCY **top)
{
    const INT32 count = dependency.ClientArray.GetItemCount();
    VARIABLE_FIELD *const *client_array = dependency.ClientArray.GetItemArray();
    // A record read from a stream, or one whose list was changed from outside, has no records
    // kept for its list; a kept record counts only while it names the client.
    if (it_keeps_client_records && dependency.ClientRecordArray.size() == size_t(count))
    {
        const VARIABLE_CLIENT_RECORD *record = dependency.ClientRecordArray.data();
        for (INT32 index = 0; index < count; ++index, ++record)
        {
            const VARIABLE_FIELD *client = client_array[index];
            top = record->Field == client ? RaiseClient(*record->Record, stamp, top)
                                          : RaiseFoundClient(table, *client, stamp, top);
        }
        return top;
    }
    for (INT32 index = 0; index < count; ++index)
        top = RaiseFoundClient(table, *client_array[index], stamp, top);
    return top;
}
} // namespace

REGISTER_MODULE_SHUTDOWN(VARIABLE_DEPENDENCY_TABLE::RemoveInstance, "VARIABLE_DEPENDENCY_TABLE", "MEMORY",
                         "QOR_KERNEL");

VARIABLE_DEPENDENCY_TABLE *VARIABLE_DEPENDENCY_TABLE::GetInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new VARIABLE_DEPENDENCY_TABLE;
        Instance->AddReference();
    }
    return Instance;
}

void VARIABLE_DEPENDENCY_TABLE::RemoveInstance()
{
    VARIABLE_DEPENDENCY_TABLE *old_instance = Instance;
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

void VARIABLE_DEPENDENCY_TABLE::AddField(VARIABLE_FIELD &field)
{
    if (FindDependency(field) != nullptr)
    {
        ItKeepsClientRecords = false;
        DropFieldIndex();
    }
    // A second record of the key comes first in its chain from now on.
    ForgetLastFound();
    VARIABLE_DEPENDENCY_HASH::NODE_TYPE *node =
        new VARIABLE_DEPENDENCY_HASH::NODE_TYPE(VARIABLE_DEPENDENCY(), GetKey(field));
    DependencyHash.Insert(node);
    if (ItKeepsFieldIndex)
        IndexField(field, &node->Value);
}

void VARIABLE_DEPENDENCY_TABLE::AddDependency(VARIABLE_FIELD &client, VARIABLE_FIELD &supplier)
{
    VARIABLE_DEPENDENCY *client_dependency = GetDependency(client);
    VARIABLE_DEPENDENCY *supplier_dependency = GetDependency(supplier);
    if (client_dependency == nullptr || supplier_dependency == nullptr)
        return;
    client_dependency->SupplierArray.AppendItem(&supplier);
    // The clients' records follow the list only while they matched it.
    std::vector<VARIABLE_CLIENT_RECORD> &record_array = supplier_dependency->ClientRecordArray;
    if (record_array.size() == size_t(supplier_dependency->ClientArray.GetItemCount()))
        record_array.push_back(VARIABLE_CLIENT_RECORD{&client, client_dependency});
    supplier_dependency->ClientArray.AppendItem(&client);
    const UINT32 stamp = supplier_dependency->Stamp > supplier_dependency->SupplierStamp
                             ? supplier_dependency->Stamp
                             : supplier_dependency->SupplierStamp;
    Propagate(*supplier_dependency, stamp);
}

void VARIABLE_DEPENDENCY_TABLE::RemoveDependency(VARIABLE_FIELD &client, VARIABLE_FIELD &supplier)
{
    VARIABLE_DEPENDENCY *client_dependency = GetDependency(client);
    VARIABLE_DEPENDENCY *supplier_dependency = GetDependency(supplier);
    if (client_dependency == nullptr || supplier_dependency == nullptr)
        return;
    RemoveFirst(client_dependency->SupplierArray, &supplier);
    std::vector<VARIABLE_CLIENT_RECORD> &record_array = supplier_dependency->ClientRecordArray;
    const bool it_kept_records =
        record_array.size() == size_t(supplier_dependency->ClientArray.GetItemCount());
    const INT32 index = RemoveFirst(supplier_dependency->ClientArray, &client);
    if (it_kept_records && index != NO_INDEX)
        record_array.erase(record_array.begin() + index);
}

void VARIABLE_DEPENDENCY_TABLE::RemoveField(VARIABLE_FIELD &field)
{
    VARIABLE_DEPENDENCY *dependency = GetDependency(field);
    if (dependency == nullptr)
        return;
    while (dependency->ClientArray.GetItemCount() > 0)
    {
        VARIABLE_FIELD *client = dependency->ClientArray.GetLastItem();
        const INT32 count = dependency->ClientArray.GetItemCount();
        RemoveDependency(*client, field);
        // A client without a record of its own keeps the entry: drop it here.
        if (dependency->ClientArray.GetItemCount() == count)
            dependency->ClientArray.SetItemCount(count - 1);
    }
    while (dependency->SupplierArray.GetItemCount() > 0)
    {
        VARIABLE_FIELD *supplier = dependency->SupplierArray.GetLastItem();
        const INT32 count = dependency->SupplierArray.GetItemCount();
        RemoveDependency(field, *supplier);
        if (dependency->SupplierArray.GetItemCount() == count)
            dependency->SupplierArray.SetItemCount(count - 1);
    }
    ForgetLastFound();
    DependencyHash.RemoveItem(GetKey(field));
    if (ItKeepsFieldIndex)
        UnindexField(field);
}

void VARIABLE_DEPENDENCY_TABLE::Touch(VARIABLE_FIELD &field)
{
    VARIABLE_DEPENDENCY *dependency = GetDependency(field);
    if (dependency == nullptr)
        return;
    if (Stamp == 0xFFFFFFFFu)
        ResetStamps();
    ++Stamp;
    dependency->Stamp = Stamp;
    Propagate(*dependency, Stamp);
}

bool VARIABLE_DEPENDENCY_TABLE::HasSuppliers(VARIABLE_FIELD &field) const
{
    const VARIABLE_DEPENDENCY *dependency = GetDependency(field);
    return dependency != nullptr && dependency->SupplierArray.GetItemCount() > 0;
}

bool VARIABLE_DEPENDENCY_TABLE::IsSupplier(VARIABLE_FIELD &field, VARIABLE_FIELD &other) const
{
    const VARIABLE_DEPENDENCY *dependency = GetDependency(field);
    INT32 index = 0;
    return dependency != nullptr && dependency->SupplierArray.FindItem(&other, index);
}

void VARIABLE_DEPENDENCY_TABLE::ResetStamps()
{
    Stamp = 0;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (DependencyHash.StartIteration(iterator); !iterator.IsEmpty();
         DependencyHash.AdvanceIterator(iterator))
    {
        VARIABLE_DEPENDENCY &dependency = VARIABLE_DEPENDENCY_HASH::GetIteratorNode(iterator)->Value;
        dependency.Stamp = 0;
        dependency.SupplierStamp = 0;
    }
}

void VARIABLE_DEPENDENCY_TABLE::ReportIfOutdated(VARIABLE_FIELD &field) const
{
    const VARIABLE_DEPENDENCY *dependency = GetDependency(field);
    if (dependency == nullptr || !dependency->IsOutdated())
        return;
    WarnFormatInFile(__FILE__, __LINE__, "cleared ItHasChanged of outdated field : %s",
                     field.GetNameCharacters());
    Dump(field);
}

void VARIABLE_DEPENDENCY_TABLE::ReportOutdatedClients(VARIABLE_FIELD &field, VARIABLE_FIELD &client) const
{
    ReportOutdatedClientsAtDepth(field, client, 0);
}

void VARIABLE_DEPENDENCY_TABLE::Dump(VARIABLE_FIELD &field, INT32 indentation) const
{
    DumpAtDepth(field, indentation, 0);
}

VARIABLE_DEPENDENCY *VARIABLE_DEPENDENCY_TABLE::FindOtherDependency(const VARIABLE_FIELD &field) const
{
    if (ItKeepsFieldIndex)
    {
        if (FieldIndex.empty())
            return nullptr;
        const FIELD_SLOT &slot = FieldIndex[FindSlotIndex(field)];
        if (slot.Field == nullptr)
            return nullptr;
        NextEntry = &FieldOrder[slot.OrderIndex + 1];
        return FieldOrder[slot.OrderIndex].Record;
    }
    if (&field == LastFoundField)
        return LastFoundDependency;
    // The table holds its nodes: the record is read without taking a reference.
    VARIABLE_DEPENDENCY_HASH::NODE_TYPE *node = DependencyHash.FindNodeAddress(GetKey(field));
    if (node == nullptr)
        return nullptr;
    LastFoundField = &field;
    LastFoundDependency = &node->Value;
    return &node->Value;
}

size_t VARIABLE_DEPENDENCY_TABLE::GetFirstSlotIndex(const VARIABLE_FIELD &field) const
{
    return size_t((GetKey(field) * 0x9E3779B97F4A7C15ull) >> 32) & (FieldIndex.size() - 1);
}

size_t VARIABLE_DEPENDENCY_TABLE::FindSlotIndex(const VARIABLE_FIELD &field) const
{
    const size_t mask = FieldIndex.size() - 1;
    size_t index = GetFirstSlotIndex(field);
    while (FieldIndex[index].Field != nullptr && FieldIndex[index].Field != &field)
        index = (index + 1) & mask;
    return index;
}

void VARIABLE_DEPENDENCY_TABLE::IndexField(const VARIABLE_FIELD &field, VARIABLE_DEPENDENCY *record)
{
    // The order holds the two null entries besides the fields; the new field takes the last one.
    const size_t field_count = FieldOrder.size() - 2;
    const size_t end_index = FieldOrder.size() - 1;
    if ((field_count + 1) * 2 > FieldIndex.size())
    {
        FieldIndex.assign(FieldIndex.size() < 16 ? 16 : FieldIndex.size() * 2, FIELD_SLOT{});
        for (size_t order_index = 1; order_index < end_index; ++order_index)
            FieldIndex[FindSlotIndex(*FieldOrder[order_index].Field)] =
                FIELD_SLOT{FieldOrder[order_index].Field, order_index};
    }
    FieldIndex[FindSlotIndex(field)] = FIELD_SLOT{&field, end_index};
    FieldOrder.back() = FIELD_ENTRY{&field, record};
    const size_t next_index = size_t(NextEntry - FieldOrder.data());
    FieldOrder.push_back(FIELD_ENTRY{});
    NextEntry = FieldOrder.data() + next_index;
}

void VARIABLE_DEPENDENCY_TABLE::UnindexField(const VARIABLE_FIELD &field)
{
    if (FieldIndex.empty())
        return;
    const size_t mask = FieldIndex.size() - 1;
    size_t hole = FindSlotIndex(field);
    if (FieldIndex[hole].Field == nullptr)
        return;
    const size_t order_index = FieldIndex[hole].OrderIndex;
    // Each later entry of the run moves into the hole when its probe starts at or before it.
    for (size_t next = (hole + 1) & mask; FieldIndex[next].Field != nullptr; next = (next + 1) & mask)
    {
        const size_t first = GetFirstSlotIndex(*FieldIndex[next].Field);
        if (((next - first) & mask) >= ((next - hole) & mask))
        {
            FieldIndex[hole] = FieldIndex[next];
            hole = next;
        }
    }
    FieldIndex[hole] = FIELD_SLOT{};
    const size_t last_index = FieldOrder.size() - 2;
    if (order_index != last_index)
    {
        FieldOrder[order_index] = FieldOrder[last_index];
        FieldIndex[FindSlotIndex(*FieldOrder[order_index].Field)].OrderIndex = order_index;
    }
    const size_t next_index = size_t(NextEntry - FieldOrder.data());
    FieldOrder.pop_back();
    FieldOrder.back() = FIELD_ENTRY{};
    NextEntry = FieldOrder.data() + (next_index < FieldOrder.size() ? next_index : FieldOrder.size() - 1);
}

void VARIABLE_DEPENDENCY_TABLE::ReportMissingDependency()
{
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate FindDependency(field) != 0");
}

void VARIABLE_DEPENDENCY_TABLE::Propagate(const VARIABLE_DEPENDENCY &dependency, UINT32 stamp)
{
    // Depth first on a stack of its own: no call per field, and no depth limit from the thread's
    // stack. The clients of a record are raised together, and those with clients of their own
    // are pushed to be gone through next. A record is raised at most once per walk, so the stack
    // never holds more records than the table: it is sized once, and a push needs no check. The
    // walk changes only stamps, so the lists and their records stay as they are.
    const size_t record_count = size_t(DependencyHash.GetItemCount());
    if (PropagationStack.size() < record_count)
        PropagationStack.resize(record_count);
    VARIABLE_DEPENDENCY **const bottom = PropagationStack.data();
    VARIABLE_DEPENDENCY **top = bottom;
    const VARIABLE_DEPENDENCY *supplier = &dependency;
    for (;;)
    {
        top = RaiseClients(*this, ItKeepsClientRecords, *supplier, stamp, top);
        if (top == bottom)
            return;
        supplier = *--top;
    }
}

void VARIABLE_DEPENDENCY_TABLE::ReportOutdatedClientsAtDepth(VARIABLE_FIELD &field, VARIABLE_FIELD &client,
                                                             INT32 depth) const
{
    const VARIABLE_DEPENDENCY *dependency = FindDependency(client);
    // A walk longer than the record count runs round a cycle.
    if (dependency == nullptr || depth > DependencyHash.GetItemCount())
        return;
    for (INT32 index = 0; index < dependency->ClientArray.GetItemCount(); ++index)
    {
        VARIABLE_FIELD &next_client = *dependency->ClientArray[index];
        const VARIABLE_DEPENDENCY *client_dependency = FindDependency(next_client);
        if (client_dependency != nullptr && client_dependency->IsOutdated())
            WarnFormatInFile(__FILE__, __LINE__,
                             "cleared ItHasChanged of supplier field %s before client field %s is updated",
                             field.GetNameCharacters(), next_client.GetNameCharacters());
        ReportOutdatedClientsAtDepth(field, next_client, depth + 1);
    }
}

void VARIABLE_DEPENDENCY_TABLE::DumpAtDepth(VARIABLE_FIELD &field, INT32 indentation, INT32 depth) const
{
    const VARIABLE_DEPENDENCY *dependency = FindDependency(field);
    LogIndentation(indentation);
    LogFormat("[%p] %s : Stack=%d Id=%llu Changed=%d Stamp=%d SupplierStamp=%d%s\n",
              static_cast<void *>(&field), field.GetNameCharacters(), INT32(field.GetIdentifier()),
              static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&field)),
              field.ItHasChanged() ? 1 : 0, dependency != nullptr ? INT32(dependency->Stamp) : 0,
              dependency != nullptr ? INT32(dependency->SupplierStamp) : 0,
              dependency != nullptr && dependency->IsOutdated() ? " !!!" : "");
    if (dependency == nullptr || depth > DependencyHash.GetItemCount())
        return;
    for (INT32 index = 0; index < dependency->SupplierArray.GetItemCount(); ++index)
        DumpAtDepth(*dependency->SupplierArray[index], indentation + 1, depth + 1);
}

META_DEFINE_NAMED_CLASS(VARIABLE_DEPENDENCY_TABLE, "VARIABLE_DEPENDENCY_TABLE")
