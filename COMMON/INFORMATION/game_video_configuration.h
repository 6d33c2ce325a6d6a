#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The video options: none yet; the group keeps its place among the options.
class GAME_VIDEO_CONFIGURATION : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
};
