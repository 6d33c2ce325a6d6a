#pragma once

#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_combat_training_technique_index.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_identifier.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"

// The technique singleton: the 42 techniques and 72 training techniques with their
// identifiers and display names, the difficulty value and transition-zone length of each
// technique, and the per-player perform, resist and bonus values of the current bout.
// Per-player values are stored player-major, at player x 42 + technique. The training paths
// through the pair-state graph, which the training techniques name, belong to the graph's chart.
class GAME_COMBAT_TECHNIQUE_TABLE : public META_OBJECT
{
public:
    // The number of players.
    static constexpr INT32 PLAYER_COUNT = 2;

    // Fills both dictionaries, sizes the difficulty values and zone lengths (42 zeros each),
    // then reads "technique_difficulty_configuration.txt".
    GAME_COMBAT_TECHNIQUE_TABLE();
    // Releases the dictionaries.
    ~GAME_COMBAT_TECHNIQUE_TABLE() override;

    // Returns the singleton, creating it on first use.
    static GAME_COMBAT_TECHNIQUE_TABLE &GetInstance();
    // Releases the singleton; the next GetInstance makes and reads a new one.
    static void RemoveInstance();

    // The fixed tables, by index; an index outside the table reports the check and gives the
    // empty text (and technique -1 for the training table's technique column).

    // Returns the identifier of the technique ("O_GOSHI").
    static const char *GetTechniqueIdentifier(GAME_COMBAT_TECHNIQUE_INDEX technique_index);
    // Returns the display name of the technique ("O GOSHI").
    static FOREIGN_TEXT GetTechniqueDisplayName(GAME_COMBAT_TECHNIQUE_INDEX technique_index);
    // Returns the identifier of the training technique ("O_GOSHI_TWO").
    static const char *GetTrainingTechniqueIdentifier(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index);
    // Returns the display name of the training technique ("O Goshi 2").
    static FOREIGN_TEXT GetTrainingTechniqueDisplayName(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index);
    // Returns the technique the training technique belongs to.
    static GAME_COMBAT_TECHNIQUE_INDEX
    GetTechniqueIndexOfTrainingTechnique(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index);

    // Returns the name of the technique's motion ("ADAKA_JIME_WINNING"), which names its
    // pictures once "_WINNING" and "_PLAYING" are taken out.
    static const char *GetTechniqueMotionName(GAME_COMBAT_TECHNIQUE_INDEX technique_index);

    // Commands of the training techniques: the sequence letters of the path the advisory bars
    // show for performing or resisting each, stored when the training paths are read.

    // Returns the button command that performs (false) or resists (true) the training
    // technique, as glyphs of the button font in the current button names; empty when its path
    // was not read, and outside 0 to 71 (with the check reported).
    FOREIGN_TEXT GetCommandText(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index, bool it_is_resist) const;
    // Returns the same command by the names of its keys (GetButtonKeyText), the presses
    // separated by ", "; empty when a press has no key name or the path was not read.
    FOREIGN_TEXT GetCommandKeyText(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index,
                                   bool it_is_resist) const;
    // Returns the command that performs the training technique.
    FOREIGN_TEXT GetPerformCommandText(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index) const
    {
        return GetCommandText(training_index, false);
    }
    // Stores the command letters of a path: player one's sequence letters of each transition,
    // a blank between transitions. Nothing outside 0 to 71 (with the check reported).
    void SetCommandLetters(GAME_COMBAT_TRAINING_TECHNIQUE_INDEX training_index, bool it_is_resist,
                           const PRIMITIVE_TEXT &command_letters);

    // Look-ups by identifier.

    // Returns the technique of the identifier; -1 and the log line "GAME_COMBAT_TECHNIQUE_TABLE
    // error: %s \n" when it is unknown.
    GAME_COMBAT_TECHNIQUE_INDEX GetTechniqueIndex(const PRIMITIVE_TEXT &identifier);
    // Returns the training technique of the identifier; -1 and the log line
    // "GAME_COMBAT_TRAINING_TECHNIQUE_TABLE error: %s \n" when it is unknown.
    GAME_COMBAT_TRAINING_TECHNIQUE_INDEX GetTrainingTechniqueIndex(const PRIMITIVE_TEXT &identifier);
    // Returns the technique of a statistics name: every "P_ONE_", then every "P_TWO_",
    // "_FALL_1", "_FALL_2" and "_FALL" removed, the rest looked up as GetTechniqueIndex does.
    GAME_COMBAT_TECHNIQUE_INDEX GetTechniqueIndexOfStatisticsName(const PRIMITIVE_TEXT &name);

    // Difficulty configuration.

    // Reads a difficulty file: a header line, then per line a technique identifier, a decimal
    // difficulty value and a word whose first letter gives the zone length (L 3, M 2, S 1,
    // else -1). Lines are trimmed at their start and split at single blanks. A line with an
    // unknown identifier changes nothing; it and an unknown zone letter are reported with the
    // file and line. A missing file changes nothing.
    void ReadDifficultyConfiguration(const PRIMITIVE_TEXT &file_name);
    // Returns the difficulty value of the technique; 0 outside 0 to 41, with the check reported.
    INT32 GetTechniqueDifficulty(GAME_COMBAT_TECHNIQUE_INDEX technique_index) const;
    // Returns the zone length of the technique (a GAME_TRANSITION_ZONE_LENGTH, -1 for an
    // unknown letter); 0 outside 0 to 41, with the check reported.
    INT32 GetTechniqueZoneLength(GAME_COMBAT_TECHNIQUE_INDEX technique_index) const;

    // Per-player values of the current bout. For technique -1, perform and resist give 1.0
    // with an error log line and the bonus gives 0.0; any other index outside 0 to 41, or a
    // player outside 0 and 1, gives the same with the check reported. Setters store nothing
    // for such indexes.

    // Returns the perform value of the player's judoka for the technique.
    REAL32 GetPerformForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                           INT32 player_index) const;
    // Returns the resist value, against the player's attack with the technique, of the defender.
    REAL32 GetResistForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                          INT32 player_index) const;
    // Returns the player's technique weight of the technique times 0.05.
    REAL32 GetBonusForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index,
                                         INT32 player_index) const;
    // Stores the perform value.
    void SetPerformForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index, INT32 player_index,
                                         REAL32 value);
    // Stores the resist value.
    void SetResistForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index, INT32 player_index,
                                        REAL32 value);
    // Stores the bonus value.
    void SetBonusForTechniqueForPlayer(GAME_COMBAT_TECHNIQUE_INDEX technique_index, INT32 player_index,
                                       REAL32 value);

    META_DECLARE_CLASS()

private:
    typedef PRIMITIVE_DICTIONARY_OF_<INT32, PRIMITIVE_TEXT_IDENTIFIER> INDEX_DICTIONARY;

    // Returns the index of the identifier in the dictionary, -1 when it is absent.
    static INT32 FindIndex(INDEX_DICTIONARY &dictionary, const PRIMITIVE_TEXT &identifier);
    // Tells whether the technique and player address the per-player tables; reports the check
    // for indexes other than technique -1 that do not.
    static bool IsPlayerEntry(GAME_COMBAT_TECHNIQUE_INDEX technique_index, INT32 player_index);

    INDEX_DICTIONARY TechniqueDictionary;
    INDEX_DICTIONARY TrainingTechniqueDictionary;
    PRIMITIVE_ARRAY_OF_<INT32> DifficultyTable;
    REAL32 PerformTable[PLAYER_COUNT * GAME_COMBAT_TECHNIQUE_COUNT];
    REAL32 ResistTable[PLAYER_COUNT * GAME_COMBAT_TECHNIQUE_COUNT];
    REAL32 BonusTable[PLAYER_COUNT * GAME_COMBAT_TECHNIQUE_COUNT];
    PRIMITIVE_ARRAY_OF_<INT32> ZoneLengthTable;
    // Perform then resist letters, training technique-major.
    PRIMITIVE_TEXT CommandLetterTable[GAME_COMBAT_TRAINING_TECHNIQUE_COUNT * 2];
};
