/*
 * Registers geometric classes with the meta system: values get no ancestor and their object flag
 * off, counted arrays an item type, an optional ancestor and the object flag on.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

void DefineGeometricValueMetaType(META_TYPE &type, const char *name, INT32 byte_count, bool it_is_simple)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.SetItIsSimple(it_is_simple);
    type.SetItIsObject(false);
}

void AddGeometricAttribute(META_TYPE &type, const char *name, uintptr_t offset, META_TYPE *attribute_type)
{
    // The empty META_TEXT and the persistent flag go with each attribute added here; name, offset
    // and type vary.
    type.AddAttribute(name, offset, attribute_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
}

void DefineGeometricArrayMetaType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type,
                                  META_TYPE *ancestor_type)
{
    type.SetItemType(item_type);
    DefineClassMetaType(type, name, byte_count, ancestor_type);
    type.SetItIsObject(true);
    if (item_type != nullptr)
        type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
}
