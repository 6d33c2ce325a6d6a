#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

// The grammar of the technique statistics files: any number of profiles, each the keyword
// "name", a technique name in upper case and any number of characteristics, each a keyword
// followed by a signed integer under a rule of the keyword's name. White space and "--"
// comments up to their line feed are skipped between tokens. ParameterName, TextLiteral,
// ResourceName and IntegerValue are defined but no rule refers to them. The start rule is
// TechniqueProfile.
class GAME_TECHNIQUE_STATISTICS_GRAMMAR : public PARSED_GRAMMAR
{
public:
    META_DECLARE_CLASS()

    // The number of characteristic keywords.
    static constexpr INT32 CHARACTERISTIC_COUNT = 18;

    // Builds the rules, in the order of the members below.
    GAME_TECHNIQUE_STATISTICS_GRAMMAR();
    // Clears the rules before they go.
    ~GAME_TECHNIQUE_STATISTICS_GRAMMAR() override;

    // Returns the keyword of the characteristic (0 to 17), in the order they are tried.
    static const char *GetCharacteristicKeyword(INT32 characteristic_index);
    // Returns the value rule of the characteristic (0 to 17).
    const PARSED_RULE &GetCharacteristicValueRule(INT32 characteristic_index) const;

    // The rules, in their order of construction.
    PARSED_RULE Skip;
    PARSED_RULE ParameterName;
    PARSED_RULE TextLiteral;
    PARSED_RULE ResourceName;
    PARSED_RULE IntegerValue;
    PARSED_RULE TechniqueName;
    PARSED_RULE ToriStrength;
    PARSED_RULE ToriSpeed;
    PARSED_RULE ToriTiming;
    PARSED_RULE ToriStability;
    PARSED_RULE ToriPerception;
    PARSED_RULE ToriEnergy;
    PARSED_RULE ToriBurst;
    PARSED_RULE ToriPrecision;
    PARSED_RULE ToriExplosiveness;
    PARSED_RULE UkeStrength;
    PARSED_RULE UkeSpeed;
    PARSED_RULE UkeTiming;
    PARSED_RULE UkeStability;
    PARSED_RULE UkePerception;
    PARSED_RULE UkeEnergy;
    PARSED_RULE UkeBurst;
    PARSED_RULE UkePrecision;
    PARSED_RULE UkeExplosiveness;
    PARSED_RULE Characteristic;
    PARSED_RULE Profile;
    PARSED_RULE TechniqueProfile;
};
