#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_connection.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// An ordered table of callbacks without argument, and an optional exclusive one that, while
// set, is called alone.
class CALLABLE_VOID_METHOD_TABLE : public META_OBJECT
{
public:
    // No connection.
    CALLABLE_VOID_METHOD_TABLE() = default;
    ~CALLABLE_VOID_METHOD_TABLE() override = default;

    // Appends the connection (one reference taken).
    void AddConnection(CALLABLE_VOID_METHOD_TABLE_CONNECTION *connection);
    // Removes the first entry that is this connection; nothing when it is not there.
    void RemoveConnection(const CALLABLE_VOID_METHOD_TABLE_CONNECTION *connection);
    // Sets the connection called alone while it is set; null clears it.
    void SetExclusiveConnection(CALLABLE_VOID_METHOD_TABLE_CONNECTION *connection);
    // Removes every connection and the exclusive one.
    void RemoveAllConnections();
    // Returns the number of connections in the table, the exclusive one not counted.
    INT32 GetConnectionCount() const { return ConnectionTable.GetItemCount(); }

    // Calls the exclusive connection when one is set, otherwise every connection in order.
    void Call();

    META_DECLARE_CLASS()
    // Adds "ConnectionTable".
    static void RegisterMetaMembers(META_TYPE &type);

private:
    PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION>> ConnectionTable;
    COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION> ExclusiveConnection;
};
