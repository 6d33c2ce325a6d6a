#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// A small record of one judoka: a counted object holding one object, released with it.
class GAME_JUDOKA : public META_COUNTED_OBJECT
{
public:
    // The held object; empty at construction.
    COUNTED_REF_TO_<META_COUNTED_OBJECT> HeldObject;

    META_DECLARE_CLASS()
};
