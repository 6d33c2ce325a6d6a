#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A text held as its FNV-1 hash, the key of dictionaries and game tables: two texts with the
// same hash are the same identifier.
class PRIMITIVE_TEXT_IDENTIFIER
{
public:
    // Hash 0.
    PRIMITIVE_TEXT_IDENTIFIER() : Hash(0) {}
    // The identifier of the NUL-terminated characters.
    explicit PRIMITIVE_TEXT_IDENTIFIER(const char *characters);
    // The identifier of the text's characters.
    explicit PRIMITIVE_TEXT_IDENTIFIER(const PRIMITIVE_TEXT &text) : Hash(text.GetHashCode()) {}

    // Returns the hash.
    UINT32 GetHash() const { return Hash; }
    // Returns the hash: the key hash of identifier-keyed tables.
    UINT32 GetHashCode() const { return Hash; }
    // Identifiers are equal when their hashes are.
    bool operator==(const PRIMITIVE_TEXT_IDENTIFIER &other) const { return Hash == other.Hash; }
    bool operator!=(const PRIMITIVE_TEXT_IDENTIFIER &other) const { return Hash != other.Hash; }

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes of the type.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    UINT32 Hash;
};
