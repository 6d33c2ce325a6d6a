/*
 * Wraps a vertex and a fragment body in fixed GLSL, links them into one program per combination of
 * states, and feeds the uniforms. Create links the first variant and reads its uniforms into
 * UniformTable, so it must succeed before anything else is called. SetFloats and SetIntegers then
 * change only the copies kept there. Use finds or links the variant a draw needs, makes it current
 * and sends the values it has not seen yet. A uniform's index therefore holds for all variants,
 * while its GL location is kept per variant. Linking, using and destroying need the GL context to
 * be current.
 */
#include "HOST/DEVICE/host_gl_program.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// The place in the table is the attribute's location: Link binds "Position" to 0 and "TexCoord0"
// to 7. Vertex arrays must feed the same locations, so reordering the names would cross the
// attributes.
const char *const HOST_ATTRIBUTE_NAME_TABLE[16] = {"Position",  "Normal",       "Color0",      "Color1",
                                                   "Tangent",   "BlendIndices", "BlendWeight", "TexCoord0",
                                                   "TexCoord1", "TexCoord2",    "TexCoord3",   "TexCoord4",
                                                   "TexCoord5", "TexCoord6",    "TexCoord7",   "TexCoord8"};

namespace
{
// Runs the user's vertex body, then turns rows upside down on surfaces, which store their top
// row first. Depth stays as the engine's projections give it, from -w at the near plane to w at
// the far plane; a body that writes depth from 0 to w is drawn in the same order.
const char VERTEX_PREAMBLE[] = "#version 330 core\n"
                               "uniform float HostSurfaceFlip;\n"
                               "out float FogFactor;\n"
                               "#define main HostUserMain\n";
// The preamble's #define renames the body's main, and it must be undone before the real main is
// written. FogFactor is set to 1.0 ahead of the body, so a body that does not write it gets no
// fog. A flip factor of 1 leaves the rows as they are, and -1 mirrors them.
const char VERTEX_EPILOGUE[] = "\n#undef main\n"
                               "void main()\n"
                               "{\n"
                               "    FogFactor = 1.0;\n"
                               "    HostUserMain();\n"
                               "    gl_Position.y *= HostSurfaceFlip;\n"
                               "}\n";
// Runs the user's fragment body, then the alpha test and the fog blend of the render states.
// Each combination of alpha function and fog gets its own program, so that no fragment tests
// what the states already decide.
const char FRAGMENT_PREAMBLE[] = "#version 330 core\n"
                                 "uniform float HostAlphaReference;\n"
                                 "uniform vec4 HostFogColor;\n"
                                 "in float FogFactor;\n"
                                 "vec4 FragmentColor;\n"
                                 "layout(location = 0) out vec4 HostOutputColor;\n"
                                 "#define main HostUserMain\n";

// The fragment epilogue for an alpha function (0 when the test is off) and the fog state.
std::string MakeFragmentEpilogue(std::int32_t alpha_function, bool it_fogs)
{
    // Indexed by the alpha function minus 2: function 2 is "<", 4 is "<=" and 7 is ">=".
    static const char *const comparison_table[] = {"<", "==", "<=", ">", "!=", ">="};
    // FragmentColor is a plain global that the body writes, not the output, so the steps after the
    // body can still read and change it. It starts as opaque black in case the body leaves a
    // channel unset.
    std::string epilogue = "\n#undef main\n"
                           "void main()\n"
                           "{\n"
                           "    FragmentColor = vec4(0.0, 0.0, 0.0, 1.0);\n"
                           "    HostUserMain();\n";
    // Function 1 lets nothing pass, so no comparison is written.
    if (alpha_function == 1)
    {
        epilogue += "    discard;\n";
    }
    else if (alpha_function >= 2 && alpha_function <= 7)
    {
        // Alpha is rounded to a whole step of 255 before the comparison, so the reference must be
        // on the scale 0 to 255. Alpha 0.5 becomes floor(128.0) = 128, which passes function 7
        // with reference 128.
        epilogue += std::string("    if (!(floor(FragmentColor.a * 255.0 + 0.5) ") +
                    comparison_table[alpha_function - 2] + " HostAlphaReference))\n        discard;\n";
    }
    if (it_fogs)
    {
        // A FogFactor of 1 keeps the fragment's colour and 0 gives pure fog. Alpha is left alone,
        // so blending does not change with fog.
        epilogue +=
            "    FragmentColor.rgb = mix(HostFogColor.rgb, FragmentColor.rgb, clamp(FogFactor, 0.0, 1.0));\n";
    }
    epilogue += "    HostOutputColor = FragmentColor;\n"
                "}\n";
    return epilogue;
}

// The built-in vertex body for an attribute set.
std::string MakeBuiltInVertexBody(const HOST_GL_ATTRIBUTE_SET &attributes)
{
    // Stands in when a program has no vertex body of its own. MakeLinked looks the three matrices
    // up by these names, so both places must change together.
    std::string body = "in vec4 Position;\n"
                       "uniform mat4 HostWorld;\n"
                       "uniform mat4 HostView;\n"
                       "uniform mat4 HostProjection;\n"
                       "out vec2 TexCoord;\n"
                       "out vec4 Color;\n";
    // An attribute is declared only when the vertices have it. TexCoord and Color are still
    // written as 0 and white, because an attribute without an array would read the GL's current
    // value, by default black for a colour.
    body += attributes.ItHasTexCoord0 ? "in vec2 TexCoord0;\n" : "";
    body += attributes.ItHasColor0 ? "in vec4 Color0;\n" : "";
    body += "void main()\n"
            "{\n"
            "    gl_Position = HostProjection * HostView * HostWorld * Position;\n";
    body += attributes.ItHasTexCoord0 ? "    TexCoord = TexCoord0;\n" : "    TexCoord = vec2(0.0);\n";
    body += attributes.ItHasColor0 ? "    Color = Color0;\n" : "    Color = vec4(1.0);\n";
    body += "}\n";
    return body;
}

// The key of a linked program: the attributes of a built-in vertex stage, the alpha function
// and the fog state.
std::uint32_t GetLinkKey(const HOST_GL_ATTRIBUTE_SET &attributes, std::int32_t alpha_function, bool it_fogs)
{
    // Bit 0 is the texture coordinate, bit 1 the colour, bits 2 to 4 the alpha function and bit 6
    // the fog. Both attributes with function 5 and fog give 1 + 2 + 20 + 64 = 87. The function
    // must be at most 7, as GetDecidingAlphaFunction ensures; 16 would run into the fog bit.
    return (attributes.ItHasTexCoord0 ? 1u : 0u) | (attributes.ItHasColor0 ? 2u : 0u) |
           std::uint32_t(alpha_function) << 2 | (it_fogs ? 64u : 0u);
}

// The alpha functions that decide something: 1 to 7 (8, always, and 0, off, pass everything).
std::int32_t GetDecidingAlphaFunction(std::int32_t alpha_function)
{
    // Folding the others to 0 lets them share one key, so no second program with the same code is
    // linked.
    return alpha_function >= 1 && alpha_function <= 7 ? alpha_function : 0;
}

// The names of the samplers declared in a source, in their order, each once.
void ListSamplers(const std::string &source, std::vector<std::string> &names)
{
    // Works on the text alone, so a sampler counts even if the GL later drops it as unused. Link
    // uses the order of the names as unit numbers.
    for (std::size_t at = source.find("uniform"); at != std::string::npos;
         at = source.find("uniform", at + 1))
    {
        std::size_t cursor = at + 7;
        while (cursor < source.size() && std::isspace(static_cast<unsigned char>(source[cursor])))
        {
            ++cursor;
        }
        // The cursor may stand at the very end of the source here; compare allows that position
        // and simply finds no match.
        if (source.compare(cursor, 7, "sampler") != 0)
        {
            continue;
        }
        // Skips the rest of the type's name, so "sampler2D" and "sampler2DShadow" are handled
        // alike.
        while (cursor < source.size() && !std::isspace(static_cast<unsigned char>(source[cursor])))
        {
            ++cursor;
        }
        while (cursor < source.size() && std::isspace(static_cast<unsigned char>(source[cursor])))
        {
            ++cursor;
        }
        const std::size_t name_start = cursor;
        while (cursor < source.size() &&
               (std::isalnum(static_cast<unsigned char>(source[cursor])) || source[cursor] == '_'))
        {
            ++cursor;
        }
        const std::string name = source.substr(name_start, cursor - name_start);
        // An empty name is treated as known and so is not added. A sampler declared in both stages
        // is one uniform to the GL and must get one unit.
        bool it_is_known = name.empty();
        for (const std::string &known : names)
        {
            it_is_known = it_is_known || known == name;
        }
        if (!it_is_known)
        {
            names.push_back(name);
        }
    }
}

// Gives the compiled shader, or 0 after adding the compiler's message to the log. Adding rather
// than replacing lets one log hold the errors of both stages.
GLuint CompileStage(GLenum kind, const std::string &source, std::string &log)
{
    const GLuint shader = glCreateShader(kind);
    const char *text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one character is kept, so there is room to write to when the log is empty.
        // c_str() then cuts the text at its first null character.
        std::string shader_log(std::size_t(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, GLsizei(shader_log.size()), nullptr, &shader_log[0]);
        log += std::string(kind == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") +
               shader_log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The components per element of a GL uniform type, and whether it holds integers; 0 for a type
// the device does not set.
std::uint32_t GetComponentCount(GLenum type, bool &it_is_integer)
{
    it_is_integer = false;
    switch (type)
    {
    case GL_FLOAT:
        return 1;
    case GL_FLOAT_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
        return 4;
    case GL_FLOAT_MAT3:
        return 9;
    case GL_FLOAT_MAT4:
        return 16;
    // Booleans are set as integers, and a sampler's value is the integer number of its texture
    // unit.
    case GL_INT:
    case GL_BOOL:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW:
        it_is_integer = true;
        return 1;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        it_is_integer = true;
        return 2;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        it_is_integer = true;
        return 3;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        it_is_integer = true;
        return 4;
    default:
        return 0;
    }
}
} // namespace

// Each variant linked so far is owned here and deleted here.
HOST_GL_PROGRAM::~HOST_GL_PROGRAM()
{
    for (const auto &entry : LinkedTable)
    {
        glDeleteProgram(entry.second.Name);
    }
}

// Takes the bodies and links the first variant, so errors in them show at once. Bodies must not
// have a #version of their own, as the preamble opens with it. A missing vertex body selects the
// built-in one. A missing fragment body fails, because the epilogue calls a HostUserMain that
// nothing defines.
bool HOST_GL_PROGRAM::Create(const char *name, const char *vertex_body, const char *fragment_body,
                             std::string &error_text)
{
    Name = name ? name : "";
    ItHasBuiltInVertex = vertex_body == nullptr || vertex_body[0] == '\0';
    VertexBody = ItHasBuiltInVertex ? "" : vertex_body;
    FragmentBody = fragment_body ? fragment_body : "";
    // The first variant has both attributes, no alpha test and no fog. It is stored under the key
    // Use computes for that case, so it is not linked twice.
    const HOST_GL_ATTRIBUTE_SET full_set{true, true};
    const GLuint program = Link(full_set, 0, false, error_text);
    if (program == 0)
    {
        return false;
    }
    // Must come before MakeLinked, which makes one location and one version for each entry of
    // UniformTable.
    ReadUniforms(program);
    LinkedTable[GetLinkKey(full_set, 0, false)] = MakeLinked(program);
    return true;
}

// Compiles and links one variant without storing it; the caller owns the result. Gives 0 and fills
// error_text on failure. On success the new program is left as the current one.
GLuint HOST_GL_PROGRAM::Link(const HOST_GL_ATTRIBUTE_SET &attributes, std::int32_t alpha_function,
                             bool it_fogs, std::string &error_text) const
{
    const std::string vertex_source = VERTEX_PREAMBLE +
                                      (ItHasBuiltInVertex ? MakeBuiltInVertexBody(attributes) : VertexBody) +
                                      VERTEX_EPILOGUE;
    const std::string fragment_source =
        FRAGMENT_PREAMBLE + FragmentBody + MakeFragmentEpilogue(alpha_function, it_fogs);
    std::string log;
    const GLuint vertex_shader = CompileStage(GL_VERTEX_SHADER, vertex_source, log);
    // Compiled even if the vertex stage failed, so that the error text covers both.
    const GLuint fragment_shader = CompileStage(GL_FRAGMENT_SHADER, fragment_source, log);
    GLuint program = 0;
    if (vertex_shader != 0 && fragment_shader != 0)
    {
        program = glCreateProgram();
        glAttachShader(program, vertex_shader);
        glAttachShader(program, fragment_shader);
        for (GLuint location = 0; location < 16; ++location)
        {
            // Locations take effect only at the next link, so this must stay before glLinkProgram.
            // Names that the shader does not use do no harm.
            glBindAttribLocation(program, location, HOST_ATTRIBUTE_NAME_TABLE[location]);
        }
        glLinkProgram(program);
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        if (status != GL_TRUE)
        {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string program_log(std::size_t(length > 0 ? length : 1), '\0');
            glGetProgramInfoLog(program, GLsizei(program_log.size()), nullptr, &program_log[0]);
            log += std::string("link: ") + program_log.c_str();
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The GL keeps an attached shader until its program is deleted, so the program still works.
    // Deleting 0 is ignored.
    glDeleteShader(vertex_shader);
    glDeleteShader(fragment_shader);
    if (program == 0)
    {
        error_text = Name + ": " + log;
        return 0;
    }
    std::vector<std::string> sampler_names;
    // The vertex stage's samplers get the first units and the fragment stage's follow. If the
    // vertex body declares HeightMap and the fragment body DiffuseMap and HeightMap, the units are
    // 0 for HeightMap and 1 for DiffuseMap. These numbers are the stages of
    // HOST_GL_DEVICE::SetTexture.
    ListSamplers(vertex_source, sampler_names);
    ListSamplers(fragment_source, sampler_names);
    glUseProgram(program);
    for (std::size_t unit = 0; unit < sampler_names.size(); ++unit)
    {
        const GLint location = glGetUniformLocation(program, sampler_names[unit].c_str());
        // A sampler the GL dropped has no location but keeps its number, so the units of the later
        // ones do not shift.
        if (location != -1)
        {
            glUniform1i(location, GLint(unit));
        }
    }
    return program;
}

void HOST_GL_PROGRAM::ReadUniforms(GLuint program)
{
    GLint uniform_count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniform_count);
    for (GLint index = 0; index < uniform_count; ++index)
    {
        char name[256];
        GLint element_count = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(index), sizeof(name), nullptr, &element_count, &type, name);
        // The GL reports an array as "Name[0]"; cutting at the bracket lets FindUniform take the
        // plain name.
        if (char *bracket = std::strchr(name, '['))
        {
            *bracket = '\0';
        }
        bool it_is_integer = false;
        const std::uint32_t component_count = GetComponentCount(type, it_is_integer);
        // Uniforms beginning with "Host" are sent by Use itself, so a body's own uniform with such
        // a name cannot be set by index.
        if (std::strncmp(name, "Host", 4) == 0 || std::strncmp(name, "gl_", 3) == 0 || component_count == 0)
        {
            continue;
        }
        // The version starts at 1 while a new variant's versions start at 0, so the first Use
        // sends each uniform the variant has.
        UNIFORM uniform{name, type, component_count, std::uint32_t(element_count), it_is_integer, {}, {}, 1};
        const std::size_t value_count = std::size_t(component_count) * std::size_t(element_count);
        if (it_is_integer)
        {
            uniform.Integers.assign(value_count, 0);
            // Link has already set the sampler units, and they are read back here. Starting from 0
            // instead, the first Use would point each sampler at unit 0.
            glGetUniformiv(program, glGetUniformLocation(program, name), uniform.Integers.data());
        }
        else
        {
            uniform.Floats.assign(value_count, 0.0f);
        }
        UniformTable.push_back(uniform);
    }
}

// Builds the record of a variant, with tables that run parallel to UniformTable. UniformTable must
// not change afterwards, or the indices would no longer match.
HOST_GL_PROGRAM::LINKED HOST_GL_PROGRAM::MakeLinked(GLuint program) const
{
    LINKED linked{};
    linked.Name = program;
    for (const UNIFORM &uniform : UniformTable)
    {
        // A uniform this variant does not use gets location -1, and Use then skips it.
        linked.LocationTable.push_back(glGetUniformLocation(program, uniform.Name.c_str()));
        linked.VersionTable.push_back(0);
    }
    linked.World = glGetUniformLocation(program, "HostWorld");
    linked.View = glGetUniformLocation(program, "HostView");
    linked.Projection = glGetUniformLocation(program, "HostProjection");
    linked.SurfaceFlip = glGetUniformLocation(program, "HostSurfaceFlip");
    linked.AlphaReference = glGetUniformLocation(program, "HostAlphaReference");
    linked.FogColor = glGetUniformLocation(program, "HostFogColor");
    linked.TextureFactor = glGetUniformLocation(program, "HostTextureFactor");
    return linked;
}

// Gives an index into UniformTable, not a GL location, or -1 for an unknown name. The setters
// refuse -1, so the result may be passed on unchecked.
std::int32_t HOST_GL_PROGRAM::FindUniform(const char *name) const
{
    for (std::size_t index = 0; index < UniformTable.size(); ++index)
    {
        if (UniformTable[index].Name == name)
        {
            return std::int32_t(index);
        }
    }
    return -1;
}

// Stores values for the next Use; no GL call is made. The count is in single numbers, not
// elements, so one 4 x 4 matrix takes 16. A short count changes only the first values and keeps
// the rest.
bool HOST_GL_PROGRAM::SetFloats(std::int32_t uniform_index, const float *values, std::uint32_t count)
{
    if (uniform_index < 0 || std::size_t(uniform_index) >= UniformTable.size())
    {
        return false;
    }
    UNIFORM &uniform = UniformTable[std::size_t(uniform_index)];
    // The GL counts an array up to the last element the program reads: the rest is dropped.
    count =
        std::min(count, std::uint32_t(uniform.ItIsInteger ? uniform.Integers.size() : uniform.Floats.size()));
    if (uniform.ItIsInteger)
    {
        for (std::uint32_t index = 0; index < count; ++index)
        {
            // An integer uniform takes floats with the fraction cut off: 2.9 becomes 2.
            uniform.Integers[index] = std::int32_t(values[index]);
        }
    }
    else
    {
        std::memcpy(uniform.Floats.data(), values, count * sizeof(float));
    }
    // Marks the value as new for each variant, even if the numbers are the same as before.
    ++uniform.Version;
    return true;
}

// The counterpart of SetFloats, with the same rules for index, count and version. It can also move
// a sampler to another unit.
bool HOST_GL_PROGRAM::SetIntegers(std::int32_t uniform_index, const std::int32_t *values, std::uint32_t count)
{
    if (uniform_index < 0 || std::size_t(uniform_index) >= UniformTable.size())
    {
        return false;
    }
    UNIFORM &uniform = UniformTable[std::size_t(uniform_index)];
    count =
        std::min(count, std::uint32_t(uniform.ItIsInteger ? uniform.Integers.size() : uniform.Floats.size()));
    if (!uniform.ItIsInteger)
    {
        for (std::uint32_t index = 0; index < count; ++index)
        {
            // A float uniform accepts integers too, so a caller need not know the type declared in
            // the shader.
            uniform.Floats[index] = float(values[index]);
        }
    }
    else
    {
        std::memcpy(uniform.Integers.data(), values, count * sizeof(std::int32_t));
    }
    ++uniform.Version;
    return true;
}

// Writes to the program that is current, so Use must have selected it before. The count here is in
// array elements, as the GL wants it.
void HOST_GL_PROGRAM::SendUniform(const UNIFORM &uniform, GLint location) const
{
    const GLsizei count = GLsizei(uniform.ElementCount);
    const float *floats = uniform.Floats.data();
    const GLint *integers = uniform.Integers.data();
    switch (uniform.Type)
    {
    case GL_FLOAT:
        glUniform1fv(location, count, floats);
        break;
    case GL_FLOAT_VEC2:
        glUniform2fv(location, count, floats);
        break;
    case GL_FLOAT_VEC3:
        glUniform3fv(location, count, floats);
        break;
    case GL_FLOAT_VEC4:
        glUniform4fv(location, count, floats);
        break;
    case GL_FLOAT_MAT3:
        // GL_FALSE means that matrices are stored column by column, as the GL reads them.
        glUniformMatrix3fv(location, count, GL_FALSE, floats);
        break;
    case GL_FLOAT_MAT4:
        glUniformMatrix4fv(location, count, GL_FALSE, floats);
        break;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        glUniform2iv(location, count, integers);
        break;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        glUniform3iv(location, count, integers);
        break;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        glUniform4iv(location, count, integers);
        break;
    // Single integers, booleans and samplers arrive here. Types unknown to GetComponentCount do
    // not, as ReadUniforms leaves them out.
    default:
        glUniform1iv(location, count, integers);
        break;
    }
}

// Makes the variant for a draw current and brings its uniforms up to date. A variant is linked at
// its first use, so the first draw with a new combination costs more. If linking fails, it returns
// before any program is selected.
bool HOST_GL_PROGRAM::Use(const HOST_GL_ATTRIBUTE_SET &attributes, const HOST_GL_DRAW_UNIFORMS &draw_uniforms,
                          std::string &error_text)
{
    const std::int32_t alpha_function = GetDecidingAlphaFunction(draw_uniforms.AlphaFunction);
    const bool it_fogs = draw_uniforms.FogIsEnabled != 0;
    // A body of the user's own does not depend on the attribute set, so the key is fixed to the
    // full set. Otherwise the same program would be linked again for each set.
    const std::uint32_t key = GetLinkKey(ItHasBuiltInVertex ? attributes : HOST_GL_ATTRIBUTE_SET{true, true},
                                         alpha_function, it_fogs);
    auto found = LinkedTable.find(key);
    if (found == LinkedTable.end())
    {
        const GLuint program = Link(attributes, alpha_function, it_fogs, error_text);
        if (program == 0)
        {
            return false;
        }
        found = LinkedTable.emplace(key, MakeLinked(program)).first;
    }
    LINKED &linked = found->second;
    glUseProgram(linked.Name);
    for (std::size_t index = 0; index < UniformTable.size(); ++index)
    {
        const UNIFORM &uniform = UniformTable[index];
        // Each GL program keeps its own uniform values, so each variant remembers the versions it
        // was sent. If a uniform went from version 1 to 3 while another variant was in use, this
        // one gets the latest value once and notes 3.
        if (linked.VersionTable[index] != uniform.Version && linked.LocationTable[index] != -1)
        {
            SendUniform(uniform, linked.LocationTable[index]);
        }
        linked.VersionTable[index] = uniform.Version;
    }
    // Each transform on its own: a stage may use the view and projection without the world (its
    // positions already in world space).
    if (linked.World != -1)
    {
        glUniformMatrix4fv(linked.World, 1, GL_FALSE, draw_uniforms.World);
    }
    if (linked.View != -1)
    {
        glUniformMatrix4fv(linked.View, 1, GL_FALSE, draw_uniforms.View);
    }
    if (linked.Projection != -1)
    {
        glUniformMatrix4fv(linked.Projection, 1, GL_FALSE, draw_uniforms.Projection);
    }
    // These three are sent without a check because the GL ignores location -1, which a variant
    // without alpha test or fog has for their uniforms. Unlike the body's uniforms they have no
    // versions and go out at each Use.
    glUniform1f(linked.SurfaceFlip, draw_uniforms.SurfaceFlip);
    glUniform1f(linked.AlphaReference, draw_uniforms.AlphaReference);
    glUniform4fv(linked.FogColor, 1, draw_uniforms.FogColor);
    if (linked.TextureFactor != -1)
    {
        glUniform4fv(linked.TextureFactor, 1, draw_uniforms.TextureFactor);
    }
    return true;
}
