#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

// The text of a polyline or polygon: the text of its point table.
template <typename CLASS> class GEOMETRIC_POINT_CHAIN_TYPE_OF_ : public META_TYPE
{
public:
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        static_cast<CLASS *>(address)->ToText(text, flags);
    }
};
