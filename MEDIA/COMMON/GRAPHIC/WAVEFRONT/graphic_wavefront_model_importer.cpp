/*
 * Turns the text of an ".obj" file, and of the material libraries it names, into one dynamic
 * model. Both kinds of file pass through the same steps: ReadTextFile loads the text, VisitLines
 * hands it out line by line, and CutLine splits each line into words that the keyword branches
 * read. Faces become a flat list of triangles, each with its own copies of its corners and a
 * borrowed pointer to its material. Once the lines are read, equal corners are welded into a
 * shared vertex buffer, and each material of the dictionary gets a mesh that indexes into it.
 */
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_model_importer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_index_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{
// One corner of a face: position, normal and texture coordinate.
struct WAVEFRONT_VERTEX
{
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 Normal;
    MATH_VECTOR_3 TextureCoordinate;

    bool operator==(const WAVEFRONT_VERTEX &other) const
    {
        // Runs over the three vectors as one array of nine reals, which relies on the packing that
        // the assertion below the struct checks. The comparison is exact, without a tolerance, so
        // corners that differ in the last bit stay separate vertices.
        const REAL32 *left = &Position.X;
        const REAL32 *right = &other.Position.X;
        for (INT32 index = 0; index < 9; ++index)
            if (!(left[index] == right[index]))
                return false;
        return true;
    }
};
// The comparison and the hash both step through nine reals. A new member must be added to both
// loops as well as to this size, or vertices that differ only in it would be welded.
static_assert(sizeof(WAVEFRONT_VERTEX) == 9 * sizeof(REAL32), "nine packed reals");

// Hashes the nine reals, -0 as +0 since they compare equal.
struct WAVEFRONT_VERTEX_HASH
{
    size_t operator()(const WAVEFRONT_VERTEX &vertex) const
    {
        const REAL32 *reals = &vertex.Position.X;
        UINT64 hash = 0;
        for (INT32 index = 0; index < 9; ++index)
        {
            // Equal vertices must hash alike or the table would not find them. -0 and +0 compare
            // equal but have different bits, so both are hashed as +0.
            const REAL32 real = reals[index] == 0.0f ? 0.0f : reals[index];
            UINT32 bits;
            std::memcpy(&bits, &real, sizeof(bits));
            hash = (hash + bits) * 0x9E3779B97F4A7C15ULL;
            // Multiplying carries changes only towards the higher bits; folding the upper half
            // down lets them reach the lower bits too, which also survive where size_t has 32
            // bits.
            hash ^= hash >> 32;
        }
        return size_t(hash);
    }
};

// A triangle of the model: its material (null for none) and its three corners.
struct WAVEFRONT_TRIANGLE
{
    // Borrowed from the material dictionary, which keeps the shader alive while the triangles are
    // in use.
    GRAPHIC_WAVEFRONT_SHADER *Material;
    WAVEFRONT_VERTEX Corner[3];
};

// The words of one line whose ',' already read as '.': separators are blanks, tabs, '\r' and
// '\n', and a word may be quoted with '"' or '\''.
void CutLine(std::string_view line, std::vector<std::string_view> &words)
{
    // The words are views into the characters of the line, not copies, so they last only as long
    // as the text behind it. A line such as newmtl "dark red" gives the two words newmtl and dark
    // red.
    words.clear();
    const size_t count = line.size();
    size_t index = 0;
    while (index < count)
    {
        const char character = line[index];
        if (character == ' ' || character == '\t' || character == '\r' || character == '\n')
        {
            ++index;
            continue;
        }
        if (character == '"' || character == '\'')
        {
            // A quote counts only at the start of a word; inside a word it is an ordinary
            // character. Empty quotes give an empty word, which is why callers test
            // words[0].empty() before reading its first character.
            const size_t first = index + 1;
            size_t end = first;
            while (end < count && line[end] != character)
                ++end;
            words.push_back(line.substr(first, end - first));
            // Steps over the closing quote. Without one, the word has taken the rest of the line
            // and the scan ends.
            index = end < count ? end + 1 : end;
            continue;
        }
        const size_t first = index;
        while (index < count && line[index] != ' ' && line[index] != '\t' && line[index] != '\r' &&
               line[index] != '\n')
            ++index;
        words.push_back(line.substr(first, index - first));
    }
}

// Compares without regard to ASCII case by lowering the word only, so the keyword must be passed
// in lower case: "Kd" matches "kd". The lengths must agree first, which keeps "v" from matching
// "vn".
bool IsKeyword(std::string_view word, const char *keyword)
{
    const size_t length = std::strlen(keyword);
    if (word.size() != length)
        return false;
    for (size_t index = 0; index < length; ++index)
    {
        char character = word[index];
        if (character >= 'A' && character <= 'Z')
            character = char(character - 'A' + 'a');
        if (character != keyword[index])
            return false;
    }
    return true;
}

// A missing word reads as an empty one, so callers need not count words: "v 1 2" gives a position
// whose Z is 0, because ReadReal answers 0 for an empty word.
std::string_view GetWord(const std::vector<std::string_view> &words, size_t index)
{
    return index < words.size() ? words[index] : std::string_view();
}

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

// The real at the start of the word, in decimal and exponent notation; 0 when there is none.
REAL32 ReadReal(std::string_view word)
{
    // The span of the number is found by hand first, so trailing characters are ignored: "-1.5e3x"
    // is read as -1.5e3. At the end, first marks the sign or first digit and index the place after
    // the last character used.
    size_t index = 0;
    const size_t count = word.size();
    while (index < count && (word[index] == ' ' || word[index] == '\t'))
        ++index;
    const size_t first = index;
    if (index < count && (word[index] == '+' || word[index] == '-'))
        ++index;
    bool it_has_digits = false;
    while (index < count && IsDigit(word[index]))
        ++index, it_has_digits = true;
    if (index < count && word[index] == '.')
    {
        ++index;
        while (index < count && IsDigit(word[index]))
            ++index, it_has_digits = true;
    }
    // Digits on either side of the point are enough, so "5." and ".5" are numbers, while "-", "."
    // and "abc" give 0.
    if (!it_has_digits)
        return 0.0f;
    if (index < count && (word[index] == 'e' || word[index] == 'E'))
    {
        // The exponent joins the span only if it has a digit. In "2e+" index stays before the 'e'
        // and the value is 2.
        size_t exponent = index + 1;
        if (exponent < count && (word[exponent] == '+' || word[exponent] == '-'))
            ++exponent;
        if (exponent < count && IsDigit(word[exponent]))
        {
            while (exponent < count && IsDigit(word[exponent]))
                ++exponent;
            index = exponent;
        }
    }
    // from_chars reads the checked span without a leading '+'.
    const char *start = word.data() + first + (word[first] == '+' ? 1 : 0);
    REAL32 value = 0.0f;
    const std::from_chars_result result = std::from_chars(start, word.data() + index, value);
    // When the value is out of range, from_chars leaves its output untouched, so the 0 set above
    // would be wrong for a huge number such as 1e50; only that case goes on to strtod.
    if (result.ec != std::errc::result_out_of_range)
        return value;
    // Beyond the range of a real: infinity or zero, as the double reads round to.
    std::string text(word.data() + first, index - first);
    // strtod needs a terminating null, which a view into the line does not have, hence the copy.
    return REAL32(std::strtod(text.c_str(), nullptr));
}

// The integer at the start of the word, after blanks and a sign; -2147483647 for an empty word,
// 0 without digits, clamped to 32 bits.
INT32 ReadInteger(std::string_view word)
{
    // The lowest value this function returns marks an empty word, so that a left-out part of a
    // face corner can never pass as an index.
    if (word.empty())
        return -2147483647;
    size_t index = 0;
    const size_t count = word.size();
    while (index < count && (word[index] == ' ' || word[index] == '\t'))
        ++index;
    bool it_is_negative = false;
    if (index < count && (word[index] == '+' || word[index] == '-'))
        it_is_negative = word[index++] == '-';
    INT64 value = 0;
    while (index < count && IsDigit(word[index]))
    {
        // Digits stop being added once the value reaches 2147483648, though they are still stepped
        // over. The largest value is thus about ten times that, far inside 64 bits, however long
        // the word is.
        if (value < 0x80000000LL)
            value = value * 10 + (word[index] - '0');
        ++index;
    }
    if (it_is_negative)
        value = -value;
    if (value > 2147483647LL)
        value = 2147483647LL;
    // The lower clamp is one above the 32-bit minimum, which leaves ReadCornerIndex room to
    // subtract 1.
    if (value < -2147483647LL)
        value = -2147483647LL;
    return INT32(value);
}

// The index of a face corner part, made 0-based; an empty part reads as -2147483648.
INT32 ReadCornerIndex(std::string_view part)
{
    // "1" becomes 0, the first entry of a list. "0" and negative numbers give a negative index,
    // which the face branch refuses.
    return INT32(INT64(ReadInteger(part)) - 1);
}

// Calls the visitor with every line of the text and its 1-based number, every ',' of the text
// made a '.' first so that decimal commas read as points.
template <typename VISITOR> void VisitLines(const PRIMITIVE_TEXT &text, const VISITOR &visitor)
{
    // Works on a copy because the commas are replaced in place. The views given to the visitor
    // point into this copy and must not be kept after VisitLines returns.
    std::string all(text.GetCharacterCount() != 0 ? text.GetCharacters() : "",
                    size_t(text.GetCharacterCount()));
    // Turns "v 1,5 2 3" into "v 1.5 2 3". Names are changed too, but in the same way in both kinds
    // of file, so a material name with a comma in it still matches.
    std::replace(all.begin(), all.end(), ',', '.');
    const std::string_view lines(all);
    size_t first = 0;
    INT32 line_number = 0;
    while (first < lines.size())
    {
        // The last line may lack its '\n'. Blank lines are visited as well, so the numbers agree
        // with those of the file; a '\r' before the '\n' stays in the line and is dropped by
        // CutLine.
        size_t end = lines.find('\n', first);
        if (end == std::string_view::npos)
            end = lines.size();
        visitor(lines.substr(first, end - first), ++line_number);
        first = end + 1;
    }
}

// Reads the whole text file; errors while reading are cleared and keep what was read. False when
// the file cannot be opened, with the error pending.
bool ReadTextFile(const PRIMITIVE_TEXT &path, PRIMITIVE_TEXT &text)
{
    // The file is used only if opening it left no error. An error already pending on entry would
    // also be taken for a failed opening, so none may be pending when this is called.
    PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
    if (!IsErrorPending())
        file->OpenBinaryInput();
    if (IsErrorPending())
        return false;
    file->ReadText(text);
    if (IsErrorPending())
        ClearPendingError();
    return true;
}

// The folder part of the path, with its last separator.
PRIMITIVE_TEXT GetFolder(const PRIMITIVE_TEXT &path)
{
    // "models/car.obj" gives "models/", ready for a file name to be appended. A path without a
    // separator gives an empty folder, and the file name then stands alone.
    const std::string_view all(path.GetCharacters(), size_t(path.GetCharacterCount()));
    const size_t separator = all.find_last_of("/\\");
    PRIMITIVE_TEXT folder;
    if (separator != std::string_view::npos)
        folder.AppendCharacters(all.data(), INT32(separator + 1));
    return folder;
}

// Names are compared exactly, case included, unlike keywords. The pointer returned is borrowed
// from the dictionary, and null means that the name is not defined.
GRAPHIC_WAVEFRONT_SHADER *
FindMaterial(const GRAPHIC_WAVEFRONT_MODEL_IMPORTER::MATERIAL_DICTIONARY &dictionary, std::string_view name)
{
    for (const auto &entry : dictionary)
        // An empty name's characters may be a null pointer, which memcmp may not be given.
        if (std::string_view(entry.first.GetCharacters(), size_t(entry.first.GetCharacterCount())) == name)
            return entry.second.Get();
    return nullptr;
}

void SetColor(MATH_VECTOR_4 &color, const std::vector<std::string_view> &words, REAL32 alpha)
{
    // Word 0 is the keyword, so the components are words 1 to 3, and a missing one reads as 0.
    color = MATH_VECTOR_4(ReadReal(GetWord(words, 1)), ReadReal(GetWord(words, 2)),
                          ReadReal(GetWord(words, 3)), alpha);
}
} // namespace

// Makes one pass over the lines, carrying the current material and alpha from line to line. A name
// already in the dictionary is updated in place rather than replaced, so triangles that already
// point to that material keep a valid pointer.
void GRAPHIC_WAVEFRONT_MODEL_IMPORTER::ReadWavefrontMaterialLibrary(MATERIAL_DICTIONARY &dictionary,
                                                                    const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT text;
    const bool it_is_open = ReadTextFile(path, text);
    if (!it_is_open)
    {
        // A missing library must not make the whole model fail, so the error ReadTextFile left
        // pending ends here.
        ClearPendingError();
        return;
    }
    std::vector<std::string_view> words;
    // Null until the first "newmtl"; property lines before it are skipped.
    GRAPHIC_WAVEFRONT_SHADER *material = nullptr;
    // Applies to the colour lines that follow, including those of later materials, until the next
    // "alpha" line. Colours already set keep the alpha they had.
    REAL32 alpha = 1.0f;
    VisitLines(text,
               [&](std::string_view line, INT32)
               {
                   CutLine(line, words);
                   if (words.empty() || words[0].empty() || words[0][0] == '#')
                       return;
                   // Only "newmtl" and "alpha" are handled without a current material; the null
                   // test in the middle of the chain guards the branches after it. Shininess is
                   // scaled by 0.001, so "Ns 500" is stored as 0.5.
                   const std::string_view keyword = words[0];
                   if (IsKeyword(keyword, "newmtl"))
                   {
                       const std::string_view name = GetWord(words, 1);
                       material = FindMaterial(dictionary, name);
                       if (material == nullptr)
                       {
                           PRIMITIVE_TEXT key;
                           key.AppendCharacters(name.data(), INT32(name.size()));
                           // The dictionary takes hold of the new shader. Growing the vector moves
                           // the entries but not the shaders they refer to, so plain pointers to
                           // earlier materials stay valid.
                           dictionary.emplace_back(key, new GRAPHIC_WAVEFRONT_SHADER);
                           material = dictionary.back().second.Get();
                       }
                   }
                   else if (IsKeyword(keyword, "alpha"))
                       alpha = ReadReal(GetWord(words, 1));
                   else if (material == nullptr)
                       return;
                   else if (IsKeyword(keyword, "ka"))
                       SetColor(material->AmbientColor, words, alpha);
                   else if (IsKeyword(keyword, "kd"))
                       SetColor(material->DiffuseColor, words, alpha);
                   else if (IsKeyword(keyword, "ks"))
                       SetColor(material->SpecularColor, words, alpha);
                   else if (IsKeyword(keyword, "ns"))
                       material->Shininess = ReadReal(GetWord(words, 1)) * 0.001f;
                   else if (IsKeyword(keyword, "illum"))
                   {
                       const std::string_view word = GetWord(words, 1);
                       const INT32 illumination = word.empty() ? 0 : ReadInteger(word);
                       if (illumination < 1)
                       {
                           // Below 1 the material shows its diffuse colour unlit: "Kd 1 0 0"
                           // followed by "illum 0" leaves emissive red and the other three black.
                           // The copy must come before diffuse is cleared. It takes the colour
                           // read so far, so a later "Kd" line would set diffuse again.
                           material->EmissiveColor = material->DiffuseColor;
                           material->AmbientColor = material->DiffuseColor = material->SpecularColor =
                               MATH_VECTOR_4(0.0f, 0.0f, 0.0f, alpha);
                       }
                   }
               });
}

GRAPHIC_DYNAMIC_OBJECT_REF GRAPHIC_WAVEFRONT_MODEL_IMPORTER::ReadWavefrontObject(const PRIMITIVE_TEXT &path)
{
    // Stays null until the model is complete, so every early return answers null.
    GRAPHIC_DYNAMIC_OBJECT_REF result;
    // An error from earlier work would look like a failed opening further on, so nothing is read
    // while one is pending.
    if (IsErrorPending())
        return result;
    PRIMITIVE_TEXT file_path(path);
    file_path.AppendCharacters(".obj");
    PRIMITIVE_TEXT text;
    if (!ReadTextFile(file_path, text))
        return result;

    const PRIMITIVE_TEXT folder = GetFolder(file_path);
    // Must outlive the triangles, whose material pointers are borrowed from it.
    MATERIAL_DICTIONARY dictionary;
    std::vector<MATH_VECTOR_3> positions, normals, texture_coordinates;
    std::vector<WAVEFRONT_TRIANGLE> triangles;
    // Three lists in step, one entry per corner of the current face. They are declared out here so
    // that their memory is reused from face to face.
    std::vector<INT32> position_indices, texture_indices, normal_indices;
    // The material for the faces that follow. "usemtl" looks it up at once and sets null for an
    // unknown name, so the "mtllib" that defines a name must come before its use.
    GRAPHIC_WAVEFRONT_SHADER *material = nullptr;
    std::vector<std::string_view> words;
    const MATH_VECTOR_3 zero(0.0f, 0.0f, 0.0f);

    VisitLines(
        text,
        [&](std::string_view line, INT32 line_number)
        {
            CutLine(line, words);
            if (words.empty() || words[0].empty() || words[0][0] == '#')
                return;
            const std::string_view keyword = words[0];
            if (IsKeyword(keyword, "v"))
                positions.emplace_back(ReadReal(GetWord(words, 1)), ReadReal(GetWord(words, 2)),
                                       ReadReal(GetWord(words, 3)));
            else if (IsKeyword(keyword, "vn"))
                normals.emplace_back(ReadReal(GetWord(words, 1)), ReadReal(GetWord(words, 2)),
                                     ReadReal(GetWord(words, 3)));
            else if (IsKeyword(keyword, "vt"))
                texture_coordinates.emplace_back(ReadReal(GetWord(words, 1)), ReadReal(GetWord(words, 2)),
                                                 0.0f);
            else if (IsKeyword(keyword, "mtllib"))
            {
                const std::string_view name = GetWord(words, 1);
                // Any folder in the library name is dropped and the file is sought beside the
                // object: "C:\art\car.mtl" becomes "car.mtl" in the folder of the ".obj" file.
                const size_t separator = name.find_last_of("/\\");
                const std::string_view file_name =
                    separator == std::string_view::npos ? name : name.substr(separator + 1);
                PRIMITIVE_TEXT library_path(folder);
                library_path.AppendCharacters(file_name.data(), INT32(file_name.size()));
                // The nested reading has its own words and its own copy of its text, so the views
                // of the current line are left intact.
                ReadWavefrontMaterialLibrary(dictionary, library_path);
            }
            else if (IsKeyword(keyword, "usemtl"))
                material = FindMaterial(dictionary, GetWord(words, 1));
            else if (IsKeyword(keyword, "f"))
            {
                if (words.size() < 3)
                    return;
                position_indices.clear();
                texture_indices.clear();
                normal_indices.clear();
                for (size_t word_index = 1; word_index < words.size(); ++word_index)
                {
                    const std::string_view corner = words[word_index];
                    // Parts not written stay empty: "7" fills only the first, and "7//3" gives
                    // "7", an empty part and "3", that is position, texture coordinate and normal.
                    std::string_view parts[3];
                    size_t first = 0;
                    // The bound includes the size itself, so "7/" still yields an empty second
                    // part. Going further would make substr throw.
                    for (INT32 part = 0; part < 3 && first <= corner.size(); ++part)
                    {
                        size_t end = corner.find('/', first);
                        if (end == std::string_view::npos)
                            end = corner.size();
                        parts[part] = corner.substr(first, end - first);
                        first = end + 1;
                    }
                    const INT32 position = ReadCornerIndex(parts[0]);
                    const INT32 texture = ReadCornerIndex(parts[1]);
                    const INT32 normal = ReadCornerIndex(parts[2]);
                    // Indices are checked against what has been read so far, so vertices must
                    // stand before the faces that use them. Texture and normal indices count only
                    // when the file has such entries; otherwise they may be negative, and
                    // make_corner never uses them.
                    const bool it_is_valid =
                        position >= 0 && size_t(position) < positions.size() &&
                        (texture_coordinates.empty() ||
                         (texture >= 0 && size_t(texture) < texture_coordinates.size())) &&
                        (normals.empty() || (normal >= 0 && size_t(normal) < normals.size()));
                    if (!it_is_valid)
                    {
                        WarnFormatInFile(file_path.GetCharacters(), line_number,
                                         "face skipped: corner %d names a missing vertex", INT32(word_index));
                        // One bad corner drops the whole face. Triangles are added only after all
                        // its corners have passed, so nothing of it is left behind.
                        return;
                    }
                    position_indices.push_back(position);
                    texture_indices.push_back(texture);
                    normal_indices.push_back(normal);
                }
                const REAL32 tolerance = 0.000001f;
                // Looks for neighbouring corners at the same place, which would give triangles
                // without area. The remainder pairs the last corner with the first, and the size
                // is tested at each step because erasing shrinks the lists.
                for (size_t index = 0; position_indices.size() >= 3 && index < position_indices.size();
                     ++index)
                {
                    const MATH_VECTOR_3 &here = positions[size_t(position_indices[index])];
                    const MATH_VECTOR_3 &next =
                        positions[size_t(position_indices[(index + 1) % position_indices.size()])];
                    if (std::abs(here.X - next.X) <= tolerance && std::abs(here.Y - next.Y) <= tolerance &&
                        std::abs(here.Z - next.Z) <= tolerance)
                    {
                        // All three lists lose the same entry, or the remaining corners would take
                        // the texture coordinate and normal of another.
                        position_indices.erase(position_indices.begin() + std::ptrdiff_t(index));
                        texture_indices.erase(texture_indices.begin() + std::ptrdiff_t(index));
                        normal_indices.erase(normal_indices.begin() + std::ptrdiff_t(index));
                    }
                }
                // A face reduced to a line or a point is dropped without a warning.
                if (position_indices.size() < 3)
                    return;
                // Copies the corner's values out of the lists, with zero vectors where the file
                // has no normals or texture coordinates. The validity test above must have passed,
                // since the indices are used unchecked.
                auto make_corner = [&](size_t index)
                {
                    WAVEFRONT_VERTEX vertex;
                    vertex.Position = positions[size_t(position_indices[index])];
                    vertex.Normal = normals.empty() ? zero : normals[size_t(normal_indices[index])];
                    vertex.TextureCoordinate = texture_coordinates.empty()
                                                   ? zero
                                                   : texture_coordinates[size_t(texture_indices[index])];
                    return vertex;
                };
                // Splits the face into a fan around its first corner: corners 0 1 2 3 give the
                // triangles 0 1 2 and 0 2 3, so n corners make n - 2 triangles, all with the
                // winding of the face.
                for (size_t corner = 2; corner < position_indices.size(); ++corner)
                {
                    WAVEFRONT_TRIANGLE triangle;
                    triangle.Material = material;
                    triangle.Corner[0] = make_corner(0);
                    triangle.Corner[1] = make_corner(corner - 1);
                    triangle.Corner[2] = make_corner(corner);
                    triangles.push_back(triangle);
                }
            }
        });

    // Weld: the first equal vertex, found through the hash.
    std::unordered_map<WAVEFRONT_VERTEX, INT32, WAVEFRONT_VERTEX_HASH> vertex_index_table;
    // Points at corners inside the triangle list, which must not grow or change from here on.
    std::vector<const WAVEFRONT_VERTEX *> vertices;
    std::vector<INT32> triangle_indices;
    vertex_index_table.reserve(triangles.size() * 3);
    triangle_indices.reserve(triangles.size() * 3);
    for (const WAVEFRONT_TRIANGLE &triangle : triangles)
        for (const WAVEFRONT_VERTEX &corner : triangle.Corner)
        {
            // The number offered is the next free one and is stored only if the corner is new.
            // Triangles a b c and a c d thus get the indices 0 1 2 and 0 2 3, with four vertices
            // kept.
            const auto [entry, it_is_new] = vertex_index_table.try_emplace(corner, INT32(vertices.size()));
            if (it_is_new)
            {
                // Index 65535 is the last that fits 16 bits, so 65536 distinct vertices pass and
                // the next one, which would get index 65536, raises the error.
                if (entry->second >= MAXIMUM_VERTEX_COUNT)
                {
                    PRIMITIVE_TEXT message("too many vertices in ");
                    message.Append(file_path);
                    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
                    return result;
                }
                vertices.push_back(&corner);
            }
            // Exactly three entries are added per triangle, in triangle order, so corner c of
            // triangle t is found at t * 3 + c when the meshes are built.
            triangle_indices.push_back(entry->second);
        }

    // Positions and normals kept on the processor and rewritten each frame; texture coordinates
    // read by the graphics processor only.
    GRAPHIC_VERTEX_BUFFER_REF vertex_buffer(new GRAPHIC_VERTEX_BUFFER);
    const INT32 processor_flags = GRAPHIC_VERTEX_BUFFER::CPU_READ_FLAG |
                                  GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG |
                                  GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG;
    // The slots enabled here, 0 for position, 1 for normal and 4 for texture coordinate, must
    // match those filled in the loop below.
    vertex_buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), processor_flags);
    vertex_buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), processor_flags);
    vertex_buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
    vertex_buffer->SetVertexCount(INT32(vertices.size()));
    for (size_t index = 0; index < vertices.size(); ++index)
    {
        const WAVEFRONT_VERTEX &vertex = *vertices[index];
        vertex_buffer->SetParameterVector3(vertex.Position, INT32(index), 0);
        vertex_buffer->SetParameterVector3(vertex.Normal, INT32(index), 1);
        // Only X and Y are passed on; the third component is 0 for each texture coordinate read.
        vertex_buffer->SetParameterVector2(
            MATH_VECTOR_2(vertex.TextureCoordinate.X, vertex.TextureCoordinate.Y), INT32(index), 4);
    }
    vertex_buffer->CreateGraphicsResources();

    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> hierarchy_model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    // Meshes follow the order in which the materials were first defined. A material that no
    // triangle uses still gets a mesh, with an index count of 0.
    for (const auto &entry : dictionary)
    {
        GRAPHIC_INDEX_BUFFER_REF index_buffer(new GRAPHIC_INDEX_BUFFER);
        index_buffer->PrimitiveFormat = GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT;
        // The indices are counted in a first pass because the buffer is given its size before any
        // index is set.
        INT32 count = 0;
        for (const WAVEFRONT_TRIANGLE &triangle : triangles)
            count += triangle.Material == entry.second.Get() ? 3 : 0;
        index_buffer->SetIndexCount(count);
        INT32 written = 0;
        // Goes by number rather than by element, since the number of the triangle locates its
        // welded indices. The 16-bit cast loses nothing, as the weld refused any index above
        // 65535.
        for (size_t triangle = 0; triangle < triangles.size(); ++triangle)
            if (triangles[triangle].Material == entry.second.Get())
                for (size_t corner = 0; corner < 3; ++corner)
                    index_buffer->SetIndex(UINT16(triangle_indices[triangle * 3 + corner]), written++);
        index_buffer->CreateGraphicsResources();
        COUNTED_REF_TO_<GRAPHIC_MESH> mesh(new GRAPHIC_MESH);
        // Each mesh refers to the same vertex buffer; only the indices and the shader differ.
        mesh->VertexBuffer = vertex_buffer;
        mesh->IndexBuffer = index_buffer;
        mesh->Shader = entry.second.Get();
        hierarchy_model->AddMesh(*mesh);
    }

    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_MODEL> model(new GRAPHIC_DYNAMIC_MODEL);
    model->CastShadows = false;
    // The same hierarchy model serves as the root node and as the single entry of the model table.
    model->SetRootNode(hierarchy_model.Get());
    model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(hierarchy_model.Get()));
    result = model.Get();
    return result;
}

META_DEFINE_NAMED_CLASS(GRAPHIC_WAVEFRONT_MODEL_IMPORTER, "GRAPHIC_WAVEFRONT_MODEL_IMPORTER")
