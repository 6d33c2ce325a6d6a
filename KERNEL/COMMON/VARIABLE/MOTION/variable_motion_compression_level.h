#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// How hard the compressor worked on a motion record.
enum VARIABLE_MOTION_COMPRESSION_LEVEL : INT32
{
    // Every sample of every component in 32 bits.
    VARIABLE_MOTION_COMPRESSION_LEVEL_Raw = 0,
    // Each component in as few bits as its precision allows.
    VARIABLE_MOTION_COMPRESSION_LEVEL_Quantized = 1,
    // Also every shorter sample count and every sequence length.
    VARIABLE_MOTION_COMPRESSION_LEVEL_Sequenced = 2,
    // Half the sample rate, quantised.
    VARIABLE_MOTION_COMPRESSION_LEVEL_HalfRate = 3
};
