/*
 * Fills a light probe's dominant lights and ambient colour from a small text file and describes
 * the probe's members to the meta system. When a probe is read from a stream, its stored members
 * come first, among them the path of the configuration file, and ReadConfigurationFile then
 * overwrites the colours and directions that the file supplies. Lines are told apart by position
 * alone, and the text left of the '=' is ignored. The irradiance coefficients and positions come
 * from the stream and are not touched by the file.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cmath>
#include <string>

namespace
{
// The lines a configuration file is read from: three colours, three directions, the ambient.
constexpr INT32 CONFIGURATION_LINE_COUNT = 7;

// Reading a probe ends with the reading of its configuration file.
class GRAPHIC_IRRADIANCE_SAMPLE_POINT_TYPE : public META_TYPE
{
public:
    // The base call has to come first, because it reads the path that ReadConfigurationFile needs;
    // in the other order the stored values would also replace the tuned ones. Writing a probe
    // leaves the file alone.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        META_TYPE::SerializeAttributes(address, stream);
        if (stream.ItIsInput() && !IsErrorPending())
            static_cast<GRAPHIC_IRRADIANCE_SAMPLE_POINT *>(address)->ReadConfigurationFile();
    }
};

// The colour of three values from 0 to 255, the alpha kept.
void SetColor(RASTER_RGBA_REAL_PIXEL &color, const REAL32 *value_array)
{
    // The factor is 1/255, so 255 gives 1.0 and 51 gives 0.2. Nothing is clamped: 510 gives 2.0.
    color.Red = value_array[0] * 0.003921569f;
    color.Green = value_array[1] * 0.003921569f;
    color.Blue = value_array[2] * 0.003921569f;
}

// The direction of a file value: (x, -z, y), kept when nearly unit, zero when nearly zero,
// else normalised.
MATH_VECTOR_3 GetDirection(const REAL32 *value_array)
{
    // The file's z axis becomes -y and its y axis becomes z: (0, 3, 4) turns into (0, -4, 3),
    // whose length of 5 then gives (0, -0.8, 0.6).
    MATH_VECTOR_3 direction(value_array[0], -value_array[2], value_array[1]);
    const REAL32 squared_length = direction.GetDotProduct(direction);
    if (squared_length >= 0.999998f && squared_length <= 1.000002f)
        return direction;
    // The bound is on the squared length, so vectors shorter than about a millionth count as zero
    // and are never divided by their length.
    if (squared_length >= -1e-12f && squared_length <= 1e-12f)
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    const REAL32 length = std::sqrt(squared_length);
    return MATH_VECTOR_3(direction[0] / length, direction[1] / length, direction[2] / length);
}

// The value of a line: what follows its first '=', empty without one.
std::string GetLineValue(const std::string &line)
{
    // A later '=' stays in the value. A line ending in its '=' gives an empty value, just as a
    // line without one does, and the caller skips both.
    const std::string::size_type equal_index = line.find('=');
    return equal_index == std::string::npos ? std::string() : line.substr(equal_index + 1);
}
} // namespace

GRAPHIC_IRRADIANCE_SAMPLE_POINT::GRAPHIC_IRRADIANCE_SAMPLE_POINT()
    : Position(0.0f, 0.0f, 0.0f), AverageLightPosition(0.0f, 0.0f, 0.0f)
{
    for (INT32 index = 0; index < 3; ++index)
        LightDirectionTable[index] = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    for (INT32 index = 0; index < 9; ++index)
        RedCoefficientTable[index] = GreenCoefficientTable[index] = BlueCoefficientTable[index] = 0.0f;
    CheckFirstConstruction(this);
}

void GRAPHIC_IRRADIANCE_SAMPLE_POINT::ReadConfigurationFile()
{
    // An error already pending stops the reading before any entry changes.
    if (ConfigurationFilePath.GetCharacterCount() == 0 || IsErrorPending())
        return;
    PRIMITIVE_TEXT file_name = PERSISTENT_FILE_PATH::GetFileName(ConfigurationFilePath);
    file_name.ConvertToLowercase();
    PERSISTENT_SYSTEM &file_system = PERSISTENT_SYSTEM::GetInstance();
    PRIMITIVE_TEXT text;
    if (!file_system.HasInputFile(file_name) || !file_system.ReadTextFile(text, file_name))
        return;
    const std::string content(text.GetCharacters(), std::size_t(text.GetCharacterCount()));
    std::string::size_type line_start = 0;
    // A start equal to the size is still a valid empty line, as after a final newline; one past it
    // ends the loop, since substr would throw there. In the five characters "a=1\nb" the second
    // line starts at 4 and the next start is 6, so the loop stops.
    for (INT32 line_index = 0; line_index < CONFIGURATION_LINE_COUNT && line_start <= content.size();
         ++line_index)
    {
        std::string::size_type line_end = content.find('\n', line_start);
        if (line_end == std::string::npos)
            line_end = content.size();
        const std::string value = GetLineValue(content.substr(line_start, line_end - line_start));
        // Moves on before the continues below, so a skipped line still uses up its index and the
        // later lines keep their meaning.
        line_start = line_end + 1;
        if (value.empty())
            continue;
        REAL32 value_array[3] = {0.0f, 0.0f, 0.0f};
        if (GetRealsFromCharacters(value.c_str(), value_array, 3) != 3)
        {
            // The message counts lines from 1. The loop goes on, so one bad line does not keep the
            // others from being applied.
            ReportErrorInFile(
                __FILE__, __LINE__, "bad light value in %s",
                (std::string(file_name.GetCharacters()) + " line " + std::to_string(line_index + 1)).c_str());
            continue;
        }
        // Indices 0 to 2 are colours, 3 to 5 directions and 6 the ambient colour: the fifth line
        // has index 4 and sets LightDirectionTable[1].
        if (line_index < 3)
            SetColor(LightColorTable[line_index], value_array);
        else if (line_index < 6)
            LightDirectionTable[line_index - 3] = GetDirection(value_array);
        else
            SetColor(AmbientColor, value_array);
    }
}

// Naming the special meta type here is what brings its SerializeAttributes into use for probes.
META_DEFINE_CLASS_BUILDER(
    GRAPHIC_IRRADIANCE_SAMPLE_POINT,
    META_CLASS_TYPE_OF_<GRAPHIC_IRRADIANCE_SAMPLE_POINT, GRAPHIC_IRRADIANCE_SAMPLE_POINT_TYPE>)

void GRAPHIC_IRRADIANCE_SAMPLE_POINT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_IRRADIANCE_SAMPLE_POINT", sizeof(GRAPHIC_IRRADIANCE_SAMPLE_POINT),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_IRRADIANCE_SAMPLE_POINT::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_IRRADIANCE_SAMPLE_POINT POINT;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *coefficient_type = PRIMITIVE_VECTOR_OF_<REAL32, 9>::GetStaticMetaType();
    // ConfigurationFilePath must stay in this list as a persistent field, or a probe read from a
    // stream would have no path to its file.
    const ATTRIBUTE attributes[] = {
        {"LightColorTable", META_FIELD_OFFSET(POINT, LightColorTable),
         PRIMITIVE_VECTOR_OF_<RASTER_RGBA_REAL_PIXEL, 3>::GetStaticMetaType()},
        {"AmbientColor", META_FIELD_OFFSET(POINT, AmbientColor),
         GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>()},
        {"Position", META_FIELD_OFFSET(POINT, Position), MATH_VECTOR_3::GetStaticMetaType()},
        {"AverageLightPosition", META_FIELD_OFFSET(POINT, AverageLightPosition),
         MATH_VECTOR_3::GetStaticMetaType()},
        {"LightDirectionTable", META_FIELD_OFFSET(POINT, LightDirectionTable),
         PRIMITIVE_VECTOR_OF_<MATH_VECTOR_3, 3>::GetStaticMetaType()},
        {"RedCoefficientTable", META_FIELD_OFFSET(POINT, RedCoefficientTable), coefficient_type},
        {"GreenCoefficientTable", META_FIELD_OFFSET(POINT, GreenCoefficientTable), coefficient_type},
        {"BlueCoefficientTable", META_FIELD_OFFSET(POINT, BlueCoefficientTable), coefficient_type},
        {"ConfigurationFilePath", META_FIELD_OFFSET(POINT, ConfigurationFilePath),
         PRIMITIVE_TEXT::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
