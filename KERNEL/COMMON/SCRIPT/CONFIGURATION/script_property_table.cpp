/*
 * Keeps script values under text paths in two parallel lists, Paths and Entries, and finds them
 * through an open-addressing hash index. Storing a value appends an entry even when its path is
 * already there; the index then points to the newest one, so older entries stay in the lists but
 * look-ups by path pass over them. The look-ups share FindStoredValue and differ in the conversion
 * and in what a missing path gives. ClearDefinedValues drops the values that were defined, not
 * set, then packs the lists and rebuilds the index. SetSource stamps the entries added after it
 * with a file and line.
 */
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <algorithm>
#include <charconv>

namespace
{
// The slots of the path index once it holds a path.
constexpr INT32 FIRST_PATH_SLOT_COUNT = 64;
} // namespace

// The block sizes are chosen while both lists are still empty.
SCRIPT_PROPERTY_TABLE::SCRIPT_PROPERTY_TABLE()
{
    Paths.SetBlockItemCount(PATH_BLOCK_ITEM_COUNT);
    Entries.SetBlockItemCount(ENTRY_BLOCK_ITEM_COUNT);
}

// Appends to both lists, so that entry N and path N belong together; the walks over the table rely
// on that pairing.
void SCRIPT_PROPERTY_TABLE::AddEntry(const PRIMITIVE_TEXT &path, const SCRIPT_EXPRESSION_VALUE &value,
                                     UINT8 it_is_kept)
{
    // Blocks never move, so path and value stay valid even when they lie in this table.
    const INT32 entry_number = Entries.GetItemCount();
    ENTRY &entry = *static_cast<ENTRY *>(Entries.AddItem());
    entry.Value.Assign(value);
    entry.ItIsKept = it_is_kept;
    entry.SourceFileIndex = SourceFileIndex;
    entry.SourceLine = SourceLine;
    PRIMITIVE_TEXT &stored_path = *static_cast<PRIMITIVE_TEXT *>(Paths.AddItem());
    stored_path.Assign(path);
    // Comes last because the indexing reads the path back from Paths.
    IndexEntryPath(entry_number);
}

// Probes from the slot the hash code names, wrapping at the end, until it meets the path or a free
// slot, which is where an absent path would go. The mask works because slot counts are powers of
// two: with 64 slots hash code 130 starts at 130 & 63 = 2, and slot 63 is followed by slot 0. The
// loop ends because IndexEntryPath leaves at least half of the slots free.
INT32 SCRIPT_PROPERTY_TABLE::FindPathSlot(const PRIMITIVE_TEXT &path, UINT32 hash_code) const
{
    const INT32 mask = PathSlotArray.GetItemCount() - 1;
    // An index without slots gives the mask -1.
    if (mask < 0)
        return NO_INDEX;
    for (INT32 slot_index = INT32(hash_code & UINT32(mask));; slot_index = (slot_index + 1) & mask)
    {
        const PATH_SLOT &slot = PathSlotArray[slot_index];
        // Different paths can share a slot or even a hash code, so the text decides, but it is
        // compared only when the whole hash codes match.
        if (slot.EntryNumber == 0 ||
            (slot.HashCode == hash_code && Paths[slot.EntryNumber - 1].IsEqualToText(path)))
            return slot_index;
    }
}

// Builds an index of 64 slots, or twice the old count, which keeps the count a power of two. The
// new array is filled aside and swapped in last, so a failed allocation returns false and leaves
// the old index as it was.
bool SCRIPT_PROPERTY_TABLE::GrowPathSlots()
{
    const INT32 old_count = PathSlotArray.GetItemCount();
    const INT32 new_count = old_count == 0 ? FIRST_PATH_SLOT_COUNT : 2 * old_count;
    PRIMITIVE_PLAIN_ARRAY_OF_<PATH_SLOT> slot_array;
    if (slot_array.SetItemCount(new_count) != new_count)
        return false;
    // EntryNumber 0 marks a free slot, and the probing below depends on it.
    std::fill_n(slot_array.GetItemArray(), new_count, PATH_SLOT{0, 0});
    for (INT32 old_index = 0; old_index < old_count; ++old_index)
    {
        const PATH_SLOT &slot = PathSlotArray[old_index];
        if (slot.EntryNumber == 0)
            continue;
        // Indexed paths are distinct, so the stored hash code is enough to place them and no text
        // is compared. The larger mask uses one more bit: hash code 100 moves from slot 36 of 64
        // to slot 100 of 128.
        INT32 slot_index = INT32(slot.HashCode & UINT32(new_count - 1));
        while (slot_array[slot_index].EntryNumber != 0)
            slot_index = (slot_index + 1) & (new_count - 1);
        slot_array[slot_index] = slot;
    }
    PathSlotArray.SwapItems(slot_array);
    return true;
}

// Points the index at the entry and takes over the slot when the path is already indexed, so the
// entry indexed last wins. If the slots cannot grow for a new path, the entry stays in the lists
// but look-ups by path do not find it.
void SCRIPT_PROPERTY_TABLE::IndexEntryPath(INT32 entry_number)
{
    const PRIMITIVE_TEXT &path = Paths[entry_number];
    const UINT32 hash_code = path.GetHashCode();
    Entries[entry_number].PathHashCode = hash_code;
    INT32 slot_index = FindPathSlot(path, hash_code);
    if (slot_index == NO_INDEX || PathSlotArray[slot_index].EntryNumber == 0)
    {
        // A new path keeps the slots at most half full.
        if (2 * (IndexedPathCount + 1) > PathSlotArray.GetItemCount())
        {
            // With 64 slots the 32nd path still fits, as 64 > 64 is false; the 33rd needs 66, so
            // the slots double to 128. An empty index gets its 64 slots here.
            if (!GrowPathSlots())
                return;
            // Growing placed the slots anew, so the slot found before no longer counts.
            slot_index = FindPathSlot(path, hash_code);
        }
        ++IndexedPathCount;
    }
    // The entry number is stored one higher because 0 means a free slot.
    PathSlotArray[slot_index] = {hash_code, entry_number + 1};
}

// The entry is marked as kept, so it outlives ClearDefinedValues.
void SCRIPT_PROPERTY_TABLE::SetValue(const PRIMITIVE_TEXT &path, const SCRIPT_EXPRESSION_VALUE &value)
{
    AddEntry(path, value, 1);
}

// Until ClearDefinedValues drops it, the entry hides an older value of the same path, even a kept
// one.
void SCRIPT_PROPERTY_TABLE::DefineValue(const PRIMITIVE_TEXT &path, const SCRIPT_EXPRESSION_VALUE &value)
{
    AddEntry(path, value, 0);
}

// Brings back the values that were set: after SetValue of 1 and DefineValue of 2 at one path a
// look-up gives 2, and after this call 1 again. Entries change place, so a value address taken
// earlier may then show another entry's value.
void SCRIPT_PROPERTY_TABLE::ClearDefinedValues()
{
    // Moving the kept entries to the front and indexing them again in order stores exactly
    // what setting them again would.
    const INT32 entry_count = Entries.GetItemCount();
    INT32 kept_count = 0;
    for (INT32 entry_number = 0; entry_number < entry_count; ++entry_number)
    {
        if (Entries[entry_number].ItIsKept == 0)
            continue;
        if (kept_count != entry_number)
        {
            // The target lies before the source, so the copy overwrites only an entry already
            // handled: of kept, defined, kept, entry 2 moves to 1. The path's hash code is left
            // out because IndexEntryPath computes it again.
            Paths[kept_count].Assign(Paths[entry_number]);
            Entries[kept_count].Value.Assign(Entries[entry_number].Value);
            Entries[kept_count].ItIsKept = 1;
            Entries[kept_count].SourceFileIndex = Entries[entry_number].SourceFileIndex;
            Entries[kept_count].SourceLine = Entries[entry_number].SourceLine;
        }
        ++kept_count;
    }
    Paths.SetItemCount(kept_count);
    Entries.SetItemCount(kept_count);
    // The slots still hold the old entry numbers and must go before the packed entries are
    // indexed.
    ClearPathIndex();
    for (INT32 entry_number = 0; entry_number < kept_count; ++entry_number)
        IndexEntryPath(entry_number);
}

// Slots and path count are reset together because the growth test compares them; the next path
// indexed starts again with 64 slots.
void SCRIPT_PROPERTY_TABLE::ClearPathIndex()
{
    PathSlotArray.SetItemCount(0);
    IndexedPathCount = 0;
}

// Three arguments give APPLICATION\ArgumentCount = 3 and the values APPLICATION\Argument0 to
// APPLICATION\Argument2, as kept entries. A negative count is taken as 0, and a null array or a
// null argument gives empty texts.
void SCRIPT_PROPERTY_TABLE::SetCommandLineVariables(const char *const *arguments, INT32 count)
{
    VALIDATE(count >= 0);
    if (count < 0)
        count = 0;
    SetValue("APPLICATION\\ArgumentCount", SCRIPT_EXPRESSION_VALUE(count));
    for (INT32 index = 0; index < count; ++index)
    {
        PRIMITIVE_TEXT path("APPLICATION\\Argument");
        char digits[16];
        const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), index);
        // std::to_chars writes no closing null, so the length comes from its end pointer; 16
        // characters hold any INT32.
        path.AppendCharacters(digits, INT32(result.ptr - digits));
        const char *argument = arguments != nullptr ? arguments[index] : nullptr;
        SetValue(path, SCRIPT_EXPRESSION_VALUE(argument != nullptr ? argument : ""));
    }
}

// The source paths and the current source stay, so entries added afterwards still get a valid file
// index.
void SCRIPT_PROPERTY_TABLE::Clear()
{
    Paths.SetItemCount(0);
    Entries.SetItemCount(0);
    ClearPathIndex();
}

// Sets the file and line that AddEntry copies into later entries. A file path is stored once and
// entries hold its index; an empty path means no file.
void SCRIPT_PROPERTY_TABLE::SetSource(const PRIMITIVE_TEXT &path, INT32 line)
{
    SourceLine = line;
    if (path.IsEmpty())
    {
        SourceFileIndex = NO_INDEX;
        return;
    }
    // Successive lines of one file skip the search below.
    if (SourceFileIndex != NO_INDEX && SourcePaths[SourceFileIndex].IsEqualToText(path))
        return;
    for (INT32 index = 0; index < SourcePaths.GetItemCount(); ++index)
        if (SourcePaths[index].IsEqualToText(path))
        {
            SourceFileIndex = index;
            return;
        }
    // The count before the path is added is the index it will get.
    SourceFileIndex = SourcePaths.GetItemCount();
    static_cast<PRIMITIVE_TEXT *>(SourcePaths.AddItem())->Assign(path);
}

const PRIMITIVE_TEXT &SCRIPT_PROPERTY_TABLE::GetEntrySourcePath(INT32 entry_number) const
{
    const INT32 file_index = Entries[entry_number].SourceFileIndex;
    return file_index == NO_INDEX ? PRIMITIVE_TEXT::GetEmptyText() : SourcePaths[file_index];
}

// Returns the address of the newest value at the path, or null when there is none. Adding entries
// does not move the value.
const SCRIPT_EXPRESSION_VALUE *SCRIPT_PROPERTY_TABLE::FindStoredValue(const PRIMITIVE_TEXT &path) const
{
    const INT32 slot_index = FindPathSlot(path, path.GetHashCode());
    if (slot_index == NO_INDEX || PathSlotArray[slot_index].EntryNumber == 0)
        return nullptr;
    return &Entries[PathSlotArray[slot_index].EntryNumber - 1].Value;
}

bool SCRIPT_PROPERTY_TABLE::HasValue(const PRIMITIVE_TEXT &path) const
{
    return FindStoredValue(path) != nullptr;
}

// Gives the stored value itself, not a copy, and null when the path is absent.
bool SCRIPT_PROPERTY_TABLE::FindValue(const SCRIPT_EXPRESSION_VALUE *&value, const PRIMITIVE_TEXT &path) const
{
    value = FindStoredValue(path);
    return value != nullptr;
}

bool SCRIPT_PROPERTY_TABLE::FindValueCopy(SCRIPT_EXPRESSION_VALUE &value, const PRIMITIVE_TEXT &path) const
{
    const SCRIPT_EXPRESSION_VALUE *stored_value = FindStoredValue(path);
    // The caller's value stays as it was when the path is absent.
    if (stored_value == nullptr)
        return false;
    value.Assign(*stored_value);
    return true;
}

const SCRIPT_EXPRESSION_VALUE *SCRIPT_PROPERTY_TABLE::GetValueAddress(const PRIMITIVE_TEXT &path) const
{
    return FindStoredValue(path);
}

namespace
{
// The typed look-ups: GETTER converts the stored value.
template <typename VALUE, typename GETTER>
bool FindConverted(const SCRIPT_EXPRESSION_VALUE *stored_value, VALUE &value, GETTER getter)
{
    // An absent path leaves the value untouched, so a caller can preset it.
    if (stored_value == nullptr)
        return false;
    value = (stored_value->*getter)();
    return true;
}

template <typename VALUE, typename GETTER>
VALUE GetConverted(const SCRIPT_EXPRESSION_VALUE *stored_value, const VALUE &default_value, GETTER getter)
{
    // Only a stored value is converted; the default comes back as given.
    return stored_value != nullptr ? (stored_value->*getter)() : default_value;
}
} // namespace

bool SCRIPT_PROPERTY_TABLE::FindBool(bool &value, const PRIMITIVE_TEXT &path) const
{
    return FindConverted(FindStoredValue(path), value, &SCRIPT_EXPRESSION_VALUE::GetBool);
}

bool SCRIPT_PROPERTY_TABLE::FindNatural(UINT32 &value, const PRIMITIVE_TEXT &path) const
{
    return FindConverted(FindStoredValue(path), value, &SCRIPT_EXPRESSION_VALUE::GetNatural);
}

bool SCRIPT_PROPERTY_TABLE::FindInt32(INT32 &value, const PRIMITIVE_TEXT &path) const
{
    return FindConverted(FindStoredValue(path), value, &SCRIPT_EXPRESSION_VALUE::GetInt32);
}

bool SCRIPT_PROPERTY_TABLE::FindReal(REAL32 &value, const PRIMITIVE_TEXT &path) const
{
    return FindConverted(FindStoredValue(path), value, &SCRIPT_EXPRESSION_VALUE::GetReal);
}

bool SCRIPT_PROPERTY_TABLE::FindVector2(MATH_VECTOR_2 &value, const PRIMITIVE_TEXT &path) const
{
    return FindConverted(FindStoredValue(path), value, &SCRIPT_EXPRESSION_VALUE::GetVector2);
}

bool SCRIPT_PROPERTY_TABLE::FindVector3(MATH_VECTOR_3 &value, const PRIMITIVE_TEXT &path) const
{
    return FindConverted(FindStoredValue(path), value, &SCRIPT_EXPRESSION_VALUE::GetVector3);
}

bool SCRIPT_PROPERTY_TABLE::FindVector4(MATH_VECTOR_4 &value, const PRIMITIVE_TEXT &path) const
{
    return FindConverted(FindStoredValue(path), value, &SCRIPT_EXPRESSION_VALUE::GetVector4);
}

bool SCRIPT_PROPERTY_TABLE::FindText(PRIMITIVE_TEXT &value, const PRIMITIVE_TEXT &path) const
{
    const SCRIPT_EXPRESSION_VALUE *stored_value = FindStoredValue(path);
    if (stored_value == nullptr)
        return false;
    stored_value->CopyText(value);
    return true;
}

// True only when the value's text is exactly "true", and false for an absent path. The overload
// with a default asks the value's own GetBool instead.
bool SCRIPT_PROPERTY_TABLE::GetBool(const PRIMITIVE_TEXT &path) const
{
    const SCRIPT_EXPRESSION_VALUE *stored_value = FindStoredValue(path);
    if (stored_value == nullptr)
        return false;
    const PRIMITIVE_TEXT text = stored_value->GetText();
    return text.GetCharacterCount() == 4 && text.IsEqualToCharacters("true");
}

bool SCRIPT_PROPERTY_TABLE::GetBool(const PRIMITIVE_TEXT &path, bool default_value) const
{
    return GetConverted(FindStoredValue(path), default_value, &SCRIPT_EXPRESSION_VALUE::GetBool);
}

// An absent path gives 0 by way of the overload with a default; the numeric, vector and text
// getters below do the same with their zero or empty value.
UINT32 SCRIPT_PROPERTY_TABLE::GetNatural(const PRIMITIVE_TEXT &path) const
{
    return GetNatural(path, 0);
}

UINT32 SCRIPT_PROPERTY_TABLE::GetNatural(const PRIMITIVE_TEXT &path, UINT32 default_value) const
{
    return GetConverted(FindStoredValue(path), default_value, &SCRIPT_EXPRESSION_VALUE::GetNatural);
}

INT32 SCRIPT_PROPERTY_TABLE::GetInt32(const PRIMITIVE_TEXT &path) const
{
    return GetInt32(path, 0);
}

INT32 SCRIPT_PROPERTY_TABLE::GetInt32(const PRIMITIVE_TEXT &path, INT32 default_value) const
{
    return GetConverted(FindStoredValue(path), default_value, &SCRIPT_EXPRESSION_VALUE::GetInt32);
}

REAL32 SCRIPT_PROPERTY_TABLE::GetReal(const PRIMITIVE_TEXT &path) const
{
    return GetReal(path, 0.0f);
}

REAL32 SCRIPT_PROPERTY_TABLE::GetReal(const PRIMITIVE_TEXT &path, REAL32 default_value) const
{
    return GetConverted(FindStoredValue(path), default_value, &SCRIPT_EXPRESSION_VALUE::GetReal);
}

MATH_VECTOR_2 SCRIPT_PROPERTY_TABLE::GetVector2(const PRIMITIVE_TEXT &path) const
{
    return GetVector2(path, MATH_VECTOR_2(0.0f, 0.0f));
}

MATH_VECTOR_2 SCRIPT_PROPERTY_TABLE::GetVector2(const PRIMITIVE_TEXT &path,
                                                const MATH_VECTOR_2 &default_value) const
{
    return GetConverted(FindStoredValue(path), default_value, &SCRIPT_EXPRESSION_VALUE::GetVector2);
}

MATH_VECTOR_3 SCRIPT_PROPERTY_TABLE::GetVector3(const PRIMITIVE_TEXT &path) const
{
    return GetVector3(path, MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
}

MATH_VECTOR_3 SCRIPT_PROPERTY_TABLE::GetVector3(const PRIMITIVE_TEXT &path,
                                                const MATH_VECTOR_3 &default_value) const
{
    return GetConverted(FindStoredValue(path), default_value, &SCRIPT_EXPRESSION_VALUE::GetVector3);
}

MATH_VECTOR_4 SCRIPT_PROPERTY_TABLE::GetVector4(const PRIMITIVE_TEXT &path) const
{
    return GetVector4(path, MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f));
}

MATH_VECTOR_4 SCRIPT_PROPERTY_TABLE::GetVector4(const PRIMITIVE_TEXT &path,
                                                const MATH_VECTOR_4 &default_value) const
{
    return GetConverted(FindStoredValue(path), default_value, &SCRIPT_EXPRESSION_VALUE::GetVector4);
}

PRIMITIVE_TEXT SCRIPT_PROPERTY_TABLE::GetText(const PRIMITIVE_TEXT &path) const
{
    return GetText(path, PRIMITIVE_TEXT::GetEmptyText());
}

PRIMITIVE_TEXT SCRIPT_PROPERTY_TABLE::GetText(const PRIMITIVE_TEXT &path,
                                              const PRIMITIVE_TEXT &default_value) const
{
    return GetConverted(FindStoredValue(path), default_value, &SCRIPT_EXPRESSION_VALUE::GetText);
}

// Lists entry numbers in the order of storing, including older entries whose path was stored
// again, so one path can appear more than once.
void SCRIPT_PROPERTY_TABLE::FindPathsWithPrefix(PRIMITIVE_INDEX_ARRAY &entry_numbers,
                                                const PRIMITIVE_TEXT &prefix) const
{
    entry_numbers.SetItemCount(0);
    for (INT32 entry_number = 0; entry_number < Paths.GetItemCount(); ++entry_number)
    {
        if (Paths[entry_number].HasPrefix(prefix))
            entry_numbers.AppendItem(entry_number);
    }
}

void SCRIPT_PROPERTY_TABLE::GetTextsWithPrefix(PRIMITIVE_TEXT_ROPE &texts, const PRIMITIVE_TEXT &prefix) const
{
    texts.SetItemCount(0);
    for (INT32 entry_number = 0; entry_number < Paths.GetItemCount(); ++entry_number)
    {
        const PRIMITIVE_TEXT &path = Paths[entry_number];
        // The entry counts only when a look-up of its path lands on this very value: for a path
        // stored as entries 3 and 7, only 7 is listed.
        if (path.HasPrefix(prefix) && FindStoredValue(path) == &Entries[entry_number].Value)
        {
            texts.SetItemCount(texts.GetItemCount() + 1);
            texts.GetLastItem() = Entries[entry_number].Value.GetText();
        }
    }
}

void SCRIPT_PROPERTY_TABLE::GetSectionNames(PRIMITIVE_TEXT_ROPE &names, const PRIMITIVE_TEXT &prefix,
                                            bool it_has_nested_sections) const
{
    names.SetItemCount(0);
    const INT32 prefix_count = prefix.GetCharacterCount();
    PRIMITIVE_TEXT section_path;
    PRIMITIVE_TEXT name;
    for (INT32 entry_number = 0; entry_number < Paths.GetItemCount(); ++entry_number)
    {
        const PRIMITIVE_TEXT &path = Paths[entry_number];
        if (!path.HasPrefix(prefix) || !path.HasSuffixCharacters("\\section"))
            continue;
        Entries[entry_number].Value.CopyText(section_path);
        // A section path shorter than the prefix and its closing backslash names nothing.
        const INT32 name_count = section_path.GetCharacterCount() - prefix_count - 1;
        if (name_count < 0)
            continue;
        section_path.CopyTextRange(name, prefix_count, name_count);
        INT32 backslash_index;
        if (!it_has_nested_sections && name.FindCharacter(backslash_index, '\\'))
            continue;
        // A section stored more than once is named once, at the place where it first appears.
        bool it_is_listed = false;
        for (INT32 name_index = 0; name_index < names.GetItemCount() && !it_is_listed; ++name_index)
            it_is_listed = names[name_index] == name;
        if (!it_is_listed)
            static_cast<PRIMITIVE_TEXT *>(names.AddItem())->Assign(name);
    }
}

// Logs the entries in the order of storing, older ones of a path included.
void SCRIPT_PROPERTY_TABLE::Dump() const
{
    PRIMITIVE_TEXT text;
    for (INT32 entry_number = 0; entry_number < Entries.GetItemCount(); ++entry_number)
    {
        Entries[entry_number].Value.CopyText(text);
        // Only the copy is changed; the stored value keeps its quotes.
        text.ReplaceCharacter('"', '^');
        LogFormat("Property[%d] : %s = %s\n", entry_number, Paths[entry_number].GetCharacters(),
                  text.GetCharacters());
    }
}

META_DEFINE_CLASS_BUILDER(SCRIPT_PROPERTY_TABLE)

void SCRIPT_PROPERTY_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_PROPERTY_TABLE", sizeof(SCRIPT_PROPERTY_TABLE),
                        META_OBJECT::GetStaticMetaType());
}
