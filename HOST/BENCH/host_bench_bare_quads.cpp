/*
 * Draws textured, tinted quads one at a time with plain GL; a quad costs two uniforms, a texture
 * binding, a buffer refill and a draw call. The GL names live in file-level variables that
 * CreateBareHostQuads fills, DrawBareHostQuads uses and ReleaseBareHostQuads zeroes, so the calls
 * must come in that order.
 */
#include "HOST/BENCH/host_bench_bare_quads.h"

#include "HOST/BENCH/host_bench_gl_program.h"

#include <epoxy/gl.h>

namespace
{
GLuint Program = 0;
GLuint Texture = 0;
GLuint Buffer = 0;
GLuint VertexArray = 0;
GLint TintLocation = -1;
GLint OffsetLocation = -1;
GLint ImageLocation = -1;

} // namespace

bool CreateBareHostQuads()
{
    Program = LinkBareHostProgram("#version 330 core\n"
                                  "in vec3 Position;\nin vec2 TexCoord0;\n"
                                  "uniform vec4 Offset;\nout vec2 TexCoord;\n"
                                  "void main() { gl_Position = vec4(Position, 1.0) + "
                                  "Offset; TexCoord = TexCoord0; }\n",
                                  "#version 330 core\n"
                                  "in vec2 TexCoord;\nuniform vec4 Tint;\n"
                                  "uniform sampler2D Image;\nout vec4 Color;\n"
                                  "void main() { Color = Tint * texture(Image, "
                                  "TexCoord); }\n",
                                  0, 1);
    if (Program == 0)
        return false;
    TintLocation = glGetUniformLocation(Program, "Tint");
    OffsetLocation = glGetUniformLocation(Program, "Offset");
    ImageLocation = glGetUniformLocation(Program, "Image");
    // Opaque white samples as 1 in all four channels, so the colour drawn equals the tint.
    const std::uint32_t texel = 0xFFFFFFFFu;
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &texel);
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &VertexArray);
    glGenBuffers(1, &Buffer);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // A vertex is 5 floats, 20 bytes, with the texture coordinates after 3 x 4 = 12 bytes. The
    // vertex array remembers the buffer bound at this call.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void *>(12));
    glBindVertexArray(0);
    return true;
}

void DrawBareHostQuads(const float *vertices, std::int32_t count, const float tint[4], const float offset[4])
{
    glUseProgram(Program);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    for (std::int32_t index = 0; index < count; ++index)
    {
        glUniform4fv(TintLocation, 1, tint);
        glUniform4fv(OffsetLocation, 1, offset);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Texture);
        glUniform1i(ImageLocation, 0);
        // A quad is 4 x 20 = 80 bytes, or 20 floats, so quad 2 starts at float 40.
        glBufferData(GL_ARRAY_BUFFER, 80, vertices + index * 20, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
    glFinish();
}

void ReleaseBareHostQuads()
{
    glDeleteBuffers(1, &Buffer);
    glDeleteVertexArrays(1, &VertexArray);
    glDeleteTextures(1, &Texture);
    glDeleteProgram(Program);
    Program = Texture = Buffer = VertexArray = 0;
}
