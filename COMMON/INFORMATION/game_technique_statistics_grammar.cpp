/*
 * Builds the parser rules for technique statistics text and ties each characteristic keyword to
 * the rule that reads its value. Two tables in one shared order drive this: the constructor walks
 * both to build the choice of keywords, and the two accessors index them, so a caller can pair a
 * keyword with its value rule by number. The token rules are defined first, then the
 * characteristic, the profile and the list of profiles on top of them.
 */
#include "COMMON/INFORMATION/game_technique_statistics_grammar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(GAME_TECHNIQUE_STATISTICS_GRAMMAR, "GAME_TECHNIQUE_STATISTICS_GRAMMAR")

namespace
{
typedef PARSED_RULE R;

// Entry n must name the same characteristic as entry n of ValueRuleTable, because the constructor
// joins the two by index. Tori takes 0 to 8 and Uke 9 to 17 in the same sequence, so ToriTiming is
// 2 and UkeTiming is 11.
const char *const CharacteristicKeywordTable[GAME_TECHNIQUE_STATISTICS_GRAMMAR::CHARACTERISTIC_COUNT] = {
    "ToriStrength", "ToriSpeed",    "ToriTiming",      "ToriStability",     "ToriPerception",
    "ToriEnergy",   "ToriBurst",    "ToriPrecision",   "ToriExplosiveness", "UkeStrength",
    "UkeSpeed",     "UkeTiming",    "UkeStability",    "UkePerception",     "UkeEnergy",
    "UkeBurst",     "UkePrecision", "UkeExplosiveness"};

typedef GAME_TECHNIQUE_STATISTICS_GRAMMAR G;

// The value rule of each keyword, in keyword order.
PARSED_RULE G::*const ValueRuleTable[G::CHARACTERISTIC_COUNT] = {
    &G::ToriStrength, &G::ToriSpeed,    &G::ToriTiming,      &G::ToriStability,     &G::ToriPerception,
    &G::ToriEnergy,   &G::ToriBurst,    &G::ToriPrecision,   &G::ToriExplosiveness, &G::UkeStrength,
    &G::UkeSpeed,     &G::UkeTiming,    &G::UkeStability,    &G::UkePerception,     &G::UkeEnergy,
    &G::UkeBurst,     &G::UkePrecision, &G::UkeExplosiveness};
} // namespace

// Members are constructed in the header's declaration order, whatever the order here, so Skip must
// stay declared before the rules that receive it.
GAME_TECHNIQUE_STATISTICS_GRAMMAR::GAME_TECHNIQUE_STATISTICS_GRAMMAR()
    : Skip("Skip", *this), ParameterName("ParameterName", *this, Skip),
      TextLiteral("TextLiteral", *this, Skip), ResourceName("ResourceName", *this, Skip),
      IntegerValue("IntegerValue", *this, Skip), TechniqueName("TechniqueName", *this, Skip),
      ToriStrength("ToriStrength", *this, Skip), ToriSpeed("ToriSpeed", *this, Skip),
      ToriTiming("ToriTiming", *this, Skip), ToriStability("ToriStability", *this, Skip),
      ToriPerception("ToriPerception", *this, Skip), ToriEnergy("ToriEnergy", *this, Skip),
      ToriBurst("ToriBurst", *this, Skip), ToriPrecision("ToriPrecision", *this, Skip),
      ToriExplosiveness("ToriExplosiveness", *this, Skip), UkeStrength("UkeStrength", *this, Skip),
      UkeSpeed("UkeSpeed", *this, Skip), UkeTiming("UkeTiming", *this, Skip),
      UkeStability("UkeStability", *this, Skip), UkePerception("UkePerception", *this, Skip),
      UkeEnergy("UkeEnergy", *this, Skip), UkeBurst("UkeBurst", *this, Skip),
      UkePrecision("UkePrecision", *this, Skip), UkeExplosiveness("UkeExplosiveness", *this, Skip),
      Characteristic("Characteristic", *this, Skip), Profile("Profile", *this, Skip),
      TechniqueProfile("TechniqueProfile", *this, Skip)
{
    Skip.Define(R::OrRule(SpaceCharacter, MakeLineCommentRule("--")));
    ParameterName.Define(R::SequenceRule(UppercaseCharacter, R::ZeroOrMore(AlphanumericCharacter)));
    // The literal ends at the next double quote, with no escape for one inside it; an empty pair
    // of quotes matches too.
    TextLiteral.Define(R::SequenceCharacter(
        R::CharacterSequence('"', R::ZeroOrMore(R::MinusCharacter(AnyCharacter, '"'))), '"'));
    ResourceName.Define(R::ZeroOrMore(R::OrCharacter(R::OrRule(LowercaseCharacter, DigitCharacter), '_')));
    IntegerValue.Define(MakeSignedIntegerRule());
    TechniqueName.Define(
        R::SequenceRule(UppercaseCharacter,
                        R::ZeroOrMore(R::OrCharacter(R::OrRule(UppercaseCharacter, DigitCharacter), '_'))));

    PARSED_RULE characteristic;
    for (INT32 index = 0; index < CHARACTERISTIC_COUNT; ++index)
    {
        // Bound by reference so that Define acts on the member that GetCharacteristicValueRule
        // returns.
        PARSED_RULE &value_rule = this->*ValueRuleTable[index];
        value_rule.Define(MakeSignedIntegerRule());
        PARSED_RULE keyword_and_value = R::TextSequence(CharacteristicKeywordTable[index], value_rule);
        // The first pass has nothing to join; each later one wraps the choice built so far, giving
        // ((ToriStrength or ToriSpeed) or ToriTiming) after index 2.
        if (index == 0)
            characteristic.Define(keyword_and_value);
        else
            characteristic.Define(R::OrRule(characteristic, keyword_and_value));
    }
    Characteristic.Define(characteristic);
    // A name without characteristics is a valid profile.
    Profile.Define(R::SequenceRule(R::TextSequence("name", TechniqueName), R::ZeroOrMore(Characteristic)));
    // Empty text matches as well, and the repetition stops at the first text that is no profile,
    // so a match alone does not prove that the whole file was read.
    TechniqueProfile.Define(R::ZeroOrMore(Profile));
}

GAME_TECHNIQUE_STATISTICS_GRAMMAR::~GAME_TECHNIQUE_STATISTICS_GRAMMAR()
{
    // The member rules still exist here; they are destroyed after this body and before the base
    // class's destructor runs.
    ClearRules();
}

const char *GAME_TECHNIQUE_STATISTICS_GRAMMAR::GetCharacteristicKeyword(INT32 characteristic_index)
{
    return CharacteristicKeywordTable[characteristic_index];
}

const PARSED_RULE &
GAME_TECHNIQUE_STATISTICS_GRAMMAR::GetCharacteristicValueRule(INT32 characteristic_index) const
{
    return this->*ValueRuleTable[characteristic_index];
}
