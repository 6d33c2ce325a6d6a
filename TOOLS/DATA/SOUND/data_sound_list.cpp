/*
 * Turns the sound recipes of the data folder into checked lists and then into wave files. Reading
 * goes line by line: a line's first word makes it a speech, a sound or a voice, a voice joins the
 * sound above it, and small readers return "" or the text of what is wrong, which is reported with
 * the line number. A second file lists the sounds that code plays, and Read adds the event sounds
 * of the motions to that list. WriteFiles then renders the lists that Read filled, so Read comes
 * first. Success is judged by whether the report's error count grew, so one pass can report
 * several errors.
 */
#include "TOOLS/DATA/SOUND/data_sound_list.h"

#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/SOUND/data_sound_synthesizer.h"
#include "TOOLS/DATA/SOUND/data_speech_synthesizer.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// The limits in seconds, dBFS and Hz that the readers below enforce. The error texts repeat these
// numbers by hand, so a changed limit needs its texts changed too.
constexpr REAL64 SHORTEST_SOUND = 0.01;
constexpr REAL64 LONGEST_SOUND = 60.0;
constexpr REAL64 LOWEST_LEVEL = -60.0;
// The pitch limits also bound the corners of the lowpass and highpass options.
constexpr REAL64 LOWEST_PITCH = 20.0;
constexpr REAL64 HIGHEST_PITCH = 10000.0;
// What a voice may be a little late by, for the rounding of decimal seconds.
constexpr REAL64 TIME_MARGIN = 1e-9;

// The wave names by DATA_SOUND_WAVE.
const char *const WAVES[] = {"sine", "triangle", "square", "saw", "bell"};

// A voice kind's name and the arguments it takes before its options: the count, or at least
// the count when it takes more.
struct VOICE_RULE
{
    const char *Name;
    DATA_SOUND_VOICE_KIND Kind;
    // Counts the words after START LENGTH GAIN and before the options. For a chord, 3 means a wave
    // and at least two pitches.
    size_t ArgumentCount;
    bool ItTakesMore;
    // The wording that the error messages show for these arguments.
    const char *Arguments;
};
// A kind is recognised by its entry here. The message in ReadSounds for an unknown first word
// names the kinds by hand and has to follow this table.
const VOICE_RULE VOICE_RULES[] = {
    {"tone", DATA_SOUND_VOICE_KIND::Tone, 2, false, "WAVE PITCH"},
    {"sweep", DATA_SOUND_VOICE_KIND::Sweep, 3, false, "WAVE PITCH PITCH"},
    {"chord", DATA_SOUND_VOICE_KIND::Chord, 3, true, "WAVE PITCH PITCH..."},
    {"noise", DATA_SOUND_VOICE_KIND::Noise, 0, false, "nothing"},
    {"drum", DATA_SOUND_VOICE_KIND::Drum, 2, false, "PITCH PITCH"},
    {"formant", DATA_SOUND_VOICE_KIND::Formant, 3, false, "PITCH PITCH SYLLABLE"},
    {"melody", DATA_SOUND_VOICE_KIND::Melody, 2, true, "WAVE NOTE..."}};

// The options of a voice and the number of values each takes.
const std::pair<const char *, size_t> OPTION_RULES[] = {
    {"adsr", 4}, {"tremolo", 2}, {"lowpass", 1}, {"highpass", 1}};

// Returns a pointer into the static table, or null when the word is no voice kind. ReadSounds
// relies on the null to refuse a line before ReadVoice uses the rule.
const VOICE_RULE *FindVoiceRule(const std::string &name)
{
    for (const VOICE_RULE &rule : VOICE_RULES)
        if (name == rule.Name)
            return &rule;
    return nullptr;
}

// Returns 0 for a word that is no option. This works as a marker because each option in the table
// takes at least one value; ReadVoice uses it to find where the options begin.
size_t GetOptionValueCount(const std::string &name)
{
    for (const auto &[option, count] : OPTION_RULES)
        if (name == option)
            return count;
    return 0;
}

// A name of the sound banks' language: lower-case letters, digits and '_', not empty.
bool IsResourceName(const std::string &name)
{
    return !name.empty() &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Reads a number and checks it against an inclusive range. The value is already written when the
// range check fails, so a caller may use it only after a true result.
bool ReadReal(REAL64 &value, const std::string &text, REAL64 minimum, REAL64 maximum)
{
    REAL32 real = 0.0f;
    if (!ReadSourceReal(real, text))
        return false;
    // The text is read again in full precision, because the REAL32 only decides whether it is a
    // number. With the REAL32 value, a length of 0.01 would become about 0.0099999998 and fall
    // below its own minimum.
    value = REAL64(std::stod(text));
    return value >= minimum && value <= maximum;
}

// Reads a pitch: Hz, or a note name such as "a4", "cs5" or "bb3".
bool ReadPitch(REAL64 &pitch, const std::string &text)
{
    // Semitones above c for the letters a to g. The octave number changes at c, so a and b have
    // the largest values.
    static const INT32 SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};
    // A text of this shape is settled as a note name here and is not tried as Hz afterwards: "ax4"
    // fails at its middle letter.
    if ((text.size() == 2 || text.size() == 3) && text[0] >= 'a' && text[0] <= 'g' && text.back() >= '0' &&
        text.back() <= '8')
    {
        INT32 accidental = 0;
        if (text.size() == 3)
        {
            if (text[1] != 's' && text[1] != 'b')
                return false;
            accidental = text[1] == 's' ? 1 : -1;
        }
        // The key number puts a4 at 69: 12 * (4 + 1) + 9. For "cs5" it is 12 * 6 + 0 + 1 = 73,
        // four semitones higher, about 554.4 Hz; for "bb3" it is 12 * 4 + 11 - 1 = 58, about 233.1
        // Hz.
        const INT32 key = 12 * (text.back() - '0' + 1) + SEMITONES[text[0] - 'a'] + accidental;
        pitch = 440.0 * std::pow(2.0, REAL64(key - 69) / 12.0);
        // The lowest names still fail the range: "c0" is key 12, about 16.4 Hz, while "e0" is
        // about 20.6 Hz and passes.
        return pitch >= LOWEST_PITCH && pitch <= HIGHEST_PITCH;
    }
    return ReadReal(pitch, text, LOWEST_PITCH, HIGHEST_PITCH);
}

// Ends in a colon and a blank because the callers append the text that failed.
const char *const PITCH_RULE = "a pitch is Hz from 20 to 10000 or a note name (a4, cs5, bb3): ";

// Reads the pitches of a note, joined by '+'.
bool ReadNotePitches(std::vector<REAL64> &pitches, const std::string &text)
{
    // Cuts the text at each '+', so "c4+e4+g4" adds three pitches. Pitches read before a failing
    // one stay in the vector, and the caller then drops the whole note.
    size_t start = 0;
    for (;;)
    {
        const size_t plus = text.find('+', start);
        REAL64 pitch = 0.0;
        if (!ReadPitch(pitch,
                       text.substr(start, plus == std::string::npos ? std::string::npos : plus - start)))
            return false;
        pitches.push_back(pitch);
        if (plus == std::string::npos)
            return true;
        start = plus + 1;
    }
}

// Reads a melody's notes; "" when they read, else what is wrong.
std::string ReadNotes(DATA_SOUND_VOICE &voice, const std::vector<std::string> &notes)
{
    // The step counts the words of the melody, held ones included. "c4 = - e4" gives three notes
    // at the steps 0, 2 and 3: the "=" adds to the step count of c4, and the "-" is a note without
    // pitches.
    INT32 step = 0;
    for (const std::string &text : notes)
    {
        if (text == "=")
        {
            // A "=" needs a note to lengthen. After a "-" it lengthens the rest, since a rest is
            // stored as a note too.
            if (voice.Notes.empty())
                return "\"=\" holds the note before it, and the melody begins with it";
            ++voice.Notes.back().StepCount;
        }
        else
        {
            DATA_SOUND_NOTE note;
            note.Step = step;
            if (text != "-" && !ReadNotePitches(note.Pitches, text))
                return std::string("a note is pitches joined by '+', \"-\" or \"=\"; ") + PITCH_RULE + text;
            voice.Notes.push_back(note);
        }
        ++step;
    }
    return "";
}

// Reads the kind's arguments into the voice; "" when they read, else what is wrong.
std::string ReadVoiceArguments(DATA_SOUND_VOICE &voice, const std::vector<std::string> &arguments)
{
    // Relies on ReadVoice having checked the number of arguments, which makes the fixed indexes
    // below valid, and having read the length, which the syllable check compares.
    size_t first_pitch = 0;
    if (voice.Kind == DATA_SOUND_VOICE_KIND::Tone || voice.Kind == DATA_SOUND_VOICE_KIND::Sweep ||
        voice.Kind == DATA_SOUND_VOICE_KIND::Chord || voice.Kind == DATA_SOUND_VOICE_KIND::Melody)
    {
        const auto wave = std::find(std::begin(WAVES), std::end(WAVES), arguments[0]);
        if (wave == std::end(WAVES))
            return "unknown wave (sine, triangle, square, saw, bell): " + arguments[0];
        // The position in WAVES becomes the enum value, so both must keep the same order.
        voice.Wave = DATA_SOUND_WAVE(wave - std::begin(WAVES));
        first_pitch = 1;
    }
    // The remaining words are notes, which may be "-", "=" or joined pitches, so they leave before
    // the plain pitch loop.
    if (voice.Kind == DATA_SOUND_VOICE_KIND::Melody)
        return ReadNotes(voice, std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    size_t end = arguments.size();
    if (voice.Kind == DATA_SOUND_VOICE_KIND::Formant)
    {
        // The third argument is the syllable, so the pitch loop has to stop after the first two.
        voice.Syllable = arguments[2];
        end = 2;
    }
    for (size_t index = first_pitch; index < end; ++index)
    {
        REAL64 pitch = 0.0;
        if (!ReadPitch(pitch, arguments[index]))
            return PITCH_RULE + arguments[index];
        voice.Pitches.push_back(pitch);
    }
    // A syllable has a least duration of its own, which the synthesizer works out from its
    // letters; a shorter voice is refused here, at its line, before anything is rendered.
    REAL64 least = 0.0;
    if (voice.Kind == DATA_SOUND_VOICE_KIND::Formant)
    {
        if (!DATA_SOUND_SYNTHESIZER::GetSyllableLeastDuration(least, voice.Syllable))
            return "a syllable is consonants (h s sh z j k t p g d b m n w y r) and vowels (a e i o u), one "
                   "vowel "
                   "at least: " +
                   voice.Syllable;
        if (voice.Length < least)
            return "the syllable " + voice.Syllable + " lasts " + std::to_string(least) + " s at least";
    }
    return "";
}

// Reads the options from the field index on; "" when they read, else what is wrong.
std::string ReadVoiceOptions(DATA_SOUND_VOICE &voice, const std::vector<std::string> &fields, size_t index)
{
    // The options given so far. They may come in any order, but a repeated one is refused instead
    // of replacing the first.
    std::vector<std::string> seen;
    while (index < fields.size())
    {
        const std::string &option = fields[index];
        const size_t count = GetOptionValueCount(option);
        if (count == 0)
            return "unknown option (adsr, tremolo, lowpass, highpass): " + option;
        if (std::find(seen.begin(), seen.end(), option) != seen.end())
            return "the option " + option + " is given twice";
        seen.push_back(option);
        // The last value stands at index + count, which must still be a field. With 6 fields,
        // "lowpass" at index 4 has its value at 5 and passes; at index 5 it has none.
        if (index + count >= fields.size())
            return option + " takes " + std::to_string(count) + (count == 1 ? " value" : " values");
        std::vector<REAL64> values(count, 0.0);
        bool it_reads = true;
        // After a value that does not read, the rest are not tried and stay 0. The branches below
        // store the values before they check them, which does no harm because ReadSounds drops a
        // voice that has an error.
        for (size_t value = 0; value < count; ++value)
            it_reads = it_reads && ReadReal(values[value], fields[index + 1 + value], 0.0, 1e6);
        if (option == "adsr")
        {
            voice.Envelope = {values[0], values[1], values[2], values[3]};
            if (!it_reads || values[2] > 1.0)
                return "adsr takes an attack, a decay, a sustain level from 0 to 1 and a release, the times "
                       "in "
                       "seconds";
        }
        else if (option == "tremolo")
        {
            voice.TremoloRate = values[0];
            voice.TremoloDepth = values[1];
            if (!it_reads || values[0] <= 0.0 || values[1] > 1.0)
                return "tremolo takes a rate in Hz above 0 and a depth from 0 to 1";
        }
        else
        {
            (option == "lowpass" ? voice.Lowpass : voice.Highpass) = values[0];
            if (!it_reads || values[0] < LOWEST_PITCH || values[0] > HIGHEST_PITCH)
                return option + " takes a corner in Hz from 20 to 10000";
        }
        // Steps over the option's name and its values: 5 fields for adsr, 3 for tremolo, 2 for a
        // filter.
        index += count + 1;
    }
    return "";
}

// Reads a voice line of the sound; "" when it reads, else what is wrong.
std::string ReadVoice(DATA_SOUND_VOICE &voice, const DATA_SOUND_RECIPE &sound,
                      const std::vector<std::string> &fields)
{
    // The first field must already be a known kind, as ReadSounds makes sure; the null result is
    // not handled here.
    const VOICE_RULE &rule = *FindVoiceRule(fields[0]);
    voice.Kind = rule.Kind;
    if (fields.size() < 4)
        return std::string("a voice gives its kind, its start and length in seconds and its gain: ") +
               rule.Name + " START LENGTH GAIN " + rule.Arguments;
    if (!ReadReal(voice.Start, fields[1], 0.0, LONGEST_SOUND) ||
        !ReadReal(voice.Length, fields[2], 0.0, LONGEST_SOUND) || voice.Length <= 0.0 ||
        !ReadReal(voice.Gain, fields[3], 0.0, 1000.0) || voice.Gain <= 0.0)
        return "expected a start of 0 s or more, a length above 0 s and a gain above 0: " + fields[1] + " " +
               fields[2] + " " + fields[3];
    // The arguments begin after the kind, start, length and gain. "tone 0 1 0.5 sine lowpass 800"
    // stops at index 5 with one argument, so the message is that tone takes WAVE PITCH. A chord or
    // melody runs on to the first option word, so a misspelled option there is reported as a bad
    // pitch or note.
    size_t options = 4;
    // A word past a kind's own arguments starts the options.
    while (options < fields.size() && GetOptionValueCount(fields[options]) == 0 &&
           (rule.ItTakesMore || options - 4 < rule.ArgumentCount))
        ++options;
    const std::vector<std::string> arguments(fields.begin() + 4, fields.begin() + INT64(options));
    if (arguments.size() < rule.ArgumentCount ||
        (!rule.ItTakesMore && arguments.size() != rule.ArgumentCount))
        return std::string(rule.Name) + " takes " + rule.Arguments;
    std::string error = ReadVoiceArguments(voice, arguments);
    if (error.empty())
        error = ReadVoiceOptions(voice, fields, options);
    if (!error.empty())
        return error;
    // The end can be known only now, because a melody's duration depends on the notes just read.
    const REAL64 end = voice.Start + voice.GetDuration();
    if (voice.Start >= sound.Length)
        return "the voice starts after its sound's " + std::to_string(sound.Length) + " s";
    // In a looping sound a voice may run past the end as long as it is no longer than the loop: in
    // a 4 s loop, a start of 3 s and a length of 2 s pass. The same voice in a sound that does not
    // loop is refused below.
    if (sound.ItLoops && voice.GetDuration() > sound.Length + TIME_MARGIN)
        return "the voice lasts longer than its looping sound's " + std::to_string(sound.Length) + " s";
    // The margin matters for sums such as 0.1 + 0.2, which comes out slightly above 0.3 in binary
    // and would otherwise be refused in a sound of 0.3 s.
    if (!sound.ItLoops && end > sound.Length + TIME_MARGIN)
        return "the voice ends at " + std::to_string(end) + " s, after its sound's " +
               std::to_string(sound.Length) + " s";
    return "";
}

// Calls the function with the fields and the line number of every line of the file that holds
// any; a data folder without the file has no lines. False when the file cannot be read or the
// function reported an error.
template <typename FUNCTION>
bool ReadFieldLines(DATA_REPORT &report, const DATA_FOLDER &data_folder, const char *path,
                    const FUNCTION &read_line)
{
    if (!data_folder.HasFile(path))
        return true;
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, path, lines))
        return false;
    // The report may hold errors from earlier work, so the count before the lines is compared with
    // the count after them. The function itself needs no result.
    const INT32 error_count = report.GetErrorCount();
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (!fields.empty())
            read_line(fields, INT32(index + 1));
    }
    return report.GetErrorCount() == error_count;
}

// Reads a speech line; "" when it reads, else what is wrong.
std::string ReadSpeech(DATA_SPEECH_RECIPE &speech, const std::vector<std::string> &fields)
{
    size_t index = 2;
    speech.Language = DATA_SPEECH_SYNTHESIZER::DEFAULT_LANGUAGE;
    // The word "language" is the option only when another word follows it. "speech hi language fr
    // bonjour tous" speaks "bonjour tous" in fr, while "speech hi language" speaks the word
    // "language".
    if (fields.size() > 3 && fields[2] == "language")
    {
        speech.Language = fields[3];
        index = 4;
    }
    // Also refuses a language without a text after it, since the index then stands past the last
    // field.
    if (fields.size() <= index)
        return "expected speech NAME [language LANGUAGE] TEXT...";
    speech.Name = fields[1];
    if (!IsResourceName(speech.Name))
        return "a sound name holds lower-case letters, digits and '_': " + speech.Name;
    for (; index < fields.size(); ++index)
        speech.Text += (speech.Text.empty() ? "" : " ") + fields[index];
    if (!DATA_SPEECH_SYNTHESIZER::HasLanguage(speech.Language))
        return "no voice of libespeak-ng speaks the language " + speech.Language;
    return "";
}

// Reads a sound line; "" when it reads, else what is wrong.
std::string ReadSoundHeader(DATA_SOUND_RECIPE &sound, const std::vector<std::string> &fields)
{
    if (fields.size() < 4)
        return "expected sound NAME LENGTH LEVEL [loop] [copies PREFIX...]";
    sound.Name = fields[1];
    if (!IsResourceName(sound.Name))
        return "a sound name holds lower-case letters, digits and '_': " + sound.Name;
    if (!ReadReal(sound.Length, fields[2], SHORTEST_SOUND, LONGEST_SOUND))
        return "expected a length from 0.01 to 60 seconds: " + fields[2];
    if (!ReadReal(sound.Level, fields[3], LOWEST_LEVEL, 0.0))
        return "expected a peak level from -60 to 0 dBFS: " + fields[3];
    // The order is fixed: loop, then copies. All words after copies are prefixes, so a "loop"
    // placed there becomes a prefix and does not make the sound loop.
    size_t index = 4;
    if (index < fields.size() && fields[index] == "loop")
    {
        sound.ItLoops = true;
        ++index;
    }
    if (index < fields.size() && fields[index] == "copies")
    {
        if (++index == fields.size())
            return "copies takes one prefix at least";
        for (; index < fields.size(); ++index)
        {
            if (!IsResourceName(fields[index]))
                return "a prefix holds lower-case letters, digits and '_': " + fields[index];
            if (std::find(sound.CopyPrefixes.begin(), sound.CopyPrefixes.end(), fields[index]) !=
                sound.CopyPrefixes.end())
                return "the prefix " + fields[index] + " is given twice";
            sound.CopyPrefixes.push_back(fields[index]);
        }
    }
    // Reached with a word left over only when that word is neither loop nor copies, as the
    // prefixes use up the line.
    if (index < fields.size())
        return "expected loop, then copies and its prefixes: " + fields[index];
    return "";
}
} // namespace

REAL64 DATA_SOUND_VOICE::GetDuration() const
{
    // For a melody, Length is the length of one step and not of the whole voice: 0.25 s with 8
    // steps lasts 2 s. Holds and rests count through their step counts.
    if (Kind != DATA_SOUND_VOICE_KIND::Melody)
        return Length;
    INT32 step_count = 0;
    for (const DATA_SOUND_NOTE &note : Notes)
        step_count += note.StepCount;
    return Length * step_count;
}

std::vector<std::string> DATA_SOUND_RECIPE::GetSampleNames() const
{
    // Prefixes replace the plain name and do not add to it: the sound "hit" with the copies "a"
    // and "b" makes "a_hit" and "b_hit", but no "hit".
    if (CopyPrefixes.empty())
        return {Name};
    std::vector<std::string> names;
    for (const std::string &prefix : CopyPrefixes)
        names.push_back(prefix + "_" + Name);
    return names;
}

INT32 DATA_SOUND_RECIPE::GetFrameCount() const
{
    // Rounds to the nearest frame, so a product that lands just below a whole number does not lose
    // one.
    return INT32(std::llround(Length * DATA_SOUND_LIST::FREQUENCY));
}

bool DATA_SOUND_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder,
                           const DATA_MOTION_LIST &motions)
{
    Sounds.clear();
    Speeches.clear();
    CodeSounds.clear();
    // Both files are read before either result is tested, so the errors of both are reported in
    // one run. When one fails, the motions are left out and the lists keep just what was read.
    const bool it_reads_sounds = ReadSounds(report, data_folder);
    const bool it_reads_code_sounds = ReadCodeSounds(report, data_folder);
    if (!it_reads_sounds || !it_reads_code_sounds)
        return false;
    for (const DATA_SAMPLED_MOTION &motion : motions.GetMotions())
    {
        for (size_t index = 0; index < motion.EventSoundNames.size(); ++index)
        {
            const std::string &name = motion.EventSoundNames[index];
            // Name and bank are compared together, so a sound listed for another bank gets a
            // second entry here. Entries added by this loop count as well: a sound shared by
            // several motions is listed once, at the first place that names it.
            const bool it_is_listed = std::any_of(CodeSounds.begin(), CodeSounds.end(),
                                                  [&](const DATA_CODE_SOUND &sound) {
                                                      return sound.Name == name && sound.Bank == ARENA_BANKS;
                                                  });
            if (!it_is_listed)
                CodeSounds.push_back({name, ARENA_BANKS, motion.EventSoundPlaces[index].first,
                                      motion.EventSoundPlaces[index].second});
        }
    }
    return true;
}

bool DATA_SOUND_LIST::ReadSounds(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    const INT32 error_count = report.GetErrorCount();
    // The line that first made each sample name, shared by sounds and speeches because both end up
    // as "<name>.wav", where a second one would replace the first.
    std::map<std::string, INT32> sample_lines;
    // The line of the last sound line, 0 before the first; the voices after one that did not
    // read are passed over.
    INT32 sound_line = 0;
    // These two belong to the last sound line: whether it read and so is Sounds.back(), and
    // whether a voice line followed it.
    bool it_has_sound = false;
    bool it_has_voice_line = false;
    // A sound line that read without a voice line after it is refused.
    const auto end_sound = [&]()
    {
        if (it_has_sound && !it_has_voice_line)
            report.AddSourceError(FILE_PATH, Sounds.back().Line,
                                  "the sound " + Sounds.back().Name + " has no voice");
    };
    ReadFieldLines(
        report, data_folder, FILE_PATH,
        [&](const std::vector<std::string> &fields, INT32 line)
        {
            if (fields[0] == "speech")
            {
                // Closes the sound above before its state is changed; the sound branch does the
                // same.
                end_sound();
                DATA_SPEECH_RECIPE speech;
                speech.File = FILE_PATH;
                speech.Line = line;
                std::string error = ReadSpeech(speech, fields);
                if (error.empty())
                {
                    const auto [found, it_is_new] = sample_lines.emplace(speech.Name, line);
                    if (!it_is_new)
                        error = "the sample " + speech.Name + " is also made at line " +
                                std::to_string(found->second);
                }
                // The voice lines after it belong to no sound.
                sound_line = 0;
                // Without this, the next call of end_sound would judge the earlier sound a second
                // time.
                it_has_sound = false;
                if (error.empty())
                    Speeches.push_back(speech);
                else
                    report.AddSourceError(FILE_PATH, line, error);
                return;
            }
            if (fields[0] == "sound")
            {
                end_sound();
                DATA_SOUND_RECIPE sound;
                sound.Line = line;
                std::string error = ReadSoundHeader(sound, fields);
                for (const std::string &name :
                     error.empty() ? sound.GetSampleNames() : std::vector<std::string>())
                {
                    // emplace keeps the earlier entry, so found gives the line that made the name
                    // first. The loop goes on after a clash, so the sound's other names are still
                    // recorded, and the first message is the one kept.
                    const auto [found, it_is_new] = sample_lines.emplace(name, line);
                    if (error.empty() && !it_is_new)
                        error =
                            "the sample " + name + " is also made at line " + std::to_string(found->second);
                }
                // Set even when the sound line failed. A voice below it is then passed over
                // without an error, whereas a voice with no sound line above it is reported.
                sound_line = line;
                it_has_sound = error.empty();
                it_has_voice_line = false;
                if (it_has_sound)
                    Sounds.push_back(sound);
                else
                    report.AddSourceError(FILE_PATH, line, error);
                return;
            }
            if (FindVoiceRule(fields[0]) == nullptr)
            {
                report.AddSourceError(
                    FILE_PATH, line,
                    "expected sound, speech or a voice (tone, sweep, chord, noise, drum, formant, melody): " +
                        fields[0]);
                return;
            }
            if (sound_line == 0)
            {
                report.AddSourceError(FILE_PATH, line,
                                      "a voice belongs to the sound line above it, and none is");
                return;
            }
            // Set before the voice is read, so a sound whose only voice has an error is not also
            // reported as having no voice.
            it_has_voice_line = true;
            if (!it_has_sound)
                return;
            DATA_SOUND_VOICE voice;
            voice.Line = line;
            const std::string error = ReadVoice(voice, Sounds.back(), fields);
            if (error.empty())
                Sounds.back().Voices.push_back(voice);
            else
                report.AddSourceError(FILE_PATH, line, error);
        });
    // The last sound has no line after it that would close it.
    end_sound();
    return report.GetErrorCount() == error_count;
}

bool DATA_SOUND_LIST::ReadCodeSounds(DATA_REPORT &report, const DATA_FOLDER &data_folder)
{
    // Keyed by the name alone, so this file cannot list one sound for two banks.
    std::map<std::string, INT32> name_lines;
    return ReadFieldLines(
        report, data_folder, CODE_SOUND_FILE_PATH,
        [&](const std::vector<std::string> &fields, INT32 line)
        {
            if (fields.size() != 2 || !IsResourceName(fields[0]) || !IsResourceName(fields[1]))
            {
                report.AddSourceError(
                    CODE_SOUND_FILE_PATH, line,
                    "expected a sound name and its bank (or arena), each of lower-case letters, "
                    "digits and '_'");
                return;
            }
            const auto [found, it_is_new] = name_lines.emplace(fields[0], line);
            if (!it_is_new)
            {
                report.AddSourceError(CODE_SOUND_FILE_PATH, line,
                                      "the sound " + fields[0] + " is also listed at line " +
                                          std::to_string(found->second));
                return;
            }
            CodeSounds.push_back({fields[0], fields[1], CODE_SOUND_FILE_PATH, line});
        });
}

bool DATA_SOUND_LIST::WriteFiles(DATA_REPORT &report, DATA_GENERATED_FILE_TABLE &generated) const
{
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_SOUND_RECIPE &sound : Sounds)
    {
        std::vector<INT16> frames;
        std::string error;
        if (!DATA_SOUND_SYNTHESIZER::Render(frames, error, sound))
        {
            // A sound that fails is reported and skipped, and the others are still rendered.
            report.AddSourceError(FILE_PATH, sound.Line, "the sound " + sound.Name + " " + error);
            continue;
        }
        const PRIMITIVE_UINT8_ARRAY bytes = DATA_SOUND_SYNTHESIZER::GetWaveBytes(frames, FREQUENCY);
        // The sound is rendered once, and each of its sample names gets the same bytes.
        for (const std::string &name : sound.GetSampleNames())
            generated[name + ".wav"] = bytes;
    }
    // The result is not needed here, since its errors raise the same count that the return
    // compares.
    WriteSpeechFiles(report, Speeches, generated);
    return report.GetErrorCount() == error_count;
}

bool DATA_SOUND_LIST::WriteSpeechFiles(DATA_REPORT &report, const std::vector<DATA_SPEECH_RECIPE> &speeches,
                                       DATA_GENERATED_FILE_TABLE &files)
{
    const INT32 error_count = report.GetErrorCount();
    for (const DATA_SPEECH_RECIPE &speech : speeches)
    {
        std::vector<INT16> frames;
        std::string error;
        if (DATA_SPEECH_SYNTHESIZER::Speak(frames, error, speech.Language, speech.Text, SPEECH_LEVEL))
            files[speech.Name + ".wav"] = DATA_SOUND_SYNTHESIZER::GetWaveBytes(frames, FREQUENCY);
        else
            report.AddSourceError(speech.File, speech.Line, "the speech " + speech.Name + " " + error);
    }
    return report.GetErrorCount() == error_count;
}

const DATA_SOUND_RECIPE *DATA_SOUND_LIST::FindSampleSound(const std::string &sample_name) const
{
    // Compares the names the sound is written under, so a sound with prefixes is not found by its
    // plain name. The pointer leads into Sounds and does not outlive the next Read.
    for (const DATA_SOUND_RECIPE &sound : Sounds)
    {
        const std::vector<std::string> names = sound.GetSampleNames();
        if (std::find(names.begin(), names.end(), sample_name) != names.end())
            return &sound;
    }
    return nullptr;
}
