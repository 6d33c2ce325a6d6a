/*
 * Builds a GL program from a vertex and a fragment text. CompileStage answers 0 for a text that
 * does not compile, and LinkBareHostProgram deletes what it has made before it answers 0 itself,
 * so a caller has nothing to release on failure.
 */
#include "HOST/BENCH/host_bench_gl_program.h"

namespace
{
GLuint CompileStage(GLenum kind, const char *text)
{
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    GLint it_is_compiled = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &it_is_compiled);
    if (it_is_compiled != 0)
        return stage;
    glDeleteShader(stage);
    return 0;
}
} // namespace

GLuint LinkBareHostProgram(const char *vertex_text, const char *fragment_text, GLuint position_location,
                           GLuint texture_coordinate_location)
{
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertex_text);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragment_text);
    if (vertex == 0 || fragment == 0)
    {
        // glDeleteShader ignores 0, so the stage that failed needs no test.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at the next link, so they are bound before it.
    glBindAttribLocation(program, position_location, "Position");
    glBindAttribLocation(program, texture_coordinate_location, "TexCoord0");
    glLinkProgram(program);
    // An attached shader is merely marked here and lives until the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint it_is_linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &it_is_linked);
    if (it_is_linked != 0)
        return program;
    glDeleteProgram(program);
    return 0;
}
