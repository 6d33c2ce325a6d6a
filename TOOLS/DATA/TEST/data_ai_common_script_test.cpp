#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/EXECUTION/game_computer_judoka_controller.h"
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"
#include "SCRIPT/COMMON/LUA/TEST/lua_script_test.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_judoka_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// The pair's states and transitions as Lua tables that answer the script functions the graph
// offers. Each transition has a name and its set bits; a state answers the transition table of
// its index (an empty one for any other index) and notes every index asked.
const char FAKE_GRAPH[] = R"(
function MakeTransition(name, bits, bonuses)
    local transition = { Name = name, Bits = {}, Bonuses = bonuses or {} }
    for index = 1, #bits do
        transition.Bits[bits[index]] = true
    end
    function transition:GetProperty(bit) return self.Bits[bit] == true end
    function transition:IsDodge() return self.Bits[12] == true end
    function transition:SetAIQualityTiming(quality) self.Timing = quality end
    function transition:GetTechniqueBonus(player) return self.Bonuses[player] or 0 end
    return transition
end

function MakeLinks(transitions)
    local links = {}
    function links:GetItemCount() return #transitions end
    function links:GetItemAtIndex(index)
        local transition = transitions[index + 1]
        return { IsNull = function(link) return transition == nil end,
                 GetValue = function(link) return transition end }
    end
    return links
end

function MakeState(name, state_type, tables)
    local state = {}
    function state:GetFilteredTable(index)
        AskedTables = AskedTables .. index .. " "
        return MakeLinks(tables[index] or {})
    end
    function state:IsHolding() return name == "HOLDING" end
    function state:GetStateType() return state_type end
    function state:GetAIStrength() return Strength end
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
const char LEVELS[] = "1 0 100 1 1 1 1\n2 0 100 1 1 1 1\n3 0 100 1 1 1 1\n4 0 100 1 1 1 1\n";

std::string ReadSourceFile(const char *relative_path)
{
    std::ifstream stream(std::string(DIZA_SOURCE_DIR) + "/" + relative_path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The files the data tool makes of the judokas and levels above.
DATA_GENERATED_FILE_TABLE MakeJudokaFiles()
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("RULES/judokas.txt", JUDOKAS);
    folder.WriteData("RULES/levels.txt", LEVELS);
    DATA_REPORT report;
    DATA_JUDOKA_LIST list;
    EXPECT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE generated;
    list.WriteFiles(generated);
    return generated;
}

std::string GetText(const PRIMITIVE_UINT8_ARRAY &bytes)
{
    return std::string(reinterpret_cast<const char *>(bytes.GetItemArray()), size_t(bytes.GetItemCount()));
}

// The judoka's script as the data tool makes it, with DATA/AI/ai_common.lua in place of its
// include, through the script preprocessor, compiled and run in the script after the fakes.
class DataAiCommonScript : public LUA_SCRIPT_TEST
{
protected:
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
        const PRIMITIVE_UINT8_ARRAY &bytes = generated[DATA_JUDOKA_LIST::GetScriptFileName(key)];
        std::string source(reinterpret_cast<const char *>(bytes.GetItemArray()),
                           size_t(bytes.GetItemCount()));
        const std::string include =
            std::string("#include \"") + DATA_JUDOKA_LIST::COMMON_SCRIPT_NAME + "\"\n";
        EXPECT_NE(source.find(include), std::string::npos);
        source.replace(source.find(include), include.size(), ReadSourceFile("DATA/AI/ai_common.lua"));
        PRIMITIVE_TEXT text;
        SCRIPT_PREPROCESSOR().PreprocessText(text, GetPrimitiveText(source));
        EXPECT_FALSE(IsErrorPending());

        LUA_SCRIPT_REF script = Manager->CreateScript();
        EXPECT_TRUE(script->ExecuteText(FAKE_GRAPH)) << TakeLog();
        EXPECT_TRUE(script->Compile(text.GetCharacters(), text.GetCharacterCount(), "@ai_common.lua"))
            << TakeLog();
        EXPECT_TRUE(script->Execute()) << TakeLog();
        return script;
    }
    // The script's answer in the state for the player at the strength (see Ask).
    std::string Ask(LUA_SCRIPT &script, const std::string &state, INT32 player, INT32 strength = 1)
    {
        const std::string call = "Answer = Ask(\"" + state + "\", " + std::to_string(player) + ", " +
                                 std::to_string(strength) + ")";
        EXPECT_TRUE(script.ExecuteText(call.c_str())) << TakeLog();
        return GetGlobal(script, "Answer");
    }
};
} // namespace

TEST_F(DataAiCommonScript, AnswersTheTransitionOfItsMannerInEachKindOfState)
{
    struct QUESTION
    {
        const char *State;
        INT32 Player, Strength;
        const char *Answer;
    };
    struct CASE
    {
        const char *Name, *Judoka;
        std::vector<QUESTION> Questions;
    };
    const CASE cases[] = {
        {"the hold: one decision in two attacks, each attack on the next preferred button",
         "hipper",
         {{"HOLDING", 0, 1, "nil"},
          {"HOLDING", 0, 1, "P_ONE_HIP"},
          {"HOLDING", 0, 1, "nil"},
          {"HOLDING", 0, 1, "P_ONE_LEG"},
          {"HOLDING", 0, 1, "nil"},
          {"HOLDING", 0, 1, "P_ONE_HIP"}}},
        {"the hold for player two: only his own attacks",
         "armer",
         {{"HOLDING", 1, 1, "P_TWO_ARM"}, {"HOLDING", 1, 4, "P_TWO_ARM"}}},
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
         {{"HOLDING", 0, 1, "P_ONE_LEG"},
          {"HOLDING", 0, 1, "P_ONE_PULLING"},
          {"P_ONE_PULLING", 0, 1, "P_ONE_HIP_AFTER_PULL"},
          {"HOLDING", 0, 1, "P_ONE_LEG"},
          {"HOLDING", 0, 1, "P_ONE_PUSHING"},
          {"P_ONE_PUSHING", 0, 1, "nil"},
          {"HOLDING", 0, 1, "P_ONE_HIP"},
          {"HOLDING", 0, 1, "P_ONE_PULLING"},
          {"P_ONE_PULLING", 0, 1, "P_ONE_LEG_AFTER_PULL"}}},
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
        LUA_SCRIPT_REF script = LoadJudokaScript(test.Judoka);
        ASSERT_FALSE(script.IsNull());
        for (const QUESTION &question : test.Questions)
        {
            EXPECT_EQ(Ask(*script, question.State, question.Player, question.Strength), question.Answer)
                << question.State << " player " << question.Player << " strength " << question.Strength;
            EXPECT_EQ(GetGlobal(*script, "AskedTables"), std::to_string(17 + question.Player) + " ")
                << "only the table of targets led by the player or nobody";
        }
    }
}

TEST_F(DataAiCommonScript, WaitsInTheHoldWhenNoPreferredButtonHasATransition)
{
    LUA_SCRIPT_REF script = LoadJudokaScript("armer");
    ASSERT_TRUE(script->ExecuteText(
        "States.HOLDING = MakeState('HOLDING', 0, { [17] = {"
        "MakeTransition('P_ONE_PUSHING', { 1 }), MakeTransition('P_ONE_HIP', { 8 }) } })"))
        << TakeLog();
    for (INT32 question = 0; question < 3; ++question)
        EXPECT_EQ(Ask(*script, "HOLDING", 0), "nil");
}

TEST(DataAiCommonScriptInTheGame, TheOpponentAimsAtTheEnginesTransitionsAndTimesItsThrow)
{
    // The hipper's files and the common part mounted, over the small graph of the pair-state
    // tests: out of the hold, player one's arm lock is an arm attack and his own grip a hip
    // attack; the grip is his attempt, whose throw is hard to time.
    INFORMATION_TEST_FILES files;
    DATA_GENERATED_FILE_TABLE generated = MakeJudokaFiles();
    for (const std::string name : {"hipper.lua", "hipper_delay_configuration.txt"})
        files.Write(name, GetText(generated[name]));
    files.Write(DATA_JUDOKA_LIST::COMMON_SCRIPT_NAME, ReadSourceFile("DATA/AI/ai_common.lua"));
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH graph;
    GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    GAME_JUDOKA_PAIR_STATE &holding = GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("HOLDING");
    holding.AddTransition(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_GRIP"));
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_ARM_LOCK")->SetBit(7, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_TWO_ARM_LOCK")->SetBit(8, true);
    GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_GRIP")->SetBit(8, true);
    GAME_JUDOKA_PAIR_STATE &grip = GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_GRIP");
    grip.SetStateType(7);
    GAME_JUDOKA_PAIR_STATE_TRANSITION &throw_transition =
        *GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("P_ONE_GRIP", "P_ONE_O_GOSHI");
    throw_transition.SetBit(4, true);
    throw_transition.DifficultyLevel = 2;
    for (INT32 index = 0; index < chart.GetStateCount(); ++index)
    {
        chart.GetState(index)->UpdatePlayerConditionBits();
        chart.GetState(index)->FillFilteredTables();
    }

    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<GAME_COMPUTER_JUDOKA_CONTROLLER> controller(
        new GAME_COMPUTER_JUDOKA_CONTROLLER(2, PRIMITIVE_TEXT("hipper"), 0, 0));
    EXPECT_FLOAT_EQ(controller->MaximumWaitingPlayerTwoDelayTimeCharacteristic.GetSecondCount(), 1.0f);
    chart.SetCurrentState(&holding);
    EXPECT_EQ(controller->CallGetTransition(), nullptr) << "the first decision in the hold waits";
    EXPECT_EQ(controller->CallGetTransition(),
              GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::Transition("HOLDING", "P_ONE_GRIP"))
        << "the hip, never the other's hip attack";
    chart.SetCurrentState(&grip);
    EXPECT_EQ(controller->CallGetTransition(), &throw_transition);
    // The chart answers strength 0 outside a match: the script takes level 1, 0.1 squared.
    EXPECT_FLOAT_EQ(throw_transition.AIQualityTiming, 0.01f);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).find("Error"), std::string::npos)
        << diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    controller = nullptr;
    chart.SetCurrentState(nullptr);
}
