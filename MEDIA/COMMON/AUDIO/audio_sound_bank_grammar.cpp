/*
 * Builds the parsing rules for sound-bank definitions, from single characters up to Script. The
 * constructor works in two stages: the initializer list creates the rules, and the body then
 * defines them, so that a rule can refer to itself. The pool recognises the nodes of a parsed text
 * by comparing them with these member rules, so a value it must read needs a named rule of its
 * own.
 */
#include "MEDIA/COMMON/AUDIO/audio_sound_bank_grammar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(AUDIO_SOUND_BANK_GRAMMAR, "AUDIO_SOUND_BANK_GRAMMAR")

namespace
{
typedef PARSED_RULE R;

// The optional item: the keyword, then the value rule.
R OptionalValue(const char *keyword, const R &value)
{
    // Keyword and value are optional as a pair, so a keyword without a valid value does not count
    // as the item.
    return R::ZeroOrOne(R::TextSequence(keyword, value));
}

// A quoted name after its keyword: the keyword, at least one blank or comment, the name
// between double quotes.
R QuotedName(const char *keyword, const R &skip, const R &name)
{
    // Built from the inside out: keyword and blanks, opening quote and name, closing quote. At
    // least one blank or comment is required, so sample "beep" matches and sample"beep" does not.
    return R::SequenceCharacter(
        R::SequenceRule(R::TextSequence(keyword, R::OneOrMore(skip)), R::CharacterSequence('"', name)), '"');
}
} // namespace

// Members are constructed in the order of their declaration, so Skip must stay the first rule in
// the class: the others take it as an argument.
AUDIO_SOUND_BANK_GRAMMAR::AUDIO_SOUND_BANK_GRAMMAR()
    : Skip("Skip", *this), RealLiteral("RealLiteral", *this, Skip),
      IntegerLiteral("IntegerLiteral", *this, Skip), ResourceName("ResourceName", *this, Skip),
      PathDirectory("PathDirectory", *this, Skip), BankName("BankName", *this, Skip),
      BankDirectory("BankDirectory", *this, Skip), BankDirectoryName("BankDirectoryName", *this, Skip),
      Persistent("Persistent", *this, Skip), Looping("Looping", *this, Skip),
      Flipping("Flipping", *this, Skip), Stereo("Stereo", *this, Skip), Spatial("Spatial", *this, Skip),
      Omnidirectional("Omnidirectional", *this, Skip), SoundName("SoundName", *this, Skip),
      Volume("Volume", *this, Skip), Frequency("Frequency", *this, Skip), Priority("Priority", *this, Skip),
      MinimumDistance("MinimumDistance", *this, Skip), MaximumDistance("MaximumDistance", *this, Skip),
      Random("Random", *this, Skip), Probability("Probability", *this, Skip), History("History", *this, Skip),
      SampleName("SampleName", *this, Skip), Sound("Sound", *this, Skip), Bank("Bank", *this, Skip),
      Script("Script", *this, Skip)
{
    Skip.Define(R::OrRule(SpaceCharacter, MakeLineCommentRule("--")));
    RealLiteral.Define(MakeSignedRealRule());
    IntegerLiteral.Define(MakeSignedIntegerRule());
    // An uppercase letter is not accepted: beep_02 matches whole, Beep does not match.
    ResourceName.Define(R::OneOrMore(R::OrCharacter(R::OrRule(LowercaseCharacter, DigitCharacter), '_')));
    PathDirectory.Define(R::SequenceRule(
        R::SequenceCharacter(R::OneOrMore(R::OrCharacter(R::OrRule(UppercaseCharacter, DigitCharacter), '_')),
                             '\\'),
        R::ZeroOrOne(PathDirectory)));
    BankName.Define(ResourceName);
    BankDirectoryName.Define(PathDirectory);
    BankDirectory.Define(
        R::SequenceRule(QuotedName("directory", Skip, BankDirectoryName), R::ZeroOrMore(Skip)));
    Persistent.Define(R("persistent"));
    Looping.Define(R("looping"));
    Flipping.Define(R("flipping"));
    Stereo.Define(R("stereo"));
    Spatial.Define(R("spatial"));
    Omnidirectional.Define(R("omnidirectional"));
    SoundName.Define(ResourceName);
    Volume.Define(RealLiteral);
    Frequency.Define(IntegerLiteral);
    Priority.Define(IntegerLiteral);
    MinimumDistance.Define(RealLiteral);
    MaximumDistance.Define(RealLiteral);
    Random.Define(R("random"));
    Probability.Define(RealLiteral);
    History.Define(IntegerLiteral);
    SampleName.Define(ResourceName);

    // The blanks after a sample line's closing quote belong to it, so that the next line's
    // keyword starts where it ended.
    const R sample_line = R::SequenceRule(QuotedName("sample", Skip, SampleName), R::ZeroOrMore(Skip));
    // Each step appends one optional flag, which fixes their order: "looping stereo sound" parses,
    // "stereo looping sound" does not.
    R flags;
    flags.Define(R::SequenceRule(R::ZeroOrOne(Persistent), R::ZeroOrOne(Looping)));
    flags.Define(R::SequenceRule(flags, R::ZeroOrOne(Flipping)));
    flags.Define(R::SequenceRule(flags, R::ZeroOrOne(Stereo)));
    flags.Define(R::SequenceRule(flags, R::ZeroOrOne(Spatial)));
    flags.Define(R::SequenceRule(flags, R::ZeroOrOne(Omnidirectional)));
    // The pool looks for these items among the direct children of a Sound node, so the steps build
    // up in an unnamed local rule and only the finished sequence goes into Sound.
    R sound;
    sound.Define(R::SequenceRule(R::SequenceText(flags, "sound"), SoundName));
    sound.Define(R::SequenceRule(sound, OptionalValue("volume", Volume)));
    sound.Define(R::SequenceRule(sound, OptionalValue("frequency", Frequency)));
    sound.Define(R::SequenceRule(sound, OptionalValue("priority", Priority)));
    sound.Define(R::SequenceRule(sound, OptionalValue("closest", MinimumDistance)));
    sound.Define(R::SequenceRule(sound, OptionalValue("furthest", MaximumDistance)));
    sound.Define(R::SequenceRule(sound, R::ZeroOrOne(Random)));
    sound.Define(R::SequenceRule(sound, OptionalValue("probability", Probability)));
    sound.Define(R::SequenceRule(sound, OptionalValue("history", History)));
    // A sound with no sample line still parses; the pool refuses it later with an error that names
    // the sound.
    Sound.Define(R::SequenceRule(sound, R::ZeroOrMore(sample_line)));
    Bank.Define(
        R::SequenceRule(R::SequenceRule(R::TextSequence("bank", BankName), R::ZeroOrOne(BankDirectory)),
                        R::ZeroOrMore(Sound)));
    Script.Define(R::ZeroOrMore(Bank));
}

AUDIO_SOUND_BANK_GRAMMAR::~AUDIO_SOUND_BANK_GRAMMAR()
{
    // The rules refer to one another, and PathDirectory to itself, so they are cleared here while
    // all the members still exist.
    ClearRules();
}
