#pragma once

#include "TOOLS/DATA/data_generated_file_table.h"

#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_MOTION_LIST;
class DATA_REPORT;

// What a voice plays.
enum class DATA_SOUND_VOICE_KIND
{
    Tone,    // one pitch
    Sweep,   // a pitch gliding to another
    Chord,   // pitches together
    Noise,   // white noise, seeded by the sound's name
    Drum,    // a struck membrane: a pitch falling fast to another, with a noise click
    Formant, // a syllable: a buzz at a gliding pitch shaped by the vowels' formants
    Melody   // notes in turn, one step each
};

// The shape of a voice's loudness: rises to full over the attack, falls to the sustain level
// over the decay, and fades to silence over the release at the end of each note.
struct DATA_SOUND_ENVELOPE
{
    REAL64 Attack = 0.005;
    REAL64 Decay = 0.0;
    REAL64 Sustain = 1.0;
    REAL64 Release = 0.01;
};

// One note of a melody: its first step, its steps and its pitches (none for a rest).
struct DATA_SOUND_NOTE
{
    INT32 Step = 0;
    INT32 StepCount = 1;
    std::vector<REAL64> Pitches;
};

// The shapes of a periodic wave, in the order of their names "sine", "triangle", "square", "saw"
// and "bell".
enum class DATA_SOUND_WAVE
{
    Sine,
    Triangle,
    Square,
    Saw,
    Bell
};

// One voice of a sound, from one line of the file.
struct DATA_SOUND_VOICE
{
    INT32 Line = 0;
    DATA_SOUND_VOICE_KIND Kind = DATA_SOUND_VOICE_KIND::Tone;
    // Seconds from the sound's start.
    REAL64 Start = 0.0;
    // Seconds; a melody's step.
    REAL64 Length = 0.0;
    REAL64 Gain = 1.0;
    // For tones, sweeps, chords and melodies.
    DATA_SOUND_WAVE Wave = DATA_SOUND_WAVE::Sine;
    // In Hz: the tone's one, the sweep's, drum's and formant's two, the chord's.
    std::vector<REAL64> Pitches;
    // The formant's syllable ("ha", "shi", "pon").
    std::string Syllable;
    // The melody's notes.
    std::vector<DATA_SOUND_NOTE> Notes;
    DATA_SOUND_ENVELOPE Envelope;
    // Amplitude wobble: its rate in Hz and its depth 0 to 1; none at rate 0.
    REAL64 TremoloRate = 0.0;
    REAL64 TremoloDepth = 0.0;
    // Filter corners in Hz; none at 0.
    REAL64 Lowpass = 0.0;
    REAL64 Highpass = 0.0;

    // The voice's seconds: its length, or a melody's steps.
    REAL64 GetDuration() const;
};

// A synthesised sound: its name, its length, its peak and its voices.
struct DATA_SOUND_RECIPE
{
    std::string Name;
    INT32 Line = 0;
    REAL64 Length = 0.0;
    // The peak in dBFS.
    REAL64 Level = 0.0;
    // What passes the end comes round again at the start, so the sound loops without a seam.
    bool ItLoops = false;
    // Each prefix makes a copy "<prefix>_<name>.wav" in place of "<name>.wav".
    std::vector<std::string> CopyPrefixes;
    std::vector<DATA_SOUND_VOICE> Voices;

    // The sample names of the sound's files, without ".wav".
    std::vector<std::string> GetSampleNames() const;
    // The number of sample frames.
    INT32 GetFrameCount() const;
};

// A spoken sound: a text that libespeak-ng speaks into "<name>.wav".
struct DATA_SPEECH_RECIPE
{
    std::string Name;
    // Where it is made: a file below the data folder and its line.
    std::string File;
    INT32 Line = 0;
    // The espeak-ng language of the voice.
    std::string Language;
    // UTF-8.
    std::string Text;
};

// A sound that the code or the data plays by name, and the bank it must be found in.
struct DATA_CODE_SOUND
{
    std::string Name;
    // A bank name, or ARENA_BANKS for the bank of every arena.
    std::string Bank;
    // Where it is listed: a file below the data folder and its line (0 for a motion's events).
    std::string File;
    INT32 Line = 0;
};

// The sounds of the game, from two files of the data folder, each read when it exists:
// - "AUDIO/sounds.txt": outside comments ('#' to the end of the line) and blank lines,
//       sound NAME LENGTH LEVEL [loop] [copies PREFIX...]
//   begins a sound of LENGTH seconds (0.01 to 60) whose peak is LEVEL dBFS (-60 to 0), and
//   each line after it adds a voice:
//       KIND START LENGTH GAIN ARGUMENTS... [OPTION VALUES...]...
//   starting START seconds into the sound, lasting LENGTH (a melody's step), at GAIN (above
//   0) against the sound's other voices. KIND and ARGUMENTS:
//       tone WAVE PITCH             sweep WAVE PITCH PITCH        chord WAVE PITCH PITCH...
//       noise                       drum PITCH PITCH              formant PITCH PITCH SYLLABLE
//       melody WAVE NOTE...         (a NOTE is PITCH, PITCH+PITCH... at once, "-" a rest or
//                                   "=" the note before held one step more)
//   WAVE is sine, triangle, square, saw or bell; PITCH is Hz (20 to 10000) or a note name:
//   a letter a-g, then 's' for a sharp or 'b' for a flat, then an octave 0-8 (a4 is 440 Hz,
//   cs5 a sharp, bb3 a flat). A SYLLABLE is consonants and vowels: h, s, sh, z, j, k, t, p, g,
//   d, b, m, n, w, y, r and a, e, i, o, u, one vowel at least. OPTIONS, each once at most:
//       adsr ATTACK DECAY SUSTAIN RELEASE   (seconds, seconds, 0 to 1, seconds)
//       tremolo RATE DEPTH                  (Hz above 0, 0 to 1)
//       lowpass HZ      highpass HZ         (20 to 10000)
//   A voice ends within its sound, or within its length past the end when the sound loops.
//   The sound is written as a 22050 Hz mono 16-bit PCM WAV file "<name>.wav", or one copy
//   "<prefix>_<name>.wav" per prefix, each name made once. A line
//       speech NAME [language LANGUAGE] TEXT...
//   makes "<name>.wav" of the text (the rest of the line) spoken by libespeak-ng in the
//   language (an espeak-ng language name, "fr" when none is given), at the same rate and
//   format, peaking at SPEECH_LEVEL; it takes no voice lines.
// - "AUDIO/code_sounds.txt": every sound the code and the data play by name, one per line
//   outside comments and blank lines: NAME BANK, BANK a bank name or "arena" for the bank of
//   every arena; each name once. The sound events of the motions join it with "arena".
class DATA_SOUND_LIST
{
public:
    static constexpr const char *FILE_PATH = "AUDIO/sounds.txt";
    static constexpr const char *CODE_SOUND_FILE_PATH = "AUDIO/code_sounds.txt";
    // The bank of a code sound that every arena's bank must define.
    static constexpr const char *ARENA_BANKS = "arena";
    // The sample rate of the files.
    static constexpr INT32 FREQUENCY = 22050;
    // The peak of the spoken sounds in dBFS.
    static constexpr REAL64 SPEECH_LEVEL = -3.0;

    // Reads both files, then adds the sound events of the motions; every error of a file is
    // reported, in line order, before the answer: false when there was any.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_MOTION_LIST &motions);
    // Adds "<sample name>.wav" of each sound and spoken sound to the generated files; false with
    // the errors reported (a silent sound).
    bool WriteFiles(DATA_REPORT &report, DATA_GENERATED_FILE_TABLE &generated) const;
    // Adds "<name>.wav" of each spoken sound to the files, in order; false with the errors
    // reported at the recipe's file and line.
    static bool WriteSpeechFiles(DATA_REPORT &report, const std::vector<DATA_SPEECH_RECIPE> &speeches,
                                 DATA_GENERATED_FILE_TABLE &files);

    // The sounds, in file order.
    const std::vector<DATA_SOUND_RECIPE> &GetSounds() const { return Sounds; }
    // The spoken sounds, in file order.
    const std::vector<DATA_SPEECH_RECIPE> &GetSpeeches() const { return Speeches; }
    // The sound made as the sample of the name; null when none.
    const DATA_SOUND_RECIPE *FindSampleSound(const std::string &sample_name) const;
    // The sounds the code and the data play, in file order, then the motions' sounds.
    const std::vector<DATA_CODE_SOUND> &GetCodeSounds() const { return CodeSounds; }

private:
    // Reads sounds.txt.
    bool ReadSounds(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Reads code_sounds.txt.
    bool ReadCodeSounds(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    std::vector<DATA_SOUND_RECIPE> Sounds;
    std::vector<DATA_SPEECH_RECIPE> Speeches;
    std::vector<DATA_CODE_SOUND> CodeSounds;
};
