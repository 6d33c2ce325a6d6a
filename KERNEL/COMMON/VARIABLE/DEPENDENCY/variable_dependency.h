#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field.h"

#include <vector>

class META_STREAM;
class VARIABLE_DEPENDENCY;

// A client field with its record, as the table found it when it made the dependency.
struct VARIABLE_CLIENT_RECORD
{
    VARIABLE_FIELD *Field;
    VARIABLE_DEPENDENCY *Record;
};

// The node of one field in the dependency graph: the stamp of its last change, the greatest
// stamp that reached it through its suppliers, and the fields on each side of it.
class VARIABLE_DEPENDENCY
{
public:
    UINT32 Stamp = 0;
    UINT32 SupplierStamp = 0;
    // The fields that depend on this one.
    PRIMITIVE_ARRAY_OF_<VARIABLE_FIELD *> ClientArray;
    // The fields this one depends on.
    PRIMITIVE_ARRAY_OF_<VARIABLE_FIELD *> SupplierArray;
    // The clients' records, entry for entry with ClientArray while the two counts agree, so
    // that a change reaches its clients without looking each one up; not part of the value.
    std::vector<VARIABLE_CLIENT_RECORD> ClientRecordArray;

    // Tells whether a supplier's change has not been taken into account.
    bool IsOutdated() const { return Stamp < SupplierStamp; }

    // Writes or reads the two stamps, then each list as a 4-byte count and 8-byte addresses. A
    // count the stream cannot hold raises an error; nothing while an error is pending.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes Stamp, SupplierStamp, ClientArray and SupplierArray.
    static void RegisterMetaMembers(META_TYPE &type);
};
