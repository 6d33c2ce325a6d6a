#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"

// A keyed table of shared values with the group name its new keys start with; the pools that
// derive from it give saving and loading their meaning.
template <typename VALUE, typename KEY> class GRAPHIC_POOL_OF_ : public META_OBJECT
{
public:
    typedef PRIMITIVE_DICTIONARY_OF_<VALUE, KEY> TABLE;

    // An empty table and group name.
    GRAPHIC_POOL_OF_() = default;

    // Writes the pool into the folder; nothing here.
    virtual void Save(const PRIMITIVE_TEXT &folder) { (void)folder; }
    // Merges the pool file of the name; nothing here.
    virtual void Load(const PRIMITIVE_TEXT &name) { (void)name; }

    TABLE Table;
    PRIMITIVE_TEXT GroupName;

    META_DECLARE_GENERIC_CLASS(GRAPHIC_POOL_OF_, META_OBJECT, VALUE, KEY)
    // "GRAPHIC_POOL_OF_<value,key>", ancestor META_OBJECT.
    static void DefineMetaType(META_TYPE &type)
    {
        type.AddAncestor(0, META_OBJECT::GetStaticMetaType());
        DefineGenericMetaType(type, "GRAPHIC_POOL_OF_", INT32(sizeof(GRAPHIC_POOL_OF_)),
                              {GetStaticMetaTypeOf<VALUE>(), GetStaticMetaTypeOf<KEY>()});
    }
};
