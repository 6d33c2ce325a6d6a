#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

// The grammar of the sound-bank definition files: any number of banks, each "bank", its name,
// an optional "directory" and any number of sound definitions. Blanks and "--" comments up to
// their line feed are skipped around every named rule; keywords are matched where the item
// before them ended. The start rule is Script.
class AUDIO_SOUND_BANK_GRAMMAR : public PARSED_GRAMMAR
{
public:
    META_DECLARE_CLASS()

    // Builds the rules, in the order of the members below.
    AUDIO_SOUND_BANK_GRAMMAR();
    // Clears the rules before they go.
    ~AUDIO_SOUND_BANK_GRAMMAR() override;

    // The rules, in their order of construction.
    PARSED_RULE Skip;
    PARSED_RULE RealLiteral;
    PARSED_RULE IntegerLiteral;
    PARSED_RULE ResourceName;
    PARSED_RULE PathDirectory;
    PARSED_RULE BankName;
    PARSED_RULE BankDirectory;
    PARSED_RULE BankDirectoryName;
    PARSED_RULE Persistent;
    PARSED_RULE Looping;
    PARSED_RULE Flipping;
    PARSED_RULE Stereo;
    PARSED_RULE Spatial;
    PARSED_RULE Omnidirectional;
    PARSED_RULE SoundName;
    PARSED_RULE Volume;
    PARSED_RULE Frequency;
    PARSED_RULE Priority;
    PARSED_RULE MinimumDistance;
    PARSED_RULE MaximumDistance;
    PARSED_RULE Random;
    PARSED_RULE Probability;
    PARSED_RULE History;
    PARSED_RULE SampleName;
    PARSED_RULE Sound;
    PARSED_RULE Bank;
    PARSED_RULE Script;
};
