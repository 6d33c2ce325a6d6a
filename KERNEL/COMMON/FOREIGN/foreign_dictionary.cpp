#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/FOREIGN/foreign_file.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text_rope.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdio>
#include <vector>

namespace
{
constexpr UINT16 LINE_FEED = 10;
constexpr UINT16 CARRIAGE_RETURN = 13;
constexpr UINT16 BLANK = 32;
constexpr UINT16 OPENING_BRACKET = '[';
constexpr UINT16 CLOSING_BRACKET = ']';
constexpr UINT16 EQUAL_SIGN = '=';
// References nested deeper than this expand to nothing: only a text set by hand can refer to
// itself, since loaded texts are stored expanded.
constexpr INT32 MAXIMUM_REFERENCE_DEPTH = 32;

// One entry read from a file: its label and its body, not expanded.
struct DICTIONARY_ENTRY
{
    PRIMITIVE_NAME Label;
    FOREIGN_TEXT Body;
};

void RaiseDictionaryError(const char *fault, INT32 line_index, const PRIMITIVE_TEXT &path)
{
    char message[256];
    if (line_index >= 0)
        std::snprintf(message, sizeof(message), "dictionary file %s at line %d : %s", fault, line_index + 1,
                      path.GetCharacters());
    else
        std::snprintf(message, sizeof(message), "dictionary file %s : %s", fault, path.GetCharacters());
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message);
}

bool IsHighSurrogate(UINT16 unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(UINT16 unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Raises an error for the first surrogate unit that is not part of a pair.
void CheckSurrogates(const FOREIGN_TEXT &text, const PRIMITIVE_TEXT &path)
{
    const UINT16 *units = text.GetCharacters();
    INT32 line_index = 0;
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
    {
        if (units[index] == LINE_FEED)
            ++line_index;
        else if (IsHighSurrogate(units[index]) && index + 1 < text.GetCharacterCount() &&
                 IsLowSurrogate(units[index + 1]))
            ++index;
        else if (IsHighSurrogate(units[index]) || IsLowSurrogate(units[index]))
        {
            RaiseDictionaryError("with an unpaired surrogate", line_index, path);
            return;
        }
    }
}

bool IsBracketedLine(const FOREIGN_TEXT &line, UINT16 first_unit)
{
    return line.BeginsWithCharacter(first_unit) && line.EndsWithCharacter(CLOSING_BRACKET);
}

// Cuts the text into its entries. Raises an error, leaving the entries incomplete, for a line
// outside the bodies that opens a label without closing it.
void ReadEntries(std::vector<DICTIONARY_ENTRY> &entries, const FOREIGN_TEXT &text, const PRIMITIVE_TEXT &path)
{
    FOREIGN_TEXT_ROPE lines;
    lines.SplitText(text, LINE_FEED, true);
    const INT32 line_count = lines.GetItemCount();
    INT32 line_index = 0;
    while (line_index < line_count)
    {
        FOREIGN_TEXT &line = lines[line_index];
        const UINT16 blank_set[] = {BLANK, 0};
        line.TrimRightCharacters(blank_set, line.GetCharacterCount());
        if (!IsBracketedLine(line, OPENING_BRACKET))
        {
            if (line.BeginsWithCharacter(OPENING_BRACKET))
            {
                RaiseDictionaryError("with a label line without closing bracket", line_index, path);
                return;
            }
            ++line_index;
            continue;
        }
        DICTIONARY_ENTRY &entry = entries.emplace_back();
        PRIMITIVE_TEXT label;
        line.CopyToText(label);
        entry.Label.SetFromText(label.GetTextRange(1, label.GetCharacterCount() - 2));
        INT32 body_index = line_index + 1;
        for (; body_index < line_count; ++body_index)
        {
            const FOREIGN_TEXT &body_line = lines[body_index];
            if (IsBracketedLine(body_line, EQUAL_SIGN))
            {
                entry.Body.CopyFrom(body_line.GetTextFromIndex(1));
                break;
            }
            if (IsBracketedLine(body_line, OPENING_BRACKET))
                break;
            if (entry.Body.GetCharacterCount() != 0)
                entry.Body.AppendCharacter(LINE_FEED);
            entry.Body.Append(body_line);
        }
        line_index = body_index;
    }
}
} // namespace

void FOREIGN_DICTIONARY::Initialize(const PRIMITIVE_TEXT &language_name,
                                    const PRIMITIVE_TEXT &shared_dictionary_name)
{
    const PRIMITIVE_TEXT shared_path =
        PRIMITIVE_TEXT::AddCharactersAfter(shared_dictionary_name, "_dictionary.txt");
    if (HasForeignFile(shared_path))
    {
        Load(shared_path);
        if (IsErrorPending())
            return;
    }
    Load(PRIMITIVE_TEXT::AddCharactersAfter(language_name, "_dictionary.txt"));
    if (IsErrorPending())
        return;
    const PRIMITIVE_TEXT platform_path =
        PRIMITIVE_TEXT::AddCharactersAfter(language_name, "_platform_dictionary.txt");
    if (HasForeignFile(platform_path))
        Load(platform_path);
}

const FOREIGN_TEXT &FOREIGN_DICTIONARY::GetTranslation(const PRIMITIVE_NAME &label) const
{
    if (label.IsEmpty())
        return FOREIGN_TEXT::GetEmptyText();
    NODE_REF node;
    if (!FindNode(label, node))
        return FOREIGN_TEXT::GetEmptyText();
    return node->Value;
}

void FOREIGN_DICTIONARY::Load(const PRIMITIVE_TEXT &path)
{
    // A missing file is an empty dictionary; one that exists but cannot be read is an error.
    if (!HasForeignFile(path))
        return;
    PRIMITIVE_UINT8_ARRAY bytes;
    if (!ReadForeignFile(bytes, path))
        return;
    const INT32 byte_count = bytes.GetItemCount();
    if (byte_count < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
    {
        RaiseDictionaryError("without byte order mark", NO_INDEX, path);
        return;
    }
    if (byte_count % 2 != 0)
    {
        RaiseDictionaryError("with an odd byte count", NO_INDEX, path);
        return;
    }
    FOREIGN_TEXT text;
    text.SetFromFileBytes(bytes.GetItemArray(), byte_count);
    LoadText(text, path);
}

void FOREIGN_DICTIONARY::LoadText(const FOREIGN_TEXT &text, const PRIMITIVE_TEXT &path)
{
    CheckSurrogates(text, path);
    if (IsErrorPending())
        return;
    FOREIGN_TEXT lines_text(text);
    lines_text.RemoveCharacter(CARRIAGE_RETURN);
    std::vector<DICTIONARY_ENTRY> entries;
    ReadEntries(entries, lines_text, path);
    if (IsErrorPending())
        return;
    for (const DICTIONARY_ENTRY &entry : entries)
        AddEntry(entry.Label, entry.Body);
}

void FOREIGN_DICTIONARY::AddEntry(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &body)
{
    // clang-format off
    VALIDATE(!HasKey( label ));
    // clang-format on
    NODE_TYPE *node = new NODE_TYPE(FOREIGN_TEXT(), label);
    ExpandReferences(node->Value, body);
    Insert(node);
}

void FOREIGN_DICTIONARY::ExpandReferences(FOREIGN_TEXT &result, const FOREIGN_TEXT &source) const
{
    if (&result == &source)
    {
        const FOREIGN_TEXT copy(source);
        ExpandReferences(result, copy);
        return;
    }
    result.SetItemCount(0);
    AppendExpansion(result, source, 0);
}

void FOREIGN_DICTIONARY::AppendExpansion(FOREIGN_TEXT &result, const FOREIGN_TEXT &source, INT32 depth) const
{
    const INT32 count = source.GetCharacterCount();
    INT32 start = 0;
    INT32 opening_index = NO_INDEX;
    while (source.FindCharacterFrom(opening_index, OPENING_BRACKET, start))
    {
        result.AppendCharacters(source.GetItemAddress(start), opening_index - start);
        INT32 closing_index = NO_INDEX;
        if (!source.FindCharacterFrom(closing_index, CLOSING_BRACKET, opening_index))
        {
            // No closing bracket: the rest stays as it stands.
            start = opening_index;
            break;
        }
        PRIMITIVE_TEXT label_text;
        source.GetTextRange(opening_index + 1, closing_index - opening_index - 1).CopyToText(label_text);
        const FOREIGN_TEXT &translation = GetTranslation(PRIMITIVE_NAME(label_text));
        if (depth < MAXIMUM_REFERENCE_DEPTH)
            AppendExpansion(result, translation, depth + 1);
        else
            WARN("dictionary references nested too deep");
        start = closing_index + 1;
    }
    result.AppendCharacters(source.GetItemAddress(start), count - start);
}

void FOREIGN_DICTIONARY::ReplaceTranslation(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text)
{
    NODE_REF node;
    const bool it_is_known = FindNode(label, node);
    VALIDATE(it_is_known);
    if (it_is_known)
        node->Value.Assign(text);
}

META_DEFINE_NAMED_CLASS(FOREIGN_DICTIONARY, "FOREIGN_DICTIONARY")
