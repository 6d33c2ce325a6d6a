#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class META_TYPE;

// The flat form of a type whose instances a stream moves as one piece of bytes: the stock walk
// of the type and of its ancestors comes down to object identities and runs of plain fields,
// listed here in stream order with their offsets in the instance. A type that calls its own
// Serialize anywhere, or holds any other field, has no flat form.
class META_STREAM_PLAN
{
public:
    // The most steps and bytes a flat form holds.
    static constexpr INT32 STEP_LIMIT = 8;
    static constexpr INT32 BYTE_LIMIT = 248;

    // What a step moves.
    enum class STEP_KIND : UINT8
    {
        // The plain bytes of a run of fields.
        Bytes,
        // The 32-bit id of the object part at the offset.
        Identity
    };
    struct STEP
    {
        INT32 Offset;
        INT32 ByteCount;
        STEP_KIND Kind;
    };

    // Works out the flat form of the type; false when it has none. An input plan also needs
    // every ancestor with the stock walk to be listed by the stream unchanged.
    bool Build(const META_TYPE &type, bool it_is_input);

    // Returns the number of steps and the step of the index.
    INT32 GetStepCount() const { return StepCount; }
    const STEP &GetStep(INT32 index) const { return StepArray[index]; }
    // Returns the byte count of the whole piece.
    INT32 GetByteCount() const { return ByteCount; }

private:
    // Appends the flat form of the part of the type at the offset; false when it has none.
    bool AddPart(const META_TYPE &type, INT32 offset, bool it_is_input);
    // Appends a step, joining a run of bytes to the run before it when they touch; false past
    // the limits.
    bool AddStep(STEP_KIND kind, INT32 offset, INT32 byte_count);

    STEP StepArray[STEP_LIMIT];
    INT32 StepCount = 0;
    INT32 ByteCount = 0;
};
