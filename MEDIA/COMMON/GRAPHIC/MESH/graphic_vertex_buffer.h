#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_primitive_format.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_declaration_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_format.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

#include <vector>

class GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE;
class META_STREAM;

// The vertices of a mesh in up to three places, each laid out by its format: the processor
// block in memory for code that reads vertices (CPU-read), the static device buffer the
// graphics processor reads as stream 0 (GPU-read; its data wait in a staging block until the
// buffer is made), and the dynamic device buffer the processor rewrites every frame, read as
// stream 1 (CPU-write).
class GRAPHIC_VERTEX_BUFFER : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // EnableParameter flags: the processor keeps a copy, the graphics processor reads it, the
    // processor rewrites it every frame.
    static constexpr INT32 CPU_READ_FLAG = 1;
    static constexpr INT32 GPU_READ_FLAG = 2;
    static constexpr INT32 CPU_WRITE_FLAG = 4;

    INT32 VertexCount;
    GRAPHIC_VERTEX_FORMAT CpuReadVertexFormat;
    GRAPHIC_VERTEX_FORMAT GpuReadVertexFormat;
    GRAPHIC_VERTEX_FORMAT CpuWriteVertexFormat;

    // No vertex, empty formats, no block, no device buffer, no declaration.
    GRAPHIC_VERTEX_BUFFER();
    // Frees the blocks and releases the device buffers (the dynamic one leaves the pool).
    ~GRAPHIC_VERTEX_BUFFER() override;

    // A new vertex buffer with default contents.
    virtual COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> CreateInstance();
    // Makes the static buffer from the staging block (then freed), the dynamic buffer
    // (registered with the pool) and the declaration; nothing once the static buffer exists.
    virtual void CreateGraphicsResources();
    // Releases both device buffers (the dynamic one leaves the pool) and the declaration.
    virtual void ReleaseGraphicsResources();
    // Sets the vertex count to 0 and frees the processor and staging blocks.
    virtual void FreeProcessorData();
    // Frees the blocks, then makes a processor block and a staging block of count vertices at
    // their strides (when above 0); the formats must be complete.
    virtual void SetVertexCount(INT32 count);
    // Copies nothing.
    virtual void CopyFrom(const GRAPHIC_VERTEX_BUFFER &) {}
    // Each setter writes the value of vertex v's slot into the processor block and into the
    // staging block, in each where the slot is enabled: four bytes as they are, four reals raw,
    // four reals converted to each format's type, three and two reals raw, one 32-bit word.
    virtual void SetParameterBytes(const UINT8 *bytes, INT32 vertex, INT32 slot);
    virtual void SetParameterVector4(const MATH_VECTOR_4 &value, INT32 vertex, INT32 slot);
    virtual void SetParameterConverted(const MATH_VECTOR_4 &value, INT32 vertex, INT32 slot);
    virtual void SetParameterVector3(const MATH_VECTOR_3 &value, INT32 vertex, INT32 slot);
    virtual void SetParameterVector2(const MATH_VECTOR_2 &value, INT32 vertex, INT32 slot);
    virtual void SetParameterWord(UINT32 word, INT32 vertex, INT32 slot);
    // Vertex v's position in the staging block while the GPU-read format's data wait there, else
    // in the processor block when the CPU-read format has it, else null.
    virtual UINT8 *GetPositionPointer(INT32 vertex);
    // Vertex v's normal, first texture coordinates or any slot in the staging block; meaningful
    // only before CreateGraphicsResources.
    virtual UINT8 *GetStagingNormalPointer(INT32 vertex);
    virtual UINT8 *GetStagingTextureCoordinatePointer(INT32 vertex);
    virtual UINT8 *GetStagingParameterPointer(INT32 vertex, INT32 slot);
    // Sets the declaration and the streams on the device, skipping all when the buffer is bound
    // already and the declaration when it is the current one.
    virtual void Bind(const GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE *usage);
    // Draws the primitives count vertices from the first form; nothing for a count of 0.
    virtual void DrawPrimitives(GRAPHIC_PRIMITIVE_FORMAT format, INT32 first_vertex, INT32 count);
    // The slow accessors: each locks the first bytes of vertex v in the static buffer (the slot
    // is not used) and logs a warning the first time it runs.
    virtual void ReadPositionSlow(INT32 vertex, INT32 slot, MATH_VECTOR_3 &position);
    virtual void ReadWordSlow(INT32 vertex, INT32 slot, UINT32 &word);
    virtual void ReadBytesSlow(INT32 vertex, INT32 slot, UINT8 *bytes);
    virtual void WriteBytesSlow(INT32 vertex, INT32 slot, const UINT8 *bytes);

    // Lets each slow accessor warn again at its next run.
    static void ForgetSlowAccessorWarnings();

    // Enables the slot with the type in the formats the flags name: 1 CPU-read; 2 GPU-read, or
    // with 4 CPU-write (mutable).
    void EnableParameter(INT32 slot, GRAPHIC_VERTEX_PARAMETER_TYPE type, INT32 flags);
    // Takes the device lock and locks the whole dynamic buffer; the lock stays held until
    // UnlockCpuWriteData. Returns the locked bytes.
    UINT8 *LockCpuWriteData();
    // Unlocks the dynamic buffer and leaves the device lock.
    void UnlockCpuWriteData();
    // The locked bytes, null when unlocked.
    UINT8 *GetLockedPointer() const { return LockedPointer; }
    // Vertex 0's slot in the locked CPU-write data.
    UINT8 *GetCpuWriteParameterPointer(INT32 slot) const;
    // Vertex 0's slot in the processor block.
    UINT8 *GetCpuReadParameterPointer(INT32 slot);
    // Gives a buffer without CPU-write data the format's stream 1: a dynamic buffer registered
    // with the pool and a new declaration; nothing when it has one.
    void AttachCpuWriteFormat(const GRAPHIC_VERTEX_FORMAT &format);
    // Writes or reads the stored form; reading makes the device buffers too.
    void Serialize(META_STREAM &stream);

    // The device buffers, 0 when not made.
    HOST_BUFFER_HANDLE GetStaticBuffer() const { return StaticBuffer; }
    HOST_BUFFER_HANDLE GetDynamicBuffer() const { return DynamicBuffer; }
    // The declaration of the formats, null until made.
    GRAPHIC_VERTEX_DECLARATION_DX9 *GetDeclaration() const { return Declaration.Get(); }
    // Tells whether the staging block holds the GPU-read data.
    bool HasStagingBlock() const { return !StagingBlock.empty(); }

    GRAPHIC_DECLARE_CLASS()
    // Registers VertexCount and the three formats, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Calls the writer with the address of the slot of the vertex in each block that has it,
    // and the slot's type there.
    template <typename WRITER> void WriteParameter(INT32 vertex, INT32 slot, const WRITER &writer);
    // Makes the static buffer of the GPU-read size and locks it whole; false when the device
    // refuses it.
    bool CreateStaticBuffer(void *&bytes);
    // Makes the dynamic buffer of the CPU-write size and registers it with the pool.
    void CreateDynamicBuffer();
    // Takes the declaration of the formats from the pool.
    void TakeDeclaration();
    // Locks byte_count bytes of vertex v in the static buffer, logging the accessor's warning once.
    UINT8 *LockSlowly(INT32 vertex, INT32 byte_count, UINT32 flags, bool &it_has_warned);
    // The stored form's two halves.
    void Write(META_STREAM &stream);
    void Read(META_STREAM &stream);
    // Checks what was read before anything is sized; raises an error naming the stream's file.
    bool CheckReadLayout(META_STREAM &stream);
    // Reads the blocks into the processor block and the locked static buffer.
    void ReadBlocks(META_STREAM &stream);

    std::vector<UINT8> ProcessorBlock;
    std::vector<UINT8> StagingBlock;
    HOST_BUFFER_HANDLE StaticBuffer;
    HOST_BUFFER_HANDLE DynamicBuffer;
    UINT32 DeviceGeneration;
    COUNTED_REF_TO_<GRAPHIC_VERTEX_DECLARATION_DX9> Declaration;
    bool ItHasGraphicsResources;
    bool ItIsLocked;
    UINT8 *LockedPointer;
};
