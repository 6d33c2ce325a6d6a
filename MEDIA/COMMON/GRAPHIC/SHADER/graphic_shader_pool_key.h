#pragma once

#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_pool_key.h"

// The key of a shader pool entry: a group name, "/" and a shader name, in lower case when the
// program built it.
class GRAPHIC_SHADER_POOL_KEY : public GRAPHIC_POOL_KEY
{
public:
    // An empty text.
    GRAPHIC_SHADER_POOL_KEY() = default;
    // A copy of the other key's text.
    GRAPHIC_SHADER_POOL_KEY(const GRAPHIC_SHADER_POOL_KEY &other) : GRAPHIC_POOL_KEY(other) {}
    // Copies the other key's text.
    GRAPHIC_SHADER_POOL_KEY &operator=(const GRAPHIC_SHADER_POOL_KEY &other)
    {
        KeyText = other.KeyText;
        return *this;
    }
    ~GRAPHIC_SHADER_POOL_KEY() override = default;

    // Sets the key text to the shader pool's group name, "/" and the name, with A-Z made lower
    // case.
    virtual void SetFromName(const PRIMITIVE_TEXT &name);

    META_DECLARE_CLASS()
};
