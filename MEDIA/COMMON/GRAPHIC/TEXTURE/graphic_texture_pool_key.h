#pragma once

#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_pool_key.h"

// The key of a texture pool entry: the pool's group name, "/" and a name, in lower case.
class GRAPHIC_TEXTURE_POOL_KEY : public GRAPHIC_POOL_KEY
{
public:
    // An empty text.
    GRAPHIC_TEXTURE_POOL_KEY() = default;
    // A copy of the other key's text.
    GRAPHIC_TEXTURE_POOL_KEY(const GRAPHIC_TEXTURE_POOL_KEY &other) : GRAPHIC_POOL_KEY(other) {}
    // Copies the other key's text.
    GRAPHIC_TEXTURE_POOL_KEY &operator=(const GRAPHIC_TEXTURE_POOL_KEY &other)
    {
        KeyText = other.KeyText;
        return *this;
    }
    ~GRAPHIC_TEXTURE_POOL_KEY() override = default;

    // Sets the key text to the pool's group name, "/" and the text, with A-Z made lower case.
    virtual void SetKey(const PRIMITIVE_TEXT &text);

    META_DECLARE_CLASS()
};
