/*
 * Searches a motion's events, fills them from text files, streams them and logs them. The searches
 * share two templates, one collecting the index of each accepted event and one stopping at the
 * first, while the public methods supply the test. ReadEvents passes a file through the script
 * preprocessor and hands each line to AddEventFromLine, which appends an event or skips the line.
 * Events stay in the order they were added, not sorted by time, so the searches scan from the
 * start.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_event_array.h"

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"

namespace
{
// The bytes of one streamed event: time, two names and the type.
constexpr INT32 EVENT_BYTE_COUNT = 16;
// The length of one frame of the events files.
constexpr REAL32 EVENT_FRAME_DURATION = 0.04f;

// Tells whether the time lies inside the window, both ends included.
bool IsInTimeRange(const PRIMITIVE_TIME &time, const PRIMITIVE_TIME &first_time,
                   const PRIMITIVE_TIME &last_time)
{
    // Two windows that share an end both contain an event lying exactly on it. A window whose
    // first time is after its last contains nothing.
    return first_time <= time && time <= last_time;
}

// Appends the indices of the events the test accepts and answers the event count.
template <typename TEST>
INT32 AppendMatchingEvents(const VARIABLE_MOTION_EVENT_ARRAY &events, PRIMITIVE_INT32_ARRAY &indices,
                           const TEST &test)
{
    // Matches are added behind whatever the caller's array already holds; it is not emptied first.
    for (INT32 index = 0; index < events.GetItemCount(); ++index)
    {
        if (test(events[index]))
            indices.AppendItem(index);
    }
    // This is the number of events searched, not of matches: 3 hits among 10 events append 3
    // indices and return 10.
    return events.GetItemCount();
}

// Finds the first event the test accepts.
template <typename TEST>
bool FindFirstMatchingEvent(const VARIABLE_MOTION_EVENT_ARRAY &events, INT32 &index, const TEST &test)
{
    for (INT32 event_index = 0; event_index < events.GetItemCount(); ++event_index)
    {
        if (test(events[event_index]))
        {
            // The index is written only on a hit, so after false the caller's variable keeps its
            // old value.
            index = event_index;
            return true;
        }
    }
    return false;
}

// The array type: each event through its own type, never as raw bytes, since names are
// process-wide indices.
class VARIABLE_MOTION_EVENT_ARRAY_TYPE : public META_ARRAY_TYPE_OF_<VARIABLE_MOTION_EVENT_ARRAY>
{
public:
    // Streams the item count, then the events one by one. Names go through their own meta type
    // this way, since an index valid in this process means nothing in another.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        VARIABLE_MOTION_EVENT_ARRAY &events = *static_cast<VARIABLE_MOTION_EVENT_ARRAY *>(address);
        const INT32 count = SerializeItemCount(stream, events.GetItemCount(), EVENT_BYTE_COUNT);
        // A negative count signals that the count could not be streamed; the array is then left
        // untouched.
        if (count < 0)
            return;
        // Only reading resizes the array, and it must do so before the loop takes references to
        // the items.
        if (!IsOutputStream(stream))
            events.SetItemCount(count);
        META_TYPE *event_type = VARIABLE_MOTION_EVENT::GetStaticMetaType();
        // The error test before each event stops the loop after the first failure. When reading,
        // the array then keeps its full new size, with the remaining events not filled from the
        // stream.
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
            event_type->Serialize(&events[index], stream);
    }
};
} // namespace

INT32 VARIABLE_MOTION_EVENT_ARRAY::FindEventsByName(PRIMITIVE_INT32_ARRAY &indices,
                                                    const PRIMITIVE_NAME &name) const
{
    return AppendMatchingEvents(*this, indices,
                                [&](const VARIABLE_MOTION_EVENT &event) { return event.Name == name; });
}

INT32 VARIABLE_MOTION_EVENT_ARRAY::FindEventsInTimeRange(PRIMITIVE_INT32_ARRAY &indices,
                                                         const PRIMITIVE_TIME &first_time,
                                                         const PRIMITIVE_TIME &last_time) const
{
    return AppendMatchingEvents(*this, indices,
                                [&](const VARIABLE_MOTION_EVENT &event)
                                { return IsInTimeRange(event.Time, first_time, last_time); });
}

INT32 VARIABLE_MOTION_EVENT_ARRAY::FindEventsByNameInTimeRange(PRIMITIVE_INT32_ARRAY &indices,
                                                               const PRIMITIVE_NAME &name,
                                                               const PRIMITIVE_TIME &first_time,
                                                               const PRIMITIVE_TIME &last_time) const
{
    return AppendMatchingEvents(*this, indices,
                                [&](const VARIABLE_MOTION_EVENT &event) {
                                    return event.Name == name &&
                                           IsInTimeRange(event.Time, first_time, last_time);
                                });
}

bool VARIABLE_MOTION_EVENT_ARRAY::FindEvent(INT32 &index, INT32 type, const PRIMITIVE_NAME &name) const
{
    return FindFirstMatchingEvent(*this, index,
                                  [&](const VARIABLE_MOTION_EVENT &event)
                                  { return event.Type == type && event.Name == name; });
}

bool VARIABLE_MOTION_EVENT_ARRAY::FindCustomEvent(INT32 &index, const PRIMITIVE_NAME &custom_type_name,
                                                  const PRIMITIVE_NAME &name) const
{
    // The type is tested as well as the two names, so an event of another type does not match even
    // if its CustomTypeName is equal.
    return FindFirstMatchingEvent(*this, index,
                                  [&](const VARIABLE_MOTION_EVENT &event)
                                  {
                                      return event.Type == VARIABLE_MOTION_EVENT_TYPE_Custom &&
                                             event.CustomTypeName == custom_type_name && event.Name == name;
                                  });
}

bool VARIABLE_MOTION_EVENT_ARRAY::FindFirstEventInTimeRange(INT32 &index, const PRIMITIVE_TIME &first_time,
                                                            const PRIMITIVE_TIME &last_time) const
{
    // First means lowest index, not earliest time: with events at 0.8 s and 0.2 s in that order, a
    // window from 0 to 1 s gives index 0.
    return FindFirstMatchingEvent(*this, index,
                                  [&](const VARIABLE_MOTION_EVENT &event)
                                  { return IsInTimeRange(event.Time, first_time, last_time); });
}

bool VARIABLE_MOTION_EVENT_ARRAY::FindFirstEventByNameInTimeRange(INT32 &index, const PRIMITIVE_NAME &name,
                                                                  const PRIMITIVE_TIME &first_time,
                                                                  const PRIMITIVE_TIME &last_time) const
{
    return FindFirstMatchingEvent(*this, index,
                                  [&](const VARIABLE_MOTION_EVENT &event) {
                                      return event.Name == name &&
                                             IsInTimeRange(event.Time, first_time, last_time);
                                  });
}

bool VARIABLE_MOTION_EVENT_ARRAY::GetEventTime(PRIMITIVE_TIME &time, INT32 type,
                                               const PRIMITIVE_NAME &name) const
{
    INT32 index = 0;
    // Without a match the caller's time stays unchanged; with several, the one of lowest index
    // supplies it.
    if (!FindEvent(index, type, name))
        return false;
    time = (*this)[index].Time;
    return true;
}

bool VARIABLE_MOTION_EVENT_ARRAY::GetCustomEventTime(PRIMITIVE_TIME &time,
                                                     const PRIMITIVE_NAME &custom_type_name,
                                                     const PRIMITIVE_NAME &name) const
{
    INT32 index = 0;
    if (!FindCustomEvent(index, custom_type_name, name))
        return false;
    time = (*this)[index].Time;
    return true;
}

bool VARIABLE_MOTION_EVENT_ARRAY::AddEventFromLine(const PRIMITIVE_TEXT &line)
{
    // Lines of fewer than two characters and lines starting with "--" are skipped without an
    // error.
    if (line.GetCharacterCount() < 2 || line.HasPrefixCharacters("--"))
        return false;
    // "25 SOUND_Step" gives frame 25 and the token "SOUND_Step", from which type and name are
    // taken.
    const INT32 frame = line.GetInteger(0);
    PRIMITIVE_TEXT token;
    line.CopyField(token, 1, ' ');
    token.Trim();
    VARIABLE_MOTION_EVENT event;
    PRIMITIVE_TEXT name_text;
    token.CopyTextAfterCharacter(name_text, '_');
    // Both sound spellings are tested before the custom case, which would otherwise take "SOUND"
    // or "CUSTOMSOUND" for a custom type. Case is ignored, and CustomTypeName keeps its default
    // for sounds.
    if (token.HasPrefixCharactersIgnoringCase("SOUND_") ||
        token.HasPrefixCharactersIgnoringCase("CUSTOMSOUND"))
        event.Type = VARIABLE_MOTION_EVENT_TYPE_Sound;
    else
    {
        PRIMITIVE_TEXT custom_type_text;
        // "FOOT_Left" becomes a custom event with the type name "FOOT" and the name "Left".
        token.CopyTextBeforeCharacter(custom_type_text, '_');
        event.Type = VARIABLE_MOTION_EVENT_TYPE_Custom;
        event.CustomTypeName.SetFromText(custom_type_text);
    }
    event.Name.SetFromText(name_text);
    // Frame 25 lies at 25 x 0.04 = 1 s. This frame length is fixed and independent of the sample
    // duration of any curve.
    event.Time.SetSecondCount(REAL32(frame) * EVENT_FRAME_DURATION);
    AppendItem(event);
    return true;
}

bool VARIABLE_MOTION_EVENT_ARRAY::ReadEvents(const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return false;
    SCRIPT_PREPROCESSOR preprocessor;
    PRIMITIVE_TEXT_ROPE lines;
    // An error may be pending even when the preprocessor reports success, so both are tested
    // before any line is used and a failure adds no events.
    if (!preprocessor.PreprocessFile(lines, path) || IsErrorPending())
        return false;
    // The events are added to those already present. The answer for each line is ignored, so
    // comments and blank lines do not fail the file, and true may mean that nothing was added.
    for (INT32 index = 0; index < lines.GetItemCount(); ++index)
        AddEventFromLine(lines[index]);
    return true;
}

void VARIABLE_MOTION_EVENT_ARRAY::Dump() const
{
    META_TYPE *event_type = VARIABLE_MOTION_EVENT::GetStaticMetaType();
    for (INT32 index = 0; index < GetItemCount(); ++index)
    {
        META_TEXT text;
        // ToText takes a non-const address, hence the cast in this const method; the conversion
        // runs from event to text.
        event_type->ToText(const_cast<VARIABLE_MOTION_EVENT *>(&(*this)[index]), text,
                           META_TEXT_CONVERSION_ToText);
        LogFormat("    += %s\n", text.GetCharacters());
    }
}

// Naming the array type here puts its SerializeAttributes to use for this class in place of the
// generic one.
META_DEFINE_CLASS_BUILDER(VARIABLE_MOTION_EVENT_ARRAY,
                          META_CLASS_TYPE_OF_<VARIABLE_MOTION_EVENT_ARRAY, VARIABLE_MOTION_EVENT_ARRAY_TYPE>)

void VARIABLE_MOTION_EVENT_ARRAY::DefineMetaType(META_TYPE &type)
{
    // The item type gives generic code the meta type of the elements, the same one used for
    // streaming and logging.
    type.SetItemType(VARIABLE_MOTION_EVENT::GetStaticMetaType());
    DefineClassMetaType(type, "VARIABLE_MOTION_EVENT_ARRAY", sizeof(VARIABLE_MOTION_EVENT_ARRAY), nullptr);
}
