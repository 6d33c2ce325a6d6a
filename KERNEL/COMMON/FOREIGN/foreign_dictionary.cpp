/*
 * Turns dictionary files into a hash table of labels and finished texts. Initialize chooses the
 * files, Load reads and decodes one, LoadText cuts it into labels and bodies, and AddEntry expands
 * a body before it enters the table. Expansion looks labels up in that same table, so the order of
 * files and entries decides what a reference finds. Failures travel as the pending error, which is
 * tested between steps.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/FOREIGN/foreign_file.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text_rope.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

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

bool IsBracketedLine(const FOREIGN_TEXT &line, UINT16 first_unit)
{
    return line.BeginsWithCharacter(first_unit) && line.EndsWithCharacter(CLOSING_BRACKET);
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
    FOREIGN_TEXT text;
    text.SetFromFileBytes(bytes.GetItemArray(), bytes.GetItemCount());
    if (!IsErrorPending())
        LoadText(text, path.GetCharacters());
}

void FOREIGN_DICTIONARY::LoadText(const FOREIGN_TEXT &text, const char *source_name)
{
    FOREIGN_TEXT lines_text(text);
    // Where lines end with carriage return and line feed, a label line would otherwise end with
    // the return and not with "]".
    lines_text.RemoveCharacter(CARRIAGE_RETURN);
    FOREIGN_TEXT_ROPE lines;
    lines.SplitText(lines_text, LINE_FEED, true);
    const INT32 line_count = lines.GetItemCount();
    const UINT16 blank_set[] = {BLANK, 0};
    INT64 added_count = 0;
    INT32 line_index = 0;
    while (line_index < line_count)
    {
        FOREIGN_TEXT &line = lines[line_index];
        line.TrimRightCharacters(blank_set, line.GetCharacterCount());
        if (!IsBracketedLine(line, OPENING_BRACKET))
        {
            ++line_index;
            continue;
        }
        PRIMITIVE_TEXT label_text;
        line.CopyToText(label_text);
        const PRIMITIVE_NAME label(label_text.GetTextRange(1, label_text.GetCharacterCount() - 2));
        FOREIGN_TEXT body;
        INT32 body_index = line_index + 1;
        for (; body_index < line_count; ++body_index)
        {
            const FOREIGN_TEXT &body_line = lines[body_index];
            if (IsBracketedLine(body_line, EQUAL_SIGN))
            {
                // The copy drops the lines gathered so far and the "=", leaving "[other]" for
                // AddEntry to expand. The index stays on this line, which the outer loop then
                // passes over.
                body.CopyFrom(body_line.GetTextFromIndex(1));
                break;
            }
            if (IsBracketedLine(body_line, OPENING_BRACKET))
                break;
            // Empty lines before the first text vanish, since the body is still empty: "", "a",
            // "", "b" give "a", two line feeds and "b".
            if (body.GetCharacterCount() != 0)
                body.AppendCharacter(LINE_FEED);
            body.Append(body_line);
        }
        // The sum counts expanded units, read back from the table after the insertion. 64 texts of
        // 65536 units make exactly 4194304 and pass; one unit more stops the load.
        if (!AddEntry(label, body) || IsErrorPending() ||
            (added_count += GetTranslation(label).GetCharacterCount()) > MAXIMUM_LOAD_COUNT)
        {
            if (!IsErrorPending())
            {
                PRIMITIVE_TEXT message("dictionary text too long : ");
                message.AppendCharacters(source_name);
                RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
            }
            return;
        }
        line_index = body_index;
    }
}

// Expands into the value of a node that is not in the table yet, so a body that names its own
// label finds the older entry: with "title" held as "Game", a new body "[title] 2" is stored as
// "Game 2".
bool FOREIGN_DICTIONARY::AddEntry(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &body)
{
    // clang-format off
    VALIDATE(!HasKey( label ));
    // clang-format on
    NODE_TYPE *node = new NODE_TYPE(FOREIGN_TEXT(), label);
    if (!ExpandReferences(node->Value, body))
    {
        delete node;
        return false;
    }
    Insert(node);
    return true;
}

bool FOREIGN_DICTIONARY::ExpandReferences(FOREIGN_TEXT &result, const FOREIGN_TEXT &source) const
{
    // The result is emptied before the source is read, so expanding a text onto itself needs a
    // copy.
    if (&result == &source)
    {
        const FOREIGN_TEXT copy(source);
        return ExpandReferences(result, copy);
    }
    result.SetItemCount(0);
    INT64 read_count = MAXIMUM_TEXT_COUNT;
    if (AppendExpansion(result, source, 0, read_count))
        return true;
    result.SetItemCount(0);
    return false;
}

// Copies the plain stretch before each reference, then recurses into the translation. For "Hi
// [name]!" with "name" as "Bob", the opening at 3 copies "Hi ", the closing at 8 gives a label of
// 8 - 3 - 1 = 4 units, "Bob" is appended, and the tail from 9, "!", follows after the loop.
bool FOREIGN_DICTIONARY::AppendExpansion(FOREIGN_TEXT &result, const FOREIGN_TEXT &source, INT32 depth,
                                         INT64 &read_count) const
{
    const INT32 count = source.GetCharacterCount();
    // The allowance is shared by the whole recursion, and the extra one makes empty texts cost
    // something too. A source of 65535 units uses it up exactly; 65536 units fail.
    read_count -= INT64(count) + 1;
    if (read_count < 0)
        return false;
    INT32 start = 0;
    INT32 opening_index = NO_INDEX;
    while (source.FindCharacterFrom(opening_index, OPENING_BRACKET, start))
    {
        if (result.GetCharacterCount() + (opening_index - start) > MAXIMUM_TEXT_COUNT)
            return false;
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
        // References are followed in sources at depths 0 to 31. If ReplaceTranslation sets "a" to
        // "x[a]", expanding "[a]" gives 32 times "x" and then the warning.
        if (depth < MAXIMUM_REFERENCE_DEPTH)
        {
            if (!AppendExpansion(result, translation, depth + 1, read_count))
                return false;
        }
        else
            WARN("dictionary references nested too deep");
        start = closing_index + 1;
    }
    if (result.GetCharacterCount() + (count - start) > MAXIMUM_TEXT_COUNT)
        return false;
    result.AppendCharacters(source.GetItemAddress(start), count - start);
    return !IsErrorPending();
}

// Stores the text unexpanded, so GetTranslation returns its brackets as they are. Texts loaded
// earlier keep the expansion of the old value.
void FOREIGN_DICTIONARY::ReplaceTranslation(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text)
{
    NODE_REF node;
    const bool it_is_known = FindNode(label, node);
    VALIDATE(it_is_known);
    if (it_is_known)
        node->Value.Assign(text);
}

META_DEFINE_NAMED_CLASS(FOREIGN_DICTIONARY, "FOREIGN_DICTIONARY")
