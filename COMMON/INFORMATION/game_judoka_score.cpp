/*
 * Keeps the running score of a two-player bout and works out who leads and whether the bout is
 * over. The Add methods raise the per-player counts, and AddPenalty also converts a player's
 * penalties into scores for the opponent. GetWinner and IsDecided derive their answer from these
 * counts at each call and store nothing. A forced winner, shared by every score object, takes
 * precedence in GetWinner. The text methods turn the penalty state into announcements, using the
 * names set beforehand.
 */
#include "COMMON/INFORMATION/game_judoka_score.h"

#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstring>

namespace
{
// One value for the whole program: it belongs to no score object, so Reset and copying leave it
// alone. It is stored unchecked, and -1 means that none is forced.
INT32 ForcedWinner = -1;

// Indexed by penalty kind, so the order must follow the kinds 0 to 3. The strings are translation
// labels, not text to display.
const char *const PenaltyLabelTable[GAME_JUDOKA_SCORE::PENALTY_KIND_COUNT] = {"nonsalute", "noncombativity",
                                                                              "outside", "danger_penalty"};
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_SCORE)

void GAME_JUDOKA_SCORE::DefineMetaType(META_TYPE &type)
{
    // The null argument stands where a class with a reflected base, such as
    // GAME_LESSON_DICTIONARY, passes the type of that base.
    DefineClassMetaType(type, "GAME_JUDOKA_SCORE", sizeof(GAME_JUDOKA_SCORE), nullptr);
}

void GAME_JUDOKA_SCORE::RegisterMetaMembers(META_TYPE &type)
{
    // The quoted names are independent of the members: renaming a member does not change the name
    // under which its attribute is registered.
    type.AddAttribute("KokaCount", META_FIELD_OFFSET(GAME_JUDOKA_SCORE, KokaCount),
                      COUNT_VECTOR::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("YukoCount", META_FIELD_OFFSET(GAME_JUDOKA_SCORE, YukoCount),
                      COUNT_VECTOR::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("WazaAriCount", META_FIELD_OFFSET(GAME_JUDOKA_SCORE, WazaAriCount),
                      COUNT_VECTOR::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("IpponCount", META_FIELD_OFFSET(GAME_JUDOKA_SCORE, IpponCount),
                      COUNT_VECTOR::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PenaltyCount", META_FIELD_OFFSET(GAME_JUDOKA_SCORE, PenaltyCount),
                      COUNT_VECTOR::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

GAME_JUDOKA_SCORE::GAME_JUDOKA_SCORE()
{
    // Only the plain fields need this; the names have already been built by their own
    // constructors.
    Reset();
}

// The names are first built empty, then filled with CopyFrom in the body. A new field has to be
// added here, in operator= and, if it belongs to the bout, in Reset.
GAME_JUDOKA_SCORE::GAME_JUDOKA_SCORE(const GAME_JUDOKA_SCORE &other)
    : ItHasEqualityExtension(other.ItHasEqualityExtension), KokaCount(other.KokaCount),
      YukoCount(other.YukoCount), WazaAriCount(other.WazaAriCount), IpponCount(other.IpponCount),
      PenaltyCount(other.PenaltyCount)
{
    std::memcpy(PenaltyKindCountTable, other.PenaltyKindCountTable, sizeof(PenaltyKindCountTable));
    for (INT32 player_index = 0; player_index < PLAYER_COUNT; ++player_index)
        PlayerNameTable[player_index].CopyFrom(other.PlayerNameTable[player_index]);
}

GAME_JUDOKA_SCORE &GAME_JUDOKA_SCORE::operator=(const GAME_JUDOKA_SCORE &other)
{
    // Leaving early on self-assignment keeps memcpy and CopyFrom from working with the same object
    // as source and target.
    if (this == &other)
        return *this;
    ItHasEqualityExtension = other.ItHasEqualityExtension;
    KokaCount = other.KokaCount;
    YukoCount = other.YukoCount;
    WazaAriCount = other.WazaAriCount;
    IpponCount = other.IpponCount;
    PenaltyCount = other.PenaltyCount;
    std::memcpy(PenaltyKindCountTable, other.PenaltyKindCountTable, sizeof(PenaltyKindCountTable));
    for (INT32 player_index = 0; player_index < PLAYER_COUNT; ++player_index)
        PlayerNameTable[player_index].CopyFrom(other.PlayerNameTable[player_index]);
    return *this;
}

META_TYPE *GAME_JUDOKA_SCORE::GetMetaType() const
{
    return GetStaticMetaType();
}

INT32 GAME_JUDOKA_SCORE::GetForcedWinner()
{
    return ForcedWinner;
}

void GAME_JUDOKA_SCORE::SetForcedWinner(INT32 player_index)
{
    ForcedWinner = player_index;
}

void GAME_JUDOKA_SCORE::Reset()
{
    ItHasEqualityExtension = 0;
    for (INT32 player_index = 0; player_index < PLAYER_COUNT; ++player_index)
    {
        KokaCount[player_index] = 0;
        YukoCount[player_index] = 0;
        WazaAriCount[player_index] = 0;
        IpponCount[player_index] = 0;
        PenaltyCount[player_index] = 0;
        for (INT32 &kind_count : PenaltyKindCountTable[player_index])
            kind_count = 0;
    }
}

bool GAME_JUDOKA_SCORE::IsPlayer(INT32 player_index)
{
    VALIDATE(player_index >= 0 && player_index < PLAYER_COUNT);
    // The range is tested again after VALIDATE so that the callers get a result and can refuse the
    // index.
    return player_index >= 0 && player_index < PLAYER_COUNT;
}

void GAME_JUDOKA_SCORE::AddOne(COUNT_VECTOR &count_vector, INT32 player_index)
{
    if (IsPlayer(player_index))
        ++count_vector[player_index];
}

// The index is not checked here; AddPenalty, the caller, has already done it.
void GAME_JUDOKA_SCORE::RemoveOne(COUNT_VECTOR &count_vector, INT32 player_index)
{
    if (count_vector[player_index] > 0)
        --count_vector[player_index];
}

void GAME_JUDOKA_SCORE::AddKoka(INT32 player_index)
{
    AddOne(KokaCount, player_index);
}

void GAME_JUDOKA_SCORE::AddYuko(INT32 player_index)
{
    AddOne(YukoCount, player_index);
}

void GAME_JUDOKA_SCORE::AddWazaAri(INT32 player_index)
{
    AddOne(WazaAriCount, player_index);
}

void GAME_JUDOKA_SCORE::AddIppon(INT32 player_index)
{
    AddOne(IpponCount, player_index);
}

void GAME_JUDOKA_SCORE::AddPenalty(INT32 penalty_kind, INT32 player_index)
{
    VALIDATE(penalty_kind >= 0 && penalty_kind < PENALTY_KIND_COUNT);
    // The kind is tested first, so a bad kind returns before the player is looked at. Nothing has
    // been counted at this point, and a refused call leaves the score as it was.
    if (penalty_kind < 0 || penalty_kind >= PENALTY_KIND_COUNT || !IsPlayer(player_index))
        return;
    // Gives 1 for player 0 and 0 for player 1, which holds only because the player has been
    // checked above.
    const INT32 opponent_index = 1 - player_index;
    // The total over all kinds chooses the consequence, so an outside penalty after a non-salute
    // counts as the second. The kind only feeds its own tally.
    const INT32 penalty_count = ++PenaltyCount[player_index];
    ++PenaltyKindCountTable[player_index][penalty_kind];
    // Each step replaces the previous award by the next higher one. Against an opponent with no
    // score, the first four penalties leave him with 1 koka, then 1 yuko, then 1 waza-ari, then 1
    // ippon. Scores he earned himself stay: with 1 koka of his own he has 2 after the first
    // penalty, then 1 koka and 1 yuko after the second.
    switch (penalty_count)
    {
    case 1:
        ++KokaCount[opponent_index];
        break;
    case 2:
        ++YukoCount[opponent_index];
        RemoveOne(KokaCount, opponent_index);
        break;
    case 3:
        ++WazaAriCount[opponent_index];
        RemoveOne(YukoCount, opponent_index);
        // The event carries the penalised player, not the opponent who receives the waza-ari.
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(
            GAME_TACTICAL_ADVISOR_SYSTEM::THIRD_SHIDO_EVENT, player_index);
        break;
    default:
        ++IpponCount[opponent_index];
        RemoveOne(WazaAriCount, opponent_index);
        break;
    }
}

bool GAME_JUDOKA_SCORE::HasDecisiveScore(INT32 player_index) const
{
    return IpponCount[player_index] == 1 || WazaAriCount[player_index] == 2;
}

INT32 GAME_JUDOKA_SCORE::GetPoints(INT32 player_index) const
{
    // The weights rank the scores as long as the koka and yuko counts stay below 10: 1 waza-ari
    // gives 100 and beats 2 yuko and 3 koka, which give 23. Ippon has no part in the sum.
    return KokaCount[player_index] + 10 * YukoCount[player_index] + 100 * WazaAriCount[player_index];
}

INT32 GAME_JUDOKA_SCORE::GetWinner() const
{
    // Tested before the counts, so a forced winner is returned even against a player with an
    // ippon.
    if (ForcedWinner != -1)
        return ForcedWinner;
    if (HasDecisiveScore(0))
        return 0;
    if (HasDecisiveScore(1))
        return 1;
    const INT32 points = GetPoints(0);
    const INT32 opponent_points = GetPoints(1);
    if (points > opponent_points)
        return 0;
    if (opponent_points > points)
        return 1;
    return -1;
}

bool GAME_JUDOKA_SCORE::IsDecided() const
{
    // Without the extension, a mere lead on points does not end the bout. With it, the first
    // difference does: 1 koka to 0 is enough. A forced winner counts only through GetWinner, hence
    // only during the extension.
    return HasDecisiveScore(0) || HasDecisiveScore(1) || (HasEqualityExtension() && GetWinner() != -1);
}

FOREIGN_TEXT GAME_JUDOKA_SCORE::GetPenaltyLevelText(INT32 player_index) const
{
    FOREIGN_TEXT text;
    // A player without penalties also gets "Shido", so call this once a penalty has been given.
    if (IsPlayer(player_index))
        text.SetFromText(PenaltyCount[player_index] >= HANSOKU_MAKE_PENALTY_COUNT ? "Hansoku-make" : "Shido");
    return text;
}

FOREIGN_TEXT GAME_JUDOKA_SCORE::GetPenaltyText(INT32 penalty_kind, INT32 player_index) const
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    // The player is tested first, so a bad index is reported even when there is no foreign system.
    if (!IsPlayer(player_index) || system == nullptr)
        return FOREIGN_TEXT();
    PRIMITIVE_NAME label;
    // For an unknown kind the label stays empty and the translation is still requested with it.
    if (penalty_kind >= 0 && penalty_kind < PENALTY_KIND_COUNT)
        label.SetText(PenaltyLabelTable[penalty_kind]);
    return system->GetTranslationWithArgument(label,
                                              FOREIGN_ARGUMENT("player", PlayerNameTable[player_index]));
}

void GAME_JUDOKA_SCORE::SetPlayerName(INT32 player_index, const FOREIGN_TEXT &name)
{
    if (IsPlayer(player_index))
        PlayerNameTable[player_index].CopyFrom(name);
}
