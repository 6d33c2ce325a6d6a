#include "TOOLS/DATA/SOUND/data_speech_synthesizer.h"

#include "TOOLS/DATA/SOUND/data_sound_list.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// A stock male variant whose pitch has no flutter: with flutter, the pitch follows a generator
// that runs on from one text to the next, and the same text would come out differently.
constexpr const char *STEADY_VARIANT = "Denis";

// The frames the callback collects while a text is spoken.
std::vector<INT16> *SpokenFrames = nullptr;

int CollectFrames(short *frames, int frame_count, espeak_EVENT *)
{
    if (frames != nullptr && frame_count > 0 && SpokenFrames != nullptr)
        SpokenFrames->insert(SpokenFrames->end(), frames, frames + frame_count);
    return 0;
}

// Starts the library once; "" when it runs, else why it does not. It is never stopped: the
// library cannot start again once stopped.
const std::string &StartLibrary()
{
    static const std::string error = []() -> std::string
    {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        if (status == ENS_OK)
            status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        if (status != ENS_OK)
        {
            char message[512] = {};
            espeak_ng_GetStatusCodeMessage(status, message, sizeof(message));
            return std::string("libespeak-ng does not start (is espeak-ng-data installed?): ") + message;
        }
        if (espeak_ng_GetSampleRate() != DATA_SOUND_LIST::FREQUENCY)
            return "libespeak-ng speaks at " + std::to_string(espeak_ng_GetSampleRate()) + " Hz, not at " +
                   std::to_string(DATA_SOUND_LIST::FREQUENCY);
        espeak_SetSynthCallback(CollectFrames);
        return "";
    }();
    return error;
}

bool SetLanguage(const std::string &language)
{
    return StartLibrary().empty() && !language.empty() && language.find('+') == std::string::npos &&
           espeak_ng_SetVoiceByName((language + "+" + STEADY_VARIANT).c_str()) == ENS_OK;
}
} // namespace

bool DATA_SPEECH_SYNTHESIZER::HasLanguage(const std::string &language)
{
    return SetLanguage(language);
}

bool DATA_SPEECH_SYNTHESIZER::Speak(std::vector<INT16> &frames, std::string &error,
                                    const std::string &language, const std::string &text, REAL64 level)
{
    frames.clear();
    error = StartLibrary();
    if (!error.empty())
        return false;
    if (!SetLanguage(language))
    {
        error = "no voice speaks the language " + language;
        return false;
    }
    SpokenFrames = &frames;
    const espeak_ng_STATUS status = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                         espeakCHARS_UTF8, nullptr, nullptr);
    espeak_ng_Synchronize();
    SpokenFrames = nullptr;
    const auto first = std::find_if(frames.begin(), frames.end(), [](INT16 frame) { return frame != 0; });
    const auto last = std::find_if(frames.rbegin(), frames.rend(), [](INT16 frame) { return frame != 0; });
    if (status != ENS_OK || first == frames.end())
    {
        frames.clear();
        error = "gives no sound";
        return false;
    }
    frames = std::vector<INT16>(first, last.base());
    INT32 peak = 0;
    for (const INT16 frame : frames)
        peak = std::max(peak, std::abs(INT32(frame)));
    const REAL64 scale = std::pow(10.0, level / 20.0) * 32767.0 / REAL64(peak);
    for (INT16 &frame : frames)
        frame = INT16(std::lround(REAL64(frame) * scale));
    return true;
}
