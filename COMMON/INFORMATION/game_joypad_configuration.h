#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The joypad options: none yet; the group keeps its place among the options.
class GAME_JOYPAD_CONFIGURATION : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
};
