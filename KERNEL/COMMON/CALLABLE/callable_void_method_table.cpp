/*
 * Stores the callbacks and runs them. Call looks at ExclusiveConnection first and walks
 * ConnectionTable only when that is null, so the table's entries stay stored but uncalled while an
 * exclusive connection is set. Both members own their connections through counted references.
 */
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

void CALLABLE_VOID_METHOD_TABLE::AddConnection(CALLABLE_VOID_METHOD_TABLE_CONNECTION *connection)
{
    ConnectionTable.AppendItem(COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION>(connection));
}

void CALLABLE_VOID_METHOD_TABLE::RemoveConnection(const CALLABLE_VOID_METHOD_TABLE_CONNECTION *connection)
{
    for (INT32 index = 0; index < ConnectionTable.GetItemCount(); ++index)
    {
        if (ConnectionTable[index].Get() == connection)
        {
            // Replaces one entry by none, so the later ones move down and keep their order:
            // removing index 1 of A, B, C leaves A, C.
            ConnectionTable.ResizeRange(index, 1, 0);
            return;
        }
    }
}

void CALLABLE_VOID_METHOD_TABLE::SetExclusiveConnection(CALLABLE_VOID_METHOD_TABLE_CONNECTION *connection)
{
    ExclusiveConnection = connection;
}

void CALLABLE_VOID_METHOD_TABLE::RemoveAllConnections()
{
    ConnectionTable.SetItemCount(0);
    ExclusiveConnection.Reset();
}

void CALLABLE_VOID_METHOD_TABLE::Call()
{
    if (!ExclusiveConnection.IsNull())
    {
        // The callback may clear or replace ExclusiveConnection, so this second reference keeps
        // the running connection alive until its Call returns.
        COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION> exclusive(ExclusiveConnection);
        exclusive->Call();
        return;
    }
    // A callback may add or remove connections: each one is held while it runs.
    for (INT32 index = 0; index < ConnectionTable.GetItemCount(); ++index)
    {
        // The item count is read again on each pass, so a connection that a callback appends is
        // reached in this same run.
        COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION> connection(ConnectionTable[index]);
        if (!connection.IsNull())
            connection->Call();
    }
}

META_DEFINE_CLASS_BUILDER(CALLABLE_VOID_METHOD_TABLE)

void CALLABLE_VOID_METHOD_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "CALLABLE_VOID_METHOD_TABLE", sizeof(CALLABLE_VOID_METHOD_TABLE),
                        META_OBJECT::GetStaticMetaType());
}

void CALLABLE_VOID_METHOD_TABLE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute(
        "ConnectionTable", META_FIELD_OFFSET(CALLABLE_VOID_METHOD_TABLE, ConnectionTable),
        GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION>>>(),
        META_TEXT(), META_ATTRIBUTE_PersistentField);
}
