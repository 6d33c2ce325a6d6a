// Writing and reading 1 M small reflected objects through a binary meta stream with header,
// against a hand-written writer and reader of the same fields in a fixed little-endian layout.
// Both readers make the same 1 M objects.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// A small reflected object: an identifier, a position, flags and a kind.
class BENCH_STREAM_OBJECT : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // The six fields take 4 + 4 + 4 + 4 + 2 + 1 = 19 bytes, in the same order and widths as
        // the hand-written layout below, so both sides carry the same data.
        type.AddAttribute("Identifier", META_FIELD_OFFSET(BENCH_STREAM_OBJECT, Identifier),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("X", META_FIELD_OFFSET(BENCH_STREAM_OBJECT, X), GetStaticMetaTypeOf<REAL32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Y", META_FIELD_OFFSET(BENCH_STREAM_OBJECT, Y), GetStaticMetaTypeOf<REAL32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Z", META_FIELD_OFFSET(BENCH_STREAM_OBJECT, Z), GetStaticMetaTypeOf<REAL32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Flags", META_FIELD_OFFSET(BENCH_STREAM_OBJECT, Flags),
                          GetStaticMetaTypeOf<UINT16>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Kind", META_FIELD_OFFSET(BENCH_STREAM_OBJECT, Kind), GetStaticMetaTypeOf<UINT8>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Identifier = 0;
    REAL32 X = 0.0f;
    REAL32 Y = 0.0f;
    REAL32 Z = 0.0f;
    UINT16 Flags = 0;
    UINT8 Kind = 0;
};
META_DEFINE_CLASS_BUILDER(BENCH_STREAM_OBJECT)
void BENCH_STREAM_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "BENCH_STREAM_OBJECT", sizeof(BENCH_STREAM_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}

namespace
{
// The readers loop to this count too, so writing and reading must agree on it.
constexpr INT32 OBJECT_COUNT = 1000000;

typedef std::vector<UINT8, BENCH_MALLOC_ALLOCATOR<UINT8>> BYTE_VECTOR;

// A meta stream over a byte buffer that doubles as it fills and keeps its room from one run to
// the next.
class BENCH_MEMORY_STREAM : public META_STREAM
{
public:
    ~BENCH_MEMORY_STREAM() override
    {
        // Closed here, while the overrides below can still be reached: a virtual call made from
        // the base destructor would no longer come to this class.
        if (ItIsOpen())
            CloseBase();
        // A stream that never wrote has a null buffer, which std::free accepts.
        std::free(Bytes);
    }
    void PhysicalOpen() override
    {
        // Output starts again from no bytes but keeps Room and the buffer. Input leaves Size
        // alone, so the bytes last written can be read back.
        if (ItIsOutput())
            Size = 0;
    }
    // The position belongs to the caller and is moved past the bytes written. Size grows only when
    // the write ends beyond it: 4 bytes put at 24 in a stream of 100 move the position to 28 and
    // leave Size at 100.
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override
    {
        Reserve(byte_index + count);
        std::memcpy(Bytes + byte_index, bytes, size_t(count));
        byte_index += count;
        if (byte_index > Size)
            Size = byte_index;
    }
    void PhysicalRead(void *bytes, INT32 count, INT32 &byte_index) override
    {
        std::memcpy(bytes, Bytes + byte_index, size_t(count));
        byte_index += count;
    }
    void PhysicalSetByteCount(INT32 count) override
    {
        // Room comes first, so that Size stays within the buffer.
        Reserve(count);
        Size = count;
    }
    void PhysicalGetByteCount(INT32 &count) override { count = Size; }
    INT32 GetSize() const { return Size; }

private:
    void Reserve(INT32 count)
    {
        if (count <= Room)
            return;
        // Starts at 4096 and doubles until the count fits: a first request for 10000 bytes goes
        // through 4096 and 8192 to 16384. Room never shrinks.
        while (Room < count)
            Room = Room == 0 ? 4096 : Room * 2;
        // Keeps the bytes already written, and allocates afresh while Bytes is still null.
        Bytes = static_cast<UINT8 *>(std::realloc(Bytes, size_t(Room)));
    }

    // Owned by the stream: grown in Reserve, freed in the destructor.
    UINT8 *Bytes = nullptr;
    INT32 Size = 0;
    INT32 Room = 0;
};

typedef std::vector<COUNTED_REF_TO_<BENCH_STREAM_OBJECT>> OBJECT_VECTOR;

// The pinned objects written by both sides.
const OBJECT_VECTOR &GetObjects()
{
    // Built once, at the first call. Later calls return the same vector, so the writers and the
    // checks after reading see the same objects.
    static const OBJECT_VECTOR objects = []
    {
        OBJECT_VECTOR result;
        BENCH_RANDOM random(0x5EED0004u);
        for (INT32 index = 0; index < OBJECT_COUNT; ++index)
        {
            COUNTED_REF_TO_<BENCH_STREAM_OBJECT> object(new BENCH_STREAM_OBJECT());
            object->Identifier = INT32(random.GetNext());
            // The remainder is below 100000, so a coordinate stays below 1000: 12345 gives about
            // 123.45.
            object->X = REAL32(random.GetNext() % 100000) * 0.01f;
            object->Y = REAL32(random.GetNext() % 100000) * 0.01f;
            object->Z = REAL32(random.GetNext() % 100000) * 0.01f;
            // The casts keep the low 16 bits here and the low 8 bits for Kind.
            object->Flags = UINT16(random.GetNext());
            object->Kind = UINT8(random.GetNext());
            result.push_back(object);
        }
        return result;
    }();
    return objects;
}

// Opening and closing the stream are part of the measured work, along with the objects themselves.
__attribute__((noinline)) void WriteEngineObjects(BENCH_MEMORY_STREAM &stream)
{
    stream.OpenMetaOutput(false);
    for (const COUNTED_REF_TO_<BENCH_STREAM_OBJECT> &object : GetObjects())
        stream.WriteObject(object->GetMetaType(), object.Get());
    stream.Close();
}

void RunEngineWrite(benchmark::State &state)
{
    // Makes the objects before the loop, or the first timed run would pay for building them.
    GetObjects();
    // Lives across the runs, so that once the buffer has grown later writes reuse its room.
    BENCH_MEMORY_STREAM stream;
    for (auto _ : state)
        WriteEngineObjects(stream);
    // Looked at once, after the loop, to keep the check out of the measured time.
    if (IsErrorPending())
        state.SkipWithError(GetPendingError()->GetMessage());
    // PhysicalOpen resets Size for every write, so this is the size of one stream, not the sum of
    // the runs.
    state.counters["bytes"] = REAL64(stream.GetSize());
}

// Kept apart from the loop so that a profile can take one read alone.
__attribute__((noinline)) void ReadEngineObjects(BENCH_MEMORY_STREAM &stream, OBJECT_VECTOR &objects)
{
    stream.OpenMetaInput();
    // The cast relies on the stream holding nothing but BENCH_STREAM_OBJECT, as WriteEngineObjects
    // leaves it.
    for (INT32 index = 0; index < OBJECT_COUNT; ++index)
        objects.emplace_back(static_cast<BENCH_STREAM_OBJECT *>(stream.ReadObject()));
    stream.Close();
}

// Writes the stream once, untimed, then reads the same bytes in every run.
void RunEngineRead(benchmark::State &state)
{
    BENCH_MEMORY_STREAM stream;
    WriteEngineObjects(stream);
    OBJECT_VECTOR objects;
    // Room for all the references up front, so that the vector does not reallocate while timed.
    objects.reserve(OBJECT_COUNT);
    for (auto _ : state)
    {
        ReadEngineObjects(stream, objects);
        state.PauseTiming();
        // The pending error is tested first, so the last reference is not followed after a failed
        // read. Only the last Identifier is compared, which a reader out of step with the bytes
        // would hardly match.
        if (IsErrorPending() || objects.back()->Identifier != GetObjects().back()->Identifier)
            state.SkipWithError("the objects read differ from those written");
        // Releases the objects while the clock is stopped. The vector keeps its capacity for the
        // next run.
        objects.clear();
        state.ResumeTiming();
    }
}

// The hand-written form: every object's fields one after the other, little-endian.
void PutBytes(BYTE_VECTOR &bytes, UINT32 value, INT32 count)
{
    // Lowest byte first, and only the low count bytes: 0x0605 with a count of 2 appends 05, then
    // 06.
    for (INT32 index = 0; index < count; ++index)
        bytes.push_back(UINT8(value >> (8 * index)));
}

// The inverse of PutBytes. It moves the caller's cursor past the bytes, so successive calls read
// successive fields. The count must not exceed 4, the width of the result.
UINT32 GetBytes(const UINT8 *&bytes, INT32 count)
{
    UINT32 value = 0;
    for (INT32 index = 0; index < count; ++index)
        value |= UINT32(bytes[index]) << (8 * index);
    bytes += count;
    return value;
}

UINT32 GetRealBits(REAL32 value)
{
    UINT32 bits;
    // Copies the bits rather than converting the number: 1.0f gives 0x3F800000, where a cast would
    // give 1.
    std::memcpy(&bits, &value, 4);
    return bits;
}

REAL32 GetReal(UINT32 bits)
{
    REAL32 value;
    std::memcpy(&value, &bits, 4);
    return value;
}

__attribute__((noinline)) void WriteFixedLayout(BYTE_VECTOR &bytes)
{
    // Keeps the capacity, so that only the early runs pay for growth.
    bytes.clear();
    for (const COUNTED_REF_TO_<BENCH_STREAM_OBJECT> &object : GetObjects())
    {
        // ReadFixedLayout takes the fields back in this order and these widths. Nothing in the
        // bytes marks a field, so both functions must change together.
        PutBytes(bytes, UINT32(object->Identifier), 4);
        PutBytes(bytes, GetRealBits(object->X), 4);
        PutBytes(bytes, GetRealBits(object->Y), 4);
        PutBytes(bytes, GetRealBits(object->Z), 4);
        PutBytes(bytes, object->Flags, 2);
        PutBytes(bytes, object->Kind, 1);
    }
}

void RunReferenceWrite(benchmark::State &state)
{
    GetObjects();
    BYTE_VECTOR bytes;
    for (auto _ : state)
    {
        WriteFixedLayout(bytes);
        // Makes the buffer count as used, so that the compiler cannot drop the writes.
        benchmark::DoNotOptimize(bytes.data());
    }
    // 19 bytes for each of 1000000 objects, so 19000000.
    state.counters["bytes"] = REAL64(bytes.size());
}

__attribute__((noinline)) void ReadFixedLayout(const BYTE_VECTOR &bytes, OBJECT_VECTOR &objects)
{
    const UINT8 *cursor = bytes.data();
    // The layout stores no count, so the loop runs to the number of objects that WriteFixedLayout
    // wrote.
    for (INT32 index = 0; index < OBJECT_COUNT; ++index)
    {
        BENCH_STREAM_OBJECT *object = new BENCH_STREAM_OBJECT();
        object->Identifier = INT32(GetBytes(cursor, 4));
        object->X = GetReal(GetBytes(cursor, 4));
        object->Y = GetReal(GetBytes(cursor, 4));
        object->Z = GetReal(GetBytes(cursor, 4));
        object->Flags = UINT16(GetBytes(cursor, 2));
        object->Kind = UINT8(GetBytes(cursor, 1));
        // From here the vector's counted reference holds the object, and objects.clear() in the
        // caller lets go of it.
        objects.emplace_back(object);
    }
}

void RunReferenceRead(benchmark::State &state)
{
    BYTE_VECTOR bytes;
    WriteFixedLayout(bytes);
    OBJECT_VECTOR objects;
    objects.reserve(OBJECT_COUNT);
    for (auto _ : state)
    {
        ReadFixedLayout(bytes, objects);
        // The check and the release stay outside the time, as in RunEngineRead, so that both
        // readers are measured over the same work.
        state.PauseTiming();
        if (objects.back()->Identifier != GetObjects().back()->Identifier)
            state.SkipWithError("the objects read differ from those written");
        objects.clear();
        state.ResumeTiming();
    }
}
} // namespace

// The stream's function comes first and the fixed layout it is measured against second.
BENCH_COMPARISON(StreamWrite, "meta stream: write 1 M objects", "fixed layout", 3.0, RunEngineWrite,
                 RunReferenceWrite);
BENCH_COMPARISON(StreamRead, "meta stream: read 1 M objects", "fixed layout", 3.0, RunEngineRead,
                 RunReferenceRead);
