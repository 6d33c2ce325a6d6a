#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// A reflected object without fields, named for the animation node names of the name tables;
// nothing in the game makes one.
class GAME_ANIMATION_NODE_NAME : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
};
