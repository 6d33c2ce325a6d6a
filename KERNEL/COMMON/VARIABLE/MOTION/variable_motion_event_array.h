#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_event.h"

class PRIMITIVE_TEXT;

// The timed events of a motion, in the order they were added (file order, not time order).
// Streamed as a 32-bit count followed by each event's attributes. Names compare by their
// interned index, times as floats; time windows include both ends. The appending queries add
// the indices of the matching events, in table order, to the caller's array and answer the
// number of events in the table.
class VARIABLE_MOTION_EVENT_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_MOTION_EVENT>
{
public:
    // Appends the indices of the events of the name.
    INT32 FindEventsByName(PRIMITIVE_INT32_ARRAY &indices, const PRIMITIVE_NAME &name) const;
    // Appends the indices of the events with first_time <= Time <= last_time.
    INT32 FindEventsInTimeRange(PRIMITIVE_INT32_ARRAY &indices, const PRIMITIVE_TIME &first_time,
                                const PRIMITIVE_TIME &last_time) const;
    // Appends the indices of the events of the name inside the window.
    INT32 FindEventsByNameInTimeRange(PRIMITIVE_INT32_ARRAY &indices, const PRIMITIVE_NAME &name,
                                      const PRIMITIVE_TIME &first_time,
                                      const PRIMITIVE_TIME &last_time) const;
    // Finds the first event of the type and name.
    bool FindEvent(INT32 &index, INT32 type, const PRIMITIVE_NAME &name) const;
    // Finds the first custom event of the custom type name and name.
    bool FindCustomEvent(INT32 &index, const PRIMITIVE_NAME &custom_type_name,
                         const PRIMITIVE_NAME &name) const;
    // Finds the first event inside the window.
    bool FindFirstEventInTimeRange(INT32 &index, const PRIMITIVE_TIME &first_time,
                                   const PRIMITIVE_TIME &last_time) const;
    // Finds the first event of the name inside the window.
    bool FindFirstEventByNameInTimeRange(INT32 &index, const PRIMITIVE_NAME &name,
                                         const PRIMITIVE_TIME &first_time,
                                         const PRIMITIVE_TIME &last_time) const;
    // Writes the time of the first event of the type and name; false, time untouched, when none.
    bool GetEventTime(PRIMITIVE_TIME &time, INT32 type, const PRIMITIVE_NAME &name) const;
    // Writes the time of the first custom event of the custom type name and name.
    bool GetCustomEventTime(PRIMITIVE_TIME &time, const PRIMITIVE_NAME &custom_type_name,
                            const PRIMITIVE_NAME &name) const;

    // Appends the events of an events file, read through the configuration preprocessor: per
    // line, the leading frame number and the field after the first blank ("SOUND_" or
    // "CUSTOMSOUND" in any case make a sound event named after the first '_', anything else a
    // custom event of the type before it), at frame x 0.04 s. Lines shorter than two characters
    // and "--" comments are skipped. False, nothing appended, with the error pending when the
    // file cannot be read.
    bool ReadEvents(const PRIMITIVE_TEXT &path);
    // Appends the event of one line of an events file; false for a skipped line.
    bool AddEventFromLine(const PRIMITIVE_TEXT &line);

    // Logs every event's text, each after "    += " and before a line end.
    void Dump() const;

    META_DECLARE_VALUE_CLASS()
};
