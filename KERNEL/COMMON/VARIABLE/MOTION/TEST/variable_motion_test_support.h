#pragma once

#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"

#include <initializer_list>
#include <string>
#include <vector>

// Tells whether a text the collector received holds the part.
inline bool HasMotionTestLineWith(const TEST_DIAGNOSTICS &diagnostics, const std::string &part)
{
    for (const std::string &line : diagnostics.GetTexts())
    {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// The identifier of a field name in the stack table.
inline UINT16 GetMotionTestField(const char *name)
{
    return VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME(name));
}

// Appends a curve of the field with the samples, four reals each (unused ones 0), at 0.04 s.
inline VARIABLE_MOTION_CURVE &AddMotionTestCurve(VARIABLE_MOTION_CURVE_TABLE &table, const char *name,
                                                 std::initializer_list<std::vector<REAL32>> samples)
{
    VARIABLE_MOTION_CURVE &curve = table.AddCurve();
    curve.FieldIdentifier = GetMotionTestField(name);
    curve.SetSampleCount(INT32(samples.size()));
    INT32 index = 0;
    for (const std::vector<REAL32> &sample : samples)
    {
        for (size_t component = 0; component < sample.size() && component < 4; ++component)
            curve.GetSample(index).ComponentArray[component] = sample[component];
        ++index;
    }
    return curve;
}

// A motion of the name compressed from the whole table at the level.
inline VARIABLE_MOTION_REF MakeMotionTestMotion(const char *name, VARIABLE_MOTION_CURVE_TABLE &table,
                                                bool it_cycles, INT32 level = 0)
{
    VARIABLE_MOTION_REF motion(new VARIABLE_MOTION);
    motion->Name = PRIMITIVE_NAME(name);
    motion->Compress(table, table.GetMainPhase(it_cycles), level);
    return motion;
}

// The bytes of a motion file holding the motion.
inline std::vector<UINT8> WriteMotionTestFile(VARIABLE_MOTION &motion)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    VARIABLE_MOTION_REF reference(&motion);
    VARIABLE_MOTION_REF::GetStaticMetaType()->Serialize(&reference, stream);
    stream.Close();
    return stream.Bytes;
}

// Reads a motion file's bytes; returns the error raised and cleared, "" when none.
inline std::string ReadMotionTestFile(VARIABLE_MOTION_REF &motion, const std::vector<UINT8> &bytes)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    if (!IsErrorPending())
        VARIABLE_MOTION_REF::GetStaticMetaType()->Serialize(&motion, stream);
    if (!IsErrorPending())
        stream.Close();
    std::string error = TakePendingErrorMessage();
    if (stream.ItIsOpen())
        stream.CloseBase();
    ClearPendingError();
    return error;
}

// The value of the motion's curve of the field at the time.
inline std::vector<REAL32> GetMotionTestValue(const VARIABLE_MOTION &motion, const char *name, REAL32 seconds)
{
    REAL32 value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    motion.GetValue(value, PRIMITIVE_TIME(seconds), motion.GetCurveIndex(GetMotionTestField(name)));
    return std::vector<REAL32>(value, value + 4);
}
