#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <string>
#include <vector>

// Speaks texts through libespeak-ng into 16-bit mono frames at DATA_SOUND_LIST::FREQUENCY. The
// library is started once per process and kept. Every text is spoken by one steady male voice
// (a variant without pitch flutter) in the language asked, with the silence at both ends cut
// off, so that a text comes out the same frames whatever was spoken before it in the process.
class DATA_SPEECH_SYNTHESIZER
{
public:
    // The language of the voices when a recipe names none.
    static constexpr const char *DEFAULT_LANGUAGE = "fr";

    // The frames of the UTF-8 text spoken in the language (an espeak-ng language name: "fr",
    // "ja"), scaled so that the peak is the level in dBFS; false with what went wrong (the
    // library does not start or speaks at another rate, no voice speaks the language, the text
    // gives no sound).
    static bool Speak(std::vector<INT16> &frames, std::string &error, const std::string &language,
                      const std::string &text, REAL64 level);
    // Tells whether a voice speaks the language; false too when the library does not start.
    static bool HasLanguage(const std::string &language);
};
