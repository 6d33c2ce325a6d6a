#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The key under which the texture and shader pools file an entry: a text, compared by length
// and bytes.
class GRAPHIC_POOL_KEY : public META_OBJECT
{
public:
    PRIMITIVE_TEXT KeyText;

    // An empty text.
    GRAPHIC_POOL_KEY() = default;
    // A copy of the other key's text.
    GRAPHIC_POOL_KEY(const GRAPHIC_POOL_KEY &other) : META_OBJECT(other), KeyText(other.KeyText) {}
    // The text given.
    explicit GRAPHIC_POOL_KEY(const PRIMITIVE_TEXT &key_text) : KeyText(key_text) {}
    ~GRAPHIC_POOL_KEY() override = default;

    // True when both texts have the same length and the same bytes.
    bool operator==(const GRAPHIC_POOL_KEY &other) const;

    META_DECLARE_CLASS()
    // Adds the persistent "KeyText".
    static void RegisterMetaMembers(META_TYPE &type);
};
