// The device's GLSL programs and their uniforms.
#include "HOST/DEVICE/host_gl_device.h"

#include <memory>
#include <string>

// Keeps GLSL programs under handles and passes uniform values on to them. SetProgram only records
// a handle; the program is put in use by PrepareDraw at the next draw, where handle 0 selects the
// built-in flat colour. Uniforms are set by location, and location -1 is accepted and ignored, so
// callers need not check whether a program has a uniform.
bool HOST_GL_DEVICE::CreateProgram(const char *name, const char *vertex_source, const char *fragment_source,
                                   HOST_PROGRAM_HANDLE &program)
{
    program = 0;
    if (!CheckLock())
    {
        return false;
    }
    std::unique_ptr<HOST_GL_PROGRAM> gl_program(new HOST_GL_PROGRAM);
    std::string error_text;
    const bool it_was_made = gl_program->Create(name, vertex_source, fragment_source, error_text);
    // Leaves no program in use, whether or not the creation worked; each draw chooses its own.
    glUseProgram(0);
    if (!it_was_made)
    {
        return Fail(error_text);
    }
    program = NextHandle++;
    ProgramTable[program] = std::move(gl_program);
    return true;
}

bool HOST_GL_DEVICE::ReleaseProgram(HOST_PROGRAM_HANDLE program)
{
    if (!CheckLock())
    {
        return false;
    }
    if (FindProgram(program) == nullptr)
    {
        return false;
    }
    ProgramTable.erase(program);
    // PrepareDraw looks this handle up without a check, so a released program must not stay
    // current.
    if (CurrentProgram == program)
    {
        CurrentProgram = 0;
    }
    return true;
}

bool HOST_GL_DEVICE::SetProgram(HOST_PROGRAM_HANDLE program)
{
    if (program != 0 && FindProgram(program) == nullptr)
    {
        return false;
    }
    CurrentProgram = program;
    return true;
}

std::int32_t HOST_GL_DEVICE::GetUniformLocation(HOST_PROGRAM_HANDLE program, const char *name)
{
    // An unknown handle gives the same -1 as a missing uniform and reports no failure here.
    const auto found = ProgramTable.find(program);
    return found != ProgramTable.end() ? found->second->FindUniform(name) : -1;
}

bool HOST_GL_DEVICE::SetUniformFloats(HOST_PROGRAM_HANDLE program, std::int32_t location, const float *values,
                                      std::uint32_t count)
{
    HOST_GL_PROGRAM *gl_program = FindProgram(program);
    if (gl_program == nullptr)
    {
        return false;
    }
    return location == -1 || gl_program->SetFloats(location, values, count) ||
           Fail(FormatText("uniform %ld cannot take %ld values", location, long(count)));
}

bool HOST_GL_DEVICE::SetUniformIntegers(HOST_PROGRAM_HANDLE program, std::int32_t location,
                                        const std::int32_t *values, std::uint32_t count)
{
    HOST_GL_PROGRAM *gl_program = FindProgram(program);
    if (gl_program == nullptr)
    {
        return false;
    }
    return location == -1 || gl_program->SetIntegers(location, values, count) ||
           Fail(FormatText("uniform %ld cannot take %ld values", location, long(count)));
}
