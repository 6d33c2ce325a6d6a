/*
 * Feeds arbitrary bytes to the property text reader and sends the resulting table through an
 * object stream and back to text. The seed writer gives the fuzzer valid starting texts by reading
 * three samples and printing them in the engine's own form. Both functions work on the global set
 * table, so each notes its size first and cuts it back at the end, which keeps one input's sets
 * from reaching the next.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <string>

namespace
{
// Reads the input as property set text, writes the table to a stream with header and reads
// it back as a new object, then drops the sets the input added to the global set table.
void ReadPropertySet(const UINT8 *bytes, size_t byte_count)
{
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    const INT32 set_count = set_table->GetTableCount();
    {
        COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TABLE> table(new PRIMITIVE_PROPERTY_TABLE);
        // The string copy adds the terminating zero the raw input lacks; an input with a zero byte
        // inside is read only up to it.
        table->SetFromText(
            PRIMITIVE_TEXT(std::string(reinterpret_cast<const char *>(bytes), byte_count).c_str()), false);
        // Malformed text is an expected input, so its error is dropped before the stream steps
        // begin.
        ClearPendingError();
        PERSISTENT_MEMORY_STREAM stream;
        stream.OpenMetaOutput(false);
        stream.WriteObject(table->GetMetaType(), table.Get());
        stream.Close();
        ClearPendingError();
        stream.OpenMetaInput();
        COUNTED_REF_TO_<META_COUNTED_OBJECT> read_table(stream.ReadObject(table->GetMetaType()));
        stream.Close();
        ClearPendingError();
        PRIMITIVE_TEXT text;
        if (!read_table.IsNull())
            static_cast<PRIMITIVE_PROPERTY_TABLE *>(read_table.Get())->ToText(text, PRIMITIVE_TEXT());
    }
    // The block has ended, so the tables and the stream are gone before the sets they may refer to
    // are removed.
    set_table->RemoveTablesFrom(set_count);
    ClearPendingError();
}

void WritePropertySetSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    const INT32 set_count = set_table->GetTableCount();
    for (const char *lines : {"Count = -12\nSpeed = 0.25\nTitle = \"tomoe nage\"\nOn = true", "#j\n#\n#e",
                              "Outer = #\n    Inner = 2\n    Deeper = #\n        Name = \"x\"\n#"})
    {
        PRIMITIVE_PROPERTY_TABLE table;
        table.SetFromText(PRIMITIVE_TEXT(lines), false);
        PRIMITIVE_TEXT text;
        table.ToText(text, PRIMITIVE_TEXT());
        // Only the characters go into the seed, without a terminating zero.
        seed_array.emplace_back(text.GetCharacters(), text.GetCharacters() + text.GetCharacterCount());
    }
    set_table->RemoveTablesFrom(set_count);
}
} // namespace

FUZZ_TARGET(property_set, ReadPropertySet, WritePropertySetSeeds);
