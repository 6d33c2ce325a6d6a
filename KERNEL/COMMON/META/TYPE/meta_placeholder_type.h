#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

// A type declared by name and byte count only: it has no ancestors, attributes or methods,
// creates nothing, and its instances are neither dumped, written as text nor serialised.
class META_PLACEHOLDER_TYPE : public META_TYPE
{
public:
    // A placeholder of the name and byte count.
    META_PLACEHOLDER_TYPE(const char *name, INT32 byte_count);

    bool IsPlaceholder() const override { return true; }
    void DumpAncestors(const void *, INT32) const override {}
    void DumpAttributes(const void *, INT32) const override {}
    void DumpObject(const void *, INT32) const override {}
    void ToText(void *, META_TEXT &, INT32) const override {}
    void SerializeAncestors(void *, META_STREAM &) const override {}
    void SerializeAttributes(void *, META_STREAM &) const override {}
    void Serialize(void *, META_STREAM &) const override {}
};
