/*
 * Runs arbitrary bytes through the motion event reader as an events text file, then queries the
 * events by name, time window and custom event. The reading function and the seed function meet in
 * the FUZZ_TARGET line, and the files go through one folder object kept between runs. Query
 * results are not compared with anything, so a run looks for failures inside the calls themselves.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_event_array.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstring>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("motion_events");
    return folder;
}

// Reads the input as a motion's "_events.txt" file, beside an included file of the folder, and
// asks the events for names and time windows.
void ReadMotionEvents(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    // Written before the read, so that an input that includes "shared.txt" finds it and gets STEP
    // as 4 and one more event line.
    folder.WriteFile("shared.txt", "#define STEP 4\n1 SOUND_shared\n");
    folder.WriteInput("fuzz_events.txt", bytes, byte_count);
    VARIABLE_MOTION_EVENT_ARRAY events;
    events.ReadEvents(folder.GetLogicalPath("fuzz_events.txt"));
    // Malformed input may raise an error; it is dropped here so that it does not carry over into
    // the queries.
    ClearPendingError();
    PRIMITIVE_INT32_ARRAY indices;
    const PRIMITIVE_NAME step("step");
    events.FindEventsByName(indices, step);
    events.FindEventsInTimeRange(indices, PRIMITIVE_TIME(0.0f), PRIMITIVE_TIME(1.0f));
    events.FindEventsByNameInTimeRange(indices, step, PRIMITIVE_TIME(-1.0f), PRIMITIVE_TIME(100.0f));
    INT32 index = 0;
    PRIMITIVE_TIME time;
    events.FindEvent(index, 0, step);
    events.FindCustomEvent(index, PRIMITIVE_NAME("HIT"), PRIMITIVE_NAME("left"));
    events.FindFirstEventInTimeRange(index, PRIMITIVE_TIME(0.0f), PRIMITIVE_TIME(10.0f));
    events.GetCustomEventTime(time, PRIMITIVE_NAME("HIT"), PRIMITIVE_NAME("left"));
    events.Dump();
    ClearPendingError();
    folder.Unmount();
}

void WriteMotionEventsSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array, "-- steps\n2 SOUND_step\n12 sound_step\n7 CUSTOMSOUND_bell\n25 HIT_left\n");
    // STEP comes from the included file, so 4 > 2 keeps the LATER line, which then starts with 30.
    AppendSeedText(seed_array,
                   "#include \"shared.txt\"\n#define LATER 30\n#if STEP > 2\nLATER SOUND_late\n#endif\n"
                   "x\n3 FOOT_STEP_right extra words\n");
}
} // namespace

FUZZ_TARGET(motion_events, ReadMotionEvents, WriteMotionEventsSeeds);
