/*
 * Turns an effect text into device programs and plays them back pass by pass. Create runs Expand,
 * which splices in the includes, then Parse, which fills the parameter and technique tables and
 * gathers the shared shader text, and last builds a program for each pass. Drawing goes through
 * SetTechnique, Begin, BeginPass, EndPass and End. The setters only change stored values and raise
 * a parameter's version; Flush, called by BeginPass and CommitChanges, sends the device what the
 * current pass has not yet seen. After Create the device is reached through GetLiveDevice, because
 * it may be destroyed before the effect.
 */
#include "HOST/DEVICE/host_effect.h"

#include "HOST/DEVICE/host_device_life.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <utility>

namespace
{
// Includes deeper than this are taken for a loop.
constexpr int MAXIMUM_INCLUDE_DEPTH = 16;
// Arrays longer than this are refused before any room is made for them.
constexpr std::uint32_t MAXIMUM_ELEMENT_COUNT = 4096;

// The kinds of values a render state takes in a pass.
enum VALUE_KIND
{
    VALUE_BOOL,
    // VALUE_NUMBER and VALUE_FLOAT have no words in VALUE_NAME_TABLE, so ReadStateValue reads them
    // as figures alone.
    VALUE_NUMBER,
    VALUE_FLOAT,
    VALUE_COMPARE,
    VALUE_BLEND,
    VALUE_BLEND_OPERATION,
    VALUE_CULL,
    VALUE_STENCIL,
    VALUE_FILL,
    VALUE_SHADE
};

// Ties the word a pass uses for a render state to the device's code and to the kind of value it
// takes.
struct STATE_NAME
{
    const char *Name;
    std::uint32_t State;
    VALUE_KIND Kind;
};

// Parse compares these names without regard to case. A state that is missing here cannot be set by
// a pass, even if the device has a code for it: Parse reports it as not known.
const STATE_NAME STATE_NAME_TABLE[] = {
    {"ZEnable", HOST_RENDER_STATE_Z_ENABLE, VALUE_BOOL},
    {"FillMode", HOST_RENDER_STATE_FILL_MODE, VALUE_FILL},
    {"ShadeMode", HOST_RENDER_STATE_SHADE_MODE, VALUE_SHADE},
    {"ZWriteEnable", HOST_RENDER_STATE_Z_WRITE_ENABLE, VALUE_BOOL},
    {"AlphaTestEnable", HOST_RENDER_STATE_ALPHA_TEST_ENABLE, VALUE_BOOL},
    {"SrcBlend", HOST_RENDER_STATE_SOURCE_BLEND, VALUE_BLEND},
    {"DestBlend", HOST_RENDER_STATE_DESTINATION_BLEND, VALUE_BLEND},
    {"CullMode", HOST_RENDER_STATE_CULL_MODE, VALUE_CULL},
    {"ZFunc", HOST_RENDER_STATE_Z_FUNCTION, VALUE_COMPARE},
    {"AlphaRef", HOST_RENDER_STATE_ALPHA_REFERENCE, VALUE_NUMBER},
    {"AlphaFunc", HOST_RENDER_STATE_ALPHA_FUNCTION, VALUE_COMPARE},
    {"AlphaBlendEnable", HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, VALUE_BOOL},
    {"FogEnable", HOST_RENDER_STATE_FOG_ENABLE, VALUE_BOOL},
    {"SpecularEnable", HOST_RENDER_STATE_SPECULAR_ENABLE, VALUE_BOOL},
    {"FogColor", HOST_RENDER_STATE_FOG_COLOR, VALUE_NUMBER},
    {"StencilEnable", HOST_RENDER_STATE_STENCIL_ENABLE, VALUE_BOOL},
    {"StencilFail", HOST_RENDER_STATE_STENCIL_FAIL, VALUE_STENCIL},
    {"StencilZFail", HOST_RENDER_STATE_STENCIL_Z_FAIL, VALUE_STENCIL},
    {"StencilPass", HOST_RENDER_STATE_STENCIL_PASS, VALUE_STENCIL},
    {"StencilFunc", HOST_RENDER_STATE_STENCIL_FUNCTION, VALUE_COMPARE},
    {"StencilRef", HOST_RENDER_STATE_STENCIL_REFERENCE, VALUE_NUMBER},
    {"StencilMask", HOST_RENDER_STATE_STENCIL_MASK, VALUE_NUMBER},
    {"StencilWriteMask", HOST_RENDER_STATE_STENCIL_WRITE_MASK, VALUE_NUMBER},
    {"TextureFactor", HOST_RENDER_STATE_TEXTURE_FACTOR, VALUE_NUMBER},
    {"Lighting", HOST_RENDER_STATE_LIGHTING, VALUE_BOOL},
    {"ColorWriteEnable", HOST_RENDER_STATE_COLOR_WRITE_ENABLE, VALUE_NUMBER},
    {"BlendOp", HOST_RENDER_STATE_BLEND_OPERATION, VALUE_BLEND_OPERATION},
    {"ScissorTestEnable", HOST_RENDER_STATE_SCISSOR_TEST_ENABLE, VALUE_BOOL},
    {"SlopeScaleDepthBias", HOST_RENDER_STATE_SLOPE_SCALE_DEPTH_BIAS, VALUE_FLOAT},
    {"DepthBias", HOST_RENDER_STATE_DEPTH_BIAS, VALUE_FLOAT},
};

// The kind is part of the key because the same word means different codes: "Zero" is 1 as a blend
// factor but 2 as a stencil operation.
struct VALUE_NAME
{
    VALUE_KIND Kind;
    const char *Name;
    std::uint32_t Value;
};

const VALUE_NAME VALUE_NAME_TABLE[] = {
    {VALUE_BOOL, "false", 0},
    {VALUE_BOOL, "true", 1},
    {VALUE_COMPARE, "Never", HOST_COMPARE_NEVER},
    {VALUE_COMPARE, "Less", HOST_COMPARE_LESS},
    {VALUE_COMPARE, "Equal", HOST_COMPARE_EQUAL},
    {VALUE_COMPARE, "LessEqual", HOST_COMPARE_LESS_EQUAL},
    {VALUE_COMPARE, "Greater", HOST_COMPARE_GREATER},
    {VALUE_COMPARE, "NotEqual", HOST_COMPARE_NOT_EQUAL},
    {VALUE_COMPARE, "GreaterEqual", HOST_COMPARE_GREATER_EQUAL},
    {VALUE_COMPARE, "Always", HOST_COMPARE_ALWAYS},
    {VALUE_BLEND, "Zero", HOST_BLEND_ZERO},
    {VALUE_BLEND, "One", HOST_BLEND_ONE},
    {VALUE_BLEND, "SrcColor", HOST_BLEND_SOURCE_COLOR},
    {VALUE_BLEND, "InvSrcColor", HOST_BLEND_INVERSE_SOURCE_COLOR},
    {VALUE_BLEND, "SrcAlpha", HOST_BLEND_SOURCE_ALPHA},
    {VALUE_BLEND, "InvSrcAlpha", HOST_BLEND_INVERSE_SOURCE_ALPHA},
    {VALUE_BLEND, "DestAlpha", HOST_BLEND_DESTINATION_ALPHA},
    {VALUE_BLEND, "InvDestAlpha", HOST_BLEND_INVERSE_DESTINATION_ALPHA},
    {VALUE_BLEND, "DestColor", HOST_BLEND_DESTINATION_COLOR},
    {VALUE_BLEND, "InvDestColor", HOST_BLEND_INVERSE_DESTINATION_COLOR},
    {VALUE_BLEND_OPERATION, "Add", HOST_BLEND_OPERATION_ADD},
    {VALUE_BLEND_OPERATION, "Subtract", HOST_BLEND_OPERATION_SUBTRACT},
    {VALUE_BLEND_OPERATION, "RevSubtract", HOST_BLEND_OPERATION_REVERSE_SUBTRACT},
    {VALUE_BLEND_OPERATION, "Min", HOST_BLEND_OPERATION_MIN},
    {VALUE_BLEND_OPERATION, "Max", HOST_BLEND_OPERATION_MAX},
    {VALUE_CULL, "None", HOST_CULL_NONE},
    {VALUE_CULL, "CW", HOST_CULL_CLOCKWISE},
    {VALUE_CULL, "CCW", HOST_CULL_COUNTER_CLOCKWISE},
    {VALUE_STENCIL, "Keep", HOST_STENCIL_KEEP},
    {VALUE_STENCIL, "Zero", HOST_STENCIL_ZERO},
    {VALUE_STENCIL, "Replace", HOST_STENCIL_REPLACE},
    {VALUE_STENCIL, "IncrSat", HOST_STENCIL_INCREMENT_SATURATE},
    {VALUE_STENCIL, "DecrSat", HOST_STENCIL_DECREMENT_SATURATE},
    {VALUE_STENCIL, "Invert", HOST_STENCIL_INVERT},
    {VALUE_STENCIL, "Incr", HOST_STENCIL_INCREMENT},
    {VALUE_STENCIL, "Decr", HOST_STENCIL_DECREMENT},
    {VALUE_FILL, "Point", HOST_FILL_POINT},
    {VALUE_FILL, "Wireframe", HOST_FILL_WIREFRAME},
    {VALUE_FILL, "Solid", HOST_FILL_SOLID},
    {VALUE_SHADE, "Flat", HOST_SHADE_FLAT},
    {VALUE_SHADE, "Gouraud", HOST_SHADE_GOURAUD},
};

// ComponentCount is the number of 4-byte values in one element, and it sizes the storage that
// Parse makes for a parameter.
struct PARAMETER_TYPE
{
    const char *Name;
    std::uint32_t ComponentCount; // 0 for a sampler
    bool ItIsInteger;
};

// A uniform outside braces must have one of these types right after the word "uniform"; with a
// type such as ivec2, Parse fails the whole effect.
const PARAMETER_TYPE PARAMETER_TYPE_TABLE[] = {
    {"float", 1, false},
    {"vec2", 2, false},
    {"vec3", 3, false},
    {"vec4", 4, false},
    {"mat3", 9, false},
    {"mat4", 16, false},
    {"int", 1, true},
    {"bool", 1, true},
    {"sampler2D", 0, true},
    {"samplerCube", 0, true},
    {"sampler2DShadow", 0, true},
};

typedef HOST_EFFECT::LINE_ORIGIN LINE_ORIGIN;

// The text with its includes replaced, and the origin of each of its lines.
struct EXPANDED_TEXT
{
    std::string Text;
    // Entry n belongs to line n of Text, counted from 0. Expand keeps the two in step by adding
    // one entry with each line, and SCANNER relies on it to name the right file in errors.
    std::vector<LINE_ORIGIN> OriginTable;
};

// The name of an '#include "name"' line; false for another line.
bool ReadIncludeName(const std::string &line, std::string &name)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 8, "#include") != 0)
    {
        return false;
    }
    // A missing quote still returns true, with an empty name, so that Expand reports the line
    // instead of passing it on as shader text. The npos test also matters for the search itself:
    // npos + 1 is 0, which would start it again at the front of the line.
    const std::size_t open = line.find('"', at + 8);
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    name = open == std::string::npos || close == std::string::npos ? ""
                                                                   : line.substr(open + 1, close - open - 1);
    return true;
}

std::string FormatError(const std::string &file, int line, const std::string &message)
{
    return file + "(" + std::to_string(line) + "): " + message;
}

// Copies the text line by line and calls itself for each include, so the included lines stand
// exactly where the #include stood, and that line itself leaves neither text nor origin. On
// failure the innermost call sets the error, and expanded keeps the lines added so far, so the
// caller must throw it away.
bool Expand(const std::string &file, const std::string &text, int depth, HOST_EFFECT::READER reader,
            void *context, EXPANDED_TEXT &expanded, std::string &error_text)
{
    std::size_t start = 0;
    // The comparison is <=, so a last line without a line break is copied too. A text that ends in
    // a line break yields one more, empty line, and an empty text yields a single empty line.
    for (int line_number = 1; start <= text.size(); ++line_number)
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        std::string include_name;
        if (ReadIncludeName(line, include_name))
        {
            std::string included;
            if (include_name.empty())
            {
                error_text = FormatError(file, line_number, "#include needs a name in double quotes");
                return false;
            }
            // The first text has depth 0, so includes may nest 16 levels below it; a file that
            // includes itself ends here instead of exhausting the stack.
            if (depth >= MAXIMUM_INCLUDE_DEPTH)
            {
                error_text = FormatError(file, line_number,
                                         "includes nest too deep (a loop?) at \"" + include_name + "\"");
                return false;
            }
            if (reader == nullptr || !reader(include_name.c_str(), included, context))
            {
                error_text = FormatError(file, line_number, "cannot read \"" + include_name + "\"");
                return false;
            }
            if (!Expand(include_name, included, depth + 1, reader, context, expanded, error_text))
            {
                return false;
            }
        }
        else
        {
            // A line break is added even if the source's last line had none, which keeps the first
            // line after an include from being joined to it.
            expanded.Text += line;
            expanded.Text += '\n';
            expanded.OriginTable.push_back(LINE_ORIGIN{file, line_number});
        }
        start = end + 1;
    }
    return true;
}

// Reads the expanded text token by token, knowing the line of each position.
class SCANNER
{
public:
    // Both arguments are held by reference and must outlive the scanner.
    SCANNER(const std::string &text, const std::vector<LINE_ORIGIN> &origins)
        : OriginTable(origins), Text(text)
    {
    }

    // Skips blanks and comments; false, with the error, for a comment without its end.
    bool SkipSpace(std::string &error_text)
    {
        while (Position < Text.size())
        {
            const char character = Text[Position];
            if (std::isspace(static_cast<unsigned char>(character)))
            {
                Advance(1);
            }
            else if (Text.compare(Position, 2, "//") == 0)
            {
                while (Position < Text.size() && Text[Position] != '\n')
                {
                    Advance(1);
                }
            }
            else if (Text.compare(Position, 2, "/*") == 0)
            {
                const std::size_t end = Text.find("*/", Position + 2);
                if (end == std::string::npos)
                {
                    error_text = Error("a comment has no end");
                    return false;
                }
                // Moves with Advance rather than by setting Position, so that line breaks within
                // the comment are counted.
                Advance(end + 2 - Position);
            }
            else
            {
                return true;
            }
        }
        // The end of the text is no error here; callers find it through IsAtEnd or through a Take
        // that fails.
        return true;
    }

    // Reads a name (letters, digits and underscores); empty when none stands here.
    std::string ReadName()
    {
        const std::size_t start = Position;
        while (Position < Text.size() &&
               (std::isalnum(static_cast<unsigned char>(Text[Position])) || Text[Position] == '_'))
        {
            Advance(1);
        }
        return Text.substr(start, Position - start);
    }

    // Takes the character when it stands here.
    bool Take(char character)
    {
        if (Position < Text.size() && Text[Position] == character)
        {
            Advance(1);
            return true;
        }
        return false;
    }

    // Reads up to the '}' that closes a '{' just taken, and takes it; false when none does.
    bool ReadBlock(std::string &block, std::string &error_text)
    {
        // Kept for the error: when the block never closes, the message should point at its start,
        // not at the end of the text.
        const int first_line = Line;
        int depth = 1;
        const std::size_t start = Position;
        while (Position < Text.size())
        {
            // Comments are stepped over whole, so a brace inside one does not change the depth.
            // Their text still ends up in the block, since it is cut from start to the closing
            // brace.
            if (Text.compare(Position, 2, "//") == 0 || Text.compare(Position, 2, "/*") == 0)
            {
                if (!SkipSpace(error_text))
                {
                    return false;
                }
                continue;
            }
            const char character = Text[Position];
            depth += character == '{' ? 1 : character == '}' ? -1 : 0;
            if (depth == 0)
            {
                block = Text.substr(start, Position - start);
                Advance(1);
                return true;
            }
            Advance(1);
        }
        // Only the line goes back, not the position, so the scanner is of no use for further
        // reading after this failure.
        Line = first_line;
        error_text = Error("a '{' has no '}'");
        return false;
    }

    // Reads the characters up to a ';', which it takes; false when there is none.
    bool ReadToSemicolon(std::string &value)
    {
        // The value may run over several lines. Without a ';' nothing is taken, and the error
        // would name the line where the value began.
        const std::size_t end = Text.find(';', Position);
        if (end == std::string::npos)
        {
            return false;
        }
        value = Text.substr(Position, end - Position);
        Advance(end + 1 - Position);
        return true;
    }

    bool IsAtEnd() const { return Position >= Text.size(); }
    char Peek() const { return Position < Text.size() ? Text[Position] : '\0'; }
    std::size_t GetPosition() const { return Position; }
    // Counts the lines that are passed, so reading should move through here; a Position changed
    // directly would make later errors name the wrong line. It stops at the end of the text,
    // however large the count is.
    void Advance(std::size_t count)
    {
        for (std::size_t index = 0; index < count && Position < Text.size(); ++index, ++Position)
        {
            Line += Text[Position] == '\n' ? 1 : 0;
        }
    }
    // A message for the current line: "file(line): message".
    std::string Error(const std::string &message) const
    {
        if (OriginTable.empty())
        {
            return FormatError("", 1, message);
        }
        // Every expanded line ends in a line break, so at the end of the text Line is one past the
        // last entry: after 3 lines it is 3, while the entries are 0 to 2. The limit makes such
        // errors name the last line.
        const LINE_ORIGIN &origin =
            OriginTable[std::min<std::size_t>(std::size_t(Line), OriginTable.size() - 1)];
        return FormatError(origin.File, origin.Line, message);
    }

private:
    const std::vector<LINE_ORIGIN> &OriginTable;
    const std::string &Text;
    std::size_t Position = 0;
    int Line = 0; // index into the origin table
};

// Strips the carriage return as well, so values from texts with CR LF line ends compare equal to
// the table's names. A text of blanks gives an empty string.
std::string Trim(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The value of a state assignment; false when the text is none of the state's values.
bool ReadStateValue(VALUE_KIND kind, const std::string &text, std::uint32_t &value)
{
    // Names are tried first, within the state's kind and without regard to case; what matches none
    // is read as a number below.
    for (const VALUE_NAME &name : VALUE_NAME_TABLE)
    {
        if (name.Kind == kind && strcasecmp(name.Name, text.c_str()) == 0)
        {
            value = name.Value;
            return true;
        }
    }
    if (text.empty())
    {
        return false;
    }
    char *end = nullptr;
    if (kind == VALUE_FLOAT)
    {
        // One trailing 'f' is allowed, as shader code writes it: "0.5f" is taken, "0.5x" is not.
        // The result is stored as the float's bits, the form in which the device keeps such
        // states.
        const float number = std::strtof(text.c_str(), &end);
        std::memcpy(&value, &number, sizeof(value));
        return *end == '\0' || (*end == 'f' && end[1] == '\0');
    }
    // Base 0 also takes hexadecimal, so "0x7" gives 7, but a leading 0 means octal: "010" gives 8.
    // Kinds with names accept numbers too, and no range is checked here beyond 32 bits. The minus
    // sign is looked for in the text because strtoull would wrap a negative number into a positive
    // one.
    const unsigned long long number = std::strtoull(text.c_str(), &end, 0);
    value = std::uint32_t(number);
    return *end == '\0' && number <= 0xFFFFFFFFull && text[0] != '-';
}
} // namespace

HOST_EFFECT::~HOST_EFFECT()
{
    Release();
}

// Returns the effect to its empty state. The programs have to go before the tables are cleared, as
// their handles are kept nowhere else in the effect. Calling it again finds empty tables and
// releases nothing twice.
void HOST_EFFECT::Release()
{
    // A device that is gone took the programs with it.
    HOST_DEVICE *device = GetLiveDevice();
    for (TECHNIQUE &technique : TechniqueTable)
    {
        for (PASS &pass : technique.PassTable)
        {
            // A program of 0 means none was made, which is how passes stand when Create stops
            // halfway.
            if (pass.Program != 0 && device != nullptr)
            {
                device->ReleaseProgram(pass.Program);
            }
        }
    }
    TechniqueTable.clear();
    ParameterTable.clear();
    SharedText.clear();
    CurrentTechnique = CurrentPass = -1;
    ItHasBegun = false;
}

// Builds the effect anew, dropping what an earlier Create made. A failure leaves it empty with the
// reason in error_text. The file name must not be null; a null text counts as empty and gives an
// effect without techniques. Success selects no technique, so SetTechnique has to come before
// Begin.
bool HOST_EFFECT::Create(HOST_DEVICE &device, const char *file_name, const char *text, READER reader,
                         void *context, std::string &error_text)
{
    // Must come before Device changes: the old programs have to be released on the device that
    // made them.
    Release();
    Device = &device;
    DeviceLife = device.GetLife().Mark;
    EXPANDED_TEXT expanded;
    if (!Expand(file_name, text ? text : "", 0, reader, context, expanded, error_text) ||
        !Parse(expanded.Text, expanded.OriginTable, error_text))
    {
        // Parse fills the tables as it goes, so a failure can leave parameters and techniques
        // behind that have to be cleared.
        Release();
        return false;
    }
    for (TECHNIQUE &technique : TechniqueTable)
    {
        for (PASS &pass : technique.PassTable)
        {
            const std::string name = std::string(file_name) + " " + technique.Name + "/" + pass.Name;
            // The shared text goes in front, so stage bodies can use its uniforms and functions,
            // including those written after the technique. A pass without a vertex stage hands the
            // device a null vertex text.
            const std::string vertex = pass.VertexBody.empty() ? std::string() : SharedText + pass.VertexBody;
            const std::string fragment = SharedText + pass.FragmentBody;
            if (!device.CreateProgram(name.c_str(), vertex.empty() ? nullptr : vertex.c_str(),
                                      fragment.c_str(), pass.Program))
            {
                error_text = device.GetErrorText();
                Release();
                return false;
            }
            // The location and version tables get one entry for each parameter, in the same order,
            // and Flush indexes all three alike. Samplers get -1 because they are bound by unit.
            for (const PARAMETER &parameter : ParameterTable)
            {
                pass.LocationTable.push_back(
                    parameter.Unit >= 0 ? -1
                                        : device.GetUniformLocation(pass.Program, parameter.Name.c_str()));
                // Parameters start at version 1, so 0 makes the first Flush of the pass send every
                // value.
                pass.VersionTable.push_back(0);
            }
        }
    }
    return true;
}

// Walks the text once, taking uniforms and techniques that stand outside all braces and leaving
// everything else as shader code. What lies outside technique blocks, uniform declarations
// included, is gathered into SharedText. Failures return at once with the tables half filled,
// which Create clears. error_text should come in empty, because several checks keep a message that
// is already there.
bool HOST_EFFECT::Parse(const std::string &text, const std::vector<LINE_ORIGIN> &origins,
                        std::string &error_text)
{
    SCANNER scanner(text, origins);
    std::int32_t sampler_count = 0;
    // Brace depth of the shared code. It keeps the words "uniform" and "technique" inside a
    // function or struct from being taken as declarations. Braces of techniques do not count, as
    // the loops below take them in pairs.
    int depth = 0;
    std::size_t shared_start = 0;
    while (true)
    {
        if (!scanner.SkipSpace(error_text))
        {
            return false;
        }
        if (scanner.IsAtEnd())
        {
            break;
        }
        // Marks where the word begins, because a "technique" has to be cut from the shared text
        // together with its keyword.
        const std::size_t word_start = scanner.GetPosition();
        const char character = scanner.Peek();
        if (!std::isalpha(static_cast<unsigned char>(character)) && character != '_')
        {
            depth += character == '{' ? 1 : character == '}' ? -1 : 0;
            if (depth < 0)
            {
                error_text = scanner.Error("a '}' closes nothing");
                return false;
            }
            scanner.Advance(1);
            continue;
        }
        const std::string word = scanner.ReadName();
        if (depth == 0 && word == "uniform")
        {
            if (!scanner.SkipSpace(error_text))
            {
                return false;
            }
            const std::string type = scanner.ReadName();
            const PARAMETER_TYPE *parameter_type = nullptr;
            for (const PARAMETER_TYPE &known : PARAMETER_TYPE_TABLE)
            {
                parameter_type = type == known.Name ? &known : parameter_type;
            }
            if (parameter_type == nullptr)
            {
                error_text = scanner.Error("parameter type \"" + type + "\" is not known");
                return false;
            }
            std::string declaration;
            if (!scanner.SkipSpace(error_text) || !scanner.ReadToSemicolon(declaration))
            {
                // SkipSpace sets a message of its own, while ReadToSemicolon does not; the first
                // message is kept if there is one.
                error_text = error_text.empty() ? scanner.Error("a parameter has no ';'") : error_text;
                return false;
            }
            std::string name = Trim(declaration);
            std::uint32_t element_count = 1;
            const std::size_t bracket = name.find('[');
            if (bracket != std::string::npos)
            {
                char *end = nullptr;
                const unsigned long count = std::strtoul(name.c_str() + bracket + 1, &end, 10);
                // The size must be a plain decimal number directly followed by ']': "Offsets[4]"
                // gives 4 elements, while a named constant leaves end on a letter and is refused.
                // Samplers cannot be arrays.
                if (*end != ']' || count == 0 || count > MAXIMUM_ELEMENT_COUNT ||
                    parameter_type->ComponentCount == 0)
                {
                    error_text = scanner.Error("parameter \"" + name + "\" has a wrong array size");
                    return false;
                }
                element_count = std::uint32_t(count);
                name = Trim(name.substr(0, bracket));
            }
            // A declaration holds one name and no initial value: the comma in "A, B" and the '='
            // in "A = 1.0" both fail here.
            const bool it_is_name =
                !name.empty() &&
                std::all_of(name.begin(), name.end(),
                            [](char letter)
                            { return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_'; });
            // The name must be new across the includes as well, so a file with uniforms that is
            // included twice is refused.
            if (!it_is_name || FindParameter(name.c_str()) != -1)
            {
                error_text = scanner.Error("parameter \"" + name + "\" is not a new name");
                return false;
            }
            PARAMETER parameter{name,
                                type,
                                parameter_type->ComponentCount,
                                element_count,
                                parameter_type->ItIsInteger,
                                -1,
                                {},
                                {},
                                0,
                                1};
            // Counts single values, not elements: a vec4 array of 8 takes 32. The storage starts
            // as zeros and keeps this size, which the setters use as their limit.
            const std::size_t value_count = std::size_t(parameter.ComponentCount) * element_count;
            if (parameter.ComponentCount == 0)
            {
                // Samplers take units 0, 1, 2 and so on in the order of their declarations, so
                // reordering them changes which stage a texture is bound to.
                parameter.Unit = sampler_count++;
            }
            else if (parameter.ItIsInteger)
            {
                parameter.Integers.assign(value_count, 0);
            }
            else
            {
                parameter.Floats.assign(value_count, 0.0f);
            }
            ParameterTable.push_back(parameter);
            continue;
        }
        if (depth != 0 || word != "technique")
        {
            continue;
        }
        // Keeps the code since the last technique, or since the start, and leaves the technique
        // itself out, as its syntax is not shader code.
        SharedText += text.substr(shared_start, word_start - shared_start);
        TECHNIQUE technique;
        if (!scanner.SkipSpace(error_text))
        {
            return false;
        }
        technique.Name = scanner.ReadName();
        if (technique.Name.empty() || !scanner.SkipSpace(error_text) || !scanner.Take('{'))
        {
            error_text =
                error_text.empty() ? scanner.Error("a technique needs a name and a '{'") : error_text;
            return false;
        }
        while (true)
        {
            if (!scanner.SkipSpace(error_text))
            {
                return false;
            }
            if (scanner.Take('}'))
            {
                break;
            }
            // The braces zero the members without a default, so Program is 0 until Create makes
            // one.
            PASS pass{};
            // The conditions run from left to right and each moves the scanner, so their order is
            // the grammar: the word, the name, then the brace.
            if (scanner.ReadName() != "pass" || !scanner.SkipSpace(error_text) ||
                (pass.Name = scanner.ReadName()).empty() || !scanner.SkipSpace(error_text) ||
                !scanner.Take('{'))
            {
                error_text = error_text.empty() ? scanner.Error("a technique holds passes: pass Name { ... }")
                                                : error_text;
                return false;
            }
            while (true)
            {
                if (!scanner.SkipSpace(error_text))
                {
                    return false;
                }
                if (scanner.Take('}'))
                {
                    break;
                }
                const std::string item = scanner.ReadName();
                if (item == "vertex" || item == "fragment")
                {
                    // ReadBlock assigns the body, so a second stage of the same kind in a pass
                    // replaces the first.
                    std::string &body = item == "vertex" ? pass.VertexBody : pass.FragmentBody;
                    if (!scanner.SkipSpace(error_text) || !scanner.Take('{') ||
                        !scanner.ReadBlock(body, error_text))
                    {
                        error_text =
                            error_text.empty() ? scanner.Error("a stage needs a '{' body '}'") : error_text;
                        return false;
                    }
                    continue;
                }
                const STATE_NAME *state = nullptr;
                for (const STATE_NAME &known : STATE_NAME_TABLE)
                {
                    state = strcasecmp(known.Name, item.c_str()) == 0 ? &known : state;
                }
                std::string value_text;
                if (state == nullptr)
                {
                    // An empty item means that a symbol stands where a word should, so there is no
                    // name to quote.
                    error_text = scanner.Error(item.empty() ? "a pass holds states and stages"
                                                            : "render state \"" + item + "\" is not known");
                    return false;
                }
                if (!scanner.SkipSpace(error_text) || !scanner.Take('=') ||
                    !scanner.ReadToSemicolon(value_text))
                {
                    error_text = error_text.empty() ? scanner.Error("a state needs '= value;'") : error_text;
                    return false;
                }
                std::uint32_t value = 0;
                if (!ReadStateValue(state->Kind, Trim(value_text), value))
                {
                    error_text = scanner.Error("\"" + Trim(value_text) + "\" is no value of " + state->Name);
                    return false;
                }
                // States keep the order of the text, and one that is set twice is listed twice.
                pass.StateTable.push_back(HOST_EFFECT_STATE{state->State, value});
            }
            // The fragment stage is required, the vertex stage is not.
            if (pass.FragmentBody.empty())
            {
                error_text = scanner.Error("pass \"" + pass.Name + "\" has no fragment stage");
                return false;
            }
            technique.PassTable.push_back(std::move(pass));
        }
        TechniqueTable.push_back(std::move(technique));
        // Shared code goes on behind the technique's closing brace.
        shared_start = scanner.GetPosition();
    }
    if (depth != 0)
    {
        error_text = scanner.Error("a '{' has no '}'");
        return false;
    }
    // The code after the last technique belongs to the shared text too; without any technique this
    // is the whole text.
    SharedText += text.substr(shared_start);
    return true;
}

// Compares with regard to case. Parse does not refuse a repeated technique name, and the first one
// is found.
std::int32_t HOST_EFFECT::FindTechnique(const char *name) const
{
    for (std::size_t index = 0; index < TechniqueTable.size(); ++index)
    {
        if (TechniqueTable[index].Name == name)
        {
            return std::int32_t(index);
        }
    }
    return -1;
}

// An unknown name keeps the current choice. Call it outside a pass: CurrentPass stays as it is,
// and Flush uses it as an index into the chosen technique.
bool HOST_EFFECT::SetTechnique(const char *name)
{
    const std::int32_t technique = FindTechnique(name);
    if (technique == -1)
    {
        return false;
    }
    CurrentTechnique = technique;
    return true;
}

// Returns the number of passes to run, so a caller can loop from 0 up to it. Without a chosen
// technique it returns 0 and the effect does not count as begun.
std::int32_t HOST_EFFECT::Begin()
{
    if (CurrentTechnique < 0)
    {
        return 0;
    }
    ItHasBegun = true;
    return std::int32_t(TechniqueTable[std::size_t(CurrentTechnique)].PassTable.size());
}

// Makes the pass's program current, binds the textures and sends changed values. The render states
// are only handed back: setting them on the device is left to the caller.
bool HOST_EFFECT::BeginPass(std::int32_t pass, std::vector<HOST_EFFECT_STATE> &states)
{
    // ItHasBegun is tested first because it implies a chosen technique; without one,
    // CurrentTechnique is -1 and must not be used as an index.
    if (!ItHasBegun || pass < 0 ||
        std::size_t(pass) >= TechniqueTable[std::size_t(CurrentTechnique)].PassTable.size())
    {
        return false;
    }
    HOST_DEVICE *device = GetLiveDevice();
    if (device == nullptr)
    {
        return false;
    }
    CurrentPass = pass;
    const PASS &current = TechniqueTable[std::size_t(CurrentTechnique)].PassTable[std::size_t(pass)];
    if (!device->SetProgram(current.Program))
    {
        return false;
    }
    // Samplers are the device's stages, which other passes and effects change: bind them always.
    for (const PARAMETER &parameter : ParameterTable)
    {
        if (parameter.Unit >= 0)
        {
            device->SetTexture(std::uint32_t(parameter.Unit), parameter.Texture);
        }
    }
    // Needs CurrentPass, which was set above, to know whose versions to compare.
    Flush();
    states = current.StateTable;
    return true;
}

// For values changed while a pass is open: without this call they would wait until the next
// BeginPass. Outside a pass it does nothing and returns false.
bool HOST_EFFECT::CommitChanges()
{
    if (CurrentPass < 0)
    {
        return false;
    }
    Flush();
    return true;
}

// Sends the parameters whose version differs from the one this pass saw last. Versions are kept
// per pass because each has a program with its own uniform values: after a change from 2 to 3,
// every pass uploads once, on its own next turn. The caller must make sure that a pass is current.
void HOST_EFFECT::Flush()
{
    HOST_DEVICE *device = GetLiveDevice();
    if (device == nullptr)
    {
        return;
    }
    PASS &pass = TechniqueTable[std::size_t(CurrentTechnique)].PassTable[std::size_t(CurrentPass)];
    for (std::size_t index = 0; index < ParameterTable.size(); ++index)
    {
        const PARAMETER &parameter = ParameterTable[index];
        if (pass.VersionTable[index] == parameter.Version)
        {
            continue;
        }
        // Noted even when the program has no location for the parameter, so it is not looked at
        // again until it changes.
        pass.VersionTable[index] = parameter.Version;
        if (parameter.Unit >= 0)
        {
            device->SetTexture(std::uint32_t(parameter.Unit), parameter.Texture);
        }
        else if (pass.LocationTable[index] != -1 && parameter.ItIsInteger)
        {
            // The whole storage is sent, even if a setter changed only part of it, and the count
            // is in single values: 32 for a vec4 array of 8.
            device->SetUniformIntegers(pass.Program, pass.LocationTable[index], parameter.Integers.data(),
                                       std::uint32_t(parameter.Integers.size()));
        }
        else if (pass.LocationTable[index] != -1)
        {
            device->SetUniformFloats(pass.Program, pass.LocationTable[index], parameter.Floats.data(),
                                     std::uint32_t(parameter.Floats.size()));
        }
    }
}

// Leaves the device alone; the program and textures stay set. Returns false when no pass was open.
bool HOST_EFFECT::EndPass()
{
    const bool it_was_in_pass = CurrentPass >= 0;
    CurrentPass = -1;
    return it_was_in_pass;
}

// Also closes a pass that is still open. Returns false without a matching Begin.
bool HOST_EFFECT::End()
{
    const bool it_had_begun = ItHasBegun;
    ItHasBegun = false;
    CurrentPass = -1;
    return it_had_begun;
}

std::int32_t HOST_EFFECT::FindParameter(const char *name) const
{
    for (std::size_t index = 0; index < ParameterTable.size(); ++index)
    {
        if (ParameterTable[index].Name == name)
        {
            return std::int32_t(index);
        }
    }
    return -1;
}

// The pointer leads into ParameterTable, so it must not be kept across Create or Release.
HOST_EFFECT::PARAMETER *HOST_EFFECT::FindParameterByName(const char *name)
{
    const std::int32_t index = FindParameter(name);
    return index == -1 ? nullptr : &ParameterTable[std::size_t(index)];
}

// Writes one value: on a vec4 this is the first component, and the others stay.
bool HOST_EFFECT::SetFloat(const char *name, float value)
{
    return SetFloatArray(name, &value, 1);
}

// Accepts up to as many values as the parameter holds; fewer leave the rest unchanged, more are
// refused without writing any. Samplers are refused, as they take textures only.
bool HOST_EFFECT::SetFloatArray(const char *name, const float *values, std::uint32_t count)
{
    PARAMETER *parameter = FindParameterByName(name);
    if (parameter == nullptr || parameter->Unit >= 0)
    {
        return false;
    }
    if (parameter->ItIsInteger)
    {
        if (count > parameter->Integers.size())
        {
            return false;
        }
        for (std::uint32_t index = 0; index < count; ++index)
        {
            // The fraction is cut off: 2.9 becomes 2, and 0.5 given to a bool becomes 0.
            parameter->Integers[index] = std::int32_t(values[index]);
        }
    }
    else
    {
        if (count > parameter->Floats.size())
        {
            return false;
        }
        std::copy(values, values + count, parameter->Floats.begin());
    }
    // Raised even when the new values equal the old ones; the device sees nothing until the next
    // Flush.
    ++parameter->Version;
    return true;
}

bool HOST_EFFECT::SetInt(const char *name, std::int32_t value)
{
    return SetIntArray(name, &value, 1);
}

bool HOST_EFFECT::SetIntArray(const char *name, const std::int32_t *values, std::uint32_t count)
{
    PARAMETER *parameter = FindParameterByName(name);
    if (parameter == nullptr || parameter->Unit >= 0)
    {
        return false;
    }
    if (!parameter->ItIsInteger)
    {
        // A float parameter gets the integers converted by value, not by bits, and SetFloatArray
        // checks the count and raises the version.
        std::vector<float> floats(values, values + count);
        return SetFloatArray(name, floats.data(), count);
    }
    if (count > parameter->Integers.size())
    {
        return false;
    }
    std::copy(values, values + count, parameter->Integers.begin());
    ++parameter->Version;
    return true;
}

bool HOST_EFFECT::SetVector(const char *name, const float (&values)[4])
{
    const PARAMETER *parameter = FindParameterByName(name);
    // Samplers (0 components) and matrices (9 or 16) are refused. A smaller vector takes just its
    // share of the four values: a vec3 ignores the last. In an array only the first element is
    // set.
    if (parameter == nullptr || parameter->ComponentCount == 0 || parameter->ComponentCount > 4)
    {
        return false;
    }
    return SetFloatArray(name, values, parameter->ComponentCount);
}

bool HOST_EFFECT::SetMatrix(const char *name, const HOST_MATRIX &matrix)
{
    return SetMatrixArray(name, &matrix, 1);
}

bool HOST_EFFECT::SetMatrixArray(const char *name, const HOST_MATRIX *matrices, std::uint32_t count)
{
    const PARAMETER *parameter = FindParameterByName(name);
    if (parameter == nullptr || (parameter->ComponentCount != 16 && parameter->ComponentCount != 9))
    {
        return false;
    }
    std::vector<float> floats;
    for (std::uint32_t index = 0; index < count; ++index)
    {
        const float *value = matrices[index].Value;
        if (parameter->ComponentCount == 16)
        {
            floats.insert(floats.end(), value, value + 16);
            continue;
        }
        // A mat3 keeps the first three values of the first three rows of four: entries 0, 1, 2,
        // then 4, 5, 6, then 8, 9, 10.
        for (int row = 0; row < 3; ++row)
        {
            floats.insert(floats.end(), value + row * 4, value + row * 4 + 3);
        }
    }
    // Matrices beyond the parameter's element count are refused here, by the size of the whole
    // list.
    return SetFloatArray(name, floats.data(), std::uint32_t(floats.size()));
}

bool HOST_EFFECT::SetValue(const char *name, const void *bytes, std::uint32_t byte_count)
{
    PARAMETER *parameter = FindParameterByName(name);
    // The size must match exactly: a vec3 array of 2 needs 3 * 2 * 4 = 24 bytes, tightly packed.
    if (parameter == nullptr || parameter->Unit >= 0 ||
        byte_count != std::uint32_t(parameter->ComponentCount * parameter->ElementCount * 4))
    {
        return false;
    }
    if (parameter->ItIsInteger)
    {
        // The bytes are copied without conversion, so the caller must supply 32-bit integers for
        // int and bool parameters and floats for the others.
        std::memcpy(parameter->Integers.data(), bytes, byte_count);
    }
    else
    {
        std::memcpy(parameter->Floats.data(), bytes, byte_count);
    }
    ++parameter->Version;
    return true;
}

// Stores the handle until BeginPass or CommitChanges binds it. The effect does not release
// textures, so the caller has to keep it valid for as long as it is set.
bool HOST_EFFECT::SetTexture(const char *name, HOST_TEXTURE_HANDLE texture)
{
    PARAMETER *parameter = FindParameterByName(name);
    if (parameter == nullptr || parameter->Unit < 0)
    {
        return false;
    }
    parameter->Texture = texture;
    ++parameter->Version;
    return true;
}

// Ends whatever was under way, so BeginPass fails until Begin is called again. Programs, parameter
// values and the chosen technique are kept.
void HOST_EFFECT::OnLostDevice()
{
    CurrentPass = -1;
    ItHasBegun = false;
}

void HOST_EFFECT::OnResetDevice()
{
    for (TECHNIQUE &technique : TechniqueTable)
    {
        for (PASS &pass : technique.PassTable)
        {
            // No parameter starts below version 1, so 0 makes every pass send all its values again
            // the next time it begins.
            std::fill(pass.VersionTable.begin(), pass.VersionTable.end(), 0u);
        }
    }
}
