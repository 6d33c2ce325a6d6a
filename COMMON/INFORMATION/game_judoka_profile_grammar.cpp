/*
 * Builds, in the constructor, the rules that recognise judoka profiles, from single names and
 * numbers up to a whole list of configurations. Each rule is first constructed empty with its name
 * and its grammar, then given its body by Define, so that a body can refer to the rules defined
 * above it. The destructor takes the bodies down again.
 */
#include "COMMON/INFORMATION/game_judoka_profile_grammar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <initializer_list>

META_DEFINE_NAMED_CLASS(GAME_JUDOKA_PROFILE_GRAMMAR, "GAME_JUDOKA_PROFILE_GRAMMAR")

namespace
{
typedef PARSED_RULE R;

// An upper-case letter, then upper-case letters, digits and '_'.
PARSED_RULE MakeUppercaseNameRule()
{
    // "UCHI_MATA_2" matches whole; "2A" and "_A" fail on their first character.
    return R::SequenceRule(
        PARSED_GRAMMAR::UppercaseCharacter,
        R::ZeroOrMore(R::OrCharacter(
            R::OrRule(PARSED_GRAMMAR::UppercaseCharacter, PARSED_GRAMMAR::DigitCharacter), '_')));
}
} // namespace

// Skip must stay the first member, because the other rules receive it while they are constructed.
GAME_JUDOKA_PROFILE_GRAMMAR::GAME_JUDOKA_PROFILE_GRAMMAR()
    : Skip("Skip", *this), ParameterName("ParameterName", *this, Skip),
      TextLiteral("TextLiteral", *this, Skip), IntegerValue("IntegerValue", *this, Skip),
      ResourceName("ResourceName", *this, Skip), BeltColor("BeltColor", *this, Skip),
      Strength("Strength", *this, Skip), Speed("Speed", *this, Skip), Timing("Timing", *this, Skip),
      Stability("Stability", *this, Skip), Burst("Burst", *this, Skip), Stamina("Stamina", *this, Skip),
      TechniqueWeight("TechniqueWeight", *this, Skip), ComputerName("ComputerName", *this, Skip),
      TechniqueName("TechniqueName", *this, Skip), Characteristic("Characteristic", *this, Skip),
      Technique("Technique", *this, Skip), Configuration("Configuration", *this, Skip),
      ComputerConfiguration("ComputerConfiguration", *this, Skip)
{
    // Skip is the one rule built without a skip rule of its own.
    Skip.Define(R::OrRule(SpaceCharacter, MakeLineCommentRule("--")));
    ParameterName.Define(R::SequenceRule(UppercaseCharacter, R::ZeroOrMore(AlphanumericCharacter)));
    // The text runs to the next quote and has no escape, so it cannot contain a quote; two quotes
    // in a row are an empty text.
    TextLiteral.Define(R::SequenceCharacter(
        R::CharacterSequence('"', R::ZeroOrMore(R::MinusCharacter(AnyCharacter, '"'))), '"'));
    IntegerValue.Define(MakeSignedIntegerRule());
    ResourceName.Define(R::ZeroOrMore(R::OrCharacter(R::OrRule(LowercaseCharacter, DigitCharacter), '_')));
    BeltColor.Define(ResourceName);
    // The loop goes through pointers so that Define acts on the members and not on copies.
    for (PARSED_RULE *value_rule :
         {&Strength, &Speed, &Timing, &Stability, &Burst, &Stamina, &TechniqueWeight})
        value_rule->Define(MakeSignedIntegerRule());
    ComputerName.Define(MakeUppercaseNameRule());
    TechniqueName.Define(MakeUppercaseNameRule());
    // OrRule joins two rules at a time, hence the nesting. One match takes one characteristic;
    // Configuration repeats it, so they may come in any order and more than once.
    Characteristic.Define(
        R::OrRule(R::OrRule(R::OrRule(R::OrRule(R::OrRule(R::OrRule(R::TextSequence("belt", BeltColor),
                                                                    R::TextSequence("strength", Strength)),
                                                          R::TextSequence("speed", Speed)),
                                                R::TextSequence("timing", Timing)),
                                      R::TextSequence("stability", Stability)),
                            R::TextSequence("burst", Burst)),
                  R::TextSequence("stamina", Stamina)));
    // The weight is required, as in "technique UCHI_MATA 5".
    Technique.Define(R::SequenceRule(R::TextSequence("technique", TechniqueName), TechniqueWeight));
    Configuration.Define(
        R::SequenceRule(R::SequenceRule(R::TextSequence("name", ComputerName), R::ZeroOrMore(Characteristic)),
                        R::ZeroOrMore(Technique)));
    // Zero configurations are accepted, so an empty text is a valid profile list.
    ComputerConfiguration.Define(R::ZeroOrMore(Configuration));
}

GAME_JUDOKA_PROFILE_GRAMMAR::~GAME_JUDOKA_PROFILE_GRAMMAR()
{
    // This body runs before the member rules are destroyed, so the rules are cleared while all of
    // them still exist.
    ClearRules();
}
