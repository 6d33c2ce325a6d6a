// The device's draws: from buffers and from user memory, each checked against its streams.
#include "HOST/DEVICE/host_gl_device.h"

#include "HOST/DEVICE/host_gl_adapter.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace
{
// Turns draw calls into GL draws, from the device's buffers or from user memory. PrepareDraw works
// out the GL mode and vertex count and puts the program and its uniforms in use; then the draw
// builds a vertex array key, binds it and draws. Draws from buffers are first checked against the
// sizes of those buffers, while user memory is copied into streaming buffers the device keeps. One
// thread at a time can have its draws dropped: they pass through the same checks and can fail the
// same way, but stop before binding or copying.
std::atomic<std::thread::id> DrawSkippingThread;

// True when the calling thread's draws are dropped.
bool IsDrawSkipped()
{
    // Relaxed order is enough, as no other data is handed over with the id. An empty id equals
    // that of no running thread, so it skips nothing.
    return DrawSkippingThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}
} // namespace

// Returns the id it replaces, so that a caller can put it back afterwards. Naming a second thread
// ends the skipping on the first.
std::thread::id SkipHostDrawsOnThread(std::thread::id thread)
{
    return DrawSkippingThread.exchange(thread);
}

bool AreHostDrawsSkipped()
{
    return IsDrawSkipped();
}

// Shared by the draws. Apart from giving the mode and count, it puts the program in use with the
// current state, so it has to run for each draw. The outputs may already be written when it fails.
bool HOST_GL_DEVICE::PrepareDraw(std::uint32_t kind, std::uint32_t primitive_count, GLenum &mode,
                                 GLsizei &vertex_count)
{
    static const GLenum mode_table[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                        GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    // Keeps the table lookup in range; the table must follow the numbering of the kinds.
    if (kind < HOST_PRIMITIVE_POINT_LIST || kind > HOST_PRIMITIVE_TRIANGLE_FAN)
    {
        return Fail(FormatText("primitive kind %ld is not known", long(kind), 0));
    }
    mode = mode_table[kind - HOST_PRIMITIVE_POINT_LIST];
    // Four primitives need 12 vertices as a triangle list, 5 as a line strip and 6 as a triangle
    // strip or fan, which share the default case. For indexed draws the same number counts
    // indices.
    switch (kind)
    {
    case HOST_PRIMITIVE_POINT_LIST:
        vertex_count = GLsizei(primitive_count);
        break;
    case HOST_PRIMITIVE_LINE_LIST:
        vertex_count = GLsizei(primitive_count * 2);
        break;
    case HOST_PRIMITIVE_LINE_STRIP:
        vertex_count = GLsizei(primitive_count + 1);
        break;
    case HOST_PRIMITIVE_TRIANGLE_LIST:
        vertex_count = GLsizei(primitive_count * 3);
        break;
    default:
        vertex_count = GLsizei(primitive_count + 2);
        break;
    }
    const auto declaration = DeclarationTable.find(CurrentDeclaration);
    if (declaration == DeclarationTable.end())
    {
        return Fail("no vertex declaration is set");
    }
    HOST_GL_PROGRAM *program = nullptr;
    if (CurrentProgram != 0)
    {
        // ReleaseProgram clears CurrentProgram, so a handle other than 0 is in the table.
        program = ProgramTable[CurrentProgram].get();
    }
    else
    {
        // Without a program, draws are filled with the texture factor. This program is made at the
        // first such draw and kept; on failure it is dropped, so the next draw tries again instead
        // of using a half-made one.
        if (!FlatColorProgram)
        {
            std::string error_text;
            FlatColorProgram.reset(new HOST_GL_PROGRAM);
            if (!FlatColorProgram->Create("flat colour", nullptr,
                                          "uniform vec4 HostTextureFactor;\n"
                                          "void main() { FragmentColor = HostTextureFactor; }\n",
                                          error_text))
            {
                FlatColorProgram.reset();
                return Fail(error_text);
            }
        }
        program = FlatColorProgram.get();
    }
    const std::uint32_t *table = State.RenderStateTable;
    // Colours are packed as alpha, red, green, blue from the top byte down: 0x80FF0000 becomes red
    // 1, green 0, blue 0 and alpha 128/255, about 0.5.
    const auto unpack_color = [](std::uint32_t color, float(&rgba)[4])
    {
        rgba[0] = float((color >> 16) & 0xFF) / 255.0f;
        rgba[1] = float((color >> 8) & 0xFF) / 255.0f;
        rgba[2] = float(color & 0xFF) / 255.0f;
        rgba[3] = float(color >> 24) / 255.0f;
    };
    HOST_GL_DRAW_UNIFORMS draw_uniforms{};
    draw_uniforms.World = State.World.Value;
    draw_uniforms.View = State.View.Value;
    draw_uniforms.Projection = State.Projection.Value;
    // A surface stores its top row first, so the picture is turned over for it. ApplyCullMode and
    // ApplyViewport switch on the same flag and must agree with this sign.
    draw_uniforms.SurfaceFlip = ItTargetsSurface ? -1.0f : 1.0f;
    // Function 0 stands for a disabled alpha test. The reference below stays in the range 0 to 255
    // and is not scaled to 1.
    draw_uniforms.AlphaFunction = table[HOST_RENDER_STATE_ALPHA_TEST_ENABLE] != 0
                                      ? std::int32_t(table[HOST_RENDER_STATE_ALPHA_FUNCTION])
                                      : 0;
    draw_uniforms.AlphaReference = float(table[HOST_RENDER_STATE_ALPHA_REFERENCE] & 0xFF);
    draw_uniforms.FogIsEnabled = table[HOST_RENDER_STATE_FOG_ENABLE] != 0 ? 1 : 0;
    unpack_color(table[HOST_RENDER_STATE_FOG_COLOR], draw_uniforms.FogColor);
    unpack_color(table[HOST_RENDER_STATE_TEXTURE_FACTOR], draw_uniforms.TextureFactor);
    std::string error_text;
    return program->Use(declaration->second.Attributes, draw_uniforms, error_text) || Fail(error_text);
}

bool HOST_GL_DEVICE::DrawPrimitive(std::uint32_t kind, std::uint32_t start_vertex,
                                   std::uint32_t primitive_count)
{
    GLenum mode = 0;
    GLsizei vertex_count = 0;
    if (!CheckLock() || primitive_count == 0)
    {
        // A draw with primitives gets here only when CheckLock failed, and returns false. An empty
        // draw succeeds if this thread owns the lock.
        return primitive_count == 0 && LockOwner.load() == std::this_thread::get_id();
    }
    // Six vertices from vertex 10 end at 15. The sum is made in 64 bits, so a large start cannot
    // wrap round.
    if (!PrepareDraw(kind, primitive_count, mode, vertex_count) ||
        !CheckVertexRange(start_vertex, std::int64_t(start_vertex) + vertex_count - 1))
    {
        return false;
    }
    if (IsDrawSkipped())
    {
        return true;
    }
    BindVertexArray(GetStreamKey());
    glDrawArrays(mode, GLint(start_vertex), vertex_count);
    return true;
}

// Draws with 16-bit indices. The indices themselves are not read here: the vertex check relies on
// minimum_index and vertex_count, so these must cover what the indices refer to.
bool HOST_GL_DEVICE::DrawIndexedPrimitive(std::uint32_t kind, std::int32_t base_vertex,
                                          std::uint32_t minimum_index, std::uint32_t vertex_count,
                                          std::uint32_t start_index, std::uint32_t primitive_count)
{
    GLenum mode = 0;
    GLsizei index_count = 0;
    if (!CheckLock() || primitive_count == 0)
    {
        return primitive_count == 0 && LockOwner.load() == std::this_thread::get_id();
    }
    // Has to come before the lookup below, where operator[] would add an empty entry for handle 0.
    if (IndexBuffer == 0)
    {
        return Fail("no index buffer is set");
    }
    if (!PrepareDraw(kind, primitive_count, mode, index_count))
    {
        return false;
    }
    // Two bytes for each index: 12 indices from index 30 need a buffer of at least 84 bytes.
    if ((std::uint64_t(start_index) + std::uint64_t(index_count)) * 2 > BufferTable[IndexBuffer].ByteCount)
    {
        return Fail("the draw reads indices past the end of the index buffer");
    }
    // The base may be negative as long as the first vertex is not: base -4 with minimum index 4
    // and 8 vertices covers 0 to 7.
    if (!CheckVertexRange(std::int64_t(base_vertex) + minimum_index,
                          std::int64_t(base_vertex) + minimum_index + std::int64_t(vertex_count) - 1))
    {
        return false;
    }
    if (IsDrawSkipped())
    {
        return true;
    }
    BindVertexArray(GetStreamKey());
    glDrawElementsBaseVertex(mode, index_count, GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void *>(std::uintptr_t(start_index) * 2), base_vertex);
    return true;
}

// Tests each element of the current declaration against the buffer of its stream, so streams the
// declaration does not use may stay empty. PrepareDraw must have found the declaration before.
bool HOST_GL_DEVICE::CheckVertexRange(std::int64_t first_vertex, std::int64_t last_vertex)
{
    const DECLARATION &declaration = DeclarationTable[CurrentDeclaration];
    for (const HOST_VERTEX_ELEMENT &element : declaration.ElementTable)
    {
        static const std::uint32_t type_byte_count_table[] = {4, 8, 12, 16, 4, 4, 4, 8};
        const std::uint32_t element_byte_count =
            element.Type == HOST_VERTEX_DEC3N ? 4 : type_byte_count_table[element.Type];
        const auto found = BufferTable.find(StreamBufferTable[element.Stream]);
        if (found == BufferTable.end())
        {
            return Fail(FormatText("stream %ld has no buffer", long(element.Stream), 0));
        }
        // Counts to the end of the element, not of the whole stride: last vertex 5, stride 32,
        // element offset 24 and 8 bytes end at 192, so 192 bytes are just enough.
        const std::int64_t end = std::int64_t(StreamOffsetTable[element.Stream]) +
                                 last_vertex * std::int64_t(StreamStrideTable[element.Stream]) +
                                 element.Offset + element_byte_count;
        if (first_vertex < 0 || end > std::int64_t(found->second.ByteCount))
        {
            return Fail(FormatText("the draw reads past the end of stream %ld", long(element.Stream), 0));
        }
    }
    return true;
}

void HOST_GL_DEVICE::StreamBytes(GLuint buffer, const void *bytes, std::size_t byte_count)
{
    // New storage with the bytes in one call: a write into storage a queued draw still reads
    // would make the GL finish that draw first.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    // The GL copies the bytes before it returns, so the caller may reuse its memory. The buffer
    // keeps its name, and cached vertex arrays that use it stay valid.
    glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(byte_count), bytes, GL_STREAM_DRAW);
}

// Draws from the caller's memory as stream 0 and neither reads nor changes the streams set on the
// device. The memory must hold the vertex count times the stride in bytes, as its size cannot be
// checked.
bool HOST_GL_DEVICE::DrawPrimitiveUser(std::uint32_t kind, std::uint32_t primitive_count,
                                       const void *vertices, std::uint32_t stride)
{
    GLenum mode = 0;
    GLsizei vertex_count = 0;
    if (!CheckLock() || primitive_count == 0)
    {
        return primitive_count == 0 && LockOwner.load() == std::this_thread::get_id();
    }
    if (!PrepareDraw(kind, primitive_count, mode, vertex_count))
    {
        return false;
    }
    if (IsDrawSkipped())
    {
        return true;
    }
    // Made once and kept: with a constant name, repeated draws of one declaration and stride find
    // the same vertex array.
    if (StreamingVertexBuffer == 0)
    {
        glGenBuffers(1, &StreamingVertexBuffer);
    }
    StreamBytes(StreamingVertexBuffer, vertices, std::size_t(vertex_count) * stride);
    VERTEX_ARRAY_KEY key;
    std::memset(&key, 0, sizeof(key));
    key.Declaration = CurrentDeclaration;
    key.StreamBuffer[0] = StreamingVertexBuffer;
    key.StreamStride[0] = stride;
    BindVertexArray(key);
    glDrawArrays(mode, 0, vertex_count);
    return true;
}

bool HOST_GL_DEVICE::DrawIndexedPrimitiveUser(std::uint32_t kind, std::uint32_t minimum_index,
                                              std::uint32_t vertex_count, std::uint32_t primitive_count,
                                              const void *indices, std::uint32_t index_format,
                                              const void *vertices, std::uint32_t stride)
{
    GLenum mode = 0;
    GLsizei index_count = 0;
    if (!CheckLock() || primitive_count == 0)
    {
        return primitive_count == 0 && LockOwner.load() == std::this_thread::get_id();
    }
    if (index_format != HOST_FORMAT_INDEX16 && index_format != HOST_FORMAT_INDEX32)
    {
        return Fail(FormatText("index format %ld is not known", long(index_format), 0));
    }
    if (!PrepareDraw(kind, primitive_count, mode, index_count))
    {
        return false;
    }
    if (IsDrawSkipped())
    {
        return true;
    }
    if (StreamingVertexBuffer == 0)
    {
        glGenBuffers(1, &StreamingVertexBuffer);
        glGenBuffers(1, &StreamingIndexBuffer);
    }
    else if (StreamingIndexBuffer == 0)
    {
        glGenBuffers(1, &StreamingIndexBuffer);
    }
    // The vertices below the minimum index are never read: only those from it on are copied.
    const std::size_t index_size = index_format == HOST_FORMAT_INDEX16 ? 2 : 4;
    // With a stride of 32 and minimum index 100, the copy starts at byte 3200.
    const std::uint8_t *first_vertex =
        static_cast<const std::uint8_t *>(vertices) + std::size_t(minimum_index) * stride;
    StreamBytes(StreamingVertexBuffer, first_vertex, std::size_t(vertex_count) * stride);
    StreamBytes(StreamingIndexBuffer, indices, std::size_t(index_count) * index_size);
    VERTEX_ARRAY_KEY key;
    std::memset(&key, 0, sizeof(key));
    key.Declaration = CurrentDeclaration;
    key.StreamBuffer[0] = StreamingVertexBuffer;
    key.StreamStride[0] = stride;
    key.IndexBuffer = StreamingIndexBuffer;
    BindVertexArray(key);
    // Vertex 100 now lies at the start of the buffer, so a base of -100 leads index 100 to vertex
    // 0. The null pointer is offset 0 in the bound index buffer.
    glDrawElementsBaseVertex(mode, index_count, index_size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             nullptr, -std::int32_t(minimum_index));
    return true;
}
