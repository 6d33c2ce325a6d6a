#pragma once

#include "KERNEL/COMMON/META/STREAM/meta_stream_plan.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"

// One entry of a stream's type table: the 16-byte trailer entry and what the stream knows of it.
struct META_STREAM_TYPE_ENTRY
{
    // Position of the type's name in the layout block.
    INT32 NamePosition = 0;
    // Byte count of a simple type, else 0.
    INT32 ByteCount = 0;
    INT32 AncestorCount = 0;
    INT32 AttributeCount = 0;
    // The type the entry stands for; on input the current type of the written name, or null.
    META_TYPE_REF Type;
    // Input: resolution ran.
    bool ItIsResolved = false;
    // Input: the written layout equals the current one.
    bool ItIsUnchanged = false;
    // Input: position of the first record in the layout block.
    INT32 RecordPosition = 0;
    // Whether the flat form of the type was worked out for this stream, and whether it has one.
    bool ItHasPlanState = false;
    bool ItHasPlan = false;
    META_STREAM_PLAN Plan;
};
