#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"

// The values a configuration script defines, each under its full key path: names separated
// by backslashes, such as "INPUT\JOYSTICK\auto". Paths match exactly (case, length and every
// byte). Entries are only appended: setting a path again appends a new entry that hides the
// older one, which stays in the lists. Entry values never move until the table is cleared.
class SCRIPT_PROPERTY_TABLE : public META_OBJECT
{
public:
    // One stored value, its keep mark (1 for values set by code, which survive a reload, 0 for
    // values defined by scripts), where it was written (an index into the table's source files
    // and a line from 1, NO_INDEX both when unknown) and the hash code of its path.
    struct ENTRY
    {
        SCRIPT_EXPRESSION_VALUE Value;
        UINT8 ItIsKept = 0;
        INT32 SourceFileIndex = NO_INDEX;
        INT32 SourceLine = NO_INDEX;
        UINT32 PathHashCode = 0;
    };

    static constexpr INT32 PATH_BLOCK_ITEM_COUNT = 128;
    static constexpr INT32 ENTRY_BLOCK_ITEM_COUNT = 34;

    // An empty table.
    SCRIPT_PROPERTY_TABLE();
    // Tables own their entries: they are not copied.
    SCRIPT_PROPERTY_TABLE(const SCRIPT_PROPERTY_TABLE &) = delete;
    SCRIPT_PROPERTY_TABLE &operator=(const SCRIPT_PROPERTY_TABLE &) = delete;

    // Storing.

    // Appends the path and a copy of the value with the keep mark 1; the path now finds it.
    void SetValue(const PRIMITIVE_TEXT &path, const SCRIPT_EXPRESSION_VALUE &value);
    // The same with the keep mark 0: a value defined by a script.
    void DefineValue(const PRIMITIVE_TEXT &path, const SCRIPT_EXPRESSION_VALUE &value);
    // Empties the table, then sets again, in their former order, every entry whose keep mark
    // was 1.
    void ClearDefinedValues();
    // Sets "APPLICATION\ArgumentCount" to the count as an Integer, then "APPLICATION\Argument"
    // followed by each index from 0 to the argument as a Text (a null argument gives the empty
    // text).
    void SetCommandLineVariables(const char *const *arguments, INT32 count);
    // Empties the paths, the entries and the index.
    void Clear();
    // The file and line the entries stored from now on come from; an empty path for none.
    void SetSource(const PRIMITIVE_TEXT &path, INT32 line);

    // Look-ups by path.

    // Tells whether the path has a value.
    bool HasValue(const PRIMITIVE_TEXT &path) const;
    // Finds the path: true with the address of its stored value, else false with null.
    bool FindValue(const SCRIPT_EXPRESSION_VALUE *&value, const PRIMITIVE_TEXT &path) const;
    // Finds the path: true with its value assigned to the output, else false, output untouched.
    bool FindValueCopy(SCRIPT_EXPRESSION_VALUE &value, const PRIMITIVE_TEXT &path) const;
    // Returns the address of the path's stored value, null when the path has none.
    const SCRIPT_EXPRESSION_VALUE *GetValueAddress(const PRIMITIVE_TEXT &path) const;

    // Typed look-ups. Find forms write the converted value only when the path exists and tell
    // whether it does. Get forms with a default return the default when the path does not
    // exist; those without expect the path and give the zero value when it is missing.
    bool FindBool(bool &value, const PRIMITIVE_TEXT &path) const;
    bool FindNatural(UINT32 &value, const PRIMITIVE_TEXT &path) const;
    bool FindInt32(INT32 &value, const PRIMITIVE_TEXT &path) const;
    bool FindReal(REAL32 &value, const PRIMITIVE_TEXT &path) const;
    bool FindVector2(MATH_VECTOR_2 &value, const PRIMITIVE_TEXT &path) const;
    bool FindVector3(MATH_VECTOR_3 &value, const PRIMITIVE_TEXT &path) const;
    bool FindVector4(MATH_VECTOR_4 &value, const PRIMITIVE_TEXT &path) const;
    bool FindText(PRIMITIVE_TEXT &value, const PRIMITIVE_TEXT &path) const;
    // True only when the value's text form is exactly "true": an Integer 1 gives false.
    bool GetBool(const PRIMITIVE_TEXT &path) const;
    // The value's boolean conversion: an Integer 1 gives true.
    bool GetBool(const PRIMITIVE_TEXT &path, bool default_value) const;
    UINT32 GetNatural(const PRIMITIVE_TEXT &path) const;
    UINT32 GetNatural(const PRIMITIVE_TEXT &path, UINT32 default_value) const;
    INT32 GetInt32(const PRIMITIVE_TEXT &path) const;
    INT32 GetInt32(const PRIMITIVE_TEXT &path, INT32 default_value) const;
    REAL32 GetReal(const PRIMITIVE_TEXT &path) const;
    REAL32 GetReal(const PRIMITIVE_TEXT &path, REAL32 default_value) const;
    MATH_VECTOR_2 GetVector2(const PRIMITIVE_TEXT &path) const;
    MATH_VECTOR_2 GetVector2(const PRIMITIVE_TEXT &path, const MATH_VECTOR_2 &default_value) const;
    MATH_VECTOR_3 GetVector3(const PRIMITIVE_TEXT &path) const;
    MATH_VECTOR_3 GetVector3(const PRIMITIVE_TEXT &path, const MATH_VECTOR_3 &default_value) const;
    MATH_VECTOR_4 GetVector4(const PRIMITIVE_TEXT &path) const;
    MATH_VECTOR_4 GetVector4(const PRIMITIVE_TEXT &path, const MATH_VECTOR_4 &default_value) const;
    PRIMITIVE_TEXT GetText(const PRIMITIVE_TEXT &path) const;
    PRIMITIVE_TEXT GetText(const PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &default_value) const;
    // The integer and the real of a key, 0 when the key is absent: the look-ups of the game's
    // rules readers.
    INT32 GetIntegerValue(const PRIMITIVE_TEXT &path) const { return GetInt32(path); }
    REAL32 GetRealValue(const PRIMITIVE_TEXT &path) const { return GetReal(path); }

    // Walks.

    // Empties the numbers, then appends in entry order the number of every entry whose path
    // begins with the prefix, hidden entries included.
    void FindPathsWithPrefix(PRIMITIVE_INDEX_ARRAY &entry_numbers, const PRIMITIVE_TEXT &prefix) const;
    // Empties the texts, then appends in entry order the text of every value whose path begins
    // with the prefix; values hidden by a later setting of their path are left out.
    void GetTextsWithPrefix(PRIMITIVE_TEXT_ROPE &texts, const PRIMITIVE_TEXT &prefix) const;
    // Empties the names, then lists once each section recorded below the prefix: entries whose
    // path begins with the prefix and ends with "\section" hold a section's full path, ending
    // with a backslash; the name is that path without the prefix and the backslash. Without
    // nesting, names that still hold a backslash are left out.
    void GetSectionNames(PRIMITIVE_TEXT_ROPE &names, const PRIMITIVE_TEXT &prefix,
                         bool it_has_nested_sections) const;

    // Returns the number of entries, hidden ones included.
    INT32 GetEntryCount() const { return Entries.GetItemCount(); }
    // Returns the path of an entry; the number is not checked.
    const PRIMITIVE_TEXT &GetEntryPath(INT32 entry_number) const { return Paths[entry_number]; }
    // Returns an entry; the number is not checked.
    const ENTRY &GetEntry(INT32 entry_number) const { return Entries[entry_number]; }
    // Returns the path of the file an entry was written from, empty when unknown; the number is
    // not checked.
    const PRIMITIVE_TEXT &GetEntrySourcePath(INT32 entry_number) const;
    // Returns the line an entry was written from, NO_INDEX when unknown; the number is not checked.
    INT32 GetEntrySourceLine(INT32 entry_number) const { return Entries[entry_number].SourceLine; }

    // Logs every entry, hidden ones included: "Property[i] : path = text", double quotes in
    // the text shown as '^'.
    virtual void Dump() const;

    META_DECLARE_CLASS()

private:
    // Appends an entry and points the path's index at it.
    void AddEntry(const PRIMITIVE_TEXT &path, const SCRIPT_EXPRESSION_VALUE &value, UINT8 it_is_kept);
    // Returns the stored value of the path, null when it has none.
    const SCRIPT_EXPRESSION_VALUE *FindStoredValue(const PRIMITIVE_TEXT &path) const;
    // Returns the slot of the path's index that holds the path, or the empty slot where it
    // would go; NO_INDEX without slots.
    INT32 FindPathSlot(const PRIMITIVE_TEXT &path, UINT32 hash_code) const;
    // Points the index of the entry's path at the entry, the last one appended.
    void IndexEntryPath(INT32 entry_number);
    // Moves the indexed paths into twice as many slots (the first slots when there are none);
    // false when the slots cannot grow.
    bool GrowPathSlots();
    // Empties the index of the paths.
    void ClearPathIndex();

    PRIMITIVE_TEXT_ROPE Paths;
    PRIMITIVE_PLAIN_ROPE_OF_<ENTRY> Entries;
    // A slot of the paths' index: the path's hash code and 1 plus the number of its last entry
    // (0 when empty); a probe compares the codes without reading the entries.
    struct PATH_SLOT
    {
        UINT32 HashCode;
        INT32 EntryNumber;
    };
    // The index of the paths: open-addressed slots, a power of two at most half full; the
    // number of paths indexed.
    PRIMITIVE_PLAIN_ARRAY_OF_<PATH_SLOT> PathSlotArray;
    INT32 IndexedPathCount = 0;
    // The files entries were written from, and where the next entries come from.
    PRIMITIVE_TEXT_ROPE SourcePaths;
    INT32 SourceFileIndex = NO_INDEX;
    INT32 SourceLine = NO_INDEX;
};
