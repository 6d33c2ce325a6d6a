/*
 * Synthesises sounds from recipes and packs sample frames into the bytes of a WAV file. Render
 * sums the voices in a floating-point mix: for each one MixVoice draws frames from a
 * VOICE_RENDERER, filters and wobbles them and adds them at the voice's gain, and the finished mix
 * is scaled so that its peak meets the recipe's level. A formant voice first has its syllable
 * split into phonemes, which become timed segments that steer the resonances frame by frame.
 * Oscillators, filters and noise carry state from one frame to the next, so a voice's frames must
 * be drawn once each and in rising order.
 */
#include "TOOLS/DATA/SOUND/data_sound_synthesizer.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr REAL64 PI = 3.14159265358979323846;
constexpr REAL64 RATE = REAL64(DATA_SOUND_LIST::FREQUENCY);
// The least seconds of a vowel.
constexpr REAL64 LEAST_VOWEL_DURATION = 0.04;
// The seconds over which a syllable's sounds glide into each other.
constexpr REAL64 GLIDE_DURATION = 0.02;

// A generator of white noise, xorshift32.
class NOISE
{
public:
    // A state of 0 would stay 0 through every shift and exclusive or, so a zero seed is replaced.
    // From any other seed the state never reaches 0.
    explicit NOISE(UINT32 seed) : State(seed != 0 ? seed : 0x9E3779B9u) {}

    // The next value, -1 to 1.
    REAL64 GetNext()
    {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        // Dividing by 2 to the 31st maps the state to 0 to 2 before the shift down by 1; a state
        // of 0x40000000 gives -0.5.
        return REAL64(State) / 2147483648.0 - 1.0;
    }

private:
    UINT32 State;
};

// A second-order filter (direct form I) whose corner may move from frame to frame.
class BIQUAD
{
public:
    // Passes what lies below the corner.
    void SetLowpass(REAL64 corner) { SetPass(corner, true); }
    // Passes what lies above the corner.
    void SetHighpass(REAL64 corner) { SetPass(corner, false); }
    // Resonates about the centre over the bandwidth (both in Hz): the centre comes out at a
    // level of centre / bandwidth, as a resonance does.
    void SetResonance(REAL64 centre, REAL64 bandwidth)
    {
        // Callers set the filter on every frame, so unchanged settings return before the sine and
        // cosine are computed. The past inputs and outputs are kept when the settings do change,
        // which lets the centre glide without restarting the filter.
        if (centre == Corner && bandwidth == Width)
            return;
        Corner = centre;
        Width = bandwidth;
        const REAL64 angle = 2.0 * PI * centre / RATE;
        const REAL64 alpha = std::sin(angle) * bandwidth / (2.0 * centre);
        // Leaving the bandwidth out of the gain is what makes the level at the centre equal centre
        // / bandwidth: 730 Hz over 90 Hz comes out about 8.1 times as strong. A narrower band
        // therefore also rings louder.
        const REAL64 gain = std::sin(angle) * 0.5;
        SetCoefficients(gain, 0.0, -gain, 1.0 + alpha, -2.0 * std::cos(angle), 1.0 - alpha);
    }

    REAL64 Filter(REAL64 input)
    {
        const REAL64 output = B0 * input + B1 * Input1 + B2 * Input2 - A1 * Output1 - A2 * Output2;
        Input2 = Input1;
        Input1 = input;
        Output2 = Output1;
        Output1 = output;
        return output;
    }

private:
    void SetPass(REAL64 corner, bool it_is_low)
    {
        // Only the corner is compared, not the kind of pass, so one filter object must stay a
        // lowpass or a highpass for its whole life.
        if (corner == Corner)
            return;
        Corner = corner;
        const REAL64 angle = 2.0 * PI * corner / RATE;
        const REAL64 cosine = std::cos(angle);
        // The square root of 0.5 is the filter's Q, which gives a flat pass band with no bump at
        // the corner.
        const REAL64 alpha = std::sin(angle) / (2.0 * std::sqrt(0.5));
        const REAL64 side = it_is_low ? (1.0 - cosine) * 0.5 : (1.0 + cosine) * 0.5;
        SetCoefficients(side, it_is_low ? 2.0 * side : -2.0 * side, side, 1.0 + alpha, -2.0 * cosine,
                        1.0 - alpha);
    }
    void SetCoefficients(REAL64 b0, REAL64 b1, REAL64 b2, REAL64 a0, REAL64 a1, REAL64 a2)
    {
        // Everything is divided by a0 here so that Filter needs no division per frame.
        B0 = b0 / a0;
        B1 = b1 / a0;
        B2 = b2 / a0;
        A1 = a1 / a0;
        A2 = a2 / a0;
    }

    // No real corner or bandwidth is negative, so the first setting always computes the
    // coefficients.
    REAL64 Corner = -1.0;
    REAL64 Width = -1.0;
    // With these values the filter hands its input through unchanged until a corner is set.
    REAL64 B0 = 1.0, B1 = 0.0, B2 = 0.0, A1 = 0.0, A2 = 0.0;
    REAL64 Input1 = 0.0, Input2 = 0.0, Output1 = 0.0, Output2 = 0.0;
};

// The correction of a step of a waveform at the phase, so that it does not alias.
REAL64 GetStepCorrection(REAL64 phase, REAL64 phase_step)
{
    // Rounds off a jump over one frame on each side of it. The result runs from -1 at phase 0 up
    // to 0 one step later, and from 0 one step before the end up to 1 at the wrap. With a step of
    // 0.1 and a phase of 0.05, x is 0.5 and the correction -0.25, so a saw yields -0.65 in place
    // of -0.9.
    if (phase < phase_step)
    {
        const REAL64 x = phase / phase_step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - phase_step)
    {
        const REAL64 x = (phase - 1.0) / phase_step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// The partials of the bell: their pitch ratios, levels and how fast they fade beyond the first.
constexpr std::array<REAL64, 4> BELL_RATIOS = {1.0, 2.76, 5.40, 8.93};
constexpr std::array<REAL64, 4> BELL_LEVELS = {1.0, 0.5, 0.3, 0.15};
constexpr REAL64 BELL_FADE = 2.5;

// A periodic wave at a changing pitch.
class OSCILLATOR
{
public:
    explicit OSCILLATOR(DATA_SOUND_WAVE wave) : Wave(wave) {}

    // Starts the wave anew.
    void Restart() { Phases.fill(0.0); }

    // The next frame at the pitch (Hz), the time being the seconds since the wave started.
    REAL64 GetNext(REAL64 pitch, REAL64 time)
    {
        // Half a cycle per frame is the highest pitch the sample rate can hold. The limit also
        // keeps the two ranges of GetStepCorrection from overlapping.
        const REAL64 step = std::min(pitch / RATE, 0.5);
        REAL64 value = 0.0;
        const REAL64 phase = Phases[0];
        if (Wave == DATA_SOUND_WAVE::Triangle)
            value = 1.0 - 4.0 * std::fabs(phase - 0.5);
        else if (Wave == DATA_SOUND_WAVE::Square)
        {
            // The square jumps twice a cycle, up at phase 0 and down at 0.5, so the second
            // correction is taken half a cycle on and subtracted. The triangle has no jumps and
            // goes without.
            value = (phase < 0.5 ? 1.0 : -1.0) + GetStepCorrection(phase, step) -
                    GetStepCorrection(std::fmod(phase + 0.5, 1.0), step);
        }
        else if (Wave == DATA_SOUND_WAVE::Saw)
            value = 2.0 * phase - 1.0 - GetStepCorrection(phase, step);
        else if (Wave == DATA_SOUND_WAVE::Bell)
        {
            for (size_t partial = 0; partial < BELL_RATIOS.size(); ++partial)
            {
                // A partial close to half the sample rate is left out, as it would fold back to a
                // false pitch. At 2000 Hz the third would lie at 10800 Hz, above the limit of
                // 9922.5, and is dropped while the second at 5520 stays. Its phase advances all
                // the same, so it returns in step if the pitch falls.
                if (pitch * BELL_RATIOS[partial] < RATE * 0.45)
                    value += BELL_LEVELS[partial] * std::sin(2.0 * PI * Phases[partial]) *
                             std::exp(-time * BELL_FADE * (BELL_RATIOS[partial] - 1.0));
                Advance(Phases[partial], step * BELL_RATIOS[partial]);
            }
            // The loop has already advanced the first phase; going on to the common end would
            // advance it twice.
            return value;
        }
        else
            value = std::sin(2.0 * PI * phase);
        Advance(Phases[0], step);
        return value;
    }

private:
    static void Advance(REAL64 &phase, REAL64 step)
    {
        phase += step;
        // Taking off the floor, not just 1, keeps the phase in 0 to 1 even when a high bell
        // partial moves by several cycles in one frame.
        phase -= std::floor(phase);
    }

    DATA_SOUND_WAVE Wave;
    std::array<REAL64, BELL_RATIOS.size()> Phases = {};
};

// The envelope's level at the time (seconds) of a note of the length.
REAL64 GetEnvelopeLevel(const DATA_SOUND_ENVELOPE &envelope, REAL64 time, REAL64 length)
{
    // An attack of 0 never enters the first branch, so nothing is divided by 0. The decay is
    // exponential and has covered over 99 percent of its way after the decay time: towards a
    // sustain of 0.5 the level is then about 0.503.
    REAL64 level = 1.0;
    if (time < envelope.Attack)
        level = time / envelope.Attack;
    else if (envelope.Decay > 0.0)
        level = envelope.Sustain +
                (1.0 - envelope.Sustain) * std::exp(-5.0 * (time - envelope.Attack) / envelope.Decay);
    else
        level = envelope.Sustain;
    // The release lies inside the note, not after it, and multiplies whatever level the attack or
    // decay has reached. In a note of 1 second with a release of 0.2, the factor at 0.9 seconds is
    // 0.5.
    if (envelope.Release > 0.0)
        level *= std::clamp((length - time) / envelope.Release, 0.0, 1.0);
    return level;
}

// What a syllable's sound is.
enum class PHONEME_KIND
{
    // Timing depends on the kind: vowels stretch to fill the syllable, plosives become two or
    // three segments, and sonorants and fricatives are both one segment of fixed length.
    Vowel,
    Sonorant,
    Fricative,
    Plosive
};

// A vowel or consonant of a syllable. Formants at 0 take those of the vowel beside it.
struct PHONEME
{
    const char *Letters;
    PHONEME_KIND Kind;
    // Seconds: a vowel's least; a plosive's closure.
    REAL64 Duration;
    // The first value alone decides whether the formants are borrowed from a vowel, so a row gives
    // either all three or none.
    std::array<REAL64, 3> Formants;
    REAL64 Voicing;
    REAL64 Aspiration;
    REAL64 Frication;
    // The noise band of the frication or of a plosive's burst.
    REAL64 NoiseLow;
    // A band edge of 0 leaves the segment's default edge in force.
    REAL64 NoiseHigh;
};

// Longest letters first, so that "sh" is not read as "s" and "h".
const PHONEME PHONEMES[] = {
    {"sh", PHONEME_KIND::Fricative, 0.10, {0.0, 0.0, 0.0}, 0.0, 0.0, 0.6, 1800.0, 5000.0},
    {"a", PHONEME_KIND::Vowel, LEAST_VOWEL_DURATION, {730.0, 1090.0, 2440.0}, 1.0, 0.0, 0.0, 0.0, 0.0},
    {"e", PHONEME_KIND::Vowel, LEAST_VOWEL_DURATION, {530.0, 1840.0, 2480.0}, 1.0, 0.0, 0.0, 0.0, 0.0},
    {"i", PHONEME_KIND::Vowel, LEAST_VOWEL_DURATION, {270.0, 2290.0, 3010.0}, 1.0, 0.0, 0.0, 0.0, 0.0},
    {"o", PHONEME_KIND::Vowel, LEAST_VOWEL_DURATION, {570.0, 840.0, 2410.0}, 1.0, 0.0, 0.0, 0.0, 0.0},
    {"u", PHONEME_KIND::Vowel, LEAST_VOWEL_DURATION, {300.0, 870.0, 2240.0}, 1.0, 0.0, 0.0, 0.0, 0.0},
    {"m", PHONEME_KIND::Sonorant, 0.07, {280.0, 900.0, 2200.0}, 0.3, 0.0, 0.0, 0.0, 0.0},
    {"n", PHONEME_KIND::Sonorant, 0.07, {280.0, 1700.0, 2600.0}, 0.3, 0.0, 0.0, 0.0, 0.0},
    {"w", PHONEME_KIND::Sonorant, 0.05, {320.0, 750.0, 2300.0}, 0.6, 0.0, 0.0, 0.0, 0.0},
    {"y", PHONEME_KIND::Sonorant, 0.05, {280.0, 2200.0, 2900.0}, 0.6, 0.0, 0.0, 0.0, 0.0},
    {"r", PHONEME_KIND::Sonorant, 0.03, {400.0, 1300.0, 1800.0}, 0.4, 0.0, 0.0, 0.0, 0.0},
    {"h", PHONEME_KIND::Fricative, 0.06, {0.0, 0.0, 0.0}, 0.0, 0.6, 0.0, 0.0, 0.0},
    {"s", PHONEME_KIND::Fricative, 0.09, {0.0, 0.0, 0.0}, 0.0, 0.0, 0.5, 4000.0, 9000.0},
    {"z", PHONEME_KIND::Fricative, 0.07, {0.0, 0.0, 0.0}, 0.25, 0.0, 0.35, 4000.0, 9000.0},
    {"j", PHONEME_KIND::Fricative, 0.07, {0.0, 0.0, 0.0}, 0.25, 0.0, 0.5, 1800.0, 5000.0},
    {"k", PHONEME_KIND::Plosive, 0.05, {0.0, 0.0, 0.0}, 0.0, 0.5, 0.9, 1500.0, 3500.0},
    {"t", PHONEME_KIND::Plosive, 0.045, {0.0, 0.0, 0.0}, 0.0, 0.5, 0.9, 3000.0, 6000.0},
    {"p", PHONEME_KIND::Plosive, 0.06, {0.0, 0.0, 0.0}, 0.0, 0.5, 0.9, 400.0, 2000.0},
    {"g", PHONEME_KIND::Plosive, 0.03, {0.0, 0.0, 0.0}, 0.15, 0.0, 0.7, 1500.0, 3500.0},
    {"d", PHONEME_KIND::Plosive, 0.03, {0.0, 0.0, 0.0}, 0.15, 0.0, 0.7, 3000.0, 6000.0},
    {"b", PHONEME_KIND::Plosive, 0.035, {0.0, 0.0, 0.0}, 0.15, 0.0, 0.7, 400.0, 2000.0},
};
// A plosive's burst and the breath after a voiceless one, in seconds.
constexpr REAL64 BURST_DURATION = 0.012;
constexpr REAL64 BREATH_DURATION = 0.025;

// The phonemes of the syllable, in order; false when a sign is none of them.
bool SplitSyllable(std::vector<const PHONEME *> &phonemes, const std::string &syllable)
{
    // Takes the first table entry that matches at each place and never goes back on a choice:
    // "shi" becomes "sh" and "i". On an unknown sign the phonemes found before it stay in the
    // list, and an empty syllable succeeds with none. The pointers lead into the constant table,
    // so they stay valid.
    phonemes.clear();
    for (size_t index = 0; index < syllable.size();)
    {
        const PHONEME *found = nullptr;
        for (const PHONEME &phoneme : PHONEMES)
        {
            if (syllable.compare(index, std::char_traits<char>::length(phoneme.Letters), phoneme.Letters) ==
                0)
            {
                found = &phoneme;
                break;
            }
        }
        if (found == nullptr)
            return false;
        phonemes.push_back(found);
        index += std::char_traits<char>::length(found->Letters);
    }
    return true;
}

// The seconds the phoneme takes whatever the syllable's length; 0 for a vowel.
REAL64 GetFixedDuration(const PHONEME &phoneme)
{
    if (phoneme.Kind == PHONEME_KIND::Vowel)
        return 0.0;
    // A voiceless plosive has a breath after its burst: "k" takes 0.05 + 0.012 + 0.025 = 0.087
    // seconds, while the voiced "b" takes 0.035 + 0.012 = 0.047. This sum must match the segments
    // that GetSyllableSegments adds for a plosive.
    if (phoneme.Kind == PHONEME_KIND::Plosive)
        return phoneme.Duration + BURST_DURATION + (phoneme.Voicing == 0.0 ? BREATH_DURATION : 0.0);
    return phoneme.Duration;
}

// A stretch of a syllable with steady settings, which it glides into from the one before.
struct SYLLABLE_SEGMENT
{
    // Seconds from the syllable's start, not the segment's own length; a segment starts where the
    // one before it ends.
    REAL64 End = 0.0;
    std::array<REAL64, 3> Formants = {};
    REAL64 Voicing = 0.0;
    REAL64 Aspiration = 0.0;
    REAL64 Frication = 0.0;
    // The band's defaults keep the noise filters at usable corners in segments whose phoneme has
    // no band of its own.
    REAL64 NoiseLow = 1000.0;
    REAL64 NoiseHigh = 2000.0;
};

// The formants of the vowel nearest the phoneme, after it first.
std::array<REAL64, 3> GetNearVowelFormants(const std::vector<const PHONEME *> &phonemes, size_t index)
{
    // Looking ahead first shapes a consonant by the vowel it leads into; only a consonant after
    // the last vowel looks back.
    for (size_t next = index; next < phonemes.size(); ++next)
        if (phonemes[next]->Kind == PHONEME_KIND::Vowel)
            return phonemes[next]->Formants;
    for (size_t previous = index; previous-- > 0;)
        if (phonemes[previous]->Kind == PHONEME_KIND::Vowel)
            return phonemes[previous]->Formants;
    // With no vowel at all the formants are those of "a", found by its place in the table, so that
    // row must stay second.
    return PHONEMES[1].Formants;
}

// The segments of a syllable of the length, its vowels sharing what the consonants leave.
std::vector<SYLLABLE_SEGMENT> GetSyllableSegments(const std::string &syllable, REAL64 length)
{
    std::vector<const PHONEME *> phonemes;
    SplitSyllable(phonemes, syllable);
    REAL64 fixed = 0.0;
    INT32 vowel_count = 0;
    for (const PHONEME *phoneme : phonemes)
    {
        fixed += GetFixedDuration(*phoneme);
        vowel_count += phoneme->Kind == PHONEME_KIND::Vowel ? 1 : 0;
    }
    // In "pon" at 0.3 seconds the "p" takes 0.097 and the "n" 0.07, which leaves 0.133 for the
    // "o". When the consonants leave too little, each vowel still gets its least time and the
    // segments run past the length. The count is raised to 1 so that a syllable without vowels
    // does not divide by 0.
    const REAL64 vowel_duration = std::max(LEAST_VOWEL_DURATION, (length - fixed) / std::max(vowel_count, 1));
    std::vector<SYLLABLE_SEGMENT> segments;
    REAL64 time = 0.0;
    const auto add = [&](REAL64 duration, const SYLLABLE_SEGMENT &settings)
    {
        // Stores a copy of the settings, so the caller can go on changing the same segment for the
        // next stage of a plosive.
        time += duration;
        segments.push_back(settings);
        segments.back().End = time;
    };
    for (size_t index = 0; index < phonemes.size(); ++index)
    {
        const PHONEME &phoneme = *phonemes[index];
        SYLLABLE_SEGMENT segment;
        segment.Formants =
            phoneme.Formants[0] > 0.0 ? phoneme.Formants : GetNearVowelFormants(phonemes, index);
        segment.NoiseLow = phoneme.NoiseLow > 0.0 ? phoneme.NoiseLow : segment.NoiseLow;
        segment.NoiseHigh = phoneme.NoiseHigh > 0.0 ? phoneme.NoiseHigh : segment.NoiseHigh;
        if (phoneme.Kind == PHONEME_KIND::Plosive)
        {
            // The closure, quiet but for a voiced plosive's hum; the burst; a voiceless one's breath.
            segment.Voicing = phoneme.Voicing;
            add(phoneme.Duration, segment);
            segment.Frication = phoneme.Frication;
            add(BURST_DURATION, segment);
            if (phoneme.Voicing == 0.0)
            {
                // The burst's hiss has to be cleared, since the segment still carries it from the
                // stage before.
                segment.Frication = 0.0;
                segment.Aspiration = phoneme.Aspiration;
                add(BREATH_DURATION, segment);
            }
            continue;
        }
        segment.Voicing = phoneme.Voicing;
        segment.Aspiration = phoneme.Aspiration;
        segment.Frication = phoneme.Frication;
        add(phoneme.Kind == PHONEME_KIND::Vowel ? vowel_duration : phoneme.Duration, segment);
    }
    return segments;
}

// The settings at the time: the segment's, glided into from the one before.
SYLLABLE_SEGMENT GetSyllableSettings(const std::vector<SYLLABLE_SEGMENT> &segments, REAL64 time)
{
    // Needs at least one segment. A time past the last end stays in the last segment.
    size_t index = 0;
    while (index + 1 < segments.size() && time >= segments[index].End)
        ++index;
    const SYLLABLE_SEGMENT &current = segments[index];
    const REAL64 start = index > 0 ? segments[index - 1].End : 0.0;
    if (index == 0 || time - start >= GLIDE_DURATION)
        return current;
    const SYLLABLE_SEGMENT &previous = segments[index - 1];
    // The glide takes up the first 0.02 seconds of a segment, and the first segment has none. In
    // "shi" the "i" begins at 0.10, so at 0.105 the weight is 0.25: the frication has dropped from
    // 0.6 to 0.45 and the voicing has risen to 0.25. The noise band is not mixed but changes at
    // once.
    const REAL64 weight = (time - start) / GLIDE_DURATION;
    const auto mix = [weight](REAL64 from, REAL64 to) { return from + (to - from) * weight; };
    SYLLABLE_SEGMENT settings = current;
    for (size_t formant = 0; formant < settings.Formants.size(); ++formant)
        settings.Formants[formant] = mix(previous.Formants[formant], current.Formants[formant]);
    settings.Voicing = mix(previous.Voicing, current.Voicing);
    settings.Aspiration = mix(previous.Aspiration, current.Aspiration);
    settings.Frication = mix(previous.Frication, current.Frication);
    return settings;
}

// The formants' bandwidths and levels.
constexpr std::array<REAL64, 3> FORMANT_BANDWIDTHS = {90.0, 110.0, 160.0};
constexpr std::array<REAL64, 3> FORMANT_LEVELS = {1.0, 0.7, 0.4};

// Makes the frames of one voice, before its gain, filters and tremolo.
class VOICE_RENDERER
{
public:
    // The seed joins the sound's name with the voice's index, so two noise voices of one sound
    // differ while the same recipe renders the same way again. The renderer keeps a reference to
    // the voice, so the recipe must outlive it.
    VOICE_RENDERER(const DATA_SOUND_RECIPE &recipe, size_t voice_index)
        : Voice(recipe.Voices[voice_index]),
          Noise(GetTextHashCode(recipe.Name.c_str()) ^ UINT32(voice_index * 0x9E3779B9u)),
          Oscillator(Voice.Kind == DATA_SOUND_VOICE_KIND::Formant ? DATA_SOUND_WAVE::Saw : Voice.Wave)
    {
        if (Voice.Kind == DATA_SOUND_VOICE_KIND::Formant)
            Segments = GetSyllableSegments(Voice.Syllable, Voice.Length);
        if (Voice.Kind == DATA_SOUND_VOICE_KIND::Melody)
        {
            // The step is rounded to whole frames once, so all steps are equally long; 0.1 seconds
            // gives 2205 frames. The least of 1 keeps GetMelodyFrame from dividing by 0.
            StepFrameCount = std::max<INT64>(1, std::llround(Voice.Length * RATE));
            for (size_t note = 0; note < Voice.Notes.size(); ++note)
                for (INT32 step = 0; step < Voice.Notes[note].StepCount; ++step)
                    StepNotes.push_back(INT32(note));
        }
        // There is one oscillator per pitch because each keeps its own phase. A melody may need
        // more than are made here, and GetMelodyFrame adds them.
        for (size_t pitch = 0; pitch < std::max<size_t>(1, Voice.Pitches.size()); ++pitch)
            Chord.emplace_back(Voice.Wave);
    }

    // The frame count of the voice.
    INT64 GetFrameCount() const
    {
        if (Voice.Kind == DATA_SOUND_VOICE_KIND::Melody)
            return StepFrameCount * INT64(StepNotes.size());
        return std::llround(Voice.Length * RATE);
    }

    // The voice's value at the frame, with its envelope.
    REAL64 GetFrame(INT64 frame)
    {
        // The time drives only the envelope, fades and glides. The waves and the noise move on by
        // one frame per call, so skipping or repeating a frame would put them out of step with it.
        const REAL64 time = REAL64(frame) / RATE;
        const REAL64 length = Voice.Length;
        const REAL64 fraction = length > 0.0 ? time / length : 0.0;
        const std::vector<REAL64> &pitches = Voice.Pitches;
        switch (Voice.Kind)
        {
        case DATA_SOUND_VOICE_KIND::Tone:
            return Oscillator.GetNext(pitches[0], time) * GetEnvelopeLevel(Voice.Envelope, time, length);
        case DATA_SOUND_VOICE_KIND::Sweep:
            // The pitch glides by equal ratios, not equal steps in Hz, so it sounds even: from 220
            // to 880 Hz it stands at 440 halfway. Both pitches must be above 0.
            return Oscillator.GetNext(pitches[0] * std::pow(pitches[1] / pitches[0], fraction), time) *
                   GetEnvelopeLevel(Voice.Envelope, time, length);
        case DATA_SOUND_VOICE_KIND::Chord:
            return GetChordFrame(pitches, time) * GetEnvelopeLevel(Voice.Envelope, time, length);
        case DATA_SOUND_VOICE_KIND::Noise:
            return Noise.GetNext() * GetEnvelopeLevel(Voice.Envelope, time, length);
        case DATA_SOUND_VOICE_KIND::Drum:
            return GetDrumFrame(time) * GetEnvelopeLevel(Voice.Envelope, time, length);
        case DATA_SOUND_VOICE_KIND::Formant:
            return GetFormantFrame(time, pitches[0] * std::pow(pitches[1] / pitches[0], fraction)) *
                   GetEnvelopeLevel(Voice.Envelope, time, length);
        case DATA_SOUND_VOICE_KIND::Melody:
            return GetMelodyFrame(frame);
        }
        return 0.0;
    }

private:
    REAL64 GetChordFrame(const std::vector<REAL64> &pitches, REAL64 time)
    {
        REAL64 value = 0.0;
        for (size_t pitch = 0; pitch < pitches.size(); ++pitch)
            value += Chord[pitch].GetNext(pitches[pitch], time);
        // The mean keeps a chord within the range of a single tone, however many pitches it has.
        return pitches.empty() ? 0.0 : value / REAL64(pitches.size());
    }

    // A sine falling fast from the first pitch to the second, fading over the voice, and a
    // click of noise at the strike.
    REAL64 GetDrumFrame(REAL64 time)
    {
        // The pitch has nearly landed by the middle of the voice: from 200 to 50 Hz it is then
        // about 52.7. The fall scales with the voice's length, which must not be 0.
        const REAL64 pitch =
            Voice.Pitches[1] + (Voice.Pitches[0] - Voice.Pitches[1]) * std::exp(-8.0 * time / Voice.Length);
        const REAL64 body = Oscillator.GetNext(pitch, time) * std::exp(-4.0 * time / Voice.Length);
        // The click dies away within some hundredths of a second whatever the drum's length, as
        // its fade is in plain seconds.
        return body + 0.5 * Noise.GetNext() * std::exp(-time / 0.003);
    }

    // A buzz (the oscillator's saw) and breath through the formants of the moment, with the
    // frication's band of noise.
    REAL64 GetFormantFrame(REAL64 time, REAL64 pitch)
    {
        const SYLLABLE_SEGMENT settings = GetSyllableSettings(Segments, time);
        // One noise value serves both the breath and the frication, and it is drawn on each frame
        // even when neither is heard.
        const REAL64 noise = Noise.GetNext();
        const REAL64 buzz = Oscillator.GetNext(pitch, time);
        const REAL64 source = settings.Voicing * buzz + settings.Aspiration * noise;
        REAL64 value = 0.0;
        for (size_t formant = 0; formant < Formants.size(); ++formant)
        {
            Formants[formant].SetResonance(settings.Formants[formant], FORMANT_BANDWIDTHS[formant]);
            // The resonances work side by side on the same source and are added up, each at its
            // own level.
            value += FORMANT_LEVELS[formant] * Formants[formant].Filter(source);
        }
        NoiseHighpass.SetHighpass(settings.NoiseLow);
        NoiseLowpass.SetLowpass(settings.NoiseHigh);
        // The noise filters run even while the frication is 0, so their history is already settled
        // when a hiss sets in.
        return value + settings.Frication * NoiseLowpass.Filter(NoiseHighpass.Filter(noise));
    }

    REAL64 GetMelodyFrame(INT64 frame)
    {
        const INT64 step = frame / StepFrameCount;
        // A note held for several steps is listed once per step: counts of 1, 3 and 1 give 0, 1,
        // 1, 1, 2. At 2205 frames a step, frame 5000 is in step 2, thus note 1, which began at
        // step 1, and so lies 2795 frames into it. This needs each note's first step to equal the
        // sum of the step counts before it, rests included.
        const DATA_SOUND_NOTE &note = Voice.Notes[size_t(StepNotes[size_t(step)])];
        const INT64 note_frame = frame - INT64(note.Step) * StepFrameCount;
        // Each note starts its waves from phase 0, so equal notes sound alike wherever they fall.
        if (note_frame == 0)
            for (OSCILLATOR &oscillator : Chord)
                oscillator.Restart();
        if (note.Pitches.empty())
            return 0.0;
        // The pitches are the same throughout a note, so the list grows only on its first frame
        // and the new oscillators start together with the restarted ones.
        while (Chord.size() < note.Pitches.size())
            Chord.emplace_back(Voice.Wave);
        const REAL64 time = REAL64(note_frame) / RATE;
        // The envelope spans all the steps of a held note, so it is struck once and released at
        // the end of the last step.
        return GetChordFrame(note.Pitches, time) *
               GetEnvelopeLevel(Voice.Envelope, time, REAL64(note.StepCount) * Voice.Length);
    }

    // Must stay the first member: the oscillator's initialiser reads the voice through it, and
    // members are initialised in the order they are declared.
    const DATA_SOUND_VOICE &Voice;
    NOISE Noise;
    OSCILLATOR Oscillator;
    std::vector<OSCILLATOR> Chord;
    std::vector<SYLLABLE_SEGMENT> Segments;
    std::array<BIQUAD, 3> Formants;
    BIQUAD NoiseHighpass;
    BIQUAD NoiseLowpass;
    INT64 StepFrameCount = 1;
    // The note of each step.
    std::vector<INT32> StepNotes;
};

// Adds the voice into the mix, wrapping round when the sound loops.
void MixVoice(std::vector<REAL64> &mix, const DATA_SOUND_RECIPE &recipe, size_t voice_index)
{
    const DATA_SOUND_VOICE &voice = recipe.Voices[voice_index];
    VOICE_RENDERER renderer(recipe, voice_index);
    BIQUAD highpass;
    BIQUAD lowpass;
    if (voice.Highpass > 0.0)
        highpass.SetHighpass(voice.Highpass);
    if (voice.Lowpass > 0.0)
        lowpass.SetLowpass(voice.Lowpass);
    const INT64 mix_count = INT64(mix.size());
    const INT64 start = std::llround(voice.Start * RATE);
    const INT64 frame_count = renderer.GetFrameCount();
    for (INT64 frame = 0; frame < frame_count; ++frame)
    {
        REAL64 value = renderer.GetFrame(frame);
        if (voice.Highpass > 0.0)
            value = highpass.Filter(value);
        if (voice.Lowpass > 0.0)
            value = lowpass.Filter(value);
        // The factor swings between 1 and 1 less the depth, starting at 1; a depth of 0.4 takes it
        // down to 0.6 half a cycle later. It comes after the filters, so they do not smooth the
        // wobble.
        if (voice.TremoloRate > 0.0)
            value *= 1.0 - voice.TremoloDepth * 0.5 *
                               (1.0 - std::cos(2.0 * PI * voice.TremoloRate * REAL64(frame) / RATE));
        const INT64 target = start + frame;
        // In a loop of 22050 frames, a voice starting at frame 19845 puts its frame 3000 at 22845,
        // which wraps to 795. Without a loop, what passes the end is dropped.
        if (target < mix_count)
            mix[size_t(target)] += voice.Gain * value;
        else if (recipe.ItLoops && mix_count > 0)
            mix[size_t(target % mix_count)] += voice.Gain * value;
    }
}

// Appends a little-endian field of the byte count.
void AppendField(std::vector<UINT8> &bytes, UINT32 value, INT32 byte_count)
{
    // Bytes are taken by shifting, so the order in the file does not depend on the machine's.
    for (INT32 index = 0; index < byte_count; ++index)
        bytes.push_back(UINT8((value >> (8 * index)) & 0xFF));
}

// Appends the four characters of a chunk's tag.
void AppendTag(std::vector<UINT8> &bytes, const char *tag)
{
    // Copies exactly four characters, without the terminating null, so a tag may not be shorter.
    bytes.insert(bytes.end(), tag, tag + 4);
}
} // namespace

bool DATA_SOUND_SYNTHESIZER::Render(std::vector<INT16> &frames, std::string &error,
                                    const DATA_SOUND_RECIPE &recipe)
{
    // The mix is unbounded, so voices may add up far above 1 without clipping; their gains matter
    // only against each other.
    std::vector<REAL64> mix(size_t(recipe.GetFrameCount()), 0.0);
    for (size_t voice = 0; voice < recipe.Voices.size(); ++voice)
        MixVoice(mix, recipe, voice);
    REAL64 peak = 0.0;
    for (const REAL64 value : mix)
        peak = std::max(peak, std::fabs(value));
    frames.assign(mix.size(), 0);
    // There is nothing to scale by when the peak is 0, and an infinite one is refused too. The
    // frames are then zeros of the full count.
    if (!(peak > 0.0) || !std::isfinite(peak))
    {
        error = "is silent";
        return false;
    }
    // A level of -6 dBFS gives a peak of about 16422 out of 32767, whatever the loudness of the
    // mix.
    const REAL64 scale = std::pow(10.0, recipe.Level / 20.0) * 32767.0 / peak;
    for (size_t frame = 0; frame < mix.size(); ++frame)
        frames[frame] = INT16(std::clamp<long>(std::lround(mix[frame] * scale), -32767, 32767));
    return true;
}

PRIMITIVE_UINT8_ARRAY DATA_SOUND_SYNTHESIZER::GetWaveBytes(const std::vector<INT16> &frames, INT32 frequency)
{
    const UINT32 data_byte_count = UINT32(frames.size() * 2);
    std::vector<UINT8> bytes;
    bytes.reserve(44 + data_byte_count);
    AppendTag(bytes, "RIFF");
    // The RIFF size counts all that follows it, that is the file less its first 8 bytes. One
    // second at 22050 Hz has 44100 data bytes, so the field holds 44136 and the file has 44144
    // bytes.
    AppendField(bytes, 36 + data_byte_count, 4);
    AppendTag(bytes, "WAVE");
    AppendTag(bytes, "fmt ");
    AppendField(bytes, 16, 4);
    // Format 1 is plain PCM, followed by one channel. With 2 bytes a frame, the bytes per second
    // below are twice the frequency.
    AppendField(bytes, 1, 2);
    AppendField(bytes, 1, 2);
    AppendField(bytes, UINT32(frequency), 4);
    AppendField(bytes, UINT32(frequency) * 2, 4);
    AppendField(bytes, 2, 2);
    AppendField(bytes, 16, 2);
    AppendTag(bytes, "data");
    AppendField(bytes, data_byte_count, 4);
    for (const INT16 frame : frames)
        AppendField(bytes, UINT32(UINT16(frame)), 2);
    PRIMITIVE_UINT8_ARRAY file;
    // The count is an INT32, so the whole file must stay below 2 GiB.
    file.SetItems(bytes.data(), INT32(bytes.size()));
    return file;
}

bool DATA_SOUND_SYNTHESIZER::GetSyllableLeastDuration(REAL64 &seconds, const std::string &syllable)
{
    std::vector<const PHONEME *> phonemes;
    // An unknown sign leaves the seconds untouched, whereas a syllable without a vowel sets them
    // and still answers false.
    if (!SplitSyllable(phonemes, syllable))
        return false;
    seconds = 0.0;
    bool it_has_vowel = false;
    for (const PHONEME *phoneme : phonemes)
    {
        it_has_vowel = it_has_vowel || phoneme->Kind == PHONEME_KIND::Vowel;
        // Uses the same times as GetSyllableSegments with each vowel at its least, so a voice at
        // least this long holds the whole syllable: "shi" needs 0.10 + 0.04 = 0.14 seconds.
        seconds += phoneme->Kind == PHONEME_KIND::Vowel ? LEAST_VOWEL_DURATION : GetFixedDuration(*phoneme);
    }
    return it_has_vowel;
}
