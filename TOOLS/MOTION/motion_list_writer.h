#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"

#include <string>
#include <vector>

// The bytes of a motion list file (the game loads "anim_pak.bin"): a meta stream with header
// holding the 32-bit motion count, then one object reference per motion in the given order,
// each a whole motion with its name, record, properties and events. The motion table's
// LoadMotionList reads it back. False with a message for a null motion or a stream failure;
// no error stays pending.
bool WriteMotionList(PRIMITIVE_UINT8_ARRAY &bytes, std::string &message,
                     const std::vector<VARIABLE_MOTION_REF> &motions);

// Writes the motion list file to the physical path, replacing a file there whole. False with a
// message when it cannot be made or written; no error stays pending.
bool SaveMotionList(std::string &message, const std::vector<VARIABLE_MOTION_REF> &motions,
                    const PRIMITIVE_TEXT &path);
