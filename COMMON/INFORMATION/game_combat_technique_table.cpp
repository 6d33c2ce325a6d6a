/*
 * Holds the techniques and training techniques of the game in constant tables and adds the values
 * that change at run time. The constructor indexes both tables by identifier and then reads the
 * difficulty file, whose lines are resolved through those dictionaries, so the dictionaries must
 * be filled first. Command letters and per-player values arrive later through setters and are read
 * back by index. Index checks report a bad index and then fall back to a fixed result, so the
 * arrays are not read or written outside their bounds. One shared instance is created on demand
 * and released by RemoveInstance.
 */
#include "COMMON/INFORMATION/game_combat_technique_table.h"

#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_transition_zone_length.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

namespace
{
// Null before the first GetInstance and again after RemoveInstance; while set, it accounts for one
// reference on the object.
GAME_COMBAT_TECHNIQUE_TABLE *Instance = nullptr;

// A technique: its identifier, the key of every file and dictionary, and its display name.
struct TECHNIQUE_ENTRY
{
    // The dictionaries are keyed by this and not by the display name, which is not unique: rows 2
    // and 15 both show "IPPON SEOI NAGE".
    const char *Identifier;
    const char *DisplayName;
};

// A training technique: its identifier, its display name and the technique it belongs to.
struct TRAINING_TECHNIQUE_ENTRY
{
    const char *Identifier;
    const char *DisplayName;
    // A row number of TechniqueTable, written as a plain number, so moving a technique there means
    // changing the numbers here.
    GAME_COMBAT_TECHNIQUE_INDEX TechniqueIndex;
};

// The row is the technique index. Inserting or reordering rows shifts the numbers used by
// TrainingTechniqueTable and by GAME_COMBAT_TECHNIQUE_INDEX_Dodge, which expects the dodge in row
// 41.
const TECHNIQUE_ENTRY TechniqueTable[GAME_COMBAT_TECHNIQUE_COUNT] = {
    {"ASHI_GURUMA", "ASHI GURUMA"},
    {"HARAI_GOSHI", "HARAI GOSHI"},
    {"IPPON_SEOI_NAGE_STANDING", "IPPON SEOI NAGE"},
    {"KATA_GURUMA", "KATA GURUMA"},
    {"KO_UCHI_BARAI", "KO UCHI BARAI"},
    {"KOSHI_GURUMA", "KOSHI GURUMA"},
    {"O_GOSHI", "O GOSHI"},
    {"SASAE_TSURI_KOMI_ASHI", "SASAE TSURIKOMI ASHI"},
    {"SODE_TSURI_KOMI_GOSHI", "SODE TSURIKOMI GOSHI"},
    {"SOTO_MAKI_KOMI", "SOTO MAKIKOMI"},
    {"UCHI_MATA", "UCHI MATA"},
    {"URA_NAGE", "URA NAGE"},
    {"TE_GURUMA", "TE GURUMA"},
    {"KO_SOTO_GAKE", "KO SOTO GAKE"},
    {"HERI_SEOI_NAGE", "ERI SEOI NAGE"},
    {"IPPON_SEOI_NAGE_KNEELING", "IPPON SEOI NAGE"},
    {"YOKO_TOMOE_NAGE", "YOKO TOMOE NAGE"},
    {"MOROTE_SEIO_NAGE_STANDING", "MOROTE SEOI NAGE"},
    {"O_SOTO_GARI", "OSOTO GARI"},
    {"OKURI_ASHI_BARAI", "OKURI ASHI BARAI"},
    {"TAI_OTOSHI", "TAI OTOSHI"},
    {"DE_ASHI_BARAI", "DE ASHI BARAI"},
    {"HERI_SEOI_NAGE_STANDING", "HERI SEOI NAGE"},
    {"O_UCHI_GARI", "O UCHI GARI"},
    {"SEOI_OTOSHI", "SEOI OTOSHI"},
    {"TANI_OTOSHI", "TANI OTOSHI"},
    {"YOKO_GAKE", "YOKO GAKE"},
    {"YOKO_GAKE_SUKAICHI", "YOKO GAKE SUKASHI"},
    {"O_UCHI_BARAI", "O UCHI BARAI"},
    {"SUMI_GAESHI", "SUMI GAESHI"},
    {"SUMI_GAESHI_INSIDE", "SUMI GAESHI INSIDE"},
    {"KO_UCHI_GARI", "KO UCHI GARI"},
    {"SUKI_NAGE", "SUKUI NAGE"},
    {"SUKI_MAKI", "SUKUI MAKI"},
    {"BAKA_GAKI", "KOMI TACHI GURUMA"},
    {"YOKO_GURUMA", "YOKO GURUMA"},
    {"O_SOTO_GEISHI", "OSOTO GEISHI"},
    {"ADAKA_JIME_WINNING", "HADAKA JIME"},
    {"ADAKA_JIME_PLAYING", "HADAKA JIME"},
    {"JUJI_KATAME_WINNING", "JUJI GATAME"},
    {"JUJI_KATAME_PLAYING", "JUJI GATAME"},
    {"DODGE", "DODGE( DEBUG ONLY )"}};

// The row is the training index, which is a different numbering from the technique index:
// "HARAI_GOSHI" is training technique 10 but technique 1. Several rows may lead to one technique,
// as the five "TE_GURUMA" rows lead to 12.
const TRAINING_TECHNIQUE_ENTRY TrainingTechniqueTable[GAME_COMBAT_TRAINING_TECHNIQUE_COUNT] = {
    {"ADAKA_JIME_PLAYING", "Hadaka Jime 1", 38},
    {"ADAKA_JIME_PLAYING_TWO", "Hadaka Jime 2", 38},
    {"ADAKA_JIME_PLAYING_THREE", "Hadaka Jime 3", 38},
    {"ADAKA_JIME_PLAYING_FOUR", "Hadaka Jime 4", 38},
    {"ADAKA_JIME_PLAYING_FIVE", "Hadaka Jime 5", 38},
    {"ADAKA_JIME_PLAYING_SIX", "Hadaka Jime 6", 38},
    {"ASHI_GURUMA", "Ashi Guruma 1", 0},
    {"ASHI_GURUMA_TWO", "Ashi Guruma 2", 0},
    {"BAKA_GAKI", "Komi Tachi Guruma", 34},
    {"DE_ASHI_BARAI", "De Ashi Barai", 21},
    {"HARAI_GOSHI", "Harai Goshi", 1},
    {"HERI_SEOI_NAGE_STANDING", "Eri Seoi Nage 1", 22},
    {"HERI_SEOI_NAGE", "Eri Seoi Nage 2", 14},
    {"HERI_SEOI_NAGE_AFTER_DODGE", "Eri Seoi Nage 3", 14},
    {"IPPON_SEOI_NAGE_STANDING", "Ippon Seoi Nage", 2},
    {"IPPON_SEOI_NAGE_KNEELING", "Ippon Seoi Nage Sutemi 1", 15},
    {"IPPON_SEOI_NAGE_KNEELING_AFTER_DODGE", "Ippon Seoi Nage Sutemi 2", 15},
    {"JUJI_KATAME_PLAYING", "Juji Gatame 1", 39},
    {"JUJI_KATAME_PLAYING_TWO", "Juji Gatame 2", 39},
    {"KATA_GURUMA", "Kata Guruma 1", 3},
    {"KATA_GURUMA_TWO", "Kata Guruma 2", 3},
    {"KATA_GURUMA_SUTEMI", "Kata Guruma 3", 3},
    {"KOSHI_GURUMA", "Koshi Guruma", 5},
    {"KO_SOTO_GAKE", "Ko Soto Gake 1", 13},
    {"KO_SOTO_GAKE_TWO", "Ko Soto Gake 2", 13},
    {"KO_UCHI_BARAI", "Ko Uchi Barai", 4},
    {"KO_UCHI_GARI", "Ko Uchi Gari", 31},
    {"MOROTE_SEIO_NAGE_STANDING", "Morote Seoi Nage", 17},
    {"O_GOSHI", "O Goshi 1", 6},
    {"O_GOSHI_TWO", "O Goshi 2", 6},
    {"OKURI_ASHI_BARAI", "Okuri Ashi Barai 1", 19},
    {"OKURI_ASHI_BARAI_TWO", "Okuri Ashi Barai 2", 19},
    {"O_SOTO_GARI", "Osoto Gari 1", 18},
    {"O_SOTO_GARI_TWO", "Osoto Gari 2", 18},
    {"O_SOTO_GARI_THREE", "Osoto Gari 3", 18},
    {"O_SOTO_GARI_FOUR", "Osoto Gari 4", 18},
    {"O_SOTO_GEISHI", "Osoto Geishi", 36},
    {"O_UCHI_BARAI", "O Uchi Barai", 28},
    {"O_UCHI_GARI", "O Uchi Gari", 23},
    {"SASAE_TSURI_KOMI_ASHI", "Sasae Tsurikomi Ashi 1", 7},
    {"SASAE_TSURI_KOMI_ASHI_TWO", "Sasae Tsurikomi Ashi 2", 7},
    {"SEOI_OTOSHI", "Seoi Otoshi", 24},
    {"SODE_TSURI_KOMI_GOSHI", "Sode Tsurikomi Goshi", 8},
    {"SOTO_MAKI_KOMI", "Soto Makikomi 1", 9},
    {"SOTO_MAKI_KOMI_TWO", "Soto Makikomi 2", 9},
    {"SUKI_MAKI", "Sukui Maki", 33},
    {"SUKI_NAGE", "Sukui Nage", 32},
    {"SUMI_GAESHI", "Sumi Gaeshi", 29},
    {"SUMI_GAESHI_INSIDE", "Sumi Gaeshi Inside", 30},
    {"TAI_OTOSHI", "Tai Otoshi 1", 20},
    {"TAI_OTOSHI_TWO", "Tai Otoshi 2", 20},
    {"TAI_OTOSHI_THREE", "Tai Otoshi 3", 20},
    {"TAI_OTOSHI_FOUR", "Tai Otoshi 4", 20},
    {"TANI_OTOSHI", "Tani Otoshi 1", 25},
    {"TANI_OTOSHI_TWO", "Tani Otoshi 2", 25},
    {"TANI_OTOSHI_THREE", "Tani Otoshi 3", 25},
    {"TANI_OTOSHI_FOUR", "Tani Otoshi 4", 25},
    {"TANI_OTOSHI_FIVE", "Tani Otoshi 5", 25},
    {"TANI_OTOSHI_SIX", "Tani Otoshi 6", 25},
    {"TE_GURUMA", "Te Guruma 1", 12},
    {"TE_GURUMA_TWO", "Te Guruma 2", 12},
    {"TE_GURUMA_THREE", "Te Guruma 3", 12},
    {"TE_GURUMA_FOUR", "Te Guruma 4", 12},
    {"TE_GURUMA_FIVE", "Te Guruma 5", 12},
    {"UCHI_MATA", "Uchi Mata 1", 10},
    {"UCHI_MATA_TWO", "Uchi Mata 2", 10},
    {"URA_NAGE", "Ura Nage", 11},
    {"YOKO_GAKE", "Yoko Gake", 26},
    {"YOKO_GAKE_SUKAICHI", "Yoko Gake Sukashi", 27},
    {"YOKO_GURUMA", "Yoko Guruma", 35},
    {"YOKO_TOMOE_NAGE", "Yoko Tomoe Nage 1", 16},
    {"YOKO_TOMOE_NAGE_TWO", "Yoko Tomoe Nage 2", 16}};

// The parts a statistics name loses before it is looked up, in this order.
const char *const StatisticsNameDecorationTable[] = {"P_ONE_", "P_TWO_", "_FALL_1", "_FALL_2", "_FALL"};

bool IsTechniqueIndex(INT32 technique_index)
{
    // GAME_COMBAT_TECHNIQUE_INDEX_None fails this test like any other negative index, so code that
    // accepts "no technique" has to treat it apart, as IsPlayerEntry does.
    return technique_index >= 0 && technique_index < GAME_COMBAT_TECHNIQUE_COUNT;
}

bool IsTrainingTechniqueIndex(INT32 training_index)
{
    return training_index >= 0 && training_index < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT;
}

// The zone length of the first character of a difficulty line's zone word.
INT32 GetZoneLengthOfLetter(char letter)
{
    // The match is case-sensitive: a lower-case "l" counts as unrecognized.
    switch (letter)
    {
    case 'L':
        return GAME_TRANSITION_ZONE_LENGTH_Long;
    case 'M':
        return GAME_TRANSITION_ZONE_LENGTH_Medium;
    case 'S':
        return GAME_TRANSITION_ZONE_LENGTH_Short;
    default:
        return GAME_TRANSITION_ZONE_LENGTH_Unrecognized;
    }
}

// The text cut after each line feed, the line feeds kept.
void SplitLines(PRIMITIVE_TEXT_ROPE &lines, const PRIMITIVE_TEXT &text)
{
    lines.SetSplitText(text, '\n', false);
}
} // namespace

// Hands RemoveInstance to the module shutdown, so the reference behind Instance is given back
// without a call from the game code.
REGISTER_MODULE_SHUTDOWN(GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance, "GAME_COMBAT_TECHNIQUE_TABLE", "MEMORY",
                         "GAME");

META_DEFINE_CLASS_BUILDER(GAME_COMBAT_TECHNIQUE_TABLE)

void GAME_COMBAT_TECHNIQUE_TABLE::DefineMetaType(META_TYPE &type)
{
    // The base type passed here has to agree with the C++ base class in the header.
    DefineClassMetaType(type, "GAME_COMBAT_TECHNIQUE_TABLE", sizeof(GAME_COMBAT_TECHNIQUE_TABLE),
                        META_OBJECT::GetStaticMetaType());
}

// The empty initialisers zero the three per-player tables. Until a setter runs, a valid entry
// therefore reads 0, not the 1.0 that the perform and resist getters give for an invalid one.
GAME_COMBAT_TECHNIQUE_TABLE::GAME_COMBAT_TECHNIQUE_TABLE() : PerformTable(), ResistTable(), BonusTable()
{
    // Identifiers must be unique within a table: with a duplicate, the later row would overwrite
    // the earlier index and the earlier row could no longer be found by name.
    for (INT32 index = 0; index < GAME_COMBAT_TECHNIQUE_COUNT; ++index)
        TechniqueDictionary.GetOrAddValue(PRIMITIVE_TEXT_IDENTIFIER(TechniqueTable[index].Identifier)) =
            index;
    // A dictionary of its own is needed because many identifiers occur in both tables with
    // different indexes.
    for (INT32 index = 0; index < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++index)
        TrainingTechniqueDictionary.GetOrAddValue(
            PRIMITIVE_TEXT_IDENTIFIER(TrainingTechniqueTable[index].Identifier)) = index;
    // Both arrays get their full size before the read, which assigns by technique index and does
    // not grow them. Techniques the file leaves out keep their initial value.
    DifficultyTable.SetItemCount(GAME_COMBAT_TECHNIQUE_COUNT);
    ZoneLengthTable.SetItemCount(GAME_COMBAT_TECHNIQUE_COUNT);
    ReadDifficultyConfiguration("technique_difficulty_configuration.txt");
}

GAME_COMBAT_TECHNIQUE_TABLE::~GAME_COMBAT_TECHNIQUE_TABLE() = default;

GAME_COMBAT_TECHNIQUE_TABLE &GAME_COMBAT_TECHNIQUE_TABLE::GetInstance()
{
    // Instance is set only after the constructor has returned, so nothing the constructor calls
    // may ask for GetInstance: it would still find null and start building another table.
    if (Instance == nullptr)
    {
        Instance = new GAME_COMBAT_TECHNIQUE_TABLE;
        // This is the reference that RemoveInstance releases; the two calls must stay paired.
        Instance->AddReference();
    }
    return *Instance;
}

void GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance()
{
    GAME_COMBAT_TECHNIQUE_TABLE *instance = Instance;
    // The pointer is cleared before the release, so code that runs during destruction cannot reach
    // the dying object through it. A second call finds null and does nothing.
    Instance = nullptr;
    if (instance != nullptr)
        instance->Release();
}

// The fixed tables -------------------------------------------------------------------------------

const char *GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(GAME_COMBAT_TECHNIQUE_INDEX technique_index)
{
    // VALIDATE only reports; the condition is tested again below so that a bad index still gets a
    // defined result instead of reading past the table.
    VALIDATE(IsTechniqueIndex(technique_index));
    // The result points into constant data, so it stays valid after the singleton is removed, and
    // it is never null.
    return IsTechniqueIndex(technique_index) ? TechniqueTable[technique_index].Identifier : "";
}

FOREIGN_TEXT GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(GAME_COMBAT_TECHNIQUE_INDEX technique_index)
{
    VALIDATE(IsTechniqueIndex(technique_index));
    FOREIGN_TEXT display_name;
    if (IsTechniqueIndex(technique_index))
        display_name.SetFromText(TechniqueTable[technique_index].DisplayName);
    return display_name;
}

const char *GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(
    GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index)
{
    VALIDATE(IsTrainingTechniqueIndex(training_index));
    return IsTrainingTechniqueIndex(training_index) ? TrainingTechniqueTable[training_index].Identifier : "";
}

FOREIGN_TEXT
GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(
    GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index)
{
    VALIDATE(IsTrainingTechniqueIndex(training_index));
    FOREIGN_TEXT display_name;
    if (IsTrainingTechniqueIndex(training_index))
        display_name.SetFromText(TrainingTechniqueTable[training_index].DisplayName);
    return display_name;
}

GAME_COMBAT_TECHNIQUE_INDEX
GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(
    GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index)
{
    VALIDATE(IsTrainingTechniqueIndex(training_index));
    // Training index 13, "HERI_SEOI_NAGE_AFTER_DODGE", gives technique 14, "HERI_SEOI_NAGE".
    return IsTrainingTechniqueIndex(training_index) ? TrainingTechniqueTable[training_index].TechniqueIndex
                                                    : GAME_COMBAT_TECHNIQUE_INDEX_None;
}

const char *GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueMotionName(GAME_COMBAT_TECHNIQUE_INDEX technique_index)
{
    // A technique's motion bears the technique's own identifier.
    return GetTechniqueIdentifier(technique_index);
}

// Commands of the training techniques ---------------------------------------------------------------

FOREIGN_TEXT GAME_COMBAT_TECHNIQUE_TABLE::GetCommandText(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                                                         bool it_is_resist) const
{
    VALIDATE(IsTrainingTechniqueIndex(training_index));
    FOREIGN_TEXT command_text;
    if (!IsTrainingTechniqueIndex(training_index))
        return command_text;
    // Each training technique owns two neighbouring slots: index 5 has its perform letters in slot
    // 10 and its resist letters in slot 11. GetCommandKeyText and SetCommandLetters use the same
    // formula, so a change of layout must be made in all three.
    const PRIMITIVE_TEXT &letters = CommandLetterTable[training_index * 2 + (it_is_resist ? 1 : 0)];
    const char *characters = letters.GetCharacters();
    INT32 start = 0;
    // The loop runs one step past the last character, so that the end of the text closes the last
    // group just as a blank closes the others.
    for (INT32 index = 0; index <= letters.GetCharacterCount(); ++index)
    {
        if (index < letters.GetCharacterCount() && characters[index] != ' ')
            continue;
        // With the letters "A Ub", the blank at index 1 passes on "A" with length 1, and the end
        // at index 4 passes on "Ub" from index 2 with length 2. The group is not terminated, so
        // the length must go with it. Empty letters still make one call, with length 0.
        AppendButtonCommand(command_text, characters + start, index - start);
        start = index + 1;
    }
    return command_text;
}

FOREIGN_TEXT
GAME_COMBAT_TECHNIQUE_TABLE::GetCommandKeyText(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                                               bool it_is_resist) const
{
    FOREIGN_TEXT key_text;
    // An index outside the table gives the empty text here without the report that GetCommandText
    // makes.
    if (!IsTrainingTechniqueIndex(training_index))
        return key_text;
    const PRIMITIVE_TEXT &letters = CommandLetterTable[training_index * 2 + (it_is_resist ? 1 : 0)];
    const char *characters = letters.GetCharacters();
    INT32 start = 0;
    for (INT32 index = 0; index <= letters.GetCharacterCount(); ++index)
    {
        if (index < letters.GetCharacterCount() && characters[index] != ' ')
            continue;
        const INT32 code = GetButtonCodeForLetters(characters + start, index - start);
        // Must come before the skip below; otherwise the next group would begin with the letters
        // of the skipped one.
        start = index + 1;
        // A group without a button code adds neither keys nor a separator.
        if (code == 0)
            continue;
        const FOREIGN_TEXT keys = GetButtonKeyText(code);
        // One press without a key name empties the whole result, because leaving just that press
        // out would show a shorter command that looks complete.
        if (keys.GetCharacterCount() == 0)
            return FOREIGN_TEXT();
        // Testing the text built so far, and not the position of the group, keeps a leading ", "
        // away when the first groups were skipped.
        if (key_text.GetCharacterCount() != 0)
        {
            key_text.AppendCharacter(UINT16(','));
            key_text.AppendCharacter(UINT16(' '));
        }
        key_text.Append(keys);
    }
    return key_text;
}

void GAME_COMBAT_TECHNIQUE_TABLE::SetCommandLetters(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                                                    bool it_is_resist, const PRIMITIVE_TEXT &command_letters)
{
    VALIDATE(IsTrainingTechniqueIndex(training_index));
    // Replaces whatever the slot held; the perform and resist letters of a technique are stored by
    // separate calls, and a slot not yet stored reads as an empty command.
    if (IsTrainingTechniqueIndex(training_index))
        CommandLetterTable[training_index * 2 + (it_is_resist ? 1 : 0)] = command_letters;
}

// Look-ups by identifier --------------------------------------------------------------------------

INT32 GAME_COMBAT_TECHNIQUE_TABLE::FindIndex(INDEX_DICTIONARY &dictionary, const PRIMITIVE_TEXT &identifier)
{
    const PRIMITIVE_TEXT_IDENTIFIER key(identifier);
    // HasKey is asked first because GetOrAddValue would insert an unknown identifier. The lookup
    // would then change the dictionary, and the next search for the same name would find that
    // entry instead of giving -1.
    return dictionary.HasKey(key) ? dictionary.GetOrAddValue(key) : -1;
}

GAME_COMBAT_TECHNIQUE_INDEX GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndex(const PRIMITIVE_TEXT &identifier)
{
    const INT32 technique_index = FindIndex(TechniqueDictionary, identifier);
    // Stored indexes are row numbers from 0 up, so a negative result can only mean that the
    // identifier is absent.
    if (technique_index < 0)
        LogFormat("GAME_COMBAT_TECHNIQUE_TABLE error: %s \n", identifier.GetCharacters());
    return technique_index;
}

GAME_COMBAT_TRAINING_TECHNIQUE_INDEX
GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIndex(const PRIMITIVE_TEXT &identifier)
{
    const INT32 training_index = FindIndex(TrainingTechniqueDictionary, identifier);
    if (training_index < 0)
        LogFormat("GAME_COMBAT_TRAINING_TECHNIQUE_TABLE error: %s \n", identifier.GetCharacters());
    return training_index;
}

GAME_COMBAT_TECHNIQUE_INDEX
GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfStatisticsName(const PRIMITIVE_TEXT &name)
{
    // Works on a copy, since ReplaceText edits the text in place and the caller's name is
    // constant.
    PRIMITIVE_TEXT identifier(name);
    // The order matters: with "_FALL" removed first, "_FALL_1" would leave "_1" behind and the
    // lookup would fail. "P_ONE_O_GOSHI_FALL_1" becomes "O_GOSHI_FALL_1", then "O_GOSHI", which is
    // technique 6.
    for (const char *decoration : StatisticsNameDecorationTable)
        identifier.ReplaceText(PRIMITIVE_TEXT(decoration), PRIMITIVE_TEXT());
    return GetTechniqueIndex(identifier);
}

// Difficulty configuration ------------------------------------------------------------------------

void GAME_COMBAT_TECHNIQUE_TABLE::ReadDifficultyConfiguration(const PRIMITIVE_TEXT &file_name)
{
    PRIMITIVE_TEXT text;
    // Leaves before anything is touched, so values from an earlier read survive a file that cannot
    // be read.
    if (!PERSISTENT_SYSTEM::GetInstance().ReadTextFile(text, file_name))
        return;
    PRIMITIVE_TEXT_ROPE lines;
    SplitLines(lines, text);
    // Line 0 is a header.
    for (INT32 line_index = 1; line_index < lines.GetItemCount(); ++line_index)
    {
        PRIMITIVE_TEXT line(lines[line_index]);
        line.TrimLeft();
        if (line.IsEmpty())
            continue;
        const PRIMITIVE_TEXT identifier = line.GetField(0, ' ');
        const INT32 difficulty = line.GetField(1, ' ').GetInteger(0);
        // Only the first character of the word counts, so neither the rest of it nor the line feed
        // kept at the end of the line matters.
        const char zone_letter = line.GetField(2, ' ').GetCharacters()[0];
        const INT32 zone_length = GetZoneLengthOfLetter(zone_letter);
        // Logged here but not a reason to drop the line: the technique's difficulty is still
        // wanted.
        if (zone_length == GAME_TRANSITION_ZONE_LENGTH_Unrecognized)
            LogFormat("(technique_difficulty_configuration.txt) Unrecognized sequence character : %c",
                      zone_letter);
        const GAME_COMBAT_TECHNIQUE_INDEX technique_index = GetTechniqueIndex(identifier);
        // The line has to be dropped here, because -1 would address the arrays below before their
        // start. GetTechniqueIndex has already logged the name; this report adds the file and
        // line.
        if (technique_index < 0)
        {
            ReportErrorInFile(file_name.GetCharacters(), line_index + 1, "unknown technique : %s",
                              identifier.GetCharacters());
            continue;
        }
        // Comes after the technique check, so a line with an unknown technique makes just one
        // report in the file. The line is then stored with the unrecognized zone length.
        if (zone_length == GAME_TRANSITION_ZONE_LENGTH_Unrecognized)
            ReportErrorInFile(file_name.GetCharacters(), line_index + 1,
                              "unrecognised zone length letter : '%c'", zone_letter);
        // The line "O_GOSHI 12 L" stores difficulty 12 and the long zone length at index 6. If a
        // technique appears twice, the later line wins.
        DifficultyTable[technique_index] = difficulty;
        ZoneLengthTable[technique_index] = zone_length;
    }
}

INT32 GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDifficulty(GAME_COMBAT_TECHNIQUE_INDEX technique_index) const
{
    VALIDATE(IsTechniqueIndex(technique_index));
    // The 0 of a bad index looks the same as that of a technique the file did not list.
    return IsTechniqueIndex(technique_index) ? DifficultyTable[technique_index] : 0;
}

INT32 GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueZoneLength(GAME_COMBAT_TECHNIQUE_INDEX technique_index) const
{
    VALIDATE(IsTechniqueIndex(technique_index));
    // 0 is none of the values a line of the file can store, so it marks a technique without a
    // configured length or a bad index.
    return IsTechniqueIndex(technique_index) ? ZoneLengthTable[technique_index] : 0;
}

// Per-player values -------------------------------------------------------------------------------

bool GAME_COMBAT_TECHNIQUE_TABLE::IsPlayerEntry(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                                INT32 player_index)
{
    const bool it_is_entry =
        IsTechniqueIndex(technique_index) && player_index >= 0 && player_index < PLAYER_COUNT;
    // "No technique" is an accepted question and passes without a report, whatever the player
    // index, yet it still returns false, so callers take their fallback path.
    if (technique_index != GAME_COMBAT_TECHNIQUE_INDEX_None)
        VALIDATE(it_is_entry);
    return it_is_entry;
}

REAL32
GAME_COMBAT_TECHNIQUE_TABLE::GetPerformForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                                             INT32 player_index) const
{
    // The log line is written for technique -1 as well, although IsPlayerEntry itself stays quiet
    // about it.
    if (!IsPlayerEntry(technique_index, player_index))
    {
        LogText("Error: GAME_COMBAT_TECHNIQUE_TABLE::GetPerformForTechniqueForPlayer()\n");
        return 1.0f;
    }
    // Player 1 with technique 6 reads entry 1 x 42 + 6 = 48; the last of the 84 entries is 83. The
    // resist and bonus tables are addressed in the same way.
    return PerformTable[player_index * GAME_COMBAT_TECHNIQUE_COUNT + technique_index];
}

REAL32
GAME_COMBAT_TECHNIQUE_TABLE::GetResistForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                                            INT32 player_index) const
{
    // Follows the perform getter, fallback of 1.0 included, but reads its own table.
    if (!IsPlayerEntry(technique_index, player_index))
    {
        LogText("Error: GAME_COMBAT_TECHNIQUE_TABLE::GetResistForTechniqueForPlayer()\n");
        return 1.0f;
    }
    return ResistTable[player_index * GAME_COMBAT_TECHNIQUE_COUNT + technique_index];
}

REAL32 GAME_COMBAT_TECHNIQUE_TABLE::GetBonusForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                                                  INT32 player_index) const
{
    // Unlike the perform and resist getters, this one falls back to 0.0 and writes no log line of
    // its own.
    if (!IsPlayerEntry(technique_index, player_index))
        return 0.0f;
    return BonusTable[player_index * GAME_COMBAT_TECHNIQUE_COUNT + technique_index];
}

void GAME_COMBAT_TECHNIQUE_TABLE::SetPerformForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                                                  INT32 player_index, REAL32 value)
{
    // An invalid pair is dropped: with a report for a bad index, silently for technique -1. The
    // value itself is stored unchecked, so any range must be kept by the caller.
    if (IsPlayerEntry(technique_index, player_index))
        PerformTable[player_index * GAME_COMBAT_TECHNIQUE_COUNT + technique_index] = value;
}

void GAME_COMBAT_TECHNIQUE_TABLE::SetResistForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                                                 INT32 player_index, REAL32 value)
{
    // The index names the attacking player, as the getter does, so the value describes how the
    // other player resists.
    if (IsPlayerEntry(technique_index, player_index))
        ResistTable[player_index * GAME_COMBAT_TECHNIQUE_COUNT + technique_index] = value;
}

void GAME_COMBAT_TECHNIQUE_TABLE::SetBonusForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                                                INT32 player_index, REAL32 value)
{
    // Stores the finished bonus as given; no scaling happens here or in the getter.
    if (IsPlayerEntry(technique_index, player_index))
        BonusTable[player_index * GAME_COMBAT_TECHNIQUE_COUNT + technique_index] = value;
}
