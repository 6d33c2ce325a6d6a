#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <initializer_list>

class META_STREAM;
class META_TYPE;

// What the math value types share in their registration: the Define of a fixed-layout value,
// its REAL32 attributes and its stream form.

// Sets the name and byte count of a value type, the simple flag on and the object flag off.
void DefineMathValueMetaType(META_TYPE &type, const char *name, INT32 byte_count);
// Adds REAL32 attributes of the names at byte offsets 0, 4, 8 and so on, each persistent (0x30).
void AddMathRealAttributes(META_TYPE &type, std::initializer_list<const char *> name_list);
// Writes or reads the bytes of a value as they lie in memory (little-endian floats), in one
// byte transfer of the stream; nothing while an error is pending.
void SerializeMathValue(META_STREAM &stream, void *address, INT32 byte_count);
