/*
 * Checks the computer opponent's Lua script by asking it for a transition in one state after
 * another and comparing the name and timing it gives with the expected ones. The judoka and level
 * texts go through DATA_JUDOKA_LIST, which generates the scripts. The fixture puts the common
 * script into one of them, preprocesses it and runs it over a graph of plain Lua tables, while the
 * InTheGame tests mount the generated files and drive the engine's controller over real states. A
 * script counts from question to question, so the order of the questions in a case matters. The
 * chart and the technique table are singletons, so the InTheGame tests clear the current state,
 * and any bonus they set, before they end.
 */
#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "SCRIPT/COMMON/LUA/TEST/lua_script_test.h"
#include "TOOLS/DATA/READER/data_judoka_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The pair's states and transitions as Lua tables that answer the script functions the graph
// offers. Each transition has a name and its set bits; a state answers the transitions of the
// filtered table of its index (none for any other index) and notes every index asked.
const char FAKE_GRAPH[] = R"(
function MakeTransition(name, bits, bonuses, target)
    local transition = { Name = name, Bits = {}, Bonuses = bonuses or {}, Target = target }
    for index = 1, #bits do
        transition.Bits[bits[index]] = true
    end
    function transition:GetProperty(bit) return self.Bits[bit] == true end
    function transition:IsDodge() return self.Bits[12] == true end
    function transition:SetAIQualityTiming(quality) self.Timing = quality end
    function transition:GetTechniqueBonus(player) return self.Bonuses[player] or 0 end
    function transition:GetTargetState() return self.Target end
    return transition
end

function MakeState(name, state_type, tables, bonuses)
    local state = { Bonuses = bonuses or {} }
    function state:GetFilteredTransitions(index, player)
        AskedTables = AskedTables .. index .. " "
        local transitions = tables[index] or {}
        return transitions, #transitions
    end
    function state:IsHolding() return name == "HOLDING" end
    function state:GetStateType() return state_type end
    function state:GetAIStrength() return Strength end
    function state:GetTechniqueBonus(player) return self.Bonuses[player] or 0 end
    return state
end

-- Player one's and player two's moves and attacks out of the hold, each in the table of the
-- player who leads its target.
function MakeHoldingTables(one, two)
    return { [17] = { MakeTransition(one .. "_PUSHING", { 1 }), MakeTransition(one .. "_PULLING", { 0 }),
                      MakeTransition(one .. "_ARM", { 7 }), MakeTransition(one .. "_HIP", { 8 }),
                      MakeTransition(one .. "_LEG", { 9 }) },
             [18] = { MakeTransition(two .. "_PUSHING", { 1 }), MakeTransition(two .. "_PULLING", { 0 }),
                      MakeTransition(two .. "_ARM", { 7 }), MakeTransition(two .. "_HIP", { 8 }),
                      MakeTransition(two .. "_LEG", { 9 }) } }
end

-- An attempt of the leader: the throw on his button, or back to the hold (led by nobody, so in
-- both tables).
function MakeAttemptTables(leader_table, leader)
    local back = MakeTransition("TO_HOLDING", {})
    local tables = { [17] = { back }, [18] = { back } }
    tables[leader_table] = { MakeTransition(leader .. "_THROW", { 4, 8, 15 }), back }
    return tables
end

States = {
    HOLDING = MakeState("HOLDING", 0, MakeHoldingTables("P_ONE", "P_TWO")),
    P_ONE_ATTEMPT = MakeState("P_ONE_ATTEMPT", 7, MakeAttemptTables(17, "P_ONE")),
    P_TWO_ATTEMPT = MakeState("P_TWO_ATTEMPT", 7, MakeAttemptTables(18, "P_TWO")),
    P_ONE_FINISHING = MakeState("P_ONE_FINISHING", 5, MakeAttemptTables(17, "P_ONE")),
    P_ONE_THROW = MakeState("P_ONE_THROW", 8, { [17] = { MakeTransition("TO_HOLDING", {}) } }),
    P_ONE_PUSHING = MakeState("P_ONE_PUSHING", 4, { [17] = { MakeTransition("TO_HOLDING", {}) } }),
    -- A set-up with its entries: back to the hold, the hip and the leg.
    P_ONE_PULLING = MakeState("P_ONE_PULLING", 4, { [17] = { MakeTransition("TO_HOLDING", {}),
        MakeTransition("P_ONE_HIP_AFTER_PULL", { 8 }), MakeTransition("P_ONE_LEG_AFTER_PULL", { 9 }) } }),
    -- An entry of three finishes, the technique bonus of each per player.
    P_ONE_ENTRY = MakeState("P_ONE_ENTRY", 7, { [17] = {
        MakeTransition("P_ONE_FIRST", { 4, 8 }, { [0] = 0.05, [1] = 0.15 }),
        MakeTransition("P_ONE_SECOND", { 4, 9 }, { [0] = 0.15, [1] = 0.05 }),
        MakeTransition("P_ONE_THIRD", { 4, 7 }, { [0] = 0.15, [1] = 0.05 }),
        MakeTransition("TO_HOLDING", {}) } }),
}

-- The same transitions for both players, as for targets led by nobody.
function Both(transitions)
    return { [17] = transitions, [18] = transitions }
end

-- The other's attempts with the answers of each player out of them: out of player one's hip
-- entry player two's tani otoshi (leg) and yoko guruma (hip, which player two weights), then his
-- dodge; out of player two's hip entry player one's two counters, which he weights not, and his
-- dodge; out of player one's hand entry player two's dodge alone.
function MakeAnsweredAttemptTables(leader_table, leader, other, bonuses)
    local back = MakeTransition("TO_HOLDING", {})
    local tables = { [leader_table] = { MakeTransition(leader .. "_O_GOSHI", { 4, 8, 15 }), back } }
    tables[35 - leader_table] = { MakeTransition(other .. "_TANI_OTOSHI", { 11, 9, 15 }),
                                  MakeTransition(other .. "_YOKO_GURUMA", { 11, 8, 15 }, bonuses),
                                  MakeTransition(other .. "_DODGING_HIP", { 12, 15 }), back }
    return tables
end
States.P_ONE_HIP_ENTRY = MakeState("P_ONE_HIP_ENTRY", 7,
    MakeAnsweredAttemptTables(17, "P_ONE", "P_TWO", { [1] = 0.1 }))
States.P_TWO_HIP_ENTRY = MakeState("P_TWO_HIP_ENTRY", 7, MakeAnsweredAttemptTables(18, "P_TWO", "P_ONE", {}))
-- Out of player one's foot entry two counters player two weights alike, then the dodge; out of
-- his sacrifice entry a counter player two weights not, and no dodge.
States.P_ONE_FOOT_ENTRY = MakeState("P_ONE_FOOT_ENTRY", 7, { [17] = { MakeTransition("P_ONE_SWEEP", { 4, 9 }) },
    [18] = { MakeTransition("P_TWO_TANI_OTOSHI", { 11, 9 }, { [1] = 0.05 }),
             MakeTransition("P_TWO_O_SOTO_GEISHI", { 11, 9 }, { [1] = 0.05 }),
             MakeTransition("P_TWO_DODGING_FOOT", { 12 }) } })
States.P_ONE_SACRIFICE_ENTRY = MakeState("P_ONE_SACRIFICE_ENTRY", 7, {
    [17] = { MakeTransition("P_ONE_SUMI_GAESHI", { 4, 8 }) }, [18] = { MakeTransition("P_TWO_TANI_OTOSHI", { 11, 9 }) } })
States.P_ONE_HAND_ENTRY = MakeState("P_ONE_HAND_ENTRY", 7, { [17] = { MakeTransition("P_ONE_SEOI_NAGE", { 4, 7 }) },
    [18] = { MakeTransition("P_TWO_DODGING_HAND", { 12, 15 }), MakeTransition("TO_HOLDING", {}) } })

-- The ground, each way in: the duel's state, whose technique player one weights 2 (a bonus of
-- 0.1) and player two not; the attempt whose arm press goes down; the holds whose ground entry
-- is a transition straight into the duel (an arm entry too), one into that attempt, a lock whose
-- target is unknown (weighted 1 by its own technique), or the turn, whose own step goes down and
-- which also opens an arm entry; a move and the other's attempt that open it. The steps into the
-- duel carry no technique of their own, as the engine's out of a move.
States.P_ONE_LOCK_PLAYING = MakeState("P_ONE_LOCK_PLAYING", 9, {}, { [0] = 0.1 })
function MakeGroundStep(name)
    return MakeTransition(name, { 10 }, {}, States.P_ONE_LOCK_PLAYING)
end
States.P_ONE_LOCK_ATTEMPT = MakeState("P_ONE_LOCK_ATTEMPT", 7, Both({ MakeGroundStep("P_ONE_LOCK_DOWN"),
    MakeTransition("TO_HOLDING", {}) }))
States.P_ONE_TURNING = MakeState("P_ONE_TURNING", 4, Both({ MakeTransition("TO_HOLDING", {}),
    MakeTransition("P_ONE_ARM_AFTER_TURN", { 7 }), MakeGroundStep("P_ONE_BEHIND") }))
function MakeGroundHold(ground_entry)
    return MakeState("HOLDING", 0, Both({ MakeTransition("P_ONE_PUSHING", { 1 }),
        MakeTransition("P_ONE_ARM", { 7 }), ground_entry, MakeTransition("P_ONE_HIP", { 8 }) }))
end
GroundHolds = {
    STRAIGHT = MakeGroundHold(MakeTransition("P_ONE_FLYING_LOCK", { 7 }, {}, States.P_ONE_LOCK_PLAYING)),
    THROUGH_ATTEMPT = MakeGroundHold(MakeTransition("P_ONE_LOCK_GRIP", {}, {}, States.P_ONE_LOCK_ATTEMPT)),
    LOCK = MakeGroundHold(MakeTransition("P_ONE_LOCK_PRESS", { 10 }, { [0] = 0.05 })),
    THROUGH_TURN = MakeGroundHold(MakeTransition("P_ONE_TURNING", { 2 }, {}, States.P_ONE_TURNING)),
}
States.P_TWO_ENTRY_OPEN = MakeState("P_TWO_ENTRY_OPEN", 7, { [18] = { MakeTransition("P_TWO_THROW", { 4, 8 }) },
    [17] = { MakeTransition("P_ONE_COUNTER", { 11, 9 }, { [0] = 0.05 }),
             MakeTransition("P_ONE_ARM_DOWN", {}, {}, States.P_ONE_LOCK_PLAYING),
             MakeTransition("P_ONE_DODGE", { 12 }) } })

-- Asks the script in the state for the player at the AI strength: the answer's name, "@" and
-- the timing it was given, or "nil".
function Ask(state_name, player, strength)
    Strength = strength
    AskedTables = ""
    local transition = GetTransition(States[state_name], player)
    if transition == nil then
        return "nil"
    end
    local answer = transition.Name
    if transition.Timing ~= nil then
        answer = answer .. "@" .. transition.Timing
        transition.Timing = nil
    end
    return answer
end

-- Draws are refused: a bout must repeat with the engine's seeded delays alone.
math.random = function() error("a random number was drawn") end
math.randomseed = math.random
)";

// Three judokas: a hip-then-leg fighter who attacks on every second decision, an arm fighter
// who attacks every time, and a leg-then-hip fighter who sets every second attack up with a
// pull, then a push.
const char JUDOKAS[] = "judoka hipper\n    characteristics 2 2 2 2 2 2\n    belt black\n    buttons hip leg\n"
                       "    attack_every 2\n    timing_skill 0.1 0.25 0.5 1\n"
                       "judoka armer\n    characteristics 2 2 2 2 2 2\n    belt black\n    buttons arm\n"
                       "    attack_every 1\n    timing_skill 0.3 0.4 0.6 0.8\n"
                       "judoka setter\n    characteristics 2 2 2 2 2 2\n    belt black\n    buttons leg hip\n"
                       "    set_ups pull push\n    attack_every 1\n    timing_skill 0.5 0.5 0.5 0.5\n";
// One line for each of the levels 1 to 4, alike but for the first number, so that any difference
// between levels in these tests comes from the judoka's script: its four timing_skill values and
// what it does with the level.
const char LEVELS[] = "1 0 100 1 1 1 1\n2 0 100 1 1 1 1\n3 0 100 1 1 1 1\n4 0 100 1 1 1 1\n";

// Returns the whole file as one string. A file that cannot be opened gives an empty string and no
// failure here, so the failure shows up later, where the text is used.
std::string ReadSourceFile(const char *relative_path)
{
    // The path starts at DIZA_SOURCE_DIR, not at the working directory, and binary mode keeps the
    // line ends as they are on disk.
    std::ifstream stream(std::string(DIZA_SOURCE_DIR) + "/" + relative_path, std::ios::binary);
    std::ostringstream text;
    // Inserting the stream buffer copies every byte, spaces and line ends included, which reading
    // with >> would drop.
    text << stream.rdbuf();
    return text.str();
}

// The files the data tool makes of the judokas and levels above.
DATA_GENERATED_FILE_TABLE MakeJudokaFiles()
{
    // A folder of the test's own holds the two source texts. The table is returned by value, so
    // the caller needs neither the folder nor the list afterwards.
    DATA_TEST_FOLDER folder;
    // Both texts are written before Read, which is given only the DATA folder and finds them there
    // by their names.
    folder.WriteData("RULES/judokas.txt", JUDOKAS);
    folder.WriteData("RULES/levels.txt", LEVELS);
    DATA_REPORT report;
    DATA_JUDOKA_LIST list;
    // EXPECT and not ASSERT: gtest's ASSERT macros return from the function without a value, so
    // they do not compile in a function that returns one. The report's text tells what was
    // refused.
    EXPECT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE generated;
    list.WriteFiles(generated);
    return generated;
}

// Takes the length from the array and not from a terminator, so the bytes need no closing zero and
// a zero among them would be kept.
std::string GetText(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    return std::string(reinterpret_cast<const char *>(bytes.GetItemArray()), size_t(bytes.GetItemCount()));
}

// The judoka's script as the data tool makes it, with DATA/AI/ai_common.lua in place of its
// include, through the script preprocessor, compiled and run in the script after the fakes.
class DataAiCommonScript : public LUA_SCRIPT_TEST
{
protected:
    // Gives a new script at each call, so that what a script counts (decisions, attacks, attempts,
    // turns) starts afresh for each case that loads one.
    LUA_SCRIPT_REF LoadJudokaScript(const std::string &key)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteData("RULES/judokas.txt", JUDOKAS);
        folder.WriteData("RULES/levels.txt", LEVELS);
        DATA_REPORT report;
        DATA_JUDOKA_LIST list;
        EXPECT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
        DATA_GENERATED_FILE_TABLE generated;
        list.WriteFiles(generated);
        // The file is looked up by the name the list itself gives for the key, so the test does
        // not repeat how script files are named.
        const PRIMITIVE_UINT8_ARRAY &bytes = generated[DATA_JUDOKA_LIST::GetScriptFileName(key)];
        std::string source(reinterpret_cast<const char *>(bytes.GetItemArray()),
                           size_t(bytes.GetItemCount()));
        // The line is searched for exactly as generated, quotes and line end included, so that the
        // replacement takes out the whole line.
        const std::string include =
            std::string("#include \"") + DATA_JUDOKA_LIST::COMMON_SCRIPT_NAME + "\"\n";
        // Checked before the replacement because std::string::replace throws std::out_of_range
        // when the position is npos; this failure then comes first and names the cause.
        EXPECT_NE(source.find(include), std::string::npos);
        // The common part is the one the game ships, read from the source tree, so a change to it
        // is tested at once. The InTheGame tests mount the same file under COMMON_SCRIPT_NAME
        // instead of splicing it in.
        source.replace(source.find(include), include.size(), ReadSourceFile("DATA/AI/ai_common.lua"));
        PRIMITIVE_TEXT text;
        SCRIPT_PREPROCESSOR().PreprocessText(text, GetPrimitiveText(source));
        // PreprocessText gives no result that is looked at here, so its failure is read from the
        // pending error.
        EXPECT_FALSE(IsErrorPending());

        // The fakes run first, so that math.random already raises an error while the judoka's own
        // script loads. They can come before GetTransition exists, since Ask looks that global up
        // only when it is called.
        LUA_SCRIPT_REF script = Manager->CreateScript();
        EXPECT_TRUE(script->ExecuteText(FAKE_GRAPH)) << TakeLog();
        // In Lua a chunk name that starts with "@" is taken for a file name, so messages begin
        // with ai_common.lua and a line, which counts from the top of the spliced and preprocessed
        // text.
        EXPECT_TRUE(script->Compile(text.GetCharacters(), text.GetCharacterCount(), "@ai_common.lua"))
            << TakeLog();
        EXPECT_TRUE(script->Execute()) << TakeLog();
        return script;
    }
    // The script's answer in the state for the player at the strength (see Ask).
    std::string Ask(LUA_SCRIPT &script, const std::string &state, INT32 player, INT32 strength = 1)
    {
        // Builds a Lua statement such as Answer = Ask("HOLDING", 0, 3). The answer goes through a
        // global because ExecuteText itself only tells whether the text ran.
        const std::string call = "Answer = Ask(\"" + state + "\", " + std::to_string(player) + ", " +
                                 std::to_string(strength) + ")";
        // When the call raises an error, as a random draw does, the assignment is not made and
        // Answer keeps the value of the question before. The log printed here then tells the
        // cause, not the comparison that follows.
        EXPECT_TRUE(script.ExecuteText(call.c_str())) << TakeLog();
        return GetGlobal(script, "Answer");
    }
};
} // namespace

// Goes through the kinds of state one by one: the hold, his own attempt, his move, an entry with
// several finishes, and the states where he has nothing to press. Player 0 reads filtered table 17
// and player 1 table 18.
TEST_F(DataAiCommonScript, AnswersTheTransitionOfItsMannerInEachKindOfState)
{
    // One call of Ask with the answer it must give. Strength is the level handed to the script,
    // and some cases go outside 1 to 4 on purpose.
    struct QUESTION
    {
        const char *State;
        INT32 Player, Strength;
        // The transition's name alone, the name with "@" and the timing when the script set one,
        // or "nil" when it answers nothing.
        const char *Answer;
    };
    // A judoka and the questions put to one script of his, in order. An answer depends on the
    // questions before it, so taking one out or moving it changes what the later ones must give.
    struct CASE
    {
        const char *Name, *Judoka;
        std::vector<QUESTION> Questions;
    };
    // The setter shows how the counts work together. His buttons are leg, hip and his set-ups
    // pull, push, with every second attack a set-up. Attack 1 is the leg, attack 2 the pull whose
    // move opens the hip, attack 3 the leg, attack 4 the push. That move has no entry, so it
    // answers "nil" and uses up no button: attack 5 is the hip, and the pull of attack 6 opens the
    // leg. For the entry's finishes player one's bonuses are 0.05, 0.15 and 0.15, so the second is
    // taken as the first of the two equals.
    const CASE cases[] = {
        {"the hold: one decision in two attacks, each attack on the next preferred button",
         "hipper",
         {{"HOLDING", 0, 3, "nil"},
          {"HOLDING", 0, 3, "P_ONE_HIP"},
          {"HOLDING", 0, 3, "nil"},
          {"HOLDING", 0, 3, "P_ONE_LEG"},
          {"HOLDING", 0, 3, "nil"},
          {"HOLDING", 0, 3, "P_ONE_HIP"}}},
        {"the hold at level 1: two more decisions pass before each attack",
         "armer",
         {{"HOLDING", 0, 1, "nil"},
          {"HOLDING", 0, 1, "nil"},
          {"HOLDING", 0, 1, "P_ONE_ARM"},
          {"HOLDING", 0, 1, "nil"},
          {"HOLDING", 0, 1, "nil"},
          {"HOLDING", 0, 1, "P_ONE_ARM"}}},
        {"the hold at level 2: one more decision passes, after his own",
         "hipper",
         {{"HOLDING", 0, 2, "nil"},
          {"HOLDING", 0, 2, "nil"},
          {"HOLDING", 0, 2, "P_ONE_HIP"},
          {"HOLDING", 0, 2, "nil"},
          {"HOLDING", 0, 2, "nil"},
          {"HOLDING", 0, 2, "P_ONE_LEG"}}},
        {"the hold for player two: only his own attacks",
         "armer",
         {{"HOLDING", 1, 3, "P_TWO_ARM"}, {"HOLDING", 1, 4, "P_TWO_ARM"}}},
        {"its own attempt: the throw at the timing of the level",
         "hipper",
         {{"P_ONE_ATTEMPT", 0, 1, "P_ONE_THROW@0.1"},
          {"P_ONE_ATTEMPT", 0, 2, "P_ONE_THROW@0.25"},
          {"P_ONE_FINISHING", 0, 3, "P_ONE_THROW@0.5"},
          {"P_ONE_ATTEMPT", 0, 4, "P_ONE_THROW@1"},
          {"P_TWO_ATTEMPT", 1, 3, "P_TWO_THROW@0.5"}}},
        {"levels outside 1 to 4 take the nearest",
         "armer",
         {{"P_ONE_ATTEMPT", 0, 0, "P_ONE_THROW@0.3"}, {"P_ONE_ATTEMPT", 0, 7, "P_ONE_THROW@0.8"}}},
        {"the hold with set-ups: every second attack a set-up, then the entry out of its move",
         "setter",
         {{"HOLDING", 0, 4, "P_ONE_LEG"},
          {"HOLDING", 0, 4, "P_ONE_PULLING"},
          {"P_ONE_PULLING", 0, 4, "P_ONE_HIP_AFTER_PULL"},
          {"HOLDING", 0, 4, "P_ONE_LEG"},
          {"HOLDING", 0, 4, "P_ONE_PUSHING"},
          {"P_ONE_PUSHING", 0, 4, "nil"},
          {"HOLDING", 0, 4, "P_ONE_HIP"},
          {"HOLDING", 0, 4, "P_ONE_PULLING"},
          {"P_ONE_PULLING", 0, 4, "P_ONE_LEG_AFTER_PULL"}}},
        {"a move of the other: nothing to press", "setter", {{"P_ONE_PULLING", 1, 1, "nil"}}},
        {"an entry's finishes: the technique he weights most, the first of equals",
         "setter",
         {{"P_ONE_ENTRY", 0, 1, "P_ONE_SECOND@0.5"}}},
        {"the other's attempt, a throw, a move: nothing to press",
         "armer",
         {{"P_TWO_ATTEMPT", 0, 2, "nil"},
          {"P_ONE_ATTEMPT", 1, 2, "nil"},
          {"P_ONE_THROW", 0, 2, "nil"},
          {"P_ONE_PUSHING", 0, 2, "nil"}}},
    };
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        // A script for each case, so that no count of decisions or attacks runs on from the case
        // before.
        LUA_SCRIPT_REF script = LoadJudokaScript(test.Judoka);
        // Stops here rather than dereferencing a null script in the questions below.
        ASSERT_FALSE(script.IsNull());
        for (const QUESTION &question : test.Questions)
        {
            EXPECT_EQ(Ask(*script, question.State, question.Player, question.Strength), question.Answer)
                << question.State << " player " << question.Player << " strength " << question.Strength;
            // The whole string is compared, so "17 " means one table read exactly once. That holds
            // here because no transition of these states has a target, and so there is no further
            // state to look into. Ask empties the list before each question.
            EXPECT_EQ(GetGlobal(*script, "AskedTables"), std::to_string(17 + question.Player) + " ")
                << "only the table of targets led by the player or nobody";
        }
    }
}

namespace
{
// A state the script is asked in and the answer it must give (see Ask).
struct AI_QUESTION
{
    const char *State;
    // Has the same form as the answers above: a bare name for a transition taken without timing,
    // "name@timing" for a timed press, and "nil" for none.
    const char *Answer;
};

// Tells whether every table the states were asked for is the player's own (17 + player).
bool AskedOnlyOwnTables(const std::string &asked, INT32 player)
{
    // The list is numbers separated by spaces. For player 0, "17 17 " passes and "17 18 " does
    // not. Repeats are accepted because the script may also look into the states its transitions
    // lead to.
    std::istringstream tables(asked);
    // Keeps an empty list from passing: a script that read no table at all gives false.
    bool it_has_asked = false;
    for (std::string table; tables >> table;)
    {
        if (table != std::to_string(17 + player))
            return false;
        it_has_asked = true;
    }
    return it_has_asked;
}
} // namespace

// The player asked is mostly the one being attacked: player 1 in the states of player one's
// attempts. The last case turns this round and asks the attacker himself, who must finish his
// throw and not answer it.
TEST_F(DataAiCommonScript, TheTwoHighestLevelsAnswerTheOthersAttemptsByCountWithTheCounterWeightedMost)
{
    // The armer: timing 0.3, 0.4, 0.6 and 0.8 at levels 1 to 4. A thrown state (P_ONE_THROW)
    // between two questions ends an attempt; questions in a row in one state are one attempt.
    struct CASE
    {
        const char *Name;
        INT32 Player, Strength;
        // Asked of one script in order, since whether an attempt is answered depends on how many
        // attempts came before it.
        std::vector<AI_QUESTION> Questions;
    };
    // At level 3 the count runs over attempts of any kind. The first hip entry is answered, the
    // second is not, the hand entry is the third and is answered, and the fourth is not; asking
    // twice within an attempt counts once. In the hip entry player two's bonuses are 0 for the
    // tani otoshi and 0.1 for the yoko guruma, hence the second. In the foot entry both counters
    // have 0.05, so the first is taken.
    const CASE cases[] = {
        {"level 1 never answers",
         1,
         1,
         {{"P_ONE_HIP_ENTRY", "nil"},
          {"P_ONE_THROW", "nil"},
          {"P_ONE_HIP_ENTRY", "nil"},
          {"P_ONE_HAND_ENTRY", "nil"}}},
        {"level 2 never answers",
         1,
         2,
         {{"P_ONE_HIP_ENTRY", "nil"},
          {"P_ONE_THROW", "nil"},
          {"P_ONE_HIP_ENTRY", "nil"},
          {"P_ONE_HAND_ENTRY", "nil"}}},
        {"level 3 answers the first attempt of every two, the same way while it lasts",
         1,
         3,
         {{"P_ONE_HIP_ENTRY", "P_TWO_YOKO_GURUMA@0.6"},
          {"P_ONE_HIP_ENTRY", "P_TWO_YOKO_GURUMA@0.6"},
          {"P_ONE_THROW", "nil"},
          {"P_ONE_HIP_ENTRY", "nil"},
          {"P_ONE_HIP_ENTRY", "nil"},
          {"P_ONE_THROW", "nil"},
          {"P_ONE_HAND_ENTRY", "P_TWO_DODGING_HAND@0.6"},
          {"P_ONE_THROW", "nil"},
          {"P_ONE_HAND_ENTRY", "nil"}}},
        {"level 4 answers every attempt: the counter weighted most, else the dodge",
         1,
         4,
         {{"P_ONE_HIP_ENTRY", "P_TWO_YOKO_GURUMA@0.8"},
          {"P_ONE_THROW", "nil"},
          {"P_ONE_HIP_ENTRY", "P_TWO_YOKO_GURUMA@0.8"},
          {"P_ONE_HAND_ENTRY", "P_TWO_DODGING_HAND@0.8"},
          {"P_ONE_HAND_ENTRY", "P_TWO_DODGING_HAND@0.8"},
          {"P_ONE_HIP_ENTRY", "P_TWO_YOKO_GURUMA@0.8"}}},
        {"counters he weights not: the dodge", 0, 4, {{"P_TWO_HIP_ENTRY", "P_ONE_DODGING_HIP@0.8"}}},
        {"counters weighted alike: the first", 1, 4, {{"P_ONE_FOOT_ENTRY", "P_TWO_TANI_OTOSHI@0.8"}}},
        {"a counter he weights not, and no dodge: the counter",
         1,
         4,
         {{"P_ONE_SACRIFICE_ENTRY", "P_TWO_TANI_OTOSHI@0.8"}}},
        {"its own attempt is finished, not answered", 0, 4, {{"P_ONE_HIP_ENTRY", "P_ONE_O_GOSHI@0.8"}}},
    };
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Every case uses the armer, whose four timings all differ, so the number after "@" also
        // proves which level was used. The fresh script starts the count of attempts again.
        LUA_SCRIPT_REF script = LoadJudokaScript("armer");
        ASSERT_FALSE(script.IsNull());
        for (const AI_QUESTION &question : test.Questions)
        {
            EXPECT_EQ(Ask(*script, question.State, test.Player, test.Strength), question.Answer)
                << question.State;
            // Checked for the "nil" answers too: even where he does nothing, the script must have
            // read his own table and no other.
            EXPECT_TRUE(AskedOnlyOwnTables(GetGlobal(*script, "AskedTables"), test.Player))
                << GetGlobal(*script, "AskedTables");
        }
    }
}

// The ground competes with the judoka's buttons for the turns, in proportion to its weight. The
// figures in the cases fit a weight of 1 for each 0.05 of bonus and one turn for each button:
// weight 2 beside one button gives two turns of three, and weight 1 gives one of two.
TEST_F(DataAiCommonScript, AGroundTechniqueHeWeightsTakesTurnsByItsWeightWhereverTheGraphOpensTheGround)
{
    // The armer, whose only button is the arm, attacking on every decision; the duel is weighted 2
    // for player one, so that two attacks of every three go down (the first of them first), the
    // lock of unknown target 1, one of every two.
    struct CASE
    {
        const char *Name;
        // The hold of the case, a field of GroundHolds.
        const char *Hold;
        // The weight belongs to one player only. The bonus of the duel is set for player 0, so
        // player 1 in the same states finds a ground weighted nothing.
        INT32 Player, Strength;
        std::vector<AI_QUESTION> Questions;
    };
    // With weight 2 the turns run ground, arm, ground, and then again. Through the turning move
    // they are the same: the step P_ONE_BEHIND finishes a ground attack already counted and takes
    // no turn, so the holds read ground, arm, ground, ground, arm. When he is first asked inside
    // the move, its own answers take the turns: ground, arm, ground. In the other's attempt the
    // ground's weight of 2 beats the counter, whose bonus of 0.05 is weight 1.
    const CASE cases[] = {
        {"straight into the duel, weighted by the duel's technique: two turns of three, never taken for "
         "an arm entry",
         "STRAIGHT",
         0,
         3,
         {{"HOLDING", "P_ONE_FLYING_LOCK"},
          {"HOLDING", "P_ONE_ARM"},
          {"HOLDING", "P_ONE_FLYING_LOCK"},
          {"HOLDING", "P_ONE_FLYING_LOCK"},
          {"HOLDING", "P_ONE_ARM"},
          {"HOLDING", "P_ONE_FLYING_LOCK"}}},
        {"through an attempt whose own press goes down, pressed at the timing of the level",
         "THROUGH_ATTEMPT",
         0,
         3,
         {{"HOLDING", "P_ONE_LOCK_GRIP"},
          {"P_ONE_LOCK_ATTEMPT", "P_ONE_LOCK_DOWN@0.6"},
          {"HOLDING", "P_ONE_ARM"},
          {"HOLDING", "P_ONE_LOCK_GRIP"}}},
        {"a lock weighted 1: one turn of two",
         "LOCK",
         0,
         3,
         {{"HOLDING", "P_ONE_LOCK_PRESS"},
          {"HOLDING", "P_ONE_ARM"},
          {"HOLDING", "P_ONE_LOCK_PRESS"},
          {"HOLDING", "P_ONE_ARM"}}},
        {"a ground attack through his move goes down out of it, and the next attack takes the next turn",
         "THROUGH_TURN",
         0,
         4,
         {{"HOLDING", "P_ONE_TURNING"},
          {"P_ONE_TURNING", "P_ONE_BEHIND"},
          {"HOLDING", "P_ONE_ARM"},
          {"HOLDING", "P_ONE_TURNING"},
          {"P_ONE_TURNING", "P_ONE_BEHIND"},
          {"HOLDING", "P_ONE_TURNING"},
          {"HOLDING", "P_ONE_ARM"}}},
        {"out of a move he did not make for the ground: the ground takes its turns there too",
         "THROUGH_TURN",
         0,
         1,
         {{"P_ONE_TURNING", "P_ONE_BEHIND"},
          {"P_ONE_TURNING", "P_ONE_ARM_AFTER_TURN"},
          {"P_ONE_TURNING", "P_ONE_BEHIND"}}},
        {"out of the other's attempt at a level that does not answer",
         "STRAIGHT",
         0,
         1,
         {{"P_TWO_ENTRY_OPEN", "P_ONE_ARM_DOWN@0.3"}}},
        {"out of the other's attempt, before a counter he weights less",
         "STRAIGHT",
         0,
         4,
         {{"P_TWO_ENTRY_OPEN", "P_ONE_ARM_DOWN@0.8"}}},
        {"a ground weighted nothing: on his feet",
         "THROUGH_TURN",
         1,
         4,
         {{"HOLDING", "P_ONE_ARM"},
          {"HOLDING", "P_ONE_ARM"},
          {"P_ONE_TURNING", "P_ONE_ARM_AFTER_TURN"},
          {"HOLDING", "P_ONE_ARM"}}},
    };
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        // The hold is replaced in this script's own globals, so the next case starts from the
        // stock graph again.
        LUA_SCRIPT_REF script = LoadJudokaScript("armer");
        ASSERT_FALSE(script.IsNull());
        // Done before the first question. Ask looks the state up in States by its name at each
        // call, so the new hold is the one found from then on. A failure stops the test, since the
        // answers would be about another hold.
        ASSERT_TRUE(script->ExecuteText((std::string("States.HOLDING = GroundHolds.") + test.Hold).c_str()))
            << TakeLog();
        for (const AI_QUESTION &question : test.Questions)
        {
            EXPECT_EQ(Ask(*script, question.State, test.Player, test.Strength), question.Answer)
                << question.State;
            // In these cases the script follows targets into further states to find the ground,
            // and there too it must read only the table of its player.
            EXPECT_TRUE(AskedOnlyOwnTables(GetGlobal(*script, "AskedTables"), test.Player))
                << GetGlobal(*script, "AskedTables");
        }
    }
}

// The armer has the arm as his only button, and this hold offers a push and a hip entry only. He
// must neither take an entry outside his buttons nor move for want of one.
TEST_F(DataAiCommonScript, WaitsInTheHoldWhenNoPreferredButtonHasATransition)
{
    LUA_SCRIPT_REF script = LoadJudokaScript("armer");
    // Replaces the hold in this script alone. Table 17 is enough, as only player 0 is asked.
    ASSERT_TRUE(script->ExecuteText(
        "States.HOLDING = MakeState('HOLDING', 0, { [17] = {"
        "MakeTransition('P_ONE_PUSHING', { 1 }), MakeTransition('P_ONE_HIP', { 8 }) } })"))
        << TakeLog();
    // At level 3 the armer would attack on every decision, so each of the three "nil" comes from
    // the missing button and not from waiting.
    for (INT32 question = 0; question < 3; ++question)
        EXPECT_EQ(Ask(*script, "HOLDING", 0, 3), "nil");
}

// Takes the same script through the engine's own controller, states and transitions, to show that
// the fakes above and the engine agree on the functions the script calls.
TEST(DataAiCommonScriptInTheGame, TheOpponentAimsAtTheEnginesTransitionsAndTimesItsThrow)
{
    // The hipper's files and the common part mounted, over the small graph of the pair-state
    // tests: out of the hold, player one's arm lock is an arm attack and his own grip a hip
    // attack; the grip is his attempt, whose throw is hard to time.
    INFORMATION_TEST_FILES files;
    // The files come from the same judokas and levels as in the fixture, but the script keeps its
    // include line here.
    DATA_GENERATED_FILE_TABLE generated = MakeJudokaFiles();
    for (const std::string name : {"hipper.lua", "hipper_delay_configuration.txt"})
        files.Write(name, GetText(generated[name]));
    // Written under the very name the generated script includes, so that the include finds it.
    files.Write(DATA_JUDOKA_LIST::COMMON_SCRIPT_NAME, ReadSourceFile("DATA/AI/ai_common.lua"));
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE &holding = GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("HOLDING");
    // The link to the grip is added first because Transition("HOLDING", "P_ONE_GRIP") is
    // dereferenced below to set its bit.
    holding.AddTransition(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_GRIP"));
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_ARM_LOCK")->SetBit(7, true);
    // A decoy: a hip attack that belongs to player two. A script that read the wrong table, or the
    // unfiltered transitions, could pick it instead of the grip.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_TWO_ARM_LOCK")->SetBit(8, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_GRIP")->SetBit(8, true);
    GAME_JUDOKA_PAIR_STATE &grip = GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_GRIP");
    // 7 is also the type of the attempts in the fake graph; it makes the script press the throw at
    // once instead of waiting as in the hold.
    grip.SetStateType(7);
    GAME_JUDOKA_PAIR_STATE_TRANSITION &throw_transition =
        *GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("P_ONE_GRIP", "P_ONE_O_GOSHI");
    // Bit 4 is the one the throws of the fake graph carry, and it marks this transition as the
    // press that finishes the attempt.
    throw_transition.SetBit(4, true);
    // The script gives level 1's skill, 0.1; with this difficulty the transition must end up with
    // 0.01, as checked below.
    throw_transition.DifficultyLevel = 2;
    // Runs after the last link, bit and type is set, because the script reads the filtered tables
    // and not the states' raw transitions.
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        chart.GetState(index)->UpdatePlayerConditionBits();
        chart.GetState(index)->FillFilteredTables();
    }

    // Stands before the controller, so that it is already there while the script is loaded and its
    // log can be searched at the end.
    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> controller(
        new GAME_COMPUTER_JUDOKA_CONTROLLER(2, PRIMITIVE_TEXT("hipper"), 0, 0));
    EXPECT_FLOAT_EQ(controller->MaximumWaitingPlayerTwoDelayTimeCharacteristic.GetSecondCount(), 1.0f);
    // CallGetTransition takes no state: the controller answers for the chart's current one, so
    // this must be set before each change of question.
    chart.SetCurrentState(&holding);
    // The chart answers strength 0 outside a match: level 1, whose patience adds two decisions
    // to the hipper's two.
    for (INT32 decision = 0; decision < 3; ++decision)
        EXPECT_EQ(controller->CallGetTransition(), nullptr)
            << "decision " << decision << " in the hold waits";
    EXPECT_EQ(controller->CallGetTransition(),
              GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_GRIP"))
        << "the hip, never the other's hip attack";
    chart.SetCurrentState(&grip);
    // The very first question in the grip is answered. The patience of level 1 holds back attacks
    // out of the hold, not the finish of his own attempt.
    EXPECT_EQ(controller->CallGetTransition(), &throw_transition);
    // Level 1's timing skill, 0.1 squared.
    EXPECT_FLOAT_EQ(throw_transition.AIQualityTiming, 0.01f);
    // Several decisions above expect nullptr, which alone would not tell waiting from a script in
    // trouble, so the log must also be free of errors.
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).find("Error"), std::string::npos)
        << diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    controller = nullptr;
    // The chart is a singleton, so the state set by this test is taken out again before the next
    // one runs.
    chart.SetCurrentState(nullptr);
}

// The graph gives two hip attacks out of the hold, and only the state behind one of them shows
// that it goes to the ground. The two cases differ in nothing but the weight of that state's
// technique.
TEST(DataAiCommonScriptInTheGame, TheOpponentFindsTheEnginesGroundEntryByItsTargetAndTakesItWhenWeighted)
{
    // The hipper (hip, then leg, attacking every second decision) over the small graph: out of the
    // hold his grip is a hip attack, and so is the arm lock, which leads straight into the duel
    // (type 9). The duel's technique is the arm lock; the step into it keeps none of its own, as
    // a step out of a move does after the engine's propagation.
    INFORMATION_TEST_FILES files;
    DATA_GENERATED_FILE_TABLE generated = MakeJudokaFiles();
    for (const std::string name : {"hipper.lua", "hipper_delay_configuration.txt"})
        files.Write(name, GetText(generated[name]));
    files.Write(DATA_JUDOKA_LIST::COMMON_SCRIPT_NAME, ReadSourceFile("DATA/AI/ai_common.lua"));
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE &holding = GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("HOLDING");
    holding.AddTransition(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_GRIP"));
    GAME_JUDOKA_PAIR_STATE_TRANSITION &lock =
        *GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_ARM_LOCK");
    GAME_JUDOKA_PAIR_STATE_TRANSITION &grip =
        *GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_GRIP");
    // Both get the hip bit, so the button cannot tell them apart; the script has to look at the
    // target.
    lock.SetBit(8, true);
    grip.SetBit(8, true);
    GAME_COMBAT_TECHNIQUE_TABLE &techniques = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    const GAME_COMBAT_TECHNIQUE_INDEX arm_lock =
        techniques.GetTechniqueIndex(PRIMITIVE_TEXT("JUJI_KATAME_PLAYING"));
    // -1 is no technique. Without this stop the bonus would be set for an index that stands for
    // nothing.
    ASSERT_NE(arm_lock, -1);
    // The technique is put on the duel's state and not on the step that leads to it.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_ARM_LOCK").TechniqueIndex = arm_lock;
    // Makes sure that the step has no technique of its own; if it had one, the script could find
    // the weight without looking at the target, and the test would prove less.
    ASSERT_EQ(lock.Properties.TechniqueIndex, -1);
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        chart.GetState(index)->UpdatePlayerConditionBits();
        chart.GetState(index)->FillFilteredTables();
    }

    TEST_DIAGNOSTICS diagnostics;
    // A weight and the attacks it must lead to. The expected transitions are compared by address,
    // so the two hip attacks cannot be mistaken for each other.
    struct CASE
    {
        const char *Name;
        // The bonus of the duel's technique for player 0. 0.1 is weight 2; beside the hipper's two
        // buttons this gives the ground two turns of four, where the armer with his one button had
        // two of three.
        REAL32 Bonus;
        // His first four attacks in the hold.
        GAME_JUDOKA_PAIR_STATE_TRANSITION *Attacks[4];
    } cases[] = {
        {"the arm lock weighted 2: of each four turns the ground, the hip, the ground and the leg, "
         "which has no entry and passes to the ground",
         0.1f,
         {&lock, &grip, &lock, &lock}},
        {"not weighted: the hip entry on his feet each time", 0.0f, {&grip, &grip, &grip, &grip}},
    };
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Set anew in each case, so the second case's 0 replaces the 0.1 that the first one left
        // in the shared table.
        techniques.SetBonusForTechniqueForPlayer(arm_lock, 0, test.Bonus);
        // A new controller for each case, so that the turns begin at the first one again.
        COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> controller(
            new GAME_COMPUTER_JUDOKA_CONTROLLER(2, PRIMITIVE_TEXT("hipper"), 0, 0));
        chart.SetCurrentState(&holding);
        // Outside a match the chart answers level 1: three decisions wait before each attack.
        for (GAME_JUDOKA_PAIR_STATE_TRANSITION *attack : test.Attacks)
        {
            // His attack_every of 2 and the two decisions that level 1 adds make four: three waits
            // and then the attack. The four attacks of a case thus take sixteen decisions.
            for (INT32 decision = 0; decision < 3; ++decision)
                EXPECT_EQ(controller->CallGetTransition(), nullptr);
            // With the weight the turns are ground, hip, ground, leg. No transition has the leg
            // bit 9, so the fourth goes to the lock as well. Without the weight the leg's turn
            // passes to the hip, and the grip comes each time.
            EXPECT_EQ(controller->CallGetTransition(), attack);
        }
        controller = nullptr;
    }
    // The technique table is shared by the whole process, so the bonus goes back to 0 for the
    // tests that follow.
    techniques.SetBonusForTechniqueForPlayer(arm_lock, 0, 0.0f);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).find("Error"), std::string::npos)
        << diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    chart.SetCurrentState(nullptr);
}

namespace
{
// How the common part read a state's own transitions through the links of its filtered table,
// one link object per item.
const char OWN_TRANSITIONS_THROUGH_LINKS[] = R"(
function GetOwnTransitions(state, player)
    local links = state:GetFilteredTable(PLAYER_ONE_CONDITION_TABLE + player)
    local transitions = {}
    local count = 0
    for index = 0, links:GetItemCount() - 1 do
        local link = links:GetItemAtIndex(index)
        if not link:IsNull() then
            count = count + 1
            transitions[count] = link:GetValue()
        end
    end
    return transitions, count
end
)";

// The name of the transition's target and the timing it was given, then cleared; "nil" for none.
std::string DescribeChoice(GAME_JUDOKA_PAIR_STATE_TRANSITION *transition)
{
    // A controller that waits gives no transition, which is a valid choice to compare.
    if (transition == nullptr)
        return "nil";
    // The choice is described by its target's name, so that a mismatch reads as two state names in
    // the failure message.
    const GAME_JUDOKA_PAIR_STATE *target = transition->GetTargetState();
    std::string text = target != nullptr ? target->GetName().GetNameCharacters() : "?";
    // std::to_string writes six decimals, so a timing of 0.25 reads "@0.250000" and a transition
    // without timing "@0.000000".
    text += "@" + std::to_string(transition->AIQualityTiming);
    // The two controllers compared below choose among the same transition objects. Were the timing
    // left in place, a second controller that set none would seem to give the first one's.
    transition->AIQualityTiming = 0.0f;
    return text;
}
} // namespace

// Two ways of reading the same table must lead to the same choices: the shipped GetOwnTransitions,
// and the walk over the links that replaces it in the second controller. Order matters as well as
// content, since the script takes the first of equals.
TEST(DataAiCommonScriptInTheGame, TheEnginesTableOfOwnTransitionsGivesTheChoicesOfTheLinkWalk)
{
    // Each judoka's shipped script against the same script reading its transitions through the
    // links, asked in turn over one walk through the small graph: the hold (with a move, an arm
    // entry into the duel and a hip entry), a grip of each player with its throw, dodges and
    // counter, and the duel. The duel's technique is weighted for player one.
    INFORMATION_TEST_FILES files;
    DATA_GENERATED_FILE_TABLE generated = MakeJudokaFiles();
    // Two files for each of the three judokas, six in all, since the cases below use every one of
    // them.
    for (const std::string key : {"hipper", "armer", "setter"})
        for (const std::string &name : {key + ".lua", key + "_delay_configuration.txt"})
            files.Write(name, GetText(generated[name]));
    files.Write(DATA_JUDOKA_LIST::COMMON_SCRIPT_NAME, ReadSourceFile("DATA/AI/ai_common.lua"));
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE &holding = GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("HOLDING");
    // The two links are added before the lines below look their transitions up to set bits on
    // them.
    holding.AddTransition(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_GRIP"));
    holding.AddTransition(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("GUARD"));
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_ARM_LOCK")->SetBit(7, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_TWO_ARM_LOCK")->SetBit(7, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_GRIP")->SetBit(8, true);
    // Bit 0 is the pull of the fake graph, which makes the guard the move that the setter's first
    // set-up looks for.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "GUARD")->SetBit(0, true);
    // Out of the guard the leg button leads to a grip of each player, so the choice depends on
    // whose table is read.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("GUARD", "P_ONE_GRIP")->SetBit(9, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("GUARD", "P_TWO_GRIP")->SetBit(9, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("GUARD", "HOLDING")->SetBit(1, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("P_ONE_GRIP", "P_ONE_O_GOSHI")->SetBit(4, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("P_TWO_GRIP", "P_TWO_O_GOSHI")->SetBit(4, true);
    // Bit 11 marks the counters of the fake graph: out of player two's grip, player one can answer
    // with his own throw.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("P_TWO_GRIP", "P_ONE_O_GOSHI")->SetBit(11, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_GRIP").SetStateType(7);
    // 5 is the other type under which the fake graph has an attempt, so both types are met on the
    // walk.
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_TWO_GRIP").SetStateType(5);
    GAME_COMBAT_TECHNIQUE_TABLE &techniques = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    const GAME_COMBAT_TECHNIQUE_INDEX arm_lock =
        techniques.GetTechniqueIndex(PRIMITIVE_TEXT("JUJI_KATAME_PLAYING"));
    ASSERT_NE(arm_lock, -1);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_ARM_LOCK").TechniqueIndex = arm_lock;
    // Weight 2 for player one alone, so his controllers also weigh the ground while those of
    // player two do not.
    techniques.SetBonusForTechniqueForPlayer(arm_lock, 0, 0.1f);
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        chart.GetState(index)->UpdatePlayerConditionBits();
        chart.GetState(index)->FillFilteredTables();
    }
    // The walk is fixed and does not follow the choices, so both controllers are asked in the same
    // twenty states. It begins with four holds because the hipper at level 1 attacks only on his
    // fourth decision.
    const char *const walk[] = {"HOLDING",    "HOLDING", "HOLDING",    "HOLDING",        "P_ONE_GRIP",
                                "GUARD",      "GUARD",   "P_TWO_GRIP", "P_ONE_O_GOSHI",  "HOLDING",
                                "HOLDING",    "HOLDING", "GUARD",      "P_ONE_ARM_LOCK", "P_TWO_GRIP",
                                "P_ONE_GRIP", "HOLDING", "HOLDING",    "HOLDING",        "HOLDING"};

    TEST_DIAGNOSTICS diagnostics;
    // Each judoka plays as either player, and the seven cases together use all four levels.
    struct CASE
    {
        const char *Judoka;
        INT32 Player, Level;
    } cases[] = {{"hipper", 0, 1}, {"hipper", 1, 4}, {"armer", 0, 4}, {"armer", 1, 2},
                 {"setter", 0, 3}, {"setter", 1, 1}, {"setter", 0, 4}};
    for (const CASE &test : cases)
    {
        SCOPED_TRACE(std::string(test.Judoka) + " player " + std::to_string(test.Player) + " level " +
                     std::to_string(test.Level));
        // Both controllers are made with the same arguments and start with the same counts, so
        // they can differ only in what is replaced below.
        COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> shipped(
            new GAME_COMPUTER_JUDOKA_CONTROLLER(2, PRIMITIVE_TEXT(test.Judoka), 0, test.Player));
        COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> walking(
            new GAME_COMPUTER_JUDOKA_CONTROLLER(2, PRIMITIVE_TEXT(test.Judoka), 0, test.Player));
        // Outside a match the chart would answer level 1 for every case, so the script's own
        // GetLevel is replaced, in both scripts alike.
        const std::string level = "function GetLevel(state) return " + std::to_string(test.Level) + " end";
        ASSERT_TRUE(shipped->GetScript()->ExecuteText(level.c_str()));
        ASSERT_TRUE(walking->GetScript()->ExecuteText(level.c_str()));
        // Only the second script gets the walk over the links. This comes after the controller is
        // made, since loading the script defines GetOwnTransitions and would put the shipped one
        // back.
        ASSERT_TRUE(walking->GetScript()->ExecuteText(OWN_TRANSITIONS_THROUGH_LINKS));
        bool it_has_chosen = false;
        for (const char *state_name : walk)
        {
            // Set once for both questions. Both scripts count in step, as each is asked exactly
            // once in each state.
            chart.SetCurrentState(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State(state_name));
            // The first choice is turned into text, and its timing cleared, before the second
            // controller is asked; the two calls must not be put together.
            const std::string choice = DescribeChoice(shipped->CallGetTransition());
            EXPECT_EQ(choice, DescribeChoice(walking->CallGetTransition())) << state_name;
            it_has_chosen = it_has_chosen || choice != "nil";
        }
        // Two scripts that answered nothing at all would agree everywhere, so each case must give
        // at least one real choice.
        EXPECT_TRUE(it_has_chosen) << "the walk asks for choices";
        shipped = nullptr;
        walking = nullptr;
    }
    // Puts the shared bonus back to 0 once the last case is done, for the same reason as in the
    // test before.
    techniques.SetBonusForTechniqueForPlayer(arm_lock, 0, 0.0f);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).find("Error"), std::string::npos)
        << diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    chart.SetCurrentState(nullptr);
}
