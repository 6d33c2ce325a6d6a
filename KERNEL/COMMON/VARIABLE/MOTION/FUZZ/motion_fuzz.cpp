#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("motion");
    return folder;
}

// Evaluates every curve of the motion at times before, inside and after it, decodes its first
// and last samples and extracts its curves.
void UseMotion(const VARIABLE_MOTION &motion)
{
    const REAL32 duration = motion.GetDuration().GetSecondCount();
    for (INT32 curve_index = 0; curve_index < motion.GetCurveCount(); ++curve_index)
    {
        REAL32 value[16] = {};
        for (const REAL32 seconds : {-0.5f, 0.0f, 0.03f, duration * 0.5f, duration, duration + 1.0f})
            motion.GetValue(value, PRIMITIVE_TIME(seconds), curve_index);
        if (motion.Compression.SampleCount > 0)
        {
            motion.DecodeSample(value, 0, curve_index);
            motion.DecodeSample(value, motion.Compression.SampleCount - 1, curve_index);
        }
        motion.GetCurveValueKind(curve_index);
    }
    VARIABLE_MOTION_CURVE_TABLE table;
    motion.ExtractCurveTable(table);
    PRIMITIVE_INT32_ARRAY indices;
    motion.FindEventsInTimeRange(indices, PRIMITIVE_TIME(0.0f), PRIMITIVE_TIME(duration));
}

// Reads the input through a motion table of its own as a motion file and as a motion list, and
// uses every motion read.
void ReadMotion(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz.bin", bytes, byte_count);
    const PRIMITIVE_TEXT name = folder.GetLogicalPath("fuzz");
    {
        COUNTED_REF_TO_<VARIABLE_MOTION_TABLE> table(new VARIABLE_MOTION_TABLE);
        if (VARIABLE_MOTION *motion = table->GetMotion(PRIMITIVE_NAME(name)))
            UseMotion(*motion);
        ClearPendingError();
        table->LoadMotionList(name);
        ClearPendingError();
        for (INT32 index = 0; index < table->GetMotionCount(); ++index)
            UseMotion(*table->GetMotionAt(index));
    }
    ClearPendingError();
    folder.Unmount();
}

// A motion of a rotation, a vector and a real curve compressed at the level.
VARIABLE_MOTION_REF MakeSeedMotion(INT32 level, bool it_cycles)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    AddMotionTestCurve(table, "real_motion_fuzz", {{0.0f}, {0.5f}, {2.0f}, {1.5f}, {-1.0f}});
    AddMotionTestCurve(
        table, "vector_motion_fuzz",
        {{0.0f, 1.0f, 2.0f}, {0.5f, 1.5f, 2.5f}, {1.0f, 2.0f, 3.0f}, {1.5f, 2.5f, 3.5f}, {2.0f, 3.0f, 4.0f}});
    AddMotionTestCurve(table, "rotation_motion_fuzz",
                       {{0.0f, 0.0f, 0.0f, 1.0f},
                        {0.0f, 0.6f, 0.0f, 0.8f},
                        {0.6f, 0.0f, 0.0f, 0.8f},
                        {0.0f, 0.0f, 0.6f, 0.8f},
                        {0.0f, 0.0f, 0.0f, 1.0f}});
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("seed", table, it_cycles, level);
    motion->EventTable.AddEventFromLine(PRIMITIVE_TEXT("2 SOUND_step\n"));
    motion->EventTable.AddEventFromLine(PRIMITIVE_TEXT("3 HIT_left\n"));
    return motion;
}

// Appends the motion file of each level, then the motion list of two motions.
void WriteMotionSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (INT32 level = 0; level < 4; ++level)
    {
        const VARIABLE_MOTION_REF motion = MakeSeedMotion(level, level % 2 == 0);
        seed_array.push_back(WriteMotionTestFile(*motion));
    }
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteUINT32(2);
    for (INT32 level : {1, 3})
    {
        VARIABLE_MOTION_REF motion = MakeSeedMotion(level, false);
        VARIABLE_MOTION_REF::GetStaticMetaType()->Serialize(&motion, stream);
    }
    stream.Close();
    seed_array.push_back(GetFuzzStreamBytes(stream));
}
} // namespace

FUZZ_TARGET(motion, ReadMotion, WriteMotionSeeds);
