#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/VARIABLE/DEPENDENCY/variable_dependency.h"

#include <cstddef>
#include <vector>

// The dependency nodes keyed by the address of their field's header.
typedef PRIMITIVE_HASH_OF_<VARIABLE_DEPENDENCY, UINT64> VARIABLE_DEPENDENCY_HASH;

// Which fields are computed from which: a change stamps its field with the next table stamp
// and raises the supplier stamp of every client below it, depth first. A field is outdated
// while its stamp is below its supplier stamp. Operations on a field without a record are
// reported and do nothing.
class VARIABLE_DEPENDENCY_TABLE : public META_COUNTED_OBJECT
{
public:
    // Stamp 0, no record.
    VARIABLE_DEPENDENCY_TABLE() : Stamp(0) {}
    // A table keeps places in its own lists: it is not copied.
    VARIABLE_DEPENDENCY_TABLE(const VARIABLE_DEPENDENCY_TABLE &) = delete;
    VARIABLE_DEPENDENCY_TABLE &operator=(const VARIABLE_DEPENDENCY_TABLE &) = delete;

    // Returns the table, creating it on first use; null once its module has shut down.
    static VARIABLE_DEPENDENCY_TABLE *GetInstance();
    // Releases the table and marks it as gone.
    static void RemoveInstance();

    // Inserts a fresh record for the field: stamps 0, no client, no supplier.
    void AddField(VARIABLE_FIELD &field);
    // Makes the client depend on the supplier, then passes the supplier's greater stamp on.
    void AddDependency(VARIABLE_FIELD &client, VARIABLE_FIELD &supplier);
    // Removes the first occurrence of each side from the other's list.
    void RemoveDependency(VARIABLE_FIELD &client, VARIABLE_FIELD &supplier);
    // Removes the field's dependencies as supplier (last client first), then as client (last
    // supplier first), then its record.
    void RemoveField(VARIABLE_FIELD &field);
    // The field changed: stamps it with the next stamp (after resetting every stamp when they
    // ran out) and raises its clients' supplier stamps.
    void Touch(VARIABLE_FIELD &field);
    // Tells whether the field's stamp is not below its supplier stamp.
    bool IsUpToDate(VARIABLE_FIELD &field) const
    {
        const VARIABLE_DEPENDENCY *dependency = GetDependency(field);
        return dependency == nullptr || !dependency->IsOutdated();
    }
    // Takes the supplier stamp as the field's stamp.
    void MarkUpToDate(VARIABLE_FIELD &field)
    {
        VARIABLE_DEPENDENCY *dependency = GetDependency(field);
        if (dependency != nullptr)
            dependency->Stamp = dependency->SupplierStamp;
    }
    // Tells whether the field depends on any field.
    bool HasSuppliers(VARIABLE_FIELD &field) const;
    // Tells whether the field depends on the other.
    bool IsSupplier(VARIABLE_FIELD &field, VARIABLE_FIELD &other) const;
    // Sets the table stamp and every record's two stamps to 0.
    void ResetStamps();
    // Warns and dumps the field when it is outdated; changes nothing.
    void ReportIfOutdated(VARIABLE_FIELD &field) const;
    // Warns for each outdated client below the client, depth first, naming the field; changes
    // nothing.
    void ReportOutdatedClients(VARIABLE_FIELD &field, VARIABLE_FIELD &client) const;
    // Prints the field with its stamps, then its suppliers one level deeper, recursively.
    void Dump(VARIABLE_FIELD &field, INT32 indentation = 0) const;

    // Returns the last stamp handed out.
    UINT32 GetStamp() const { return Stamp; }
    // Returns the field's record, null when it has none.
    VARIABLE_DEPENDENCY *FindDependency(const VARIABLE_FIELD &field) const
    {
        // The field last found, then the field added after it.
        const FIELD_ENTRY *next = NextEntry;
        if (next[-1].Field == &field)
            return next[-1].Record;
        if (next->Field == &field)
        {
            NextEntry = next + 1;
            return next->Record;
        }
        return FindOtherDependency(field);
    }
    // Returns the records. The caller may change them: the record last found is forgotten, and
    // clients are looked up from now on instead of taken from the records kept with each list.
    VARIABLE_DEPENDENCY_HASH &GetDependencyHash()
    {
        ForgetLastFound();
        ItKeepsClientRecords = false;
        DropFieldIndex();
        return DependencyHash;
    }

    META_DECLARE_CLASS()

private:
    // Returns the field's record; a field without one is reported and answers null.
    VARIABLE_DEPENDENCY *GetDependency(const VARIABLE_FIELD &field) const
    {
        VARIABLE_DEPENDENCY *dependency = FindDependency(field);
        if (dependency == nullptr)
            ReportMissingDependency();
        return dependency;
    }
    // Reports a field without a record.
    static void ReportMissingDependency();
    // FindDependency of a field other than the one last found.
    VARIABLE_DEPENDENCY *FindOtherDependency(const VARIABLE_FIELD &field) const;
    // Raises to the stamp the supplier stamp of every client below the record's field that
    // carries less.
    void Propagate(const VARIABLE_DEPENDENCY &dependency, UINT32 stamp);
    // The walks of the reports and the dump, which stop at the record count's depth.
    void ReportOutdatedClientsAtDepth(VARIABLE_FIELD &field, VARIABLE_FIELD &client, INT32 depth) const;
    void DumpAtDepth(VARIABLE_FIELD &field, INT32 indentation, INT32 depth) const;

    // Drops the field and record last found in the records, before they change.
    void ForgetLastFound() const
    {
        LastFoundField = nullptr;
        LastFoundDependency = nullptr;
    }

    // A field with its record, in the order of the additions; the first and the last entries of
    // the order are always null entries, which match no field.
    struct FIELD_ENTRY
    {
        const VARIABLE_FIELD *Field = nullptr;
        VARIABLE_DEPENDENCY *Record = nullptr;
    };
    // A place of the field index: a field, null while free, and its entry in the order.
    struct FIELD_SLOT
    {
        const VARIABLE_FIELD *Field = nullptr;
        size_t OrderIndex = 0;
    };

    // Returns the place where the field's probe starts.
    size_t GetFirstSlotIndex(const VARIABLE_FIELD &field) const;
    // Returns the field's place in the index, or the free place where its probe ends.
    size_t FindSlotIndex(const VARIABLE_FIELD &field) const;
    // Appends the field's record to the order and notes it in the index, growing the index to
    // keep it at most half full.
    void IndexField(const VARIABLE_FIELD &field, VARIABLE_DEPENDENCY *record);
    // Takes the field out of the index, moving back the entries its place let through, and out
    // of the order, the last entry taking its place there.
    void UnindexField(const VARIABLE_FIELD &field);
    // Stops using the index for good: the records may change without the table knowing.
    void DropFieldIndex()
    {
        ItKeepsFieldIndex = false;
        FieldIndex = std::vector<FIELD_SLOT>();
        FieldOrder = std::vector<FIELD_ENTRY>(2);
        NextEntry = &FieldOrder[1];
    }

    UINT32 Stamp;
    VARIABLE_DEPENDENCY_HASH DependencyHash;
    // The fields and their records in the order of the additions, between two null entries, and
    // the place of each field's entry by the field's address, open addressed with linear probing
    // over a power-of-two count of places. Kept while every field has one record and the records
    // were not handed out.
    std::vector<FIELD_ENTRY> FieldOrder = std::vector<FIELD_ENTRY>(2);
    std::vector<FIELD_SLOT> FieldIndex;
    // The entry of the order after the entry last found, tried second after it: a check of a
    // field followed by its marking finds the record once, and walks that follow the order of
    // the additions find each next field without a probe, reading the order in sequence.
    mutable const FIELD_ENTRY *NextEntry = &FieldOrder[1];
    // The stamp walk's records still to go through, kept between walks so that a walk seldom
    // allocates.
    std::vector<VARIABLE_DEPENDENCY *> PropagationStack;
    bool ItKeepsFieldIndex = true;
    // False once a field was given a second record, or the records were handed out: records
    // may then change places as they come and go, and every client is looked up.
    bool ItKeepsClientRecords = true;
    // The field last found in the records once the index is dropped, and its record. Null
    // while nothing is kept.
    mutable const VARIABLE_FIELD *LastFoundField = nullptr;
    mutable VARIABLE_DEPENDENCY *LastFoundDependency = nullptr;
};
