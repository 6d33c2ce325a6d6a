#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// One line of a list box: a dictionary label, or a literal text shown when the label is empty,
// and any object the owner keeps with it.
class ITEM : public META_OBJECT
{
public:
    // The dictionary label; the empty name shows the literal text.
    PRIMITIVE_NAME TextLabel;
    // The text shown without a label; not reflected.
    FOREIGN_TEXT LiteralText;
    // Whatever the owner attaches to the item.
    META_OBJECT_REF Data;

    // No label, no text, no data.
    ITEM();

    META_DECLARE_CLASS()
    // Registers "TextLabel" and "Data", persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
