/*
 * Feeds arbitrary bytes to a meta stream's reader and writes out again whatever objects came of
 * them. The seeds are well-formed streams of one object each, made by AppendObject from three
 * property tables and two sampled curves. Errors stay pending in state shared beyond the stream,
 * so each half clears them at its end and one input does not disturb the next.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"

namespace
{
// Reads up to four objects from a stream with header, keeps them past the close and writes
// them again.
void ReadMetaStream(const UINT8 *bytes, size_t byte_count)
{
    PERSISTENT_MEMORY_STREAM stream;
    SetFuzzStreamBytes(stream, bytes, byte_count);
    stream.OpenMetaInput();
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object_array[4];
    // Stops at the fourth object, the first error or the end of the bytes. Slots not reached stay
    // null and are passed over when writing.
    for (INT32 index = 0; index < 4 && !IsErrorPending() && stream.HasRemainingBytes(); ++index)
        object_array[index] = stream.ReadObject();
    stream.Close();
    // Malformed input may leave an error pending, and the writing below must start without it.
    ClearPendingError();
    stream.OpenMetaOutput(false);
    for (const COUNTED_REF_TO_<META_COUNTED_OBJECT> &object : object_array)
    {
        if (!object.IsNull())
            stream.WriteObject(object->GetMetaType(), object.Get());
    }
    stream.Close();
    ClearPendingError();
}

// Appends the stream with header of the object.
void AppendObject(std::vector<FUZZ_INPUT> &seed_array, META_COUNTED_OBJECT &object)
{
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(object.GetMetaType(), &object);
    stream.Close();
    seed_array.push_back(GetFuzzStreamBytes(stream));
}

void WriteMetaStreamSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (const char *text : {"Count = -12\nSpeed = 0.25\nTitle = \"tomoe nage\"\nOn = true", "#j\n#\n#e",
                             "Outer = #\n    Inner = 2\n#"})
    {
        // The reference holds the table until AppendObject has written it, and drops it at the end
        // of the turn.
        COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TABLE> table(new PRIMITIVE_PROPERTY_TABLE);
        table->SetFromText(PRIMITIVE_TEXT(text), false);
        AppendObject(seed_array, *table);
    }
    COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>> rotations(
        new MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>);
    // Both rotations have unit length: 0.36 + 0.64 = 1.
    rotations->SampleTable.AppendItem(MATH_ROTATION(0.0f, 0.6f, 0.0f, 0.8f))
        .AppendItem(MATH_ROTATION(0.6f, 0.0f, 0.0f, 0.8f));
    AppendObject(seed_array, *rotations);
    COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>> vectors(new MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>);
    vectors->SampleTable.AppendItem(MATH_VECTOR_3(1.0f, 2.0f, 3.0f))
        .AppendItem(MATH_VECTOR_3(4.0f, 5.0f, 6.0f));
    AppendObject(seed_array, *vectors);
}
} // namespace

FUZZ_TARGET(meta_stream, ReadMetaStream, WriteMetaStreamSeeds);
