/*
 * Turns the written form of a label-table cell into a reference or a text, and holds the character
 * checks the parse is built on. A cell goes through stages: whole-cell reference first, then UTF-8
 * decoding, then escapes and button references, and last the checks that need the finished text.
 * Each stage stops at its first fault and fills the error string, so one fault is told per cell.
 * The free functions keep no state, while a parse that fails midway can leave part of the text in
 * the cell.
 */
#include "TOOLS/DATA/READER/data_text_cell.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Decodes the UTF-8 character at the index and moves the index past it; false for a byte
// sequence that is not the shortest UTF-8 form of one character.
bool DecodeCharacter(char32_t &character, const std::string &text, size_t &index)
{
    // The high bits of the first byte give the number of continuation bytes, and each of those
    // adds six bits. For the bytes C3 A9, the first leaves 3 with count 1, and (3 << 6) | 0x29
    // gives U+00E9.
    const unsigned char first = static_cast<unsigned char>(text[index]);
    size_t count = 0;
    if (first < 0x80)
    {
        character = first;
        ++index;
        return true;
    }
    if ((first & 0xE0) == 0xC0)
    {
        character = first & 0x1F;
        count = 1;
    }
    else if ((first & 0xF0) == 0xE0)
    {
        character = first & 0x0F;
        count = 2;
    }
    else if ((first & 0xF8) == 0xF0)
    {
        character = first & 0x07;
        count = 3;
    }
    else
        return false;
    // The last byte needed is at index + count, so a sequence cut off by the end of the text is
    // refused before it is read.
    if (index + count >= text.size())
        return false;
    for (size_t next = 1; next <= count; ++next)
    {
        const unsigned char byte = static_cast<unsigned char>(text[index + next]);
        if ((byte & 0xC0) != 0x80)
            return false;
        character = (character << 6) | (byte & 0x3F);
    }
    // Indexed by the count of continuation bytes: a smaller value had a shorter form. C0 80
    // decodes to 0, below 0x80, and is refused, as are surrogates and values past U+10FFFF.
    static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (character < smallest[count] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return false;
    index += count + 1;
    return true;
}

std::string GetCodePointName(char32_t character)
{
    // Decoded characters end at U+10FFFF, so the longest name has eight characters and fits with
    // its terminator.
    char name[16];
    std::snprintf(name, sizeof(name), "U+%04X", unsigned(character));
    return name;
}
} // namespace

bool DATA_TEXT_CELL::Parse(std::string &error, const std::string &written)
{
    Text.clear();
    Reference.clear();
    ButtonReferences.clear();
    // More than three characters are required, so "=[]" falls through to the text path, where its
    // empty label is refused. "=[A] or [B]" does enter here, but its label would be "A] or [B",
    // which the label check turns down for its brackets.
    if (written.size() > 3 && written.compare(0, 2, "=[") == 0 && written.back() == ']')
    {
        Reference = written.substr(2, written.size() - 3);
        if (!IsDictionaryLabel(Reference))
        {
            error = "a reference names a label: " + written;
            Reference.clear();
            return false;
        }
        return true;
    }
    std::u16string characters;
    // Decoding refuses raw control characters, so from here on a line feed in Text can only come
    // from a written "\n".
    if (!DecodeLatin1Text(characters, error, written))
        return false;
    for (size_t index = 0; index < characters.size(); ++index)
    {
        char16_t character = characters[index];
        // The "]" of a good reference is not seen here: ReadButtonReference leaves the index on it
        // and the loop steps past it.
        if (character == u']')
        {
            error = "a \"]\" closes no button reference [label]";
            return false;
        }
        if (character == u'[')
        {
            if (!ReadButtonReference(error, characters, index))
                return false;
            continue;
        }
        if (character == u'\\')
        {
            if (index + 1 >= characters.size() || characters[index + 1] != u'n')
            {
                error = "a backslash stands only in \\n, the line break";
                return false;
            }
            ++index;
            character = u'\n';
        }
        Text.push_back(character);
    }
    if (!Text.empty() && Text[0] == u'\n')
    {
        error = "a text does not begin with a line break";
        return false;
    }
    // Runs after the escapes are replaced, because only then do the text's lines exist.
    if (!CheckDictionaryLines(error))
        return false;
    // The names are dropped; the call serves only to refuse a text with unbalanced braces.
    std::vector<std::string> markers;
    return GetTextMarkers(markers, error, Text);
}

bool DATA_TEXT_CELL::ReadButtonReference(std::string &error, const std::u16string &characters, size_t &index)
{
    // Stopping at a backslash keeps a label on one line, since a line break is still written as
    // "\n" in these characters. Stopping at "[" refuses a nested reference.
    const size_t end = characters.find_first_of(u"[]\\", index + 1);
    std::string label;
    if (end != std::u16string::npos && characters[end] == u']')
    {
        for (size_t position = index + 1; position < end; ++position)
            label.push_back(char(characters[position]));
    }
    if (label.empty() || !IsDictionaryLabel(label))
    {
        error = "a \"[\" opens a button reference [label], closed on its line";
        return false;
    }
    ButtonReferences.push_back(label);
    // The reference stays in the text as written, for the dictionary to replace.
    Text.append(characters, index, end - index + 1);
    // On the "]" and not past it, because the caller's loop adds one.
    index = end;
    return true;
}

bool DATA_TEXT_CELL::CheckDictionaryLines(std::string &error) const
{
    size_t start = 0;
    // The end is included so that the search may start at the text's size. For "A\nB" the lines
    // are 0 to 1 and 2 to 3, then start becomes 4 and the loop ends.
    while (start <= Text.size())
    {
        const size_t end = std::min(Text.find(u'\n', start), Text.size());
        // Only the line's two ends count: "[A] or [B]" is refused although it holds two
        // references, while "[A] now" passes.
        if (end > start && (Text[start] == u'[' || Text[start] == u'=') && Text[end - 1] == u']')
        {
            error = "no line of a text begins with \"[\" or \"=\" and ends with \"]\", which the dictionary "
                    "would read as a label or a reference";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool DecodeLatin1Text(std::u16string &text, std::string &error, const std::string &written)
{
    text.clear();
    size_t index = 0;
    while (index < written.size())
    {
        char32_t character = 0;
        if (!DecodeCharacter(character, written, index))
        {
            error = "invalid UTF-8";
            return false;
        }
        // The upper bound makes the narrowing to one UTF-16 unit lossless; the lower one also
        // refuses tabs and raw line breaks.
        if (character < 0x20 || character > 0xFF)
        {
            error = "the character " + GetCodePointName(character) + " is outside U+0020 to U+00FF";
            return false;
        }
        text.push_back(char16_t(character));
    }
    return true;
}

bool GetTextMarkers(std::vector<std::string> &markers, std::string &error, const std::u16string &text)
{
    markers.clear();
    size_t index = 0;
    while (index < text.size())
    {
        if (text[index] == u'}')
        {
            error = "a \"}\" closes no marker";
            return false;
        }
        if (text[index] != u'{')
        {
            ++index;
            continue;
        }
        // A marker must close before another brace or a line break, and must have a name: "{A{B}",
        // "{}" and a "{" with no "}" are all refused.
        const size_t end = text.find_first_of(u"{}\n", index + 1);
        if (end == std::u16string::npos || text[end] != u'}' || end == index + 1)
        {
            error = "a \"{\" opens no marker";
            return false;
        }
        std::string name;
        for (size_t character = index + 1; character < end; ++character)
            name.push_back(char(text[character]));
        markers.push_back(name);
        index = end + 1;
    }
    return true;
}

bool IsUpperCaseIdentifier(const std::string &name)
{
    if (name.empty() || name[0] < 'A' || name[0] > 'Z')
        return false;
    for (const char character : name)
    {
        if (!((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') ||
              character == '_'))
            return false;
    }
    return true;
}

bool IsDictionaryLabel(const std::string &label)
{
    if (label.empty() || label[0] == ' ')
        return false;
    for (const char character : label)
    {
        // Bytes from 0x80 up fail whether char is signed or not: as negative values they are below
        // 0x20, otherwise above 0x7E.
        if (character < 0x20 || character > 0x7E || character == '[' || character == ']')
            return false;
    }
    return true;
}

bool IsStatisticsTemplate(const std::u16string &text)
{
    // Six groups of six less the two left out make 34. The last group's marks are at 30 to 33, so
    // the loops below stay inside the text.
    if (text.size() < 34)
        return false;
    for (size_t group = 0; group < 6; ++group)
    {
        for (size_t mark = 0; mark < 4; ++mark)
        {
            const char16_t character = text[group * 6 + mark];
            if (character != u'0' && character != u'1')
                return false;
        }
    }
    return true;
}
