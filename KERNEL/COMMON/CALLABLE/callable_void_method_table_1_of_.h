#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_connection_1_of_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// An ordered table of callbacks taking one argument, and an optional exclusive one that, while
// set, is called alone.
template <typename ARGUMENT> class CALLABLE_VOID_METHOD_TABLE_1_OF_ : public META_OBJECT
{
public:
    typedef CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<ARGUMENT> CONNECTION;

    // Appends the connection (one reference taken).
    void AddConnection(CONNECTION *connection)
    {
        ConnectionTable.AppendItem(COUNTED_REF_TO_<CONNECTION>(connection));
    }
    // Removes the first entry that is this connection; nothing when it is not there.
    void RemoveConnection(const CONNECTION *connection)
    {
        for (INT32 index = 0; index < ConnectionTable.GetItemCount(); ++index)
        {
            if (ConnectionTable[index].Get() == connection)
            {
                ConnectionTable.ResizeRange(index, 1, 0);
                return;
            }
        }
    }
    // Sets the connection called alone while it is set; null clears it.
    void SetExclusiveConnection(CONNECTION *connection) { ExclusiveConnection = connection; }
    // Returns the number of connections in the table, the exclusive one not counted.
    INT32 GetConnectionCount() const { return ConnectionTable.GetItemCount(); }

    // Calls the exclusive connection when one is set, otherwise every connection in order, each
    // with the argument.
    void Call(ARGUMENT &argument)
    {
        if (!ExclusiveConnection.IsNull())
        {
            COUNTED_REF_TO_<CONNECTION> exclusive(ExclusiveConnection);
            exclusive->Call(argument);
            return;
        }
        // A callback may add or remove connections: each one is held while it runs.
        for (INT32 index = 0; index < ConnectionTable.GetItemCount(); ++index)
        {
            COUNTED_REF_TO_<CONNECTION> connection(ConnectionTable[index]);
            if (!connection.IsNull())
                connection->Call(argument);
        }
    }

    META_DECLARE_GENERIC_CLASS(CALLABLE_VOID_METHOD_TABLE_1_OF_, META_OBJECT, ARGUMENT)
    // "CALLABLE_VOID_METHOD_TABLE_1_OF_<argument>", ancestor META_OBJECT.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineGenericMetaType(type, "CALLABLE_VOID_METHOD_TABLE_1_OF_",
                              INT32(sizeof(CALLABLE_VOID_METHOD_TABLE_1_OF_)),
                              {GetStaticMetaTypeOf<ARGUMENT>()});
        type.AddAncestor(0, META_OBJECT::GetStaticMetaType());
    }
    // Adds "ConnectionTable".
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("ConnectionTable",
                          META_FIELD_OFFSET(CALLABLE_VOID_METHOD_TABLE_1_OF_, ConnectionTable),
                          GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CONNECTION>>>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }

private:
    PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CONNECTION>> ConnectionTable;
    COUNTED_REF_TO_<CONNECTION> ExclusiveConnection;
};
