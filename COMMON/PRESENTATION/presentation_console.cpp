#include "COMMON/PRESENTATION/presentation_console.h"

#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <cstdio>
#include <cstring>

namespace
{
const char *ProgramName = "diza";

// Prints the failures; the debugging lines and warnings stay quiet.
void PrintReportedError(DIAGNOSTIC_KIND kind, const char *, INT32, const char *, const char *text)
{
    if (kind != DIAGNOSTIC_KIND::Error || text == nullptr)
        return;
    int length = int(std::strlen(text));
    while (length > 0 && text[length - 1] == '\n')
        --length;
    std::fprintf(stderr, "%s: %.*s\n", ProgramName, length, text);
}
} // namespace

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
