#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

// The counted reference by which reflected objects hold a table.
class SCRIPT_PROPERTY_TABLE_REF : public COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE>
{
public:
    using COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE>::operator=;

    // Writes the text form: "@obj_" and the table's address in decimal, or "0" for null.
    void CopyText(PRIMITIVE_TEXT &text) const;

    META_DECLARE_VALUE_CLASS()
};
