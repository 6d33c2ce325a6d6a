#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "TOOLS/DATA/SOUND/data_sound_list.h"

#include <string>
#include <vector>

// Renders the sounds of AUDIO/sounds.txt into 16-bit mono frames at DATA_SOUND_LIST::FREQUENCY,
// the same bytes at every run: every computation is in a fixed order and the noise comes from
// a generator seeded by the sound's name.
class DATA_SOUND_SYNTHESIZER
{
public:
    // The sound's frames: its voices mixed (what passes the end of a looping sound comes round
    // at its start), scaled so that the peak is the sound's level; false with "is silent" when
    // no frame sounds.
    static bool Render(std::vector<INT16> &frames, std::string &error, const DATA_SOUND_RECIPE &recipe);
    // The bytes of a RIFF WAVE file of 16-bit mono PCM frames at the frequency.
    static PRIMITIVE_UINT8_ARRAY GetWaveBytes(const std::vector<INT16> &frames, INT32 frequency);

    // The least seconds the syllable lasts: its consonants' own times and 0.04 s a vowel;
    // false when it is no syllable (a sign outside the consonants and vowels, or no vowel).
    static bool GetSyllableLeastDuration(REAL64 &seconds, const std::string &syllable);
};
