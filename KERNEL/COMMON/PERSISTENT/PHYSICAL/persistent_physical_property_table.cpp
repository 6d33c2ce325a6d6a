/*
 * Turns indented text into a list of keys and a hash of their values. ReadFile and Parse both end
 * in ParseAtDepth, which collects one line at a time, classifies it and passes values to AddValue;
 * an include line goes back through ReadFileAtDepth one level deeper. Sections and the unnamed
 * counter belong to a single parse, while the key list and the value table are shared by
 * everything read into the object. A value set later replaces an earlier one under the same key,
 * so the order of reading matters.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_property_table.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstring>
#include <string>

namespace
{
constexpr const char *INCLUDE_PREFIX = "#include \"";

bool IsUppercaseLetter(char character)
{
    return character >= 'A' && character <= 'Z';
}

// True for a text longer than one character between two double quotes.
bool IsQuotedText(const PRIMITIVE_TEXT &text)
{
    return text.GetCharacterCount() > 1 && text.BeginsWithCharacter('"') && text.EndsWithCharacter('"');
}

// Needs a text that passed IsQuotedText: "abc" with its quotes has 5 characters and gives 3 from
// index 1, and a bare pair of quotes gives an empty text.
PRIMITIVE_TEXT GetTextBetweenQuotes(const PRIMITIVE_TEXT &text)
{
    return text.GetTextRange(1, text.GetCharacterCount() - 2);
}

// The state of one file being parsed: its section stack and its unnamed-value counter.
struct PARSE_STATE
{
    PRIMITIVE_TEXT_ARRAY SectionArray;
    INT32 UnnamedCount = 0;

    // Joins the open sections from the outermost in: A and B give "A\B\". Without sections it is
    // empty, and a key is then the bare name.
    PRIMITIVE_TEXT GetSectionPath() const
    {
        PRIMITIVE_TEXT path;
        for (INT32 index = 0; index < SectionArray.GetItemCount(); ++index)
        {
            path.Append(SectionArray[index]);
            path.AppendCharacter('\\');
        }
        return path;
    }
};
} // namespace

void PERSISTENT_PHYSICAL_PROPERTY_TABLE::ReadFile(const PRIMITIVE_TEXT &path)
{
    ReadFileAtDepth(path, 0);
}

void PERSISTENT_PHYSICAL_PROPERTY_TABLE::ReadFileAtDepth(const PRIMITIVE_TEXT &path, INT32 depth)
{
    PRIMITIVE_TEXT physical_path(path);
    if (!PERSISTENT_FILE_PATH::IsPhysicalPath(path))
    {
        physical_path = PERSISTENT_SYSTEM::GetInstance().GetPhysicalDirectoryPath();
        physical_path.Append(PERSISTENT_FILE_PATH::GetFileName(path));
    }
    if (!PERSISTENT_FILE::ItIsReplayingFlattening() && !PERSISTENT_PHYSICAL_SYSTEM::HasFile(physical_path))
    {
        REPORT_ERROR("file not found : %s", physical_path.GetCharacters());
        return;
    }
    PRIMITIVE_TEXT text;
    // A failed read leaves the text empty, so the parse below adds nothing.
    PhysicalReadText(text, physical_path);
    ParseAtDepth(text, depth);
}

void PERSISTENT_PHYSICAL_PROPERTY_TABLE::Parse(const PRIMITIVE_TEXT &text)
{
    ParseAtDepth(text, 0);
}

void PERSISTENT_PHYSICAL_PROPERTY_TABLE::ParseAtDepth(const PRIMITIVE_TEXT &text, INT32 depth)
{
    // Fresh for each text: an included file starts outside the sections of the file that includes
    // it, and its unnamed values count from 1 again.
    PARSE_STATE state;
    PRIMITIVE_TEXT line;
    INT32 indentation_space_count = 0;
    bool it_has_visible_character = false;

    // Handles one complete line. The order of the tests decides what a line is: comment, include,
    // define, quoted text, named value, then section.
    const auto handle_line = [&]()
    {
        line.Trim();
        if (line.GetCharacterCount() == 0 || line.HasPrefixCharacters("--"))
            return;
        // The length test rejects a line that is only the prefix, whose one quote would otherwise
        // serve as both the opening and the closing one.
        if (line.HasPrefixCharacters(INCLUDE_PREFIX) && line.EndsWithCharacter('"') &&
            line.GetCharacterCount() > INT32(std::strlen(INCLUDE_PREFIX)))
        {
            // The prefix has 10 characters, so #include "a.txt" with its 16 gives 16 - 1 - 10 = 5
            // characters from index 10: a.txt.
            const INT32 start = INT32(std::strlen(INCLUDE_PREFIX));
            const PRIMITIVE_TEXT included_path =
                line.GetTextRange(start, line.GetCharacterCount() - 1 - start);
            // A file that includes itself, directly or not, stops at the limit.
            if (depth >= MAXIMUM_INCLUDE_DEPTH)
                WARN_FORMAT("include too deep : %s", included_path.GetCharacters());
            else
                ReadFileAtDepth(included_path, depth + 1);
            return;
        }
        if (line.IsEqualToCharacters("define"))
            return;
        // Comment, include and define lines have returned by now, so they may stand at any
        // indentation.
        VALIDATE(indentation_space_count >= 4);
        const PRIMITIVE_TEXT section_path = state.GetSectionPath();
        if (IsQuotedText(line))
        {
            PRIMITIVE_TEXT key(section_path);
            key.AppendCharacters("unnamed_");
            key.Append(PRIMITIVE_TEXT(std::to_string(++state.UnnamedCount).c_str()));
            AddValue(key, GetTextBetweenQuotes(line));
            return;
        }
        INT32 equal_index = 0;
        const bool it_has_equal = line.FindCharacter(equal_index, '=');
        const bool it_begins_with_capitals = line.GetCharacterCount() >= 2 &&
                                             IsUppercaseLetter(line.GetCharacters()[0]) &&
                                             IsUppercaseLetter(line.GetCharacters()[1]);
        // An '=' makes any remaining line a value. Without one, "AB" and "ab\" open sections,
        // while "Ab" is a name with an empty value.
        if (it_has_equal || (!line.EndsWithCharacter('\\') && !it_begins_with_capitals))
        {
            PRIMITIVE_TEXT name = it_has_equal ? line.GetLeftText(equal_index) : line;
            PRIMITIVE_TEXT value = it_has_equal ? line.GetTextFromIndex(equal_index + 1) : PRIMITIVE_TEXT();
            name.Trim();
            value.Trim();
            // The trim comes first so that the quotes are at the ends; blanks inside the quotes
            // are kept.
            if (IsQuotedText(value))
                value = GetTextBetweenQuotes(value);
            // The value's own indentation is not used: it goes to the sections open at this point,
            // and only a section line closes any.
            PRIMITIVE_TEXT key(section_path);
            key.Append(name);
            AddValue(key, value);
            return;
        }
        PRIMITIVE_TEXT section_name(line);
        if (section_name.EndsWithCharacter('\\'))
            section_name.SetItemCount(section_name.GetCharacterCount() - 1);
        // The number of outer sections to keep: 0 for an indentation of 4, 1 for 8, 2 for 12.
        INT32 kept_count = (indentation_space_count - 4) / 4;
        kept_count = kept_count < 0 ? 0 : kept_count;
        // Only shortens the stack. A section indented by 12 under a single open section simply
        // becomes the second level.
        if (kept_count < state.SectionArray.GetItemCount())
            state.SectionArray.SetItemCount(kept_count);
        state.SectionArray.AppendItem(section_name);
    };

    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
    {
        const char character = text.GetCharacters()[index];
        if (character == '\r')
            continue;
        if (character == '\n')
        {
            handle_line();
            line.SetEmpty();
            indentation_space_count = 0;
            it_has_visible_character = false;
            continue;
        }
        // Leading blanks are counted but not stored. A tab adds 4 wherever it stands, so two
        // blanks and a tab make 6.
        if (!it_has_visible_character && (character == ' ' || character == '\t'))
        {
            indentation_space_count += character == '\t' ? 4 : 1;
            continue;
        }
        // Tabs after the first visible character are dropped, even between quotes.
        if (character == '\t')
            continue;
        it_has_visible_character = true;
        line.AppendCharacter(character);
    }
    // The last line counts too when no line feed ends it.
    if (line.GetCharacterCount() > 0)
        handle_line();
}

// Leaves the value untouched when the key is missing.
bool PERSISTENT_PHYSICAL_PROPERTY_TABLE::FindValue(PRIMITIVE_TEXT &value, const PRIMITIVE_TEXT &key) const
{
    VALUE_HASH::NODE_REF node;
    if (!ValueTable.FindNode(key, node))
        return false;
    value = node->Value;
    return true;
}

void PERSISTENT_PHYSICAL_PROPERTY_TABLE::SetValue(const PRIMITIVE_TEXT &key, const PRIMITIVE_TEXT &value)
{
    VALUE_HASH::NODE_REF node;
    if (ValueTable.FindNode(key, node))
        node->Value = value;
    else
        ValueTable.Insert(new VALUE_HASH::NODE_TYPE(value, key));
}

// The list may hold a key twice but the table keeps one value: adding k as 1 and then as 2 lists k
// twice, both reading 2.
void PERSISTENT_PHYSICAL_PROPERTY_TABLE::AddValue(const PRIMITIVE_TEXT &key, const PRIMITIVE_TEXT &value)
{
    KeyArray.AppendItem(key);
    SetValue(key, value);
}

void PERSISTENT_PHYSICAL_PROPERTY_TABLE::InsertValue(const PRIMITIVE_TEXT &key, const PRIMITIVE_TEXT &value)
{
    // Opens one slot at the front, which the next line fills.
    KeyArray.ResizeRange(0, 0, 1);
    KeyArray[0] = key;
    SetValue(key, value);
}

// The first pass follows the key list and looks each value up; the second walks the table itself,
// in the table's order.
void PERSISTENT_PHYSICAL_PROPERTY_TABLE::Log(const PRIMITIVE_TEXT &prefix)
{
    PRIMITIVE_TEXT value;
    for (INT32 index = 0; index < KeyArray.GetItemCount(); ++index)
    {
        const PRIMITIVE_TEXT &key = KeyArray[index];
        if (key.HasPrefix(prefix) && FindValue(value, key))
            LogFormat("[%s] = \"%s\"\n", key.GetCharacters(), value.GetCharacters());
    }
    PRIMITIVE_HASH_ITERATOR iterator;
    ValueTable.StartIteration(iterator);
    for (VALUE_HASH::NODE_TYPE *node = VALUE_HASH::GetIteratorNode(iterator); node != nullptr;
         ValueTable.AdvanceIterator(iterator), node = VALUE_HASH::GetIteratorNode(iterator))
    {
        if (node->GetKey().HasPrefix(prefix))
            LogFormat("(%s) = \"%s\"\n", node->GetKey().GetCharacters(), node->Value.GetCharacters());
    }
}
