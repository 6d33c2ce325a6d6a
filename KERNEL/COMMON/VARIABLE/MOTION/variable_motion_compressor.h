#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compression.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_phase.h"

class VARIABLE_MOTION_CURVE_TABLE;

// The authoring side of motion compression: chooses, for a level, the sample count, the
// sequence length and each component's quantisation such that every decoded value stays
// within the component's precision.
class VARIABLE_MOTION_COMPRESSOR
{
public:
    // Returns the largest allowed difference between a decoded and a source component: 0.001
    // for the spine and limb joint rotations named by their endings, else by kind 0.002 for
    // angle triples, 0.005 for quaternions and rotations, 0 for matrices, 0.001 for the others.
    static REAL32 GetComponentPrecision(const char *field_name, INT32 value_kind);

    // Fills the record's headers, descriptors, counts and sample duration for the phase of the
    // curve table at the level: the cheapest candidate in total bits (the first of equals)
    // whose decoded components all stay within their precision, then sizes the bits. Level 0
    // keeps every sample in 32 bits; 1 quantises; 2 also tries every shorter sample count and
    // every sequence length; 3 halves the sample rate without checking the resampling.
    static void ChooseParameters(VARIABLE_MOTION_COMPRESSION &record,
                                 const VARIABLE_MOTION_CURVE_TABLE &table, const VARIABLE_MOTION_PHASE &phase,
                                 INT32 level);
};
