/*
 * Builds the reflection types of the entity holders and their arrays, and gives the arrays their
 * growth rule. Two helpers fill in the type descriptions, and two macros stamp out the same
 * members for each class, so a change to a macro body changes every class listed below it. The
 * header only forward-declares the targets; their full classes are included here because the
 * macros call GetStaticMetaType on them. The representation types at the end are registered
 * without a class.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_entity_reference.h"

#include "KERNEL/COMMON/META/OBJECT/meta_collection.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_character.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <cstdint>

namespace
{
// Names a reference (or, with it_is_link, a link) type whose reads expect the target's type.
void DefineHolderType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *target_type,
                      bool it_is_link)
{
    // A holder has no parent type; its target is known to the reflection only through the template
    // argument, and the flag set below decides between link and reference.
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(target_type, false, false, false));
    if (it_is_link)
        type.SetItIsLink(true);
    else
        type.SetItIsReference(true);
}

// Names an array type of the item type, a collection.
void DefineHolderArrayType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type)
{
    type.SetItemType(item_type);
    // Unlike a holder, an array has META_COLLECTION as parent, and its item type is given twice:
    // as the item type and as the template argument.
    DefineClassMetaType(type, name, byte_count, META_COLLECTION::GetStaticMetaType());
    type.SetItIsObject(true);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
}

// The capacity of a holder array's block that must grow past its capacity to count items: twice
// the old one, or the count when that is more. A block only grows, or goes when emptied.
INT32 GetGrownCapacity(INT32 capacity, INT32 count)
{
    // The first test also guards the doubling: past INT32_MAX / 2, 2 * capacity would overflow,
    // and the short circuit skips it. From capacity 4, a count of 5 gives 8, while a count of 20
    // gives 20.
    return capacity > INT32_MAX / 2 || count > 2 * capacity ? count : 2 * capacity;
}
} // namespace

// The registered name is the class name turned into text by #CLASS, so renaming a class also
// renames its type.
#define VIRTUAL_DEFINE_HOLDER(CLASS, TARGET, IT_IS_LINK)                                                     \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, META_COUNTED_HOLDER_TYPE_OF_<CLASS>>)        \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineHolderType(type, #CLASS, INT32(sizeof(CLASS)), TARGET::GetStaticMetaType(), IT_IS_LINK);       \
    }

// SetItemCount leaves the first block and the emptying to the base class, and picks the capacity
// itself in between. With 8 items in a block of 8, a count of 9 gives a block of 16, and counts up
// to 16 then keep it; going down to 3 keeps the capacity too, so later appends need no new block.
#define VIRTUAL_DEFINE_HOLDER_ARRAY(CLASS, ITEM)                                                             \
    META_DEFINE_CLASS_BUILDER(CLASS, META_CLASS_TYPE_OF_<CLASS, META_ARRAY_TYPE_OF_<CLASS>>)                 \
    void CLASS::DefineMetaType(META_TYPE &type)                                                              \
    {                                                                                                        \
        DefineHolderArrayType(type, #CLASS, INT32(sizeof(CLASS)), ITEM::GetStaticMetaType());                \
    }                                                                                                        \
    INT32 CLASS::SetItemCount(INT32 count)                                                                   \
    {                                                                                                        \
        const INT32 capacity = GetCurrentCapacity();                                                         \
        if (capacity == 0 || count <= 0)                                                                     \
            return PRIMITIVE_COUNTED_ARRAY_OF_<ITEM>::SetItemCount(count);                                   \
        SetStorage(count, count, count <= capacity ? capacity : GetGrownCapacity(capacity, count));          \
        return GetItemCount();                                                                               \
    }

// Each array here needs an item class with a reflection type of its own; VIRTUAL_REGION_REF is the
// one item class that this list does not define as a holder.
VIRTUAL_DEFINE_HOLDER(VIRTUAL_ENTITY_REF, VIRTUAL_ENTITY, false)
VIRTUAL_DEFINE_HOLDER(VIRTUAL_ENTITY_LINK, VIRTUAL_ENTITY, true)
VIRTUAL_DEFINE_HOLDER(VIRTUAL_POSITIONABLE_REF, VIRTUAL_POSITIONABLE, false)
VIRTUAL_DEFINE_HOLDER(VIRTUAL_POSITIONABLE_LINK, VIRTUAL_POSITIONABLE, true)
VIRTUAL_DEFINE_HOLDER(VIRTUAL_CHARACTER_REF, VIRTUAL_CHARACTER, false)
VIRTUAL_DEFINE_HOLDER_ARRAY(VIRTUAL_ENTITY_REF_ARRAY, VIRTUAL_ENTITY_REF)
VIRTUAL_DEFINE_HOLDER_ARRAY(VIRTUAL_ENTITY_LINK_ARRAY, VIRTUAL_ENTITY_LINK)
VIRTUAL_DEFINE_HOLDER_ARRAY(VIRTUAL_POSITIONABLE_REF_ARRAY, VIRTUAL_POSITIONABLE_REF)
VIRTUAL_DEFINE_HOLDER_ARRAY(VIRTUAL_POSITIONABLE_LINK_ARRAY, VIRTUAL_POSITIONABLE_LINK)
VIRTUAL_DEFINE_HOLDER_ARRAY(VIRTUAL_CHARACTER_REF_ARRAY, VIRTUAL_CHARACTER_REF)
VIRTUAL_DEFINE_HOLDER_ARRAY(VIRTUAL_REGION_REF_ARRAY, VIRTUAL_REGION_REF)

void DeclareVirtualRepresentationTypes()
{
    // These types add no members to META_COUNTED_OBJECT, so its size serves as their byte count.
    for (const char *name : {"VIRTUAL_ENTITY_REPRESENTATION", "VIRTUAL_ENTITY_SOLID_REPRESENTATION",
                             "VIRTUAL_ENTITY_GRAPHIC_REPRESENTATION"})
        FindMetaType(name, INT32(sizeof(META_COUNTED_OBJECT)));
}
