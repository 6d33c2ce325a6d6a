/*
 * Collects from the lesson scripts the voices their Audio steps need and the sounds their failures
 * name, and has the voices made as speech files. Each lesson present is preprocessed, parsed with
 * the game's lesson grammar and walked in script order. An Audio step's resource name leads to its
 * numbered subtitle rows, whose French texts joined together are what the voice says. A lesson
 * that cannot be read or parsed is reported and passed over, so that one run shows the errors of
 * all lessons. Writing uses the voices the last read collected.
 */
#include "TOOLS/DATA/SOUND/data_lesson_voice_list.h"

#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_grammar.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "TOOLS/DATA/CHECKER/data_lesson_checker.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/SOUND/data_speech_synthesizer.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace
{
// The line of the position in the text, from 1.
INT32 GetLineNumber(const char *text, const char *position)
{
    // Counts the line feeds before the position, which must lie inside the same text; a position
    // on a line feed still belongs to the line it ends.
    return INT32(1 + std::count(text, position, '\n'));
}

// Calls the function with every node below the node, depth first, in order.
void VisitNodes(const PARSED_NODE &node, const std::function<void(const PARSED_NODE &)> &visit)
{
    // A node is visited before its children, which keeps the script's order, and the start node
    // itself is not visited. A visitor that returns early does not stop the descent below its
    // node.
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        visit(*child);
        VisitNodes(*child, visit);
    }
}

// The UTF-8 bytes of a text of the label tables (characters up to U+00FF), its line breaks
// spoken as blanks.
std::string GetSpokenText(const std::u16string &text)
{
    std::string result;
    for (const char16_t character : text)
    {
        // A blank keeps the last word of one line apart from the first of the next.
        if (character == u'\n')
            result.push_back(' ');
        else if (character < 0x80)
            result.push_back(char(character));
        else
            result += {char(0xC0 | (character >> 6)), char(0x80 | (character & 0x3F))};
    }
    return result;
}
} // namespace

bool DATA_LESSON_VOICE_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                                  const DATA_LABEL_TABLE &labels, const DATA_SOUND_LIST &sounds)
{
    Voices.clear();
    FailureSounds.clear();
    // Errors reported before this call do not count against the lessons.
    const INT32 error_count = report.GetErrorCount();
    const GAME_LESSON_GRAMMAR grammar;
    for (INT32 lesson = 0; lesson < GAME_LESSON_COMBAT::LESSON_COUNT; ++lesson)
    {
        const std::string path = FOLDER_PATH + std::string(GetLessonFileName(lesson).GetCharacters());
        // A lesson without a file in the data folder is no error here.
        if (!data_folder.HasFile(path))
            continue;
        PRIMITIVE_TEXT text;
        if (!SCRIPT_PREPROCESSOR().PreprocessFileToText(text, data_folder.GetFilePath(path)) ||
            IsErrorPending())
        {
            report.AddSourceError(path, 0, "the lesson cannot be read: " + TakeError());
            continue;
        }
        // The text ends its last line, so that a last comment ends there, as the game reads it.
        text.AppendCharacter('\n');
        // Taken after the line feed is appended, since growing the text may move its characters.
        // The tree's spans and the error position are measured against this pointer, so the text
        // must stay unchanged until the walk ends.
        const char *characters = text.GetCharacters();
        COUNTED_REF_TO_<PARSED_NODE> tree;
        const char *error_position = nullptr;
        if (!grammar.BuildTree(tree, error_position, characters) || tree.IsNull())
        {
            // With no position given, the start of the text is used. Skipping blanks and line
            // breaks brings the report to the line of the text that stopped the grammar, not the
            // end of the line before it.
            const char *position = error_position == nullptr ? characters : error_position;
            while (*position != '\0' && std::isspace(static_cast<unsigned char>(*position)) != 0)
                ++position;
            const std::string reason = DATA_LESSON_CHECKER::FindIntegerForReal(position);
            report.AddSourceError(path, GetLineNumber(characters, position),
                                  "the lesson grammar reads no further (\"invalid script line\")" +
                                      (reason.empty() ? "" : ": " + reason));
            // Otherwise the pending error would make the next lesson fail its reading test.
            ClearPendingError();
            continue;
        }
        VisitNodes(
            *tree,
            [&](const PARSED_NODE &node)
            {
                if (node.IsOfRule(grammar.FailureSound))
                {
                    const PARSED_NODE *name = PARSED_NODE::FindChildOfRule(&node, grammar.ResourceName);
                    // A failure sound without a name is passed over in silence; the others are
                    // recorded with their place and not checked here.
                    if (name != nullptr && !name->GetSpan().IsEmpty())
                        FailureSounds.push_back({name->GetText().GetCharacters(), path,
                                                 GetLineNumber(characters, node.GetSpan().Begin)});
                    return;
                }
                if (!node.IsOfRule(grammar.AudioStep))
                    return;
                const PARSED_NODE *resource = PARSED_NODE::FindChildOfRule(&node, grammar.Resource);
                const PARSED_NODE *name = resource == nullptr
                                              ? nullptr
                                              : PARSED_NODE::FindChildOfRule(resource, grammar.ResourceName);
                // Empty when the step has no resource or no name; the subtitle test below then
                // reports it.
                const std::string sample_name = name == nullptr ? "" : name->GetText().GetCharacters();
                const INT32 line = GetLineNumber(characters, node.GetSpan().Begin);
                // Steps that share a sample share one voice, which keeps the line of the first. A
                // refused name is not stored, so each step that uses it is reported.
                if (FindVoice(sample_name) != nullptr)
                    return;
                // Row 0 is required: a resource INTRO needs INTRO_0. This also ensures that the
                // loop below takes at least one line.
                if (sample_name.empty() || labels.FindTutorialRow(sample_name + "_0") < 0)
                {
                    report.AddSourceError(path, line,
                                          "the Audio step's resource " + sample_name +
                                              " has no subtitle row " + sample_name + "_0 in DATA/" +
                                              DATA_LABEL_TABLE::TUTORIAL_FILE_PATH +
                                              ", so its voice would say nothing");
                    return;
                }
                // The sound list, as a sample or as a speech, would make a file of the same name,
                // and one of the two would be lost.
                if (sounds.FindSampleSound(sample_name) != nullptr ||
                    std::any_of(sounds.GetSpeeches().begin(), sounds.GetSpeeches().end(),
                                [&](const DATA_SPEECH_RECIPE &speech) { return speech.Name == sample_name; }))
                {
                    report.AddSourceError(path, line,
                                          "the voice " + sample_name + ".wav is also made by DATA/" +
                                              DATA_SOUND_LIST::FILE_PATH);
                    return;
                }
                DATA_LESSON_VOICE voice;
                voice.Speech.Name = sample_name;
                voice.Speech.File = path;
                voice.Speech.Line = line;
                voice.Speech.Language = DATA_SPEECH_SYNTHESIZER::DEFAULT_LANGUAGE;
                // LineCount is both the number of lines taken and the suffix of the next row. The
                // first missing number ends the voice: with rows _0, _1 and _3, only the first two
                // are spoken and the count is 2.
                for (INT32 row = labels.FindTutorialRow(sample_name + "_0"); row >= 0;
                     row = labels.FindTutorialRow(sample_name + "_" + std::to_string(voice.LineCount)))
                {
                    voice.Speech.Text += (voice.LineCount == 0 ? "" : " ") +
                                         GetSpokenText(labels.GetTutorialText(row, DATA_LABEL_TABLE::FRENCH));
                    ++voice.LineCount;
                }
                Voices.push_back(voice);
            });
    }
    // Voices collected before or after an error stay in the list, so the answer, not the list,
    // tells whether the read succeeded.
    return report.GetErrorCount() == error_count;
}

bool DATA_LESSON_VOICE_LIST::WriteFiles(DATA_REPORT &report, DATA_GENERATED_FILE_TABLE &files) const
{
    std::vector<DATA_SPEECH_RECIPE> speeches;
    // Only the speech part goes on; the sound list's own writer makes the files, so lesson voices
    // and listed speeches are produced the same way.
    for (const DATA_LESSON_VOICE &voice : Voices)
        speeches.push_back(voice.Speech);
    return DATA_SOUND_LIST::WriteSpeechFiles(report, speeches, files);
}

// Compares names exactly and gives null when there is none. The pointer leads into the list
// itself, so it does not outlast the next read, which clears and refills it.
const DATA_LESSON_VOICE *DATA_LESSON_VOICE_LIST::FindVoice(const std::string &sample_name) const
{
    const auto found =
        std::find_if(Voices.begin(), Voices.end(),
                     [&](const DATA_LESSON_VOICE &voice) { return voice.Speech.Name == sample_name; });
    return found == Voices.end() ? nullptr : &*found;
}
