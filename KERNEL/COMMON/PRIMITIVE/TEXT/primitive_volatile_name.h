#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// A name that counts its use of a table entry, so that the table can reuse the entry once
// the last volatile name lets it go (unless a permanent name made it permanent).
class PRIMITIVE_VOLATILE_NAME
{
public:
    // The empty name, index 0.
    PRIMITIVE_VOLATILE_NAME() : Index(0) {}
    // The volatile name of the NUL-terminated characters.
    explicit PRIMITIVE_VOLATILE_NAME(const char *characters) : Index(0) { SetText(characters); }
    // Another use of the other name's entry.
    PRIMITIVE_VOLATILE_NAME(const PRIMITIVE_VOLATILE_NAME &other) : Index(0) { Assign(other); }
    // Takes a use of the other name's entry, then releases the old one.
    PRIMITIVE_VOLATILE_NAME &operator=(const PRIMITIVE_VOLATILE_NAME &other)
    {
        Assign(other);
        return *this;
    }
    // Releases the use.
    ~PRIMITIVE_VOLATILE_NAME() { Clear(); }

    // Interns the characters as a volatile entry, then releases the previous index; "" gives 0.
    // Once the table is shut down this raises an error and gives 0.
    void SetText(const char *characters);
    // Adds a use to the other name's index, then releases the old one.
    void Assign(const PRIMITIVE_VOLATILE_NAME &other);
    // Releases the index and becomes the empty name.
    void Clear();

    // Returns the table entry of the name, creating the table on first use.
    const PRIMITIVE_NAME_TEXT &GetText() const { return PRIMITIVE_NAME::GetEntryText(Index); }
    // Returns the name's characters.
    const char *GetNameCharacters() const { return PRIMITIVE_NAME::GetNameCharacters(Index); }
    // Returns the index in the name table.
    INT32 GetIndex() const { return Index; }
    // Tells whether the name is the empty name.
    bool IsEmpty() const { return Index == 0; }
    // Returns the FNV-1 hash of the name's characters.
    UINT32 GetHashCode() const;
    // Names are equal when their indexes are.
    bool operator==(const PRIMITIVE_VOLATILE_NAME &other) const { return Index == other.Index; }

    META_DECLARE_VALUE_CLASS()

private:
    INT32 Index;
};
