#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_iterator.h"

class META_TYPE_HASH;

// All meta types of the process, keyed by name. The table holds one reference on every
// entered type; of two entries of the same name a look-up finds the one entered last.
class META_TYPE_TABLE : public META_COUNTED_OBJECT
{
public:
    // Returns the table, created on the first call.
    static META_TYPE_TABLE &GetInstance();
    // Releases the table; nothing may use it afterwards (the module shutdown entry).
    static void RemoveInstance();

    // Enters a type only one builder makes; a name already present is reported and entered again.
    void AddType(META_TYPE &type);
    // Enters a type several units may build: when the name is present the reference is
    // switched to the entered type and false is returned, else the type is entered.
    bool RegisterType(META_TYPE_REF &type);
    // Tells whether a type of the name is entered.
    bool HasType(const META_TEXT &name) const;
    // Sets the reference to the type of the name, or empties it: found or not.
    bool FindType(const META_TEXT &name, META_TYPE_REF &type) const;
    // Returns the type of the name, or null.
    META_TYPE *GetType(const META_TEXT &name) const;
    // Sets the reference to the living type with the table index, or empties it.
    bool FindTypeAtIndex(INT32 index, META_TYPE_REF &type) const;
    // Returns the type with the table index, or null.
    META_TYPE *GetTypeAtIndex(INT32 index) const;
    // Gives the type the index; the type holding that index takes the type's old one.
    void SwapTableIndex(META_TYPE &type, INT32 index);
    // Enters a plain type of the first name; reports when either name is already present.
    void DeclareType(const char *name, const char *second_name);

    // Iteration over the entries in the hash table's order: the first entry, the next one, and
    // the entry the iterator stands on (null once the walk is over).
    void StartIteration(PRIMITIVE_HASH_ITERATOR &iterator) const;
    void AdvanceIterator(PRIMITIVE_HASH_ITERATOR &iterator) const;
    static META_TYPE *GetIteratorType(const PRIMITIVE_HASH_ITERATOR &iterator);
    // The entry count and the entry by position in the iteration order.
    INT32 GetTypeCount() const;
    META_TYPE *GetTypeAtPosition(INT32 position) const;

    // What TakeOutTypes took out: the entries of the table, and each builder slot with the type
    // it held.
    struct TAKEN_TYPES
    {
        META_TYPE_ARRAY TypeArray;
        PRIMITIVE_PLAIN_ARRAY_OF_<META_TYPE_REF *> SlotArray;
        META_TYPE_ARRAY SlotTypeArray;
    };
    // Test seam: takes out of the table the types whose names start with the prefix and empties
    // the builder slots that hold them, so that the next requests build them anew; every class
    // is checked again at its next first construction.
    void TakeOutTypes(const char *prefix, TAKEN_TYPES &taken);
    // Test seam: drops the types of the prefix entered or built since TakeOutTypes, from the
    // table and from the builder slots, and puts the taken types back under their former
    // indices and in their former slots.
    void PutBackTypes(const char *prefix, TAKEN_TYPES &taken);

    // Writes every entry to the debug log.
    void DumpTypes() const;
    // Tells whether every type has ascending offsets; writes the names of the others.
    bool CheckOffsets() const;
    // Writes the class log "persistent_classes_log.txt" of the listed types.
    void WriteClassLog() const;

private:
    META_TYPE_TABLE();
    ~META_TYPE_TABLE() override;
    // Inserts the type under its name with the next table index.
    void InsertType(META_TYPE &type);
    // Takes every entry of a name that starts with the prefix out of the table, into the array
    // when one is given.
    void RemoveTypes(const char *prefix, META_TYPE_ARRAY *removed_array);

    // The entries: references to the types keyed by their names, one bucket at first.
    META_TYPE_HASH *TypeHash;
    // The index the next entered type takes.
    INT32 NextIndex;
};

// The type of the name from the table; a name not there is entered as a placeholder of the
// byte count. Never null.
META_TYPE *FindMetaType(const char *name, INT32 byte_count);

// The lazy builder's work on its slot: when the slot is empty, creates the type, keeps it in
// the slot (so requests during its definition get it), defines it, enters it (shared: through
// RegisterType) and registers its members when it was entered. Returns the slot's type.
META_TYPE *BuildMetaType(META_TYPE_REF &slot, META_TYPE *(*create_type)(), bool it_is_shared,
                         void (*register_members)(META_TYPE &type));
