#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The attribute names of the vertex locations 0 to 15.
extern const char *const HOST_ATTRIBUTE_NAME_TABLE[16];

// What a built-in vertex stage needs of a declaration: which attributes it holds.
struct HOST_GL_ATTRIBUTE_SET
{
    bool ItHasTexCoord0;
    bool ItHasColor0;
};

// The values the device gives every program at each draw.
struct HOST_GL_DRAW_UNIFORMS
{
    const float *World; // 16 floats, rows of Direct3D's row-vector matrix
    const float *View;
    const float *Projection;
    float SurfaceFlip;          // 1 on the back buffer, -1 on a surface
    std::int32_t AlphaFunction; // 0 when the alpha test is off, else a comparison 1 to 8
    float AlphaReference;       // 0 to 255
    std::int32_t FogIsEnabled;
    float FogColor[4];
    float TextureFactor[4];
};

// A program of the GL device: GLSL stage bodies wrapped in the device's preamble and epilogue,
// linked once per alpha function and fog state it draws with, and per attribute set when the
// vertex body is the built-in one. Uniform
// values are kept here and sent to a linked program when it draws. Every call needs the device's
// context current.
class HOST_GL_PROGRAM
{
public:
    HOST_GL_PROGRAM() = default;
    // Deletes every linked GL program.
    ~HOST_GL_PROGRAM();
    HOST_GL_PROGRAM(const HOST_GL_PROGRAM &) = delete;
    HOST_GL_PROGRAM &operator=(const HOST_GL_PROGRAM &) = delete;

    // Keeps the bodies (an empty vertex body asks for the built-in one) and links a first time;
    // false with the name and the GL's log when the GL refuses them.
    bool Create(const char *name, const char *vertex_body, const char *fragment_body,
                std::string &error_text);
    // The index of a uniform; -1 when the program has none of that name.
    std::int32_t FindUniform(const char *name) const;
    // Keeps the values of a uniform; values past the elements the program reads are dropped.
    bool SetFloats(std::int32_t uniform, const float *values, std::uint32_t count);
    bool SetIntegers(std::int32_t uniform, const std::int32_t *values, std::uint32_t count);
    // Makes the linked program for the attributes current, with every uniform sent; false, with
    // the reason, when it cannot be linked.
    bool Use(const HOST_GL_ATTRIBUTE_SET &attributes, const HOST_GL_DRAW_UNIFORMS &draw_uniforms,
             std::string &error_text);

private:
    struct UNIFORM
    {
        std::string Name;
        GLenum Type;
        std::uint32_t ComponentCount; // per element
        std::uint32_t ElementCount;
        bool ItIsInteger;
        std::vector<float> Floats;
        std::vector<std::int32_t> Integers;
        std::uint32_t Version;
    };

    struct LINKED
    {
        GLuint Name;
        std::vector<GLint> LocationTable;        // per uniform
        std::vector<std::uint32_t> VersionTable; // per uniform: the version last sent
        GLint World, View, Projection, SurfaceFlip, AlphaReference, FogColor, TextureFactor;
    };

    // Compiles and links the stages for an attribute set, an alpha function (0 for none) and the
    // fog state; 0 with the reason when the GL refuses.
    GLuint Link(const HOST_GL_ATTRIBUTE_SET &attributes, std::int32_t alpha_function, bool it_fogs,
                std::string &error_text) const;
    // Lists the uniforms of the first linked program.
    void ReadUniforms(GLuint program);
    // Finds the locations of the uniforms and built-ins in a linked program.
    LINKED MakeLinked(GLuint program) const;
    void SendUniform(const UNIFORM &uniform, GLint location) const;

    std::string Name;
    std::string VertexBody;
    std::string FragmentBody;
    bool ItHasBuiltInVertex = false;
    std::vector<UNIFORM> UniformTable;
    std::map<std::uint32_t, LINKED> LinkedTable; // by attribute set
};
