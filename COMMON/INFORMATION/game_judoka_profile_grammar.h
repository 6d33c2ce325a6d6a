#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

// The grammar of the judoka profile files: any number of configurations, each the keyword
// "name", a computer name in upper case, any number of characteristics ("belt" and a belt
// colour, possibly empty, or "strength", "speed", "timing", "stability", "burst" or "stamina"
// and a signed integer), then any number of techniques ("technique", a technique name and a
// weight). White space and "--" comments up to their line feed are skipped between tokens.
// ParameterName, TextLiteral and IntegerValue are defined but no rule refers to them. The start
// rule is ComputerConfiguration.
class GAME_JUDOKA_PROFILE_GRAMMAR : public PARSED_GRAMMAR
{
public:
    META_DECLARE_CLASS()

    // Builds the rules, in the order of the members below.
    GAME_JUDOKA_PROFILE_GRAMMAR();
    // Clears the rules before they go.
    ~GAME_JUDOKA_PROFILE_GRAMMAR() override;

    // The rules, in their order of construction.
    PARSED_RULE Skip;
    PARSED_RULE ParameterName;
    PARSED_RULE TextLiteral;
    PARSED_RULE IntegerValue;
    PARSED_RULE ResourceName;
    PARSED_RULE BeltColor;
    PARSED_RULE Strength;
    PARSED_RULE Speed;
    PARSED_RULE Timing;
    PARSED_RULE Stability;
    PARSED_RULE Burst;
    PARSED_RULE Stamina;
    PARSED_RULE TechniqueWeight;
    PARSED_RULE ComputerName;
    PARSED_RULE TechniqueName;
    PARSED_RULE Characteristic;
    PARSED_RULE Technique;
    PARSED_RULE Configuration;
    PARSED_RULE ComputerConfiguration;
};
