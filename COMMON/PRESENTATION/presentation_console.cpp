/*
 * Turns reported failures into lines on the standard error. ShowReportedErrors stores the
 * program's name and installs PrintReportedError as the diagnostic hook, which passes each error
 * text through GetPlayerText; ReportSoundOff prints on its own, with the name it is given.
 */
#include "COMMON/PRESENTATION/presentation_console.h"

#include "HOST/FILE/host_path.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
const char *ProgramName = "diza";

// Prints the failures; the debugging lines and warnings stay quiet.
void PrintReportedError(DIAGNOSTIC_KIND kind, const char *, INT32, const char *, const char *text)
{
    if (kind != DIAGNOSTIC_KIND::Error || text == nullptr)
        return;
    std::string line = GetPlayerText(text);
    // The format below adds its own line feed, so those ending the text are dropped.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    std::fprintf(stderr, "%s: %s\n", ProgramName, line.c_str());
}
} // namespace

std::string GetPlayerText(const char *text)
{
    std::string result;
    const size_t length = std::strlen(text);
    for (size_t index = 0; index < length;)
    {
        const bool it_begins_a_word = index == 0 || text[index - 1] == ' ' || text[index - 1] == '(';
        // At the last character, index + 1 reads the terminating zero, so the test stays inside
        // the text. "..\PC" is left as it is.
        if (!it_begins_a_word || text[index] != '.' || text[index + 1] != '\\')
        {
            result += text[index++];
            continue;
        }
        // The path runs to a blank, closing bracket or line feed: in "(.\PC\diza.pak)" the bracket
        // stays outside the converted part.
        size_t end = index;
        while (end < length && text[end] != ' ' && text[end] != ')' && text[end] != '\n')
            ++end;
        result += GetHostPosixPath(std::string(text + index, end - index).c_str());
        index = end;
    }
    return result;
}

DIAGNOSTIC_HOOK ShowReportedErrors(const char *program_name)
{
    ProgramName = program_name;
    return SetDiagnosticHook(&PrintReportedError);
}

void ReportSoundOff(const char *program_name)
{
    const AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    if (audio != nullptr && audio->GetSoundOffReason().GetCharacterCount() > 0)
        std::fprintf(stderr, "%s: sound is off (%s)\n", program_name,
                     audio->GetSoundOffReason().GetCharacters());
}
