/*
 * Holds vertices in up to three places: a processor block, a static device buffer for the first
 * stream and a dynamic one for the second. Vertices built in code are collected by the setters in
 * memory and uploaded by CreateGraphicsResources, while Read fills the static buffer directly from
 * the stream. Bind and DrawPrimitives then use the device buffers, and LockCpuWriteData opens the
 * dynamic one for per-frame updates. Locks on device buffers are taken inside the graphic system's
 * device lock, and DeviceGeneration tells whether the handles still belong to the current device.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_dynamic_vertex_buffer_pool_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_declaration_pool_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
const char SLOW_ACCESSOR_WARNING[] = "Warning, using slow vertex buffer accessor methods\n";

// One flag per accessor, so each slow path logs its warning once until ForgetSlowAccessorWarnings
// clears them.
bool ReadPositionHasWarned = false;
bool ReadWordHasWarned = false;
bool ReadBytesHasWarned = false;
bool WriteBytesHasWarned = false;

// The device the bind caches speak of: another device knows nothing of what was bound.
UINT32 BoundDeviceGeneration = 0;

// The name of the stream's file, for error messages.
std::string GetStreamName(META_STREAM &stream)
{
    // The cast gives null for a stream that is not a persistent one, and the general name is used
    // instead.
    const PERSISTENT_STREAM *persistent_stream = dynamic_cast<const PERSISTENT_STREAM *>(&stream);
    if (persistent_stream != nullptr && persistent_stream->GetFilePath().GetCharacterCount() > 0)
        return persistent_stream->GetFilePath().GetCharacters();
    return "a stream";
}

// Raises a data error about the stream's vertex buffer.
void RaiseReadError(META_STREAM &stream, const std::string &reason)
{
    const std::string message = "vertex buffer in " + GetStreamName(stream) + ": " + reason;
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.c_str());
}

// Names the stream's file in the pending error raised below the vertex buffer.
void NameStreamInPendingError(META_STREAM &stream)
{
    PRIMITIVE_ERROR *error = GetPendingError();
    if (error == nullptr)
        return;
    // Keeps the original message and puts the stream in front of it, since the code that raised
    // the error did not know which file was being read.
    const std::string message = "vertex buffer in " + GetStreamName(stream) + ": " + error->GetMessage();
    error->SetMessage(message.c_str());
}
} // namespace

GRAPHIC_VERTEX_BUFFER::GRAPHIC_VERTEX_BUFFER()
    : VertexCount(0), StaticBuffer(0), DynamicBuffer(0), DeviceGeneration(0), ItHasGraphicsResources(false),
      ItIsLocked(false), LockedPointer(nullptr)
{
    CheckFirstConstruction(this);
}

GRAPHIC_VERTEX_BUFFER::~GRAPHIC_VERTEX_BUFFER()
{
    // An open lock still holds the device lock, so it has to end before the buffer under it is
    // released.
    if (ItIsLocked)
        UnlockCpuWriteData();
    ReleaseGraphicsResources();
}

COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> GRAPHIC_VERTEX_BUFFER::CreateInstance()
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    buffer->CopyFrom(*this);
    return buffer;
}

// Returns with the new buffer still locked and its memory in bytes; the caller fills it and must
// unlock it. Needs a device, and both callers hold the device lock. On failure an error is pending
// and StaticBuffer is 0.
bool GRAPHIC_VERTEX_BUFFER::CreateStaticBuffer(void *&bytes)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    const UINT32 byte_count = UINT32(VertexCount) * UINT32(GpuReadVertexFormat.VertexByteCount);
    DeviceGeneration = GRAPHIC_SYSTEM::GetDeviceGeneration();
    if (device->CreateVertexBuffer(byte_count, false, StaticBuffer) &&
        device->LockBuffer(StaticBuffer, 0, 0, 0, bytes))
        return true;
    // The creation can succeed and the lock fail, in which case the handle exists and has to be
    // given back.
    if (StaticBuffer != 0)
        device->ReleaseBuffer(StaticBuffer);
    StaticBuffer = 0;
    RAISE_ERROR(PRIMITIVE_ERROR, device->GetErrorText());
    return false;
}

void GRAPHIC_VERTEX_BUFFER::CreateDynamicBuffer()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    const UINT32 byte_count = UINT32(VertexCount) * UINT32(CpuWriteVertexFormat.VertexByteCount);
    DeviceGeneration = GRAPHIC_SYSTEM::GetDeviceGeneration();
    if (!device->CreateVertexBuffer(byte_count, true, DynamicBuffer))
    {
        // A zero handle is what the other methods test to see that there is no dynamic buffer.
        DynamicBuffer = 0;
        RAISE_ERROR(PRIMITIVE_ERROR, device->GetErrorText());
        return;
    }
    // The pool is given the address of the field, not the handle's value, so this object must stay
    // where it is until RemoveVertexBuffer is called with the same address.
    GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().AddVertexBuffer(&DynamicBuffer, byte_count);
}

void GRAPHIC_VERTEX_BUFFER::TakeDeclaration()
{
    // The declaration describes both streams at once, so it must be fetched again when either
    // format changes.
    Declaration = GRAPHIC_VERTEX_DECLARATION_POOL_DX9::GetInstance().GetVertexDeclaration(
        GpuReadVertexFormat, CpuWriteVertexFormat);
}

void GRAPHIC_VERTEX_BUFFER::CreateGraphicsResources()
{
    // Leaves everything as it is when resources were made already, without a device, or while an
    // error is pending.
    if (ItHasGraphicsResources || GRAPHIC_SYSTEM::GetDevice() == nullptr || IsErrorPending())
        return;
    // Set before anything is made, so a failed attempt is not repeated until
    // ReleaseGraphicsResources clears the flag.
    ItHasGraphicsResources = true;
    // Nothing of zero bytes is made: a buffer without vertices or without a format has no
    // device buffer, and one without any stream no declaration.
    GRAPHIC_SYSTEM::EnterDeviceLock();
    void *bytes = nullptr;
    if (VertexCount > 0 && GpuReadVertexFormat.VertexByteCount > 0 && CreateStaticBuffer(bytes))
    {
        // The smaller size bounds the copy, so neither the staging block nor the device buffer is
        // overrun if their sizes differ.
        std::memcpy(
            bytes, StagingBlock.data(),
            std::min(StagingBlock.size(), size_t(VertexCount) * size_t(GpuReadVertexFormat.VertexByteCount)));
        GRAPHIC_SYSTEM::GetDevice()->UnlockBuffer(StaticBuffer);
        // From here on the GPU-read data live on the device alone: the setters reach only the
        // processor block, the staging pointers are null, and Write has to read the vertices back.
        StagingBlock.clear();
        StagingBlock.shrink_to_fit();
    }
    // AttachCpuWriteFormat may have made the dynamic buffer earlier; making another would lose the
    // first handle.
    if (!IsErrorPending() && VertexCount > 0 && CpuWriteVertexFormat.VertexByteCount > 0 &&
        DynamicBuffer == 0)
        CreateDynamicBuffer();
    if (!IsErrorPending() &&
        (GpuReadVertexFormat.VertexByteCount > 0 || CpuWriteVertexFormat.VertexByteCount > 0))
        TakeDeclaration();
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_VERTEX_BUFFER::ReleaseGraphicsResources()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // Must come before the handle is cleared and before this object goes away, because the pool
    // knows the buffer by the address of this field.
    if (DynamicBuffer != 0 || StaticBuffer != 0)
        GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().RemoveVertexBuffer(&DynamicBuffer);
    // Buffers of a device that is gone went with it.
    if (device != nullptr && DeviceGeneration == GRAPHIC_SYSTEM::GetDeviceGeneration() &&
        (StaticBuffer != 0 || DynamicBuffer != 0))
    {
        GRAPHIC_SYSTEM::EnterDeviceLock();
        if (StaticBuffer != 0)
            device->ReleaseBuffer(StaticBuffer);
        if (DynamicBuffer != 0)
            device->ReleaseBuffer(DynamicBuffer);
        GRAPHIC_SYSTEM::LeaveDeviceLock();
    }
    // The handles are cleared even when the device has changed, so nothing later uses a number
    // that belonged to the old one. Vertices that were already uploaded go with the static buffer.
    StaticBuffer = 0;
    DynamicBuffer = 0;
    Declaration = nullptr;
    ItHasGraphicsResources = false;
}

void GRAPHIC_VERTEX_BUFFER::FreeProcessorData()
{
    VertexCount = 0;
    ProcessorBlock.clear();
    // Clearing a vector keeps its memory; the shrink request asks for it to be returned.
    ProcessorBlock.shrink_to_fit();
    StagingBlock.clear();
    StagingBlock.shrink_to_fit();
}

void GRAPHIC_VERTEX_BUFFER::SetVertexCount(INT32 count)
{
    // Existing contents are dropped, not carried over, and the blocks are sized from the formats
    // as they stand now. The formats therefore have to be set up with EnableParameter before this
    // call. The new bytes are zero.
    FreeProcessorData();
    if (CpuReadVertexFormat.VertexByteCount > 0)
        ProcessorBlock.resize(size_t(count) * size_t(CpuReadVertexFormat.VertexByteCount));
    if (GpuReadVertexFormat.VertexByteCount > 0)
        StagingBlock.resize(size_t(count) * size_t(GpuReadVertexFormat.VertexByteCount));
    VertexCount = count;
}

// Offers the slot's bytes to the writer once for each memory block whose format enables it, with
// the type that format uses, so one call keeps both copies in step. The address is vertex * stride
// + offset: vertex 3 with stride 32 and offset 12 starts at byte 108. Neither the vertex nor its
// range is checked here.
template <typename WRITER>
void GRAPHIC_VERTEX_BUFFER::WriteParameter(INT32 vertex, INT32 slot, const WRITER &writer)
{
    if (!ProcessorBlock.empty() && CpuReadVertexFormat.IsEnabled(slot))
        writer(ProcessorBlock.data() + size_t(vertex) * size_t(CpuReadVertexFormat.VertexByteCount) +
                   CpuReadVertexFormat.GetByteOffset(slot),
               CpuReadVertexFormat.ParameterTypeTable[slot]);
    if (!StagingBlock.empty() && GpuReadVertexFormat.IsEnabled(slot))
        writer(StagingBlock.data() + size_t(vertex) * size_t(GpuReadVertexFormat.VertexByteCount) +
                   GpuReadVertexFormat.GetByteOffset(slot),
               GpuReadVertexFormat.ParameterTypeTable[slot]);
}

void GRAPHIC_VERTEX_BUFFER::SetParameterBytes(const UINT8 *bytes, INT32 vertex, INT32 slot)
{
    // Copies four bytes as they are, without looking at the slot's type.
    WriteParameter(vertex, slot,
                   [bytes](UINT8 *destination, GRAPHIC_VERTEX_PARAMETER_TYPE)
                   { std::memcpy(destination, bytes, 4); });
}

void GRAPHIC_VERTEX_BUFFER::SetParameterVector4(const MATH_VECTOR_4 &value, INT32 vertex, INT32 slot)
{
    const REAL32 real_array[4] = {value.X, value.Y, value.Z, value.W};
    // Sixteen raw bytes are written whatever the type, so the slot must be four reals wide; for a
    // packed type use SetParameterConverted.
    WriteParameter(vertex, slot,
                   [&real_array](UINT8 *destination, GRAPHIC_VERTEX_PARAMETER_TYPE)
                   { std::memcpy(destination, real_array, 16); });
}

void GRAPHIC_VERTEX_BUFFER::SetParameterConverted(const MATH_VECTOR_4 &value, INT32 vertex, INT32 slot)
{
    // The type comes from each format in turn, so the same value can be stored in different
    // encodings in the two blocks.
    WriteParameter(vertex, slot,
                   [&value](UINT8 *destination, GRAPHIC_VERTEX_PARAMETER_TYPE type)
                   { StoreVertexParameter(type, value.X, value.Y, value.Z, value.W, destination); });
}

void GRAPHIC_VERTEX_BUFFER::SetParameterVector3(const MATH_VECTOR_3 &value, INT32 vertex, INT32 slot)
{
    const REAL32 real_array[3] = {value.X, value.Y, value.Z};
    // Writes 12 bytes, so a narrower slot would spill into the one after it.
    WriteParameter(vertex, slot,
                   [&real_array](UINT8 *destination, GRAPHIC_VERTEX_PARAMETER_TYPE)
                   { std::memcpy(destination, real_array, 12); });
}

void GRAPHIC_VERTEX_BUFFER::SetParameterVector2(const MATH_VECTOR_2 &value, INT32 vertex, INT32 slot)
{
    const REAL32 real_array[2] = {value.X, value.Y};
    WriteParameter(vertex, slot,
                   [&real_array](UINT8 *destination, GRAPHIC_VERTEX_PARAMETER_TYPE)
                   { std::memcpy(destination, real_array, 8); });
}

void GRAPHIC_VERTEX_BUFFER::SetParameterWord(UINT32 word, INT32 vertex, INT32 slot)
{
    WriteParameter(vertex, slot,
                   [word](UINT8 *destination, GRAPHIC_VERTEX_PARAMETER_TYPE)
                   { std::memcpy(destination, &word, 4); });
}

UINT8 *GRAPHIC_VERTEX_BUFFER::GetPositionPointer(INT32 vertex)
{
    // The staging copy is preferred while it exists; after the upload the pointer leads into the
    // processor block, which has a different stride. Callers stepping through vertices should ask
    // again for each one.
    if (GpuReadVertexFormat.IsEnabled(0) && !StagingBlock.empty())
        return GetStagingParameterPointer(vertex, 0);
    if (CpuReadVertexFormat.IsEnabled(0) && !ProcessorBlock.empty())
        return ProcessorBlock.data() + size_t(vertex) * size_t(CpuReadVertexFormat.VertexByteCount) +
               CpuReadVertexFormat.GetByteOffset(0);
    return nullptr;
}

UINT8 *GRAPHIC_VERTEX_BUFFER::GetStagingNormalPointer(INT32 vertex)
{
    return GetStagingParameterPointer(vertex, 1);
}

UINT8 *GRAPHIC_VERTEX_BUFFER::GetStagingTextureCoordinatePointer(INT32 vertex)
{
    return GetStagingParameterPointer(vertex, 4);
}

UINT8 *GRAPHIC_VERTEX_BUFFER::GetStagingParameterPointer(INT32 vertex, INT32 slot)
{
    // Null once the staging block has been uploaded or when it was never filled. The slot is not
    // tested, so the caller must know that the GPU-read format enables it.
    if (StagingBlock.empty())
        return nullptr;
    return StagingBlock.data() + size_t(vertex) * size_t(GpuReadVertexFormat.VertexByteCount) +
           GpuReadVertexFormat.GetByteOffset(slot);
}

void GRAPHIC_VERTEX_BUFFER::Bind(const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE *)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // The cached identifiers describe what the previous device had bound. Setting them to -1
    // forces the next calls to bind again on the new one.
    if (BoundDeviceGeneration != GRAPHIC_SYSTEM::GetDeviceGeneration())
    {
        BoundDeviceGeneration = GRAPHIC_SYSTEM::GetDeviceGeneration();
        cache.LastVertexBufferIdentifier = -1;
        cache.LastDeclarationIdentifier = -1;
    }
    // When this buffer was bound last, its declaration and streams are taken to be in place and no
    // device call is made.
    if (cache.LastVertexBufferIdentifier == GetStateIdentifier())
        return;
    cache.LastVertexBufferIdentifier = GetStateIdentifier();
    // Buffers with the same formats can share a declaration, so it has its own cached identifier
    // and is set only when it differs.
    if (!Declaration.IsNull() && cache.LastDeclarationIdentifier != Declaration->GetStateIdentifier())
    {
        device->SetVertexDeclaration(Declaration->GetDeviceDeclaration());
        cache.LastDeclarationIdentifier = Declaration->GetStateIdentifier();
    }
    device->SetStreamSource(0, StaticBuffer, 0, UINT32(GpuReadVertexFormat.VertexByteCount));
    // Stream 1 is set only for buffers that have CPU-write data.
    if (CpuWriteVertexFormat.VertexByteCount > 0)
        device->SetStreamSource(1, DynamicBuffer, 0, UINT32(CpuWriteVertexFormat.VertexByteCount));
}

void GRAPHIC_VERTEX_BUFFER::DrawPrimitives(GRAPHIC_PRIMITIVE_FORMAT format, INT32 first_vertex, INT32 count)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // The count is of vertices while the device wants primitives: 10 vertices of format 5 become
    // 8. Too few vertices give 0 and an unknown format -1, and both draw nothing. Bind must have
    // been called first.
    const INT32 primitive_count = GetPrimitiveCount(format, count);
    if (count == 0 || primitive_count <= 0 || device == nullptr)
        return;
    device->DrawPrimitive(UINT32(format), UINT32(first_vertex), UINT32(primitive_count));
}

// On success the device lock and the buffer lock are both still held, and the caller must unlock
// the buffer and then leave the device lock. On null neither is held. The range starts at vertex *
// stride: vertex 5 with stride 32 starts at byte 160.
UINT8 *GRAPHIC_VERTEX_BUFFER::LockSlowly(INT32 vertex, INT32 byte_count, UINT32 flags, bool &it_has_warned)
{
    if (!it_has_warned)
    {
        it_has_warned = true;
        LogText(SLOW_ACCESSOR_WARNING);
    }
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    void *bytes = nullptr;
    if (device == nullptr || StaticBuffer == 0)
        return nullptr;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    if (!device->LockBuffer(StaticBuffer, UINT32(vertex) * UINT32(GpuReadVertexFormat.VertexByteCount),
                            UINT32(byte_count), flags, bytes))
    {
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        return nullptr;
    }
    return static_cast<UINT8 *>(bytes);
}

void GRAPHIC_VERTEX_BUFFER::ReadPositionSlow(INT32 vertex, INT32, MATH_VECTOR_3 &position)
{
    const UINT8 *bytes = LockSlowly(vertex, 12, HOST_LOCK_READ_ONLY, ReadPositionHasWarned);
    // Without a lock the output argument keeps the value the caller gave it.
    if (bytes == nullptr)
        return;
    REAL32 real_array[3];
    std::memcpy(real_array, bytes, 12);
    position = MATH_VECTOR_3(real_array[0], real_array[1], real_array[2]);
    // Ends the two locks LockSlowly left open, in the reverse of the order they were taken.
    GRAPHIC_SYSTEM::GetDevice()->UnlockBuffer(StaticBuffer);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_VERTEX_BUFFER::ReadWordSlow(INT32 vertex, INT32, UINT32 &word)
{
    const UINT8 *bytes = LockSlowly(vertex, 4, HOST_LOCK_READ_ONLY, ReadWordHasWarned);
    if (bytes == nullptr)
        return;
    std::memcpy(&word, bytes, 4);
    GRAPHIC_SYSTEM::GetDevice()->UnlockBuffer(StaticBuffer);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_VERTEX_BUFFER::ReadBytesSlow(INT32 vertex, INT32, UINT8 *bytes)
{
    const UINT8 *locked_bytes = LockSlowly(vertex, 4, HOST_LOCK_READ_ONLY, ReadBytesHasWarned);
    if (locked_bytes == nullptr)
        return;
    std::memcpy(bytes, locked_bytes, 4);
    GRAPHIC_SYSTEM::GetDevice()->UnlockBuffer(StaticBuffer);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_VERTEX_BUFFER::WriteBytesSlow(INT32 vertex, INT32, const UINT8 *bytes)
{
    // Passes no read-only flag, since these bytes are changed.
    UINT8 *locked_bytes = LockSlowly(vertex, 4, 0, WriteBytesHasWarned);
    if (locked_bytes == nullptr)
        return;
    std::memcpy(locked_bytes, bytes, 4);
    GRAPHIC_SYSTEM::GetDevice()->UnlockBuffer(StaticBuffer);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_VERTEX_BUFFER::ForgetSlowAccessorWarnings()
{
    ReadPositionHasWarned = false;
    ReadWordHasWarned = false;
    ReadBytesHasWarned = false;
    WriteBytesHasWarned = false;
}

void GRAPHIC_VERTEX_BUFFER::EnableParameter(INT32 slot, GRAPHIC_VERTEX_PARAMETER_TYPE type, INT32 flags)
{
    // CPU read is independent of the rest, so a slot can be in the processor block and in a device
    // stream at once. CPU write has an effect only together with GPU read, when it sends the slot
    // to the second stream instead of the first.
    if ((flags & CPU_READ_FLAG) != 0)
        CpuReadVertexFormat.EnableParameter(slot, type, false);
    if ((flags & GPU_READ_FLAG) == 0)
        return;
    if ((flags & CPU_WRITE_FLAG) != 0)
        CpuWriteVertexFormat.EnableParameter(slot, type, true);
    else
        GpuReadVertexFormat.EnableParameter(slot, type, false);
}

UINT8 *GRAPHIC_VERTEX_BUFFER::LockCpuWriteData()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // A buffer that is already locked gives back the same pointer without a second lock. Locks are
    // not counted, so the first unlock ends them. Without a device or dynamic buffer the pointer
    // is null.
    if (device == nullptr || DynamicBuffer == 0 || ItIsLocked)
        return LockedPointer;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    void *bytes = nullptr;
    if (!device->LockBuffer(DynamicBuffer, 0,
                            UINT32(VertexCount) * UINT32(CpuWriteVertexFormat.VertexByteCount), 0, bytes))
    {
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        return nullptr;
    }
    // The device lock stays held until UnlockCpuWriteData, so the time between the two calls
    // should be short.
    ItIsLocked = true;
    LockedPointer = static_cast<UINT8 *>(bytes);
    return LockedPointer;
}

void GRAPHIC_VERTEX_BUFFER::UnlockCpuWriteData()
{
    // Makes the call harmless after a failed lock, which lets callers unlock on every path.
    if (!ItIsLocked)
        return;
    GRAPHIC_SYSTEM::GetDevice()->UnlockBuffer(DynamicBuffer);
    ItIsLocked = false;
    LockedPointer = nullptr;
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

UINT8 *GRAPHIC_VERTEX_BUFFER::GetCpuWriteParameterPointer(INT32 slot) const
{
    // Points into the first vertex and is valid only between lock and unlock; step by the
    // CPU-write stride for the others.
    return LockedPointer != nullptr ? LockedPointer + CpuWriteVertexFormat.GetByteOffset(slot) : nullptr;
}

UINT8 *GRAPHIC_VERTEX_BUFFER::GetCpuReadParameterPointer(INT32 slot)
{
    return ProcessorBlock.empty() ? nullptr : ProcessorBlock.data() + CpuReadVertexFormat.GetByteOffset(slot);
}

void GRAPHIC_VERTEX_BUFFER::AttachCpuWriteFormat(const GRAPHIC_VERTEX_FORMAT &format)
{
    // A CPU-write format can be attached once: a buffer that already has one keeps it.
    if (CpuWriteVertexFormat.VertexByteCount > 0 || GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    CpuWriteVertexFormat = format;
    if (VertexCount > 0 && CpuWriteVertexFormat.VertexByteCount > 0)
        CreateDynamicBuffer();
    // The second stream changes the vertex layout, so the declaration is taken again.
    if (!IsErrorPending())
        TakeDeclaration();
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_VERTEX_BUFFER::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
        Write(stream);
    else
        Read(stream);
}

// Stores the count, the three formats, the processor block and the GPU-read block, in the order
// Read expects. The contents of the dynamic buffer are not stored.
void GRAPHIC_VERTEX_BUFFER::Write(META_STREAM &stream)
{
    META_TYPE *format_type = GRAPHIC_VERTEX_FORMAT::GetStaticMetaType();
    stream.WriteUINT32(UINT32(VertexCount));
    format_type->Serialize(&CpuReadVertexFormat, stream);
    format_type->Serialize(&GpuReadVertexFormat, stream);
    format_type->Serialize(&CpuWriteVertexFormat, stream);
    if (VertexCount < 1 || IsErrorPending())
        return;
    const size_t cpu_read_byte_count =
        size_t(VertexCount) * size_t(std::max(CpuReadVertexFormat.VertexByteCount, 0));
    const size_t gpu_read_byte_count =
        size_t(VertexCount) * size_t(std::max(GpuReadVertexFormat.VertexByteCount, 0));
    if (cpu_read_byte_count > 0)
    {
        // Brings the block to exactly the size the count and format promise, padding with zeros if
        // it was shorter, so the reader finds the next block at the right place.
        ProcessorBlock.resize(cpu_read_byte_count);
        stream.WriteBytes(ProcessorBlock.data(), INT32(cpu_read_byte_count));
    }
    if (gpu_read_byte_count == 0)
        return;
    if (!StagingBlock.empty())
    {
        stream.WriteBytes(StagingBlock.data(), INT32(gpu_read_byte_count));
        return;
    }
    // The GPU-read data live on the device once it has them: they are read back.
    std::vector<UINT8> device_bytes(gpu_read_byte_count, 0);
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    void *bytes = nullptr;
    // If the static buffer cannot be read, the zeros from above are written, so the stream keeps
    // its layout.
    if (device != nullptr && StaticBuffer != 0)
    {
        GRAPHIC_SYSTEM::EnterDeviceLock();
        if (device->LockBuffer(StaticBuffer, 0, 0, HOST_LOCK_READ_ONLY, bytes))
        {
            std::memcpy(device_bytes.data(), bytes, gpu_read_byte_count);
            device->UnlockBuffer(StaticBuffer);
        }
        GRAPHIC_SYSTEM::LeaveDeviceLock();
    }
    stream.WriteBytes(device_bytes.data(), INT32(gpu_read_byte_count));
}

// Tests the header before any memory or device buffer is sized from it. Returns false with an
// error pending that names the stream.
bool GRAPHIC_VERTEX_BUFFER::CheckReadLayout(META_STREAM &stream)
{
    if (IsErrorPending())
    {
        NameStreamInPendingError(stream);
        return false;
    }
    const GRAPHIC_VERTEX_FORMAT *format_array[3] = {&CpuReadVertexFormat, &GpuReadVertexFormat,
                                                    &CpuWriteVertexFormat};
    for (const GRAPHIC_VERTEX_FORMAT *format : format_array)
    {
        if (!format->HasConsistentLayout())
        {
            RaiseReadError(stream, "offsets or stride contradict the enabled slots");
            return false;
        }
    }
    if (VertexCount < 0)
    {
        RaiseReadError(stream, "negative vertex count");
        return false;
    }
    // The two must go together: a count of 100 with a GPU-read stride of 0 is refused, and so is a
    // count of 0 with a stride of 32.
    if ((VertexCount > 0) != (GpuReadVertexFormat.VertexByteCount > 0))
    {
        RaiseReadError(stream, "vertices need a GPU-read format, and a GPU-read format vertices");
        return false;
    }
    // The stream must still hold both blocks: 1000 vertices with strides 24 and 32 need 56000
    // bytes. The 64-bit product keeps a huge count from wrapping round to a small size, and the
    // second limit keeps either device buffer within a signed 32-bit byte count.
    const INT64 byte_count = INT64(VertexCount) * (INT64(CpuReadVertexFormat.VertexByteCount) +
                                                   INT64(GpuReadVertexFormat.VertexByteCount));
    const INT64 device_byte_count =
        INT64(VertexCount) *
        std::max(INT64(GpuReadVertexFormat.VertexByteCount), INT64(CpuWriteVertexFormat.VertexByteCount));
    if (byte_count > stream.GetRemainingByteCount() || device_byte_count > INT64(0x7FFFFFFF))
    {
        RaiseReadError(stream, "vertex count past the end of the stream");
        return false;
    }
    return true;
}

// Runs with the device lock held by Read and a layout CheckReadLayout has accepted.
void GRAPHIC_VERTEX_BUFFER::ReadBlocks(META_STREAM &stream)
{
    void *static_bytes = nullptr;
    if (!CreateStaticBuffer(static_bytes))
        return;
    const size_t gpu_read_byte_count = size_t(VertexCount) * size_t(GpuReadVertexFormat.VertexByteCount);
    // Device memory starts with unknown contents, so it is cleared in case the read stops early.
    std::memset(static_bytes, 0, gpu_read_byte_count);
    if (CpuReadVertexFormat.VertexByteCount > 0)
    {
        ProcessorBlock.resize(size_t(VertexCount) * size_t(CpuReadVertexFormat.VertexByteCount));
        stream.ReadBytes(ProcessorBlock.data(), INT32(ProcessorBlock.size()));
    }
    if (!IsErrorPending())
        stream.ReadBytes(static_bytes, INT32(gpu_read_byte_count));
    // A read that fails half way still unlocks the buffer.
    GRAPHIC_SYSTEM::GetDevice()->UnlockBuffer(StaticBuffer);
    if (IsErrorPending())
    {
        NameStreamInPendingError(stream);
        return;
    }
    if (CpuWriteVertexFormat.VertexByteCount > 0)
        CreateDynamicBuffer();
    if (!IsErrorPending())
        TakeDeclaration();
}

void GRAPHIC_VERTEX_BUFFER::Read(META_STREAM &stream)
{
    // The object may already hold vertices; they are released while the old formats and handles
    // are still in place.
    ReleaseGraphicsResources();
    FreeProcessorData();
    META_TYPE *format_type = GRAPHIC_VERTEX_FORMAT::GetStaticMetaType();
    VertexCount = stream.ReadInt32();
    format_type->Serialize(&CpuReadVertexFormat, stream);
    format_type->Serialize(&GpuReadVertexFormat, stream);
    format_type->Serialize(&CpuWriteVertexFormat, stream);
    if (!CheckReadLayout(stream))
    {
        // The blocks were never filled, so the count must not claim vertices that do not exist.
        VertexCount = 0;
        return;
    }
    if (VertexCount == 0)
        return;
    if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
    {
        RaiseReadError(stream, "no device to hold the vertices");
        VertexCount = 0;
        return;
    }
    GRAPHIC_SYSTEM::EnterDeviceLock();
    // Marks the resources as made, so a later CreateGraphicsResources does not create a second
    // set.
    ItHasGraphicsResources = true;
    ReadBlocks(stream);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
    // A failed read leaves an empty buffer rather than a half-filled one.
    if (IsErrorPending())
    {
        ReleaseGraphicsResources();
        FreeProcessorData();
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_VERTEX_BUFFER)

void GRAPHIC_VERTEX_BUFFER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_VERTEX_BUFFER", sizeof(GRAPHIC_VERTEX_BUFFER),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

// Registers the count and formats; the vertex bytes themselves pass only through Serialize.
void GRAPHIC_VERTEX_BUFFER::RegisterMetaMembers(META_TYPE &type)
{
    META_TYPE *format_type = GRAPHIC_VERTEX_FORMAT::GetStaticMetaType();
    type.AddAttribute("VertexCount", META_FIELD_OFFSET(GRAPHIC_VERTEX_BUFFER, VertexCount),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CpuReadVertexFormat", META_FIELD_OFFSET(GRAPHIC_VERTEX_BUFFER, CpuReadVertexFormat),
                      format_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("GpuReadVertexFormat", META_FIELD_OFFSET(GRAPHIC_VERTEX_BUFFER, GpuReadVertexFormat),
                      format_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CpuWriteVertexFormat", META_FIELD_OFFSET(GRAPHIC_VERTEX_BUFFER, CpuWriteVertexFormat),
                      format_type, META_TEXT(), META_ATTRIBUTE_PersistentField);
}
