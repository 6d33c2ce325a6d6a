#pragma once

#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"

class META_STREAM;

// Properties keyed by text. Keys are not unique: setting a key again adds a second entry,
// which iteration meets first within its bucket.
class PRIMITIVE_PROPERTY_HASH : public PRIMITIVE_HASH_OF_<PRIMITIVE_PROPERTY, PRIMITIVE_TEXT>
{
public:
    // Reads the value text into a property and inserts it under the key.
    void SetProperty(const PRIMITIVE_TEXT &key, const PRIMITIVE_TEXT &value_text);
    // Empties the hash, then inserts the "key = value" lines; empty lines, lines beginning
    // with '-' and lines with an empty key are skipped, an empty value reads as BOOL true.
    void SetFromText(const PRIMITIVE_TEXT &text);
    // Inserts a copy of every entry of the other hash, in its iteration order.
    void CopyFrom(PRIMITIVE_PROPERTY_HASH &other);
    // Appends "key = value\n" for every entry in iteration order.
    void ToText(PRIMITIVE_TEXT &text);
    // Appends "~key = value\n" for every entry in iteration order: the form of meta text streams.
    void AttributesToText(PRIMITIVE_TEXT &text);
    // Writes the same lines to a text stream.
    void AttributesToText(META_STREAM &stream);
    // The binary form: the entry count, then each key as a text and its property; read entries
    // are inserted, keys repeating as they come.
    void Serialize(META_STREAM &stream);

private:
    // Appends prefix, key, " = ", the value text and a line feed for every entry.
    void AppendEntries(PRIMITIVE_TEXT &text, const char *prefix);
};
