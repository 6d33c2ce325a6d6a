/*
 * Keeps a fixed set of nine judokas read from a text file and answers their names, keys and
 * country codes by number. Every answer goes through one lookup, which loads the default file when
 * no read has been tried yet. Loading fills a separate roster and publishes it only once all nine
 * entries have passed, so an answer can't come from a half-read file. A failed attempt is
 * remembered too: the answers then stay empty until the roster is cleared or loaded again.
 */
#include "COMMON/INFORMATION/game_predefined_judoka.h"

#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

namespace
{
constexpr INT32 PREDEFINED_JUDOKA_COUNT = 9;
constexpr INT32 COUNTRY_CODE_CHARACTER_COUNT = 3;

// One judoka of the roster, as read.
struct ROSTER_ENTRY
{
    // The texts keep the case of the file; the answers that need capitals or lower case convert a
    // copy.
    PRIMITIVE_TEXT FirstName;
    PRIMITIVE_TEXT Surname;
    PRIMITIVE_TEXT CountryCode;
};

// The roster: empty until read well. Held by pointer so that nothing is allocated before the
// allocator starts or freed after it stops.
struct ROSTER
{
    ROSTER_ENTRY EntryTable[PREDEFINED_JUDOKA_COUNT];
};

// Null both before a read and after a failed one; ItIsRead tells the two apart.
ROSTER *Roster = nullptr;
// True once a read has been tried, well or not, so that a bad file is not read and reported again
// on every question.
bool ItIsRead = false;

// Dropping the flag along with the roster is what makes the next question read the file again.
// Calling it with no roster is harmless, since deleting null does nothing.
void ReleaseRoster()
{
    delete Roster;
    Roster = nullptr;
    ItIsRead = false;
}

// The blank-separated words of the line.
void SplitWords(PRIMITIVE_TEXT_ARRAY &words, const PRIMITIVE_TEXT &line)
{
    // The caller reuses one array for all lines, so the words of the previous line must go first.
    words.SetItemCount(0);
    INT32 index = 0;
    const INT32 count = line.GetCharacterCount();
    const char *characters = line.GetCharacters();
    while (index < count)
    {
        while (index < count && (characters[index] == ' ' || characters[index] == '\t'))
            ++index;
        // The range is a start and a length: in "AB  CDE" the words are taken as (0, 2) and (4,
        // 3).
        const INT32 start = index;
        while (index < count && characters[index] != ' ' && characters[index] != '\t')
            ++index;
        // Trailing blanks bring the index to the end with no word begun, and nothing is appended
        // then.
        if (index > start)
            words.AppendItem(line.GetTextRange(start, index - start));
    }
}

// Tells whether the text is three letters.
bool IsCountryCode(const PRIMITIVE_TEXT &text)
{
    // The length is settled first, so the loop below can't index past a shorter text.
    if (text.GetCharacterCount() != COUNTRY_CODE_CHARACTER_COUNT)
        return false;
    for (INT32 index = 0; index < COUNTRY_CODE_CHARACTER_COUNT; ++index)
    {
        const char character = text.GetCharacters()[index];
        if (!((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')))
            return false;
    }
    return true;
}

// The roster entry of a judoka number, reading the roster on the first question; null, with
// the check reported, outside 0 to 8, and null while the roster is not read well.
const ROSTER_ENTRY *FindEntry(INT32 judoka_index)
{
    VALIDATE(judoka_index >= 0 && judoka_index < PREDEFINED_JUDOKA_COUNT);
    if (judoka_index < 0 || judoka_index >= PREDEFINED_JUDOKA_COUNT)
        return nullptr;
    // The result is not needed here: a failed load leaves Roster null, which the return below
    // turns into a null entry.
    if (!ItIsRead)
        LoadPredefinedJudokaRoster();
    // The entry lies inside the roster's own block, so the pointer is good only until the next
    // load or clear.
    return Roster != nullptr ? &Roster->EntryTable[judoka_index] : nullptr;
}

// The surname of the judoka in capitals, empty when there is none.
PRIMITIVE_TEXT GetUppercaseSurname(INT32 judoka_index)
{
    const ROSTER_ENTRY *entry = FindEntry(judoka_index);
    return entry != nullptr ? entry->Surname.GetUppercaseText() : PRIMITIVE_TEXT();
}
} // namespace

REGISTER_MODULE_SHUTDOWN(ReleaseRoster, "GAME_PREDEFINED_JUDOKA_ROSTER", "MEMORY", "GAME");

INT32 GetPredefinedJudokaCount()
{
    return PREDEFINED_JUDOKA_COUNT;
}

bool LoadPredefinedJudokaRoster(const PRIMITIVE_TEXT &file_name)
{
    // The old roster goes before the new file is opened, so a failed reload leaves no roster
    // rather than the former one.
    ReleaseRoster();
    // Set ahead of the read so that each failing return below also counts as an attempt.
    ItIsRead = true;
    PRIMITIVE_TEXT text;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadTextFile(text, file_name))
    {
        ReportErrorInFile(file_name.GetCharacters(), NO_INDEX, "%s", "roster not found");
        return false;
    }
    PRIMITIVE_TEXT_ROPE lines;
    lines.SetSplitText(text, '\n', true);
    ROSTER *roster = new ROSTER;
    INT32 entry_count = 0;
    // Declared outside the loop so that the "fewer than nine" report can still name the last line
    // looked at.
    INT32 line_number = 0;
    PRIMITIVE_TEXT_ARRAY words;
    for (INT32 line_index = 0; line_index < lines.GetItemCount(); ++line_index)
    {
        line_number = line_index + 1;
        SplitWords(words, lines[line_index]);
        // A blank line takes no entry but still counts as a line, which keeps the reported numbers
        // equal to those in the file.
        if (words.GetItemCount() == 0)
            continue;
        const char *fault = nullptr;
        // The order of the tests matters: a tenth judoka is refused before it could be stored at
        // index 9, past the last entry 8, and the word count is checked before words[2] is read.
        if (entry_count == PREDEFINED_JUDOKA_COUNT)
            fault = "more than nine judokas";
        else if (words.GetItemCount() < 3)
            fault = "a judoka needs a first name, a surname and a country code";
        else if (!IsCountryCode(words[2]))
            fault = "a country code has three letters";
        if (fault != nullptr)
        {
            ReportErrorInFile(file_name.GetCharacters(), line_number, "%s", fault);
            delete roster;
            return false;
        }
        ROSTER_ENTRY &entry = roster->EntryTable[entry_count++];
        entry.FirstName = words[0];
        entry.Surname = words[1];
        entry.CountryCode = words[2];
    }
    if (entry_count < PREDEFINED_JUDOKA_COUNT)
    {
        ReportErrorInFile(file_name.GetCharacters(), line_number, "%s", "fewer than nine judokas");
        delete roster;
        return false;
    }
    // Roster has been null since the release at the top, so nothing is lost by this assignment.
    Roster = roster;
    return true;
}

void ClearPredefinedJudokaRoster()
{
    ReleaseRoster();
}

FOREIGN_TEXT GetPredefinedJudokaName(INT32 judoka_index)
{
    FOREIGN_TEXT name;
    name.SetFromText(GetUppercaseSurname(judoka_index));
    return name;
}

FOREIGN_TEXT GetPredefinedJudokaNameWithCountry(INT32 judoka_index)
{
    // Without an entry the name stays empty, rather than becoming a line feed and bare
    // parentheses.
    const ROSTER_ENTRY *entry = FindEntry(judoka_index);
    FOREIGN_TEXT name;
    if (entry == nullptr)
        return name;
    // A surname "Smith" with the code "abc" gives "SMITH", a line feed and "(ABC)".
    PRIMITIVE_TEXT text = entry->Surname.GetUppercaseText();
    text.AppendCharacters("\n(");
    text.Append(entry->CountryCode.GetUppercaseText());
    text.AppendCharacter(')');
    name.SetFromText(text);
    return name;
}

// Surnames that differ only in case give the same key, as loading does not compare the entries
// with each other.
PRIMITIVE_TEXT GetPredefinedJudokaFileKey(INT32 judoka_index)
{
    const ROSTER_ENTRY *entry = FindEntry(judoka_index);
    return entry != nullptr ? entry->Surname.GetLowercaseText() : PRIMITIVE_TEXT();
}

PRIMITIVE_TEXT GetPredefinedJudokaFirstName(INT32 judoka_index)
{
    const ROSTER_ENTRY *entry = FindEntry(judoka_index);
    return entry != nullptr ? entry->FirstName : PRIMITIVE_TEXT();
}

// Unlike the display name, the code keeps the case of the file.
PRIMITIVE_TEXT GetPredefinedJudokaCountryCode(INT32 judoka_index)
{
    const ROSTER_ENTRY *entry = FindEntry(judoka_index);
    return entry != nullptr ? entry->CountryCode : PRIMITIVE_TEXT();
}
