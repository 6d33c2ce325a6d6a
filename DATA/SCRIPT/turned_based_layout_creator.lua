-- The screens of the turn-based explanations. The panel calls "Initialize" once loaded, then,
-- for each screen, the function of the screen's name, "MessageForNextPanel" and, when the
-- explanation waits for the player, "MessageToRestartGame". A screen is named after its event,
-- after the neutral state it explains, or after the transition ("<STATE>_TO_<STATE>") the pair
-- plays into a state the bout stops in. The names the graph makes are listed, with their kind and
-- technique, in "turn_based_graph.lua", which the data tool makes from the graph: each one without
-- a screen written here gets its kind's screen (at the end of this file).
#include "turned_based_screen_parts.lua"
#include "turn_based_graph.lua"

function Initialize(panel)
    SetElementExtents(panel)
end

function MessageForNextPanel(panel)
    ShowNextMessage(panel)
end

function MessageToRestartGame(panel)
    ShowRestartMessage(panel)
end

-- The events, by index.
MISS_TIMING = Screen("MISS_TIMING", "TB_MISS_TIMING_TEXT", {{CueRow(0)}, {CueTarget(0)}}, nil, true)
TWO_PERFECT = Screen("TWO_PERFECT", "TB_TWO_PERFECT_TEXT", {{CueRow(0)}, {CueRow(3)}}, nil, true)
NO_BUTTON_PRESSED = Screen("NO_BUTTON_PRESSED", "TB_NO_BUTTON_TEXT", {{CueRow(0)}, {CueRow(3)}})
FIRST_TECHNIQUE = Screen("FIRST_TECHNIQUE", "TB_FIRST_TECHNIQUE_TEXT", {{Hud(TOTAL_SCORE_ENTRY)}})
IPPON = Screen("IPPON", "TB_IPPON_TEXT", {{Hud(SCORE_ENTRY)}})
WAZA_ARI = Screen("WAZA_ARI", "TB_WAZA_ARI_TEXT", {{Hud(SCORE_ENTRY)}})
KOKA = Screen("KOKA", "TB_KOKA_TEXT", {{Hud(SCORE_ENTRY)}})
YUKO = Screen("YUKO", "TB_YUKO_TEXT", {{Hud(SCORE_ENTRY)}})
FIRST_TIME_IN_DOJO = Screen("FIRST_TIME_IN_DOJO", "TB_WELCOME_TEXT",
                            {{Hud(NAME_ENTRY), Hud(STAMINA_ENTRY), Hud(ROUND_ENTRY)}, {Hud(TIME_ENTRY)}}, "HOLDING")
NON_INTERRUPTIBLE_STATE = Screen("NON_INTERRUPTIBLE_STATE", "TB_NON_INTERRUPTIBLE_TEXT", {PLAYER_CUES})
OUT_OF_AREA_SHIDO = Screen("OUT_OF_AREA_SHIDO", "TB_OUT_OF_AREA_TEXT", {{Hud(PENALTY_ENTRY)}})
NON_COMBATIVITY_SHIDO = Screen("NON_COMBATIVITY_SHIDO", "TB_NON_COMBATIVITY_TEXT", {{Hud(PENALTY_ENTRY)}})
NOT_BOW_SHIDO = Screen("NOT_BOW_SHIDO", "TB_NOT_BOW_TEXT", {{Hud(PENALTY_ENTRY)}})
STAMINA_BELOW_FIRST_THRESHOLD = Screen("STAMINA_BELOW_FIRST_THRESHOLD", "TB_STAMINA_FIRST_TEXT",
                                       {{Hud(STAMINA_ENTRY)}})
STAMINA_BELOW_SECOND_THRESHOLD = Screen("STAMINA_BELOW_SECOND_THRESHOLD", "TB_STAMINA_SECOND_TEXT",
                                        {{Hud(STAMINA_ENTRY)}})
FIRST_MIDDLE_SCORE = Screen("FIRST_MIDDLE_SCORE", "TB_MIDDLE_SCORE_TEXT", {{Hud(SCORE_BAR_ENTRY)}})
PERFECT_TIMING = Screen("PERFECT_TIMING", "TB_PERFECT_TIMING_TEXT", {{CueRow(0)}, {CueTarget(0)}}, nil, true)
TECHNIQUE_FAILURE = Screen("TECHNIQUE_FAILURE", "TB_TECHNIQUE_FAILURE_TEXT", {{CueRow(0)}})
HIDDEN_INPUT = Screen("HIDDEN_INPUT", "TB_HIDDEN_INPUT_TEXT", {{CueRow(0)}}, nil, true)
LOCK = Screen("LOCK", "TB_LOCK_TEXT", {{CueRow(0)}, {CueRow(3)}})
DODGE = Screen("DODGE", "TB_DODGE_TEXT", {PLAYER_CUES})
COUNTER = Screen("COUNTER", "TB_COUNTER_TEXT", {PLAYER_CUES})
EASY_TECHNIQUE = Screen("EASY_TECHNIQUE", "TB_EASY_TEXT", {{CueRow(0)}})
MEDIUM_TECHNIQUE = Screen("MEDIUM_TECHNIQUE", "TB_MEDIUM_TEXT", {{CueRow(0)}})
HARD_TECHNIQUE = Screen("HARD_TECHNIQUE", "TB_HARD_TEXT", {{CueRow(0)}})
SHORT_TECHNIQUE = Screen("SHORT_TECHNIQUE", "TB_SHORT_TEXT", {{CueRow(0)}})
LONG_TECHNIQUE = Screen("LONG_TECHNIQUE", "TB_LONG_TEXT", {{CueRow(0)}})

-- The neutral states: the grip, the player's moves, and the steps aside.
HOLDING = Screen("TB_HOLDING_TITLE", "TB_HOLDING_TEXT", {PLAYER_CUES})
P_ONE_PUSHING = Screen("TB_MOVE_TITLE", "TB_PUSHING_TEXT", {PLAYER_CUES})
P_ONE_PULLING = Screen("TB_MOVE_TITLE", "TB_PULLING_TEXT", {PLAYER_CUES})
P_ONE_TURNING_CLOCKWISE = Screen("TB_MOVE_TITLE", "TB_TURNING_TEXT", {PLAYER_CUES})
P_ONE_TURNING_COUNTERCLOCKWISE = Screen("TB_MOVE_TITLE", "TB_TURNING_TEXT", {PLAYER_CUES})
P_ONE_DODGING_HIP = Screen("DODGE", "TB_DODGED_TEXT", {PLAYER_CUES})
P_ONE_DODGING_FOOT = Screen("DODGE", "TB_DODGED_TEXT", {PLAYER_CUES})
P_ONE_DODGING_HAND = Screen("DODGE", "TB_DODGED_TEXT", {PLAYER_CUES})
P_ONE_DODGING_SACRIFICE = Screen("DODGE", "TB_DODGED_TEXT", {PLAYER_CUES})
P_TWO_DODGING_HIP = Screen("DODGE", "TB_PARTNER_DODGED_TEXT", {PARTNER_CUES})
P_TWO_DODGING_FOOT = Screen("DODGE", "TB_PARTNER_DODGED_TEXT", {PARTNER_CUES})
P_TWO_DODGING_HAND = Screen("DODGE", "TB_PARTNER_DODGED_TEXT", {PARTNER_CUES})
P_TWO_DODGING_SACRIFICE = Screen("DODGE", "TB_PARTNER_DODGED_TEXT", {PARTNER_CUES})

-- The first throw of each family as it lands, the player's and his partner's.
P_ONE_HIP_ENTRY_TO_P_ONE_O_GOSHI = Screen("TB_THROW_TITLE", "TB_THROW_TEXT", {{Hud(TOTAL_SCORE_ENTRY)}})
P_ONE_FOOT_ENTRY_TO_P_ONE_O_SOTO_GARI = Screen("TB_THROW_TITLE", "TB_THROW_TEXT", {{Hud(TOTAL_SCORE_ENTRY)}})
P_ONE_HAND_ENTRY_TO_P_ONE_IPPON_SEOI_NAGE_STANDING =
    Screen("TB_THROW_TITLE", "TB_THROW_TEXT", {{Hud(TOTAL_SCORE_ENTRY)}})
P_TWO_HIP_ENTRY_TO_P_TWO_O_GOSHI = Screen("TB_THROW_TITLE", "TB_PARTNER_THROW_TEXT", {{Hud(PARTNER_SCORE_ENTRY)}})
P_TWO_FOOT_ENTRY_TO_P_TWO_O_SOTO_GARI = Screen("TB_THROW_TITLE", "TB_PARTNER_THROW_TEXT",
                                               {{Hud(PARTNER_SCORE_ENTRY)}})
P_TWO_HAND_ENTRY_TO_P_TWO_IPPON_SEOI_NAGE_STANDING =
    Screen("TB_THROW_TITLE", "TB_PARTNER_THROW_TEXT", {{Hud(PARTNER_SCORE_ENTRY)}})

-- The screens of the graph's names, by kind: the title, what to do and the groups of parts of
-- the HUD framed, the player's (leader 0, or neither) then his partner's (leader 1). The
-- explanation is the technique's own ("TB_" and its identifier), or what to do when it has none.
local PLAYER_SCORE = {Hud(TOTAL_SCORE_ENTRY)}
local PARTNER_SCORE = {Hud(PARTNER_SCORE_ENTRY)}
local BOTH_ROWS = {{CueRow(0)}, {CueRow(3)}}
KIND_SCREENS = {
    move = {Titles = {"TB_MOVE_TITLE", "TB_MOVE_TITLE"}, Hows = {"TB_HOLDING_TEXT", "TB_PARTNER_MOVE_TEXT"},
            Groups = {{PLAYER_CUES}, {PARTNER_CUES}}},
    entry = {Titles = {"TB_ATTEMPT_TITLE", "TB_PARTNER_ATTEMPT_TITLE"},
             Hows = {"TB_ATTEMPT_TEXT", "TB_PARTNER_ATTEMPT_TEXT"}, Groups = {{PLAYER_CUES}, {PARTNER_CUES}}},
    finish = {Titles = {"TB_THROW_TITLE", "TB_THROW_TITLE"}, Hows = {"TB_THROW_TEXT", "TB_PARTNER_THROW_TEXT"},
              Groups = {{PLAYER_SCORE}, {PARTNER_SCORE}}},
    answer = {Titles = {"COUNTER", "COUNTER"}, Hows = {"TB_COUNTERED_TEXT", "TB_PARTNER_COUNTER_TEXT"},
              Groups = {{PLAYER_SCORE}, {PARTNER_CUES}}},
    dodge = {Titles = {"DODGE", "DODGE"}, Hows = {"TB_DODGED_TEXT", "TB_PARTNER_DODGED_TEXT"},
             Groups = {{PLAYER_CUES}, {PARTNER_CUES}}},
    ground = {Titles = {"TB_DUEL_TITLE", "TB_DUEL_TITLE"}, Hows = {"TB_DUEL_TEXT", "TB_DUEL_TEXT"},
              Groups = {BOTH_ROWS, BOTH_ROWS}},
    exit = {Titles = {"TB_EXIT_TITLE", "TB_EXIT_TITLE"}, Hows = {"TB_EXIT_TEXT", "TB_EXIT_TEXT"},
            Groups = {{PLAYER_SCORE}, {PARTNER_SCORE}}},
}

-- The screen of a row of the graph's list, by its kind.
function GraphScreen(row)
    local kind = KIND_SCREENS[row.Kind]
    local side = 1
    if row.Leader == 1 then
        side = 2
    end
    if row.Technique == "" then
        return Screen(kind.Titles[side], kind.Hows[side], kind.Groups[side])
    end
    return Screen(kind.Titles[side], "TB_" .. row.Technique, kind.Groups[side], nil, false, kind.Hows[side])
end

-- Every name of the graph's list that no screen above explains gets its kind's; a screen
-- written below replaces it.
local screens = getfenv(1)
for _, row in ipairs(TURN_BASED_GRAPH) do
    if rawget(screens, row.Name) == nil then
        screens[row.Name] = GraphScreen(row)
    end
end
