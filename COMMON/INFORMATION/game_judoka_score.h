#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_vector_of_.h"

// The score of a bout: both fighters' koka, yuko, waza-ari, ippon and penalty counts (player 0
// first), the penalties of each kind, the names the penalty announcements use and the flag of
// the bout extended after an equality. It decides the winner and turns penalties into scores
// for the opponent. A plain value with a virtual table; only the five counts are reflected and
// streamed, each as a 32-bit count (2) followed by the two values.
class GAME_JUDOKA_SCORE
{
public:
    // The number of players.
    static constexpr INT32 PLAYER_COUNT = 2;
    // The penalty kinds: 0 non-salute, 1 non-combativity, 2 outside, 3 danger.
    static constexpr INT32 PENALTY_KIND_COUNT = 4;
    // The penalty count from which a player is disqualified.
    static constexpr INT32 HANSOKU_MAKE_PENALTY_COUNT = 4;

    typedef PRIMITIVE_VECTOR_OF_<INT32, PLAYER_COUNT> COUNT_VECTOR;

    // Empty names, everything reset.
    GAME_JUDOKA_SCORE();
    // Copies the extension flag, every count, the penalty kinds and both names.
    GAME_JUDOKA_SCORE(const GAME_JUDOKA_SCORE &other);
    // Copies everything the copy constructor copies.
    GAME_JUDOKA_SCORE &operator=(const GAME_JUDOKA_SCORE &other);
    virtual ~GAME_JUDOKA_SCORE() = default;

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const;

    // Returns the program-wide forced winner, -1 for none (the default).
    static INT32 GetForcedWinner();
    // Sets the forced winner that overrides every decision; -1 for none.
    static void SetForcedWinner(INT32 player_index);

    // Clears the extension flag, every count and the penalty kinds; the names stay.
    void Reset();

    // Add 1 to that count of the player; a player outside 0 and 1 is refused with the check
    // reported.
    void AddKoka(INT32 player_index);
    void AddYuko(INT32 player_index);
    void AddWazaAri(INT32 player_index);
    void AddIppon(INT32 player_index);
    // Records a penalty of the kind (0 to 3) for the player and its consequence for the
    // opponent: the first gives him a koka, the second a yuko for a koka, the third a waza-ari
    // for a yuko (and raises tactical event 2 for the player), every further one an ippon for a
    // waza-ari. A count taken away never goes below 0. A kind or a player outside is refused
    // with the check reported.
    void AddPenalty(INT32 penalty_kind, INT32 player_index);

    // Returns the winner: the forced winner when set; else the first player, 0 before 1, with
    // exactly one ippon or exactly two waza-ari; else the higher koka + 10 x yuko + 100 x
    // waza-ari, -1 when both are equal.
    INT32 GetWinner() const;
    // Tells whether the bout is decided: a player has exactly one ippon or exactly two
    // waza-ari, or the extension flag is set and GetWinner finds a winner.
    bool IsDecided() const;

    // Returns "Hansoku-make" when the player has 4 or more penalties, else "Shido"; the empty
    // text, with the check reported, for a player outside 0 and 1.
    FOREIGN_TEXT GetPenaltyLevelText(INT32 player_index) const;
    // Returns the translation of the kind's label ("nonsalute", "noncombativity", "outside",
    // "danger_penalty"; the empty label for any other kind) with the argument "player" set to
    // the player's name; the empty text, with the check reported, for a player outside 0 and 1.
    FOREIGN_TEXT GetPenaltyText(INT32 penalty_kind, INT32 player_index) const;

    // Returns the player's counts; the player is not checked.
    INT32 GetKokaCount(INT32 player_index) const { return KokaCount[player_index]; }
    INT32 GetYukoCount(INT32 player_index) const { return YukoCount[player_index]; }
    INT32 GetWazaAriCount(INT32 player_index) const { return WazaAriCount[player_index]; }
    INT32 GetIpponCount(INT32 player_index) const { return IpponCount[player_index]; }
    INT32 GetPenaltyCount(INT32 player_index) const { return PenaltyCount[player_index]; }
    // Returns how many penalties of the kind the player has; neither is checked.
    INT32 GetPenaltyKindCount(INT32 player_index, INT32 penalty_kind) const
    {
        return PenaltyKindCountTable[player_index][penalty_kind];
    }

    // Sets the flag of the bout extended without a time limit after an equality.
    void SetEqualityExtension(bool it_is_extended) { ItHasEqualityExtension = it_is_extended ? 1 : 0; }
    // Tells whether the bout is extended after an equality.
    bool HasEqualityExtension() const { return ItHasEqualityExtension != 0; }

    // Sets the name the penalty announcements use for the player; a player outside 0 and 1 is
    // refused with the check reported.
    void SetPlayerName(INT32 player_index, const FOREIGN_TEXT &name);
    // Returns the player's name; the player is not checked.
    const FOREIGN_TEXT &GetPlayerName(INT32 player_index) const { return PlayerNameTable[player_index]; }

    META_DECLARE_VALUE_CLASS()
    // Adds KokaCount, YukoCount, WazaAriCount, IpponCount and PenaltyCount.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Tells whether the index names a player, reporting the check when not.
    static bool IsPlayer(INT32 player_index);
    // Adds 1 to the player's count of the vector when the player is valid.
    static void AddOne(COUNT_VECTOR &count_vector, INT32 player_index);
    // Takes 1 from the player's count of the vector, not below 0.
    static void RemoveOne(COUNT_VECTOR &count_vector, INT32 player_index);
    // Tells whether the player has exactly one ippon or exactly two waza-ari.
    bool HasDecisiveScore(INT32 player_index) const;
    // Returns koka + 10 x yuko + 100 x waza-ari of the player.
    INT32 GetPoints(INT32 player_index) const;

    UINT8 ItHasEqualityExtension;
    COUNT_VECTOR KokaCount;
    COUNT_VECTOR YukoCount;
    COUNT_VECTOR WazaAriCount;
    COUNT_VECTOR IpponCount;
    COUNT_VECTOR PenaltyCount;
    INT32 PenaltyKindCountTable[PLAYER_COUNT][PENALTY_KIND_COUNT];
    FOREIGN_TEXT PlayerNameTable[PLAYER_COUNT];
};
