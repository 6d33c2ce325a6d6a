/*
 * Records a device's draws by replacing two libepoxy function pointers with wrappers, then repeats
 * the draws with a single program. A wrapper reads the vertex state back from GL, notes it in
 * NotedDraws and passes the call on through the saved pointer. The calls go in the order start,
 * the device's own drawing, stop, create, replay as often as wanted, release. CreateHostDrawReplay
 * gives vertex arrays to the draws noted by then, so recording has to be over before it runs.
 */
#include "HOST/BENCH/host_bench_draw_replay.h"
#include "HOST/BENCH/host_bench_gl_program.h"

#include "HOST/WINDOW/host_sdl_window.h"

#include <epoxy/gl.h>

#include <vector>

namespace
{
// Where the program reads the device's positions and first texture coordinates.
constexpr GLuint POSITION_LOCATION = 0;
constexpr GLuint TEXTURE_COORDINATE_LOCATION = 7;

// One vertex attribute of a noted draw; Buffer 0 when the attribute is off.
struct NOTED_ATTRIBUTE
{
    GLuint Buffer = 0;
    GLint Size = 0;
    GLenum Type = GL_FLOAT;
    GLboolean ItIsNormalized = GL_FALSE;
    GLsizei Stride = 0;
    // A byte offset into Buffer, which GL hands back in the form of a pointer.
    std::uintptr_t Offset = 0;
};

// One recorded draw with the state its replay needs. VertexArray stays 0 until
// CreateHostDrawReplay makes it.
struct NOTED_DRAW
{
    NOTED_ATTRIBUTE Position;
    NOTED_ATTRIBUTE TextureCoordinate;
    GLuint IndexBuffer = 0;
    GLenum Mode = GL_TRIANGLES;
    // First vertex of an array draw, or the indices' byte offset.
    std::uintptr_t First = 0;
    GLsizei Count = 0;
    // GL_NONE for an array draw.
    GLenum IndexType = GL_NONE;
    GLint BaseVertex = 0;
    // World x view x projection, as the device hands matrices to its programs.
    float Matrix[16] = {};
    GLuint VertexArray = 0;
};

// Where NoteDraw reads the three transforms; null outside a recording.
HOST_DEVICE *RecordedDevice = nullptr;
std::vector<NOTED_DRAW> NotedDraws;
// Copies of streamed buffers, owned here.
std::vector<GLuint> CopiedBuffers;
// The pointers libepoxy held when the recording began. The wrappers draw through them, and
// StopRecordingHostDraws puts them back.
decltype(epoxy_glDrawArrays) DeviceDrawArrays = nullptr;
decltype(epoxy_glDrawElementsBaseVertex) DeviceDrawElementsBaseVertex = nullptr;
GLuint Program = 0;
GLuint Texture = 0;
GLint MatrixLocation = -1;

// The buffer a draw can use later: a streamed one is copied now, before the next stream
// replaces its bytes.
GLuint KeepBuffer(GLuint buffer)
{
    if (buffer == 0)
        return 0;
    // The copy targets serve here because binding them disturbs neither the vertex array nor
    // GL_ARRAY_BUFFER. Their former bindings are restored below, so the device's next call finds
    // its state as it left it.
    GLint former_read = 0, former_write = 0;
    glGetIntegerv(GL_COPY_READ_BUFFER_BINDING, &former_read);
    glGetIntegerv(GL_COPY_WRITE_BUFFER_BINDING, &former_write);
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint usage = 0, size = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_USAGE, &usage);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    GLuint kept = buffer;
    // A buffer of another usage keeps its own name, and the replay reads what it holds at that
    // time. Each call makes a new copy, so a streamed buffer that feeds both attributes is copied
    // twice.
    if (usage == GL_STREAM_DRAW && size > 0)
    {
        glGenBuffers(1, &kept);
        glBindBuffer(GL_COPY_WRITE_BUFFER, kept);
        glBufferData(GL_COPY_WRITE_BUFFER, size, nullptr, GL_STATIC_DRAW);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, size);
        CopiedBuffers.push_back(kept);
    }
    glBindBuffer(GL_COPY_READ_BUFFER, GLuint(former_read));
    glBindBuffer(GL_COPY_WRITE_BUFFER, GLuint(former_write));
    return kept;
}

// Reads one attribute of the bound vertex array back from GL. One that is off or has no buffer
// comes back with Buffer 0, which BindAttribute later takes as the sign to disable it.
NOTED_ATTRIBUTE NoteAttribute(GLuint location)
{
    NOTED_ATTRIBUTE attribute;
    GLint enabled = 0, buffer = 0, size = 0, type = 0, normalized = 0, stride = 0;
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    if (enabled == 0 || buffer == 0)
        return attribute;
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    void *pointer = nullptr;
    glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    attribute.Buffer = KeepBuffer(GLuint(buffer));
    attribute.Size = size;
    attribute.Type = GLenum(type);
    attribute.ItIsNormalized = GLboolean(normalized);
    attribute.Stride = stride;
    attribute.Offset = reinterpret_cast<std::uintptr_t>(pointer);
    return attribute;
}

// The product a * b of two row-major matrices.
void Multiply(const float *a, const float *b, float *product)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            // Row 1 and column 2, for example, sum a[4] * b[2], a[5] * b[6], a[6] * b[10] and a[7]
            // * b[14]. The product must not share memory with a or b, as it is written while they
            // are still read.
            float sum = 0.0f;
            for (int index = 0; index < 4; ++index)
                sum += a[row * 4 + index] * b[index * 4 + column];
            product[row * 4 + column] = sum;
        }
}

// Gathers what array and indexed draws have in common; the wrappers add the counts and offsets.
// Matrix keeps its zeros when no device is set or one of the transforms cannot be read.
NOTED_DRAW NoteDraw(GLenum mode)
{
    NOTED_DRAW draw;
    draw.Mode = mode;
    draw.Position = NoteAttribute(POSITION_LOCATION);
    draw.TextureCoordinate = NoteAttribute(TEXTURE_COORDINATE_LOCATION);
    HOST_MATRIX world, view, projection;
    if (RecordedDevice != nullptr && RecordedDevice->GetTransform(HOST_TRANSFORM_WORLD, world) &&
        RecordedDevice->GetTransform(HOST_TRANSFORM_VIEW, view) &&
        RecordedDevice->GetTransform(HOST_TRANSFORM_PROJECTION, projection))
    {
        float world_view[16];
        Multiply(world.Value, view.Value, world_view);
        Multiply(world_view, projection.Value, draw.Matrix);
    }
    return draw;
}

// Takes the place of glDrawArrays during a recording. It must run its notes before the real call,
// while the bindings and streamed bytes are those of this draw.
void GLAPIENTRY NoteDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    NOTED_DRAW draw = NoteDraw(mode);
    draw.First = std::uintptr_t(first);
    draw.Count = count;
    // Without a position buffer there is nothing to repeat, so the draw is left out of the notes,
    // yet it still goes to GL below.
    if (draw.Position.Buffer != 0)
        NotedDraws.push_back(draw);
    DeviceDrawArrays(mode, first, count);
}

void GLAPIENTRY NoteDrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void *indices,
                                           GLint base_vertex)
{
    NOTED_DRAW draw = NoteDraw(mode);
    GLint index_buffer = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &index_buffer);
    // The element buffer belongs to the bound vertex array. With none bound, indices would not be
    // an offset into a buffer, and the test below keeps such a draw out.
    draw.IndexBuffer = KeepBuffer(GLuint(index_buffer));
    draw.First = reinterpret_cast<std::uintptr_t>(indices);
    draw.Count = count;
    draw.IndexType = type;
    draw.BaseVertex = base_vertex;
    if (draw.Position.Buffer != 0 && draw.IndexBuffer != 0)
        NotedDraws.push_back(draw);
    DeviceDrawElementsBaseVertex(mode, count, type, indices, base_vertex);
}

// Writes one noted attribute into the vertex array bound now. glVertexAttribPointer takes its
// buffer from GL_ARRAY_BUFFER, so the binding comes first.
void BindAttribute(GLuint location, const NOTED_ATTRIBUTE &attribute)
{
    if (attribute.Buffer == 0)
    {
        glDisableVertexAttribArray(location);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, attribute.Buffer);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, attribute.Size, attribute.Type, attribute.ItIsNormalized,
                          attribute.Stride, reinterpret_cast<const void *>(attribute.Offset));
}
} // namespace

// Must be paired with StopRecordingHostDraws before the next start: a second start in between
// would save the wrappers as the real functions, and they would then call themselves.
void StartRecordingHostDraws(HOST_DEVICE *device)
{
    RecordedDevice = device;
    DeviceDrawArrays = epoxy_glDrawArrays;
    DeviceDrawElementsBaseVertex = epoxy_glDrawElementsBaseVertex;
    epoxy_glDrawArrays = &NoteDrawArrays;
    epoxy_glDrawElementsBaseVertex = &NoteDrawElementsBaseVertex;
}

std::int32_t StopRecordingHostDraws()
{
    // Null means no recording was ever started, and then libepoxy's pointers must stay untouched.
    if (DeviceDrawArrays != nullptr)
    {
        epoxy_glDrawArrays = DeviceDrawArrays;
        epoxy_glDrawElementsBaseVertex = DeviceDrawElementsBaseVertex;
    }
    RecordedDevice = nullptr;
    return std::int32_t(NotedDraws.size());
}

bool CreateHostDrawReplay()
{
    Program = LinkBareHostProgram("#version 330 core\n"
                                  "in vec4 Position;\nin vec2 TexCoord0;\n"
                                  "uniform mat4 WorldViewProjection;\n"
                                  "out vec2 TexCoord;\n"
                                  "void main() { gl_Position = WorldViewProjection * "
                                  "vec4(Position.xyz, 1.0); TexCoord = TexCoord0; }\n",
                                  "#version 330 core\n"
                                  "in vec2 TexCoord;\nuniform sampler2D Image;\n"
                                  "out vec4 Color;\n"
                                  "void main() { Color = texture(Image, TexCoord); }\n",
                                  POSITION_LOCATION, TEXTURE_COORDINATE_LOCATION);
    if (Program == 0)
        return false;
    MatrixLocation = glGetUniformLocation(Program, "WorldViewProjection");
    glUseProgram(Program);
    // glUniform1i acts on the program in use, hence the glUseProgram before it. The program keeps
    // the value, so the replay need not set it again.
    glUniform1i(glGetUniformLocation(Program, "Image"), 0);
    // A 64 x 64 checker, mipmapped, as a small texture of a model would be.
    std::vector<std::uint32_t> texels(64 * 64);
    // The squares are 8 texels wide. Index 72 is row 1, column 8, which gives 0 + 1 = 1, an odd
    // sum, and so the first colour; index 0 gives 0 and the second.
    for (int index = 0; index < 64 * 64; ++index)
        texels[std::size_t(index)] = ((index / 64 / 8 + index % 64 / 8) % 2) != 0 ? 0xFFC08040u : 0xFF4080C0u;
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (NOTED_DRAW &draw : NotedDraws)
    {
        glGenVertexArrays(1, &draw.VertexArray);
        glBindVertexArray(draw.VertexArray);
        BindAttribute(POSITION_LOCATION, draw.Position);
        BindAttribute(TEXTURE_COORDINATE_LOCATION, draw.TextureCoordinate);
        // The vertex array stores this binding too, so the replay gets vertices and indices from a
        // single glBindVertexArray.
        if (draw.IndexBuffer != 0)
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, draw.IndexBuffer);
    }
    glBindVertexArray(0);
    return true;
}

void ReplayHostDraws(HOST_WINDOW *window)
{
    SDL_Window *sdl_window = GetHostSdlWindow(window);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl_window, &width, &height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // The device's last draws may have left other settings behind, which would change what the
    // replay shows and costs.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth and colour masks, so both are opened before it.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(Program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Texture);
    for (const NOTED_DRAW &draw : NotedDraws)
    {
        glBindVertexArray(draw.VertexArray);
        // The matrix is row-major for row vectors. Passed untransposed, GL reads its rows as
        // columns, which is the transpose that the shader's matrix * vector order needs.
        glUniformMatrix4fv(MatrixLocation, 1, GL_FALSE, draw.Matrix);
        // First is a vertex number for an array draw and a byte offset into the index buffer
        // otherwise.
        if (draw.IndexType == GL_NONE)
            glDrawArrays(draw.Mode, GLint(draw.First), draw.Count);
        else
            glDrawElementsBaseVertex(draw.Mode, draw.Count, draw.IndexType,
                                     reinterpret_cast<const void *>(draw.First), draw.BaseVertex);
    }
    glBindVertexArray(0);
    SDL_GL_SwapWindow(sdl_window);
    glFinish();
}

void ReleaseHostDrawReplay()
{
    for (NOTED_DRAW &draw : NotedDraws)
        if (draw.VertexArray != 0)
            glDeleteVertexArrays(1, &draw.VertexArray);
    NotedDraws.clear();
    // Deletes the copies alone; the other buffer names in the notes belong to the device.
    if (!CopiedBuffers.empty())
        glDeleteBuffers(GLsizei(CopiedBuffers.size()), CopiedBuffers.data());
    CopiedBuffers.clear();
    if (Texture != 0)
        glDeleteTextures(1, &Texture);
    if (Program != 0)
        glDeleteProgram(Program);
    Texture = 0;
    Program = 0;
}
