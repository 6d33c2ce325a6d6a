/*
 * Keeps the use counts of name table entries in step while volatile names change. SetText, Assign
 * and Clear share one order: obtain the new index, store it, then release the old one through
 * ReleaseIndex. Index 0 is the empty name and is not counted.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_volatile_name.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
// Releases a use of the index; nothing for index 0 or once the table is shut down.
void ReleaseIndex(INT32 index)
{
    if (index != 0 && PRIMITIVE_NAME_TEXT_TABLE::HasInstance())
        PRIMITIVE_NAME_TEXT_TABLE::GetInstance()->ReleaseUse(index);
}
} // namespace

void PRIMITIVE_VOLATILE_NAME::SetText(const char *characters)
{
    INT32 new_index = 0;
    if (characters != nullptr && characters[0] != 0)
    {
        PRIMITIVE_NAME_TEXT_TABLE *table = PRIMITIVE_NAME_TEXT_TABLE::GetInstance();
        if (table == nullptr)
            RAISE_ERROR(PRIMITIVE_ERROR, "A name is looked up after the name table's shutdown.");
        else
            new_index = table->FindOrAddName(characters, false);
    }
    // The new entry is found before the old one is released, so setting the same text again does
    // not drop its last use in between.
    const INT32 old_index = Index;
    Index = new_index;
    ReleaseIndex(old_index);
}

void PRIMITIVE_VOLATILE_NAME::Assign(const PRIMITIVE_VOLATILE_NAME &other)
{
    // Adding first keeps the entry in use on self-assignment.
    if (other.Index != 0 && PRIMITIVE_NAME_TEXT_TABLE::HasInstance())
        PRIMITIVE_NAME_TEXT_TABLE::GetInstance()->AddUse(other.Index);
    const INT32 old_index = Index;
    Index = other.Index;
    ReleaseIndex(old_index);
}

void PRIMITIVE_VOLATILE_NAME::Clear()
{
    const INT32 old_index = Index;
    Index = 0;
    ReleaseIndex(old_index);
}

UINT32 PRIMITIVE_VOLATILE_NAME::GetHashCode() const
{
    // Hashes the characters, so the result does not depend on which index the table gave the name.
    return GetTextHashCode(GetNameCharacters());
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_VOLATILE_NAME)

void PRIMITIVE_VOLATILE_NAME::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_VOLATILE_NAME", sizeof(PRIMITIVE_VOLATILE_NAME), nullptr);
}
