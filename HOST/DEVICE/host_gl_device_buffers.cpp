// The device's vertex and index buffers, vertex declarations, streams and vertex array objects.
#include "HOST/DEVICE/host_gl_device.h"

#include <cstring>
#include <utility>
#include <vector>

// Keeps buffers, vertex declarations and stream settings under handles and turns them into GL
// objects. The setters only record handles, offsets and strides; a draw gathers them into a key
// with GetStreamKey, and BindVertexArray finds or makes the vertex array for that key. Keys are
// ordered by their raw bytes, so a key must be zeroed as a whole before its fields are filled, or
// padding would make equal keys differ. Keys hold GL buffer names, which the GL may hand out again
// after a deletion, so releasing a buffer or declaration also deletes the vertex arrays that use
// it.
bool HOST_GL_DEVICE::VERTEX_ARRAY_KEY::operator<(const VERTEX_ARRAY_KEY &other) const
{
    return std::memcmp(this, &other, sizeof(VERTEX_ARRAY_KEY)) < 0;
}

bool HOST_GL_DEVICE::CreateVertexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                                        HOST_BUFFER_HANDLE &buffer)
{
    return CreateBuffer(byte_count, it_is_dynamic, false, buffer);
}

bool HOST_GL_DEVICE::CreateIndexBuffer(std::uint32_t byte_count, bool it_is_dynamic,
                                       HOST_BUFFER_HANDLE &buffer)
{
    return CreateBuffer(byte_count, it_is_dynamic, true, buffer);
}

bool HOST_GL_DEVICE::CreateBuffer(std::uint32_t byte_count, bool it_is_dynamic, bool it_holds_indices,
                                  HOST_BUFFER_HANDLE &buffer)
{
    // Cleared first, so a failed creation leaves the caller with 0, which the setters take as "no
    // buffer".
    buffer = 0;
    if (!CheckLock())
    {
        return false;
    }
    if (byte_count == 0)
    {
        return Fail("a buffer of no bytes cannot be made");
    }
    BUFFER entry{};
    entry.ItHoldsIndices = it_holds_indices;
    entry.ItIsDynamic = it_is_dynamic;
    entry.ByteCount = byte_count;
    // Errors left over from earlier calls are drained, so the check after glBufferData judges this
    // allocation alone.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGenBuffers(1, &entry.Name);
    // The copy binding points belong to no vertex array. Binding to GL_ELEMENT_ARRAY_BUFFER here
    // would replace the index buffer recorded in whichever vertex array is bound.
    glBindBuffer(GL_COPY_WRITE_BUFFER, entry.Name);
    glBufferData(GL_COPY_WRITE_BUFFER, byte_count, nullptr, it_is_dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteBuffers(1, &entry.Name);
        return Fail(FormatText("the GL cannot hold a buffer of %ld bytes", long(byte_count), 0));
    }
    // A dynamic buffer keeps its whole contents in memory as well, so that LockBuffer can hand out
    // a pointer without reading back from the GL.
    if (it_is_dynamic)
    {
        entry.Copy.assign(byte_count, 0);
    }
    // Declarations and programs draw on the same counter, so a handle of one kind is not also
    // given out for another.
    buffer = NextHandle++;
    BufferTable[buffer] = std::move(entry);
    return true;
}

// Gives the caller a pointer to a range of the buffer and records the range, which UnlockBuffer
// later uploads. A buffer takes one lock at a time, and the pointer is to be used only until the
// unlock.
bool HOST_GL_DEVICE::LockBuffer(HOST_BUFFER_HANDLE buffer, std::uint32_t offset, std::uint32_t byte_count,
                                std::uint32_t flags, void *&bytes)
{
    BUFFER *entry = CheckLock() ? FindBuffer(buffer) : nullptr;
    if (entry == nullptr)
    {
        return false;
    }
    // A count of 0 means "up to the end": offset 40 in a buffer of 100 bytes locks 60. Offset 100
    // locks nothing and still succeeds.
    if (byte_count == 0 && offset <= entry->ByteCount)
    {
        byte_count = entry->ByteCount - offset;
    }
    // The offset is tested before the subtraction, which therefore cannot drop below zero; adding
    // offset and count instead could wrap round and pass.
    if (entry->ItIsLocked || (flags & ~HOST_LOCK_READ_ONLY) != 0 || offset > entry->ByteCount ||
        byte_count > entry->ByteCount - offset)
    {
        return Fail(FormatText("%ld bytes at %ld cannot be locked", long(byte_count), long(offset)));
    }
    entry->ItIsLocked = true;
    entry->LockOffset = offset;
    entry->LockByteCount = byte_count;
    entry->LockFlags = flags;
    if (entry->ItIsDynamic)
    {
        bytes = entry->Copy.data() + offset;
        return true;
    }
    // A static buffer has no copy in memory, so the range is read back. The unlock uploads the
    // whole range, and bytes the caller leaves alone must go back as they were.
    entry->LockBytes.resize(byte_count);
    glBindBuffer(GL_COPY_READ_BUFFER, entry->Name);
    glGetBufferSubData(GL_COPY_READ_BUFFER, offset, byte_count, entry->LockBytes.data());
    bytes = entry->LockBytes.data();
    return true;
}

bool HOST_GL_DEVICE::UnlockBuffer(HOST_BUFFER_HANDLE buffer)
{
    BUFFER *entry = CheckLock() ? FindBuffer(buffer) : nullptr;
    if (entry == nullptr)
    {
        return false;
    }
    if (!entry->ItIsLocked)
    {
        return Fail("the buffer is not locked");
    }
    // The lock ends before the early return, so read-only and empty locks are released too,
    // without an upload.
    entry->ItIsLocked = false;
    if ((entry->LockFlags & HOST_LOCK_READ_ONLY) != 0 || entry->LockByteCount == 0)
    {
        return true;
    }
    // Copy holds the whole buffer and needs the offset added; LockBytes holds just the locked
    // range and starts at it.
    const std::uint8_t *bytes =
        entry->ItIsDynamic ? entry->Copy.data() + entry->LockOffset : entry->LockBytes.data();
    glBindBuffer(GL_COPY_WRITE_BUFFER, entry->Name);
    glBufferSubData(GL_COPY_WRITE_BUFFER, entry->LockOffset, entry->LockByteCount, bytes);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(entry->LockBytes);
    return true;
}

bool HOST_GL_DEVICE::ReleaseBuffer(HOST_BUFFER_HANDLE buffer)
{
    BUFFER *entry = CheckLock() ? FindBuffer(buffer) : nullptr;
    if (entry == nullptr)
    {
        return false;
    }
    for (std::uint32_t stream = 0; stream < HOST_VERTEX_STREAM_COUNT; ++stream)
    {
        if (StreamBufferTable[stream] == buffer)
        {
            StreamBufferTable[stream] = 0;
        }
    }
    // DrawIndexedPrimitive tests this handle only against 0 before looking it up with operator[],
    // so a released handle must not stay here.
    if (IndexBuffer == buffer)
    {
        IndexBuffer = 0;
    }
    // The entry lives in BufferTable, so its GL name has to be used here and in the deletion below
    // before the erase.
    DeleteVertexArrays(entry->Name, 0);
    glDeleteBuffers(1, &entry->Name);
    BufferTable.erase(buffer);
    return true;
}

// Gives each element a fixed attribute location by its usage and refuses the whole declaration if
// one element does not fit. It makes no GL calls; the attributes are set up later in
// BindVertexArray.
bool HOST_GL_DEVICE::CreateVertexDeclaration(const HOST_VERTEX_ELEMENT *elements, std::uint32_t element_count,
                                             HOST_DECLARATION_HANDLE &declaration)
{
    declaration = 0;
    if (element_count == 0 || element_count > HOST_VERTEX_ELEMENT_COUNT)
    {
        return Fail(FormatText("a declaration of %ld elements cannot be made", long(element_count), 0));
    }
    DECLARATION entry{};
    for (std::uint32_t index = 0; index < element_count; ++index)
    {
        const HOST_VERTEX_ELEMENT &element = elements[index];
        std::int32_t location = -1;
        switch (element.Usage)
        {
        case HOST_VERTEX_POSITION:
            location = element.UsageIndex == 0 ? 0 : -1;
            break;
        case HOST_VERTEX_NORMAL:
            location = element.UsageIndex == 0 ? 1 : -1;
            break;
        case HOST_VERTEX_USAGE_COLOR:
            location = element.UsageIndex < 2 ? 2 + element.UsageIndex : -1;
            break;
        case HOST_VERTEX_TANGENT:
            location = element.UsageIndex == 0 ? 4 : -1;
            break;
        case HOST_VERTEX_BLEND_INDICES:
            location = element.UsageIndex == 0 ? 5 : -1;
            break;
        case HOST_VERTEX_BLEND_WEIGHT:
            location = element.UsageIndex == 0 ? 6 : -1;
            break;
        case HOST_VERTEX_TEXCOORD:
            // Texture coordinates 0 to 8 take locations 7 to 15. Index 9 would give 16, which the
            // test below refuses, as 16 attributes are all the GL guarantees.
            location = 7 + element.UsageIndex;
            break;
        default:
            break;
        }
        // CheckVertexRange indexes its size table with this type, so a type let through here needs
        // a size there and a format in BindVertexArray.
        const bool it_is_known_type = element.Type <= HOST_VERTEX_SHORT4 || element.Type == HOST_VERTEX_DEC3N;
        if (location < 0 || location >= 16 || element.Stream >= HOST_VERTEX_STREAM_COUNT || !it_is_known_type)
        {
            return Fail(FormatText("element %ld (usage %ld) cannot be a vertex attribute", long(index),
                                   long(element.Usage)));
        }
        // Two elements at one location would overwrite each other's pointer in the vertex array.
        for (const GLuint taken : entry.LocationTable)
        {
            if (taken == GLuint(location))
            {
                return Fail(FormatText("element %ld repeats attribute %ld", long(index), location));
            }
        }
        // The two tables run in parallel: BindVertexArray reads both with the same index.
        entry.ElementTable.push_back(element);
        entry.LocationTable.push_back(GLuint(location));
        // PrepareDraw hands these flags to the program; location 7 is the first texture coordinate
        // and 2 the first colour.
        entry.Attributes.ItHasTexCoord0 = entry.Attributes.ItHasTexCoord0 || location == 7;
        entry.Attributes.ItHasColor0 = entry.Attributes.ItHasColor0 || location == 2;
    }
    declaration = NextHandle++;
    DeclarationTable[declaration] = std::move(entry);
    return true;
}

bool HOST_GL_DEVICE::ReleaseVertexDeclaration(HOST_DECLARATION_HANDLE declaration)
{
    if (!CheckLock())
    {
        return false;
    }
    if (FindEntry(DeclarationTable, declaration, "declaration") == nullptr)
    {
        return false;
    }
    DeclarationTable.erase(declaration);
    // This deletes GL objects, which is why the release checks the lock although the creation does
    // not.
    DeleteVertexArrays(0, declaration);
    if (CurrentDeclaration == declaration)
    {
        CurrentDeclaration = 0;
    }
    return true;
}

bool HOST_GL_DEVICE::SetVertexDeclaration(HOST_DECLARATION_HANDLE declaration)
{
    if (declaration != 0 && FindEntry(DeclarationTable, declaration, "declaration") == nullptr)
    {
        return false;
    }
    CurrentDeclaration = declaration;
    return true;
}

// Buffer 0 empties the stream. The offset and stride are stored unchecked, since whether they fit
// depends on the declaration and the vertices of a later draw; CheckVertexRange tests them then.
bool HOST_GL_DEVICE::SetStreamSource(std::uint32_t stream, HOST_BUFFER_HANDLE buffer, std::uint32_t offset,
                                     std::uint32_t stride)
{
    if (stream >= HOST_VERTEX_STREAM_COUNT || (buffer != 0 && FindBuffer(buffer) == nullptr))
    {
        return stream < HOST_VERTEX_STREAM_COUNT ? false : Fail("the stream does not exist");
    }
    StreamBufferTable[stream] = buffer;
    StreamOffsetTable[stream] = offset;
    StreamStrideTable[stream] = stride;
    return true;
}

bool HOST_GL_DEVICE::SetIndices(HOST_BUFFER_HANDLE buffer)
{
    const BUFFER *entry = buffer != 0 ? FindBuffer(buffer) : nullptr;
    if (buffer != 0 && (entry == nullptr || !entry->ItHoldsIndices))
    {
        return entry == nullptr ? false : Fail("a vertex buffer holds no indices");
    }
    IndexBuffer = buffer;
    return true;
}

// Translates the current handles to GL names, with 0 for an unset one. Offsets and strides of
// streams the declaration does not use count too, so changing them leads to another vertex array.
HOST_GL_DEVICE::VERTEX_ARRAY_KEY HOST_GL_DEVICE::GetStreamKey() const
{
    VERTEX_ARRAY_KEY key;
    std::memset(&key, 0, sizeof(key));
    key.Declaration = CurrentDeclaration;
    for (std::uint32_t stream = 0; stream < HOST_VERTEX_STREAM_COUNT; ++stream)
    {
        const auto found = BufferTable.find(StreamBufferTable[stream]);
        key.StreamBuffer[stream] = found != BufferTable.end() ? found->second.Name : 0;
        key.StreamOffset[stream] = StreamOffsetTable[stream];
        key.StreamStride[stream] = StreamStrideTable[stream];
    }
    const auto found = BufferTable.find(IndexBuffer);
    key.IndexBuffer = found != BufferTable.end() ? found->second.Name : 0;
    return key;
}

// The key's declaration must exist, because operator[] below would quietly add an empty one. The
// draws make sure of it by calling PrepareDraw first.
void HOST_GL_DEVICE::BindVertexArray(const VERTEX_ARRAY_KEY &key)
{
    const auto found = VertexArrayTable.find(key);
    if (found != VertexArrayTable.end())
    {
        glBindVertexArray(found->second);
        return;
    }
    GLuint vertex_array = 0;
    glGenVertexArrays(1, &vertex_array);
    glBindVertexArray(vertex_array);
    const DECLARATION &declaration = DeclarationTable[key.Declaration];
    for (std::size_t index = 0; index < declaration.ElementTable.size(); ++index)
    {
        const HOST_VERTEX_ELEMENT &element = declaration.ElementTable[index];
        const GLuint location = declaration.LocationTable[index];
        // glVertexAttribPointer records the buffer bound at the time of the call, so the bind has
        // to come before it for each element.
        glBindBuffer(GL_ARRAY_BUFFER, key.StreamBuffer[element.Stream]);
        const GLsizei stride = GLsizei(key.StreamStride[element.Stream]);
        // With a buffer bound, the pointer is a byte offset into it: a stream offset of 256 and an
        // element offset of 12 give 268.
        const void *offset = reinterpret_cast<const void *>(std::uintptr_t(key.StreamOffset[element.Stream]) +
                                                            std::uintptr_t(element.Offset));
        glEnableVertexAttribArray(location);
        switch (element.Type)
        {
        case HOST_VERTEX_COLOR:
            // GL_BGRA reorders bytes stored blue first, so the shader reads red first, each scaled
            // to the range 0 to 1.
            glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset);
            break;
        case HOST_VERTEX_UBYTE4:
            // Not normalised: a byte of 5 reaches the shader as 5.0, as an index needs.
            glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offset);
            break;
        case HOST_VERTEX_SHORT2:
        case HOST_VERTEX_SHORT4:
            glVertexAttribPointer(location, element.Type == HOST_VERTEX_SHORT2 ? 2 : 4, GL_SHORT, GL_FALSE,
                                  stride, offset);
            break;
        case HOST_VERTEX_DEC3N:
            // The GL demands a size of 4 for this packed format, although only three of its parts
            // have 10 bits.
            glVertexAttribPointer(location, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, offset);
            break;
        default:
            // Relies on the float types being numbered in a row: HOST_VERTEX_FLOAT1 + 2 gives 3
            // components.
            glVertexAttribPointer(location, GLint(element.Type - HOST_VERTEX_FLOAT1 + 1), GL_FLOAT, GL_FALSE,
                                  stride, offset);
            break;
        }
    }
    // The index buffer binding is part of the vertex array, so it is made while the new one is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, key.IndexBuffer);
    VertexArrayTable[key] = vertex_array;
}

// Forgets each cached vertex array that uses the buffer or the declaration; 0 for either means
// "match none". Without the test for 0, releasing a declaration would also delete arrays with an
// empty stream, whose key holds 0.
void HOST_GL_DEVICE::DeleteVertexArrays(GLuint buffer_name, HOST_DECLARATION_HANDLE declaration)
{
    for (auto entry = VertexArrayTable.begin(); entry != VertexArrayTable.end();)
    {
        const VERTEX_ARRAY_KEY &key = entry->first;
        const bool it_uses_buffer =
            buffer_name != 0 && (key.StreamBuffer[0] == buffer_name || key.StreamBuffer[1] == buffer_name ||
                                 key.IndexBuffer == buffer_name);
        if (it_uses_buffer || (declaration != 0 && key.Declaration == declaration))
        {
            glDeleteVertexArrays(1, &entry->second);
            entry = VertexArrayTable.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
}
