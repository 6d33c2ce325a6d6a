/*
 * Tests the checks on the turn-based layout script by writing a small data folder to disk, staging
 * or building it as the tool does, and looking for the expected message in the report. One sample
 * holds a script that passes; each fault case changes one thing in a fresh copy. A second sample
 * adds a state graph, so that the screen list is generated from it and read back from the built
 * run folder. The tests write their whole sample again before each new run, because the folder on
 * disk is shared between the runs of a test.
 */
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/PRESENTATION/game_turn_based_event_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/TEST/data_graph_sample.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace
{
// A layout script with every function the explanations ask for, each screen a title and a
// frame, its shared part included.
struct SCRIPT_DATA
{
    // Each call of Title takes one text box and one framed panel from the panel's pools and no
    // arrow. The cases that use up a pool count on this.
    std::string Parts = "function Title(panel, label)\n"
                        "    local text = panel:GetFreeTextBox()\n"
                        "    text:SetCenterBottomPosition(320, 100)\n"
                        "    text:SetLabel(label)\n"
                        "    panel:GetFreeFramedPanel():AddElementAtPlayerIndex(0, 0)\n"
                        "end\n";
    std::string Script;
    // The key is followed by six texts. The cases below rely on the fourth being German, the fifth
    // Italian and the sixth Spanish.
    std::string Labels = "TB_TITLE\tTitre\tTitle\tTitel\tTitel\tTitolo\tTitulo\n";
    // A test that adds a row to Labels adds its key here too.
    std::string CodeLabels = "TB_TITLE\n";

    SCRIPT_DATA()
    {
        Script = "#include \"parts.lua\"\n"
                 "function Initialize(panel) end\n"
                 "function MessageForNextPanel(panel) end\n"
                 "function MessageToRestartGame(panel) end\n";
        // Screens come from the event table, so a new event gets one by itself. The cases search
        // for this exact text, such as function KOKA(panel) Title(panel, "TB_TITLE"), so a change
        // of its form must be made in their ReplaceOnce calls too.
        for (const char *name : GAME_TURN_BASED_EVENT_TABLE::EVENT_NAME_TABLE)
            Script += std::string("function ") + name + "(panel) Title(panel, \"TB_TITLE\") end\n";
    }
    // Writes the whole set whatever was changed, so a case leaves nothing of the script, parts or
    // labels of the case before it.
    void Write(const DATA_TEST_FOLDER &folder) const
    {
        folder.WriteData("SCRIPT/turned_based_layout_creator.lua", Script);
        folder.WriteData("SCRIPT/parts.lua", Parts);
        folder.WriteData("FONT/fonts.txt", "futuram DejaVuSans.ttf 18\n");
        folder.WriteData("FONT/code_texts.txt", "# code\nA\n");
        folder.WritePacks("SCRIPT/turned_based_layout_creator.lua diza.pak SCRIPT\\\n"
                          "SCRIPT/parts.lua diza.pak SCRIPT\\\n"
                          "generated\\*.fnt user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n"
                          "generated\\futuram_*.dds user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n");
        folder.WritePending();
        folder.WriteTexts(Labels, "", CodeLabels);
        folder.WriteTechniques();
        folder.WriteMotions();
        folder.WriteConfiguration();
    }
};

} // namespace

TEST(DataTurnBasedScriptChecker, ReportsEachFaultOfTheScriptAsThePanelRunsIt)
{
    struct FAULT_CASE
    {
        const char *Name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*Change)(SCRIPT_DATA &data);
        const char *Error;
    };
    const FAULT_CASE cases[] = {
        {"a missing screen function",
         [](SCRIPT_DATA &data)
         { data.Script = ReplaceOnce(data.Script, "function KOKA(", "function COCA("); },
         "turned_based_layout_creator.lua defines no screen KOKA"},
        {"a missing message",
         [](SCRIPT_DATA &data)
         { data.Script = ReplaceOnce(data.Script, "function MessageToRestartGame(panel) end\n", ""); },
         "turned_based_layout_creator.lua defines no MessageToRestartGame"},
        {"a label without a row",
         [](SCRIPT_DATA &data)
         {
             data.Script = ReplaceOnce(data.Script, "function LOCK(panel) Title(panel, \"TB_TITLE\")",
                                       "function LOCK(panel) Title(panel, \"TB_LOCKED\")");
         },
         "turned_based_layout_creator.lua screen LOCK shows the label TB_LOCKED, which TEXT/labels.tsv "
         "lacks"},
        {"a screen beyond the pools",
         [](SCRIPT_DATA &data)
         {
             // The loop asks for ten framed panels and Title for one more, eleven in all.
             data.Script =
                 ReplaceOnce(data.Script, "function IPPON(panel) Title(panel, \"TB_TITLE\")",
                             "function IPPON(panel) for i = 1, 10 do panel:GetFreeFramedPanel() end "
                             "Title(panel, \"TB_TITLE\")");
         },
         "turned_based_layout_creator.lua screen IPPON: No free framed panel anymore ..."},
        {"a fifth text box",
         [](SCRIPT_DATA &data)
         {
             // Title takes the first text box and the loop four more, which makes five.
             data.Script = ReplaceOnce(data.Script, "function KOKA(panel) Title(panel, \"TB_TITLE\")",
                                       "function KOKA(panel) Title(panel, \"TB_TITLE\") "
                                       "for i = 1, 4 do panel:GetFreeTextBox() end");
         },
         "turned_based_layout_creator.lua screen KOKA: No free text box anymore ..."},
        {"a fifth arrow",
         [](SCRIPT_DATA &data)
         {
             // Title takes no arrow, so the loop has to ask for all five itself.
             data.Script = ReplaceOnce(data.Script, "function WAZA_ARI(panel) Title(panel, \"TB_TITLE\")",
                                       "function WAZA_ARI(panel) Title(panel, \"TB_TITLE\") "
                                       "for i = 1, 5 do panel:GetFreeArrow() end");
         },
         "turned_based_layout_creator.lua screen WAZA_ARI: No free arrow anymore ..."},
        {"a failing screen",
         [](SCRIPT_DATA &data)
         {
             data.Script =
                 ReplaceOnce(data.Script, "function YUKO(panel) ", "function YUKO(panel) error('no yuko') ");
         },
         "turned_based_layout_creator.lua screen YUKO: Error : [string \"file not found\"]"},
        {"a German text wider than the screen",
         [](SCRIPT_DATA &data)
         {
             // Title centres the text at x = 320, so on a screen 640 wide it runs off once it is
             // wider than 640. The 4 in the expected message is the row's line in the written
             // labels.tsv, and it shifts if WriteTexts puts a different number of lines ahead of
             // the row.
             data.Labels = "TB_TITLE\tTitre\tTitle\tTitel\tDer Titel dieser Erklaerung ist viel zu lang fuer "
                           "den Bildschirm, wenn er in einer einzigen Zeile steht\tTitolo\tTitulo\n";
         },
         "DATA/TEXT/labels.tsv:4: the german text of TB_TITLE runs off the 640 x 480 screen on the "
         "turn-based "
         "screen "},
        {"a label missing in one language, left to the English text",
         [](SCRIPT_DATA &data) { data.Labels = "TB_TITLE\tTitre\tTitle\tTitel\t\tTitolo\tTitulo\n"; },
         "turned_based_layout_creator.lua names the label TB_TITLE, which has no german text"},
        {"a label a screen makes up, missing in one language",
         [](SCRIPT_DATA &data)
         {
             data.Labels += "TB_SPARE\tReserve\tSpare\tReserve\tReserve\t\tReserva\n";
             data.CodeLabels += "TB_SPARE\n";
             // The key is joined from two strings, so TB_SPARE never stands whole in the script
             // and only running the screen brings it out. That is why the message says that the
             // screen shows the label, not that the script names it.
             data.Script = ReplaceOnce(data.Script, "function KOKA(panel) Title(panel, \"TB_TITLE\")",
                                       "function KOKA(panel) Title(panel, \"TB_\" .. \"SPARE\")");
         },
         "turned_based_layout_creator.lua screen KOKA shows the label TB_SPARE, which has no italian text"},
        {"a name of the script's screen list without a screen",
         [](SCRIPT_DATA &data)
         {
             // The list is written into the script itself: this sample's packs do not place
             // turn_based_graph.lua, so AddTurnBasedGraph returns early and generates none.
             data.Script += "TURN_BASED_GRAPH = {{Name = \"HOLDING\", Kind = \"move\", Technique = \"\", "
                            "Leader = -1}}\n";
         },
         "turned_based_layout_creator.lua defines no screen HOLDING, which turn_based_graph.lua names"},
        {"a missing include",
         [](SCRIPT_DATA &data) { data.Script = ReplaceOnce(data.Script, "parts.lua", "part.lua"); },
         "turned_based_layout_creator.lua loading: "},
    };
    DATA_TEST_FOLDER folder;
    // The unchanged sample must pass first; otherwise a case could fail for a reason other than
    // its own change.
    SCRIPT_DATA().Write(folder);
    {
        DATA_REPORT report;
        ASSERT_TRUE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")))
            << GetErrorText(report);
        // Stages the data again but runs just the checks asked for and draws no pictures, which
        // makes it the cheaper call to repeat for each case.
        ASSERT_TRUE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                                    DATA_RUN_CHECKER::MOUNTED_TURN_BASED_SCRIPT))
            << GetErrorText(report);
    }
    // Each case runs the script's check on its data staged as the build stages it.
    for (const FAULT_CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        SCRIPT_DATA data;
        test.Change(data);
        data.Write(folder);
        // A new report for each case: errors kept from an earlier one would make CheckStagedData
        // return false by themselves.
        DATA_REPORT report;
        EXPECT_FALSE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                                     DATA_RUN_CHECKER::MOUNTED_TURN_BASED_SCRIPT));
        EXPECT_TRUE(HasReportError(report, test.Error)) << test.Error << "\n" << GetErrorText(report);
        // A script error met during the check must not stay raised, or the next case would start
        // with it.
        EXPECT_FALSE(IsErrorPending());
    }
}

namespace
{
// The sample graph with a layout script that includes the graph's screen list and builds a
// screen for each of its names.
struct GRAPH_SCRIPT_DATA : SCRIPT_DATA
{
    // getfenv(1) is the environment of the running chunk, so each assignment defines a global
    // function under the row's name, just as a written function would. The loop runs while the
    // script loads and needs TURN_BASED_GRAPH filled by then.
    std::string Registration = "for _, row in ipairs(TURN_BASED_GRAPH) do\n"
                               "    getfenv(1)[row.Name] = function(panel) Title(panel, \"TB_TITLE\") end\n"
                               "end\n";

    // Hides the base Write, which is not virtual: a call through a SCRIPT_DATA reference would
    // write the sample without its graph.
    void Write(const DATA_TEST_FOLDER &folder) const
    {
        using namespace data_graph_sample;
        // The include goes ahead of the script and the loop behind it, so the list exists before
        // the loop walks it.
        folder.WriteData("SCRIPT/turned_based_layout_creator.lua",
                         "#include \"turn_based_graph.lua\"\n" + Script + Registration);
        folder.WriteData("SCRIPT/parts.lua", Parts);
        folder.WriteData("FONT/fonts.txt", "futuram DejaVuSans.ttf 18\n");
        folder.WriteData("FONT/code_texts.txt", "# code\nA\n");
        folder.WriteData("GRAPH/state_chart.txt", LIST_FILE);
        folder.WriteData("GRAPH/holding_state.txt", HOLDING_FILE);
        folder.WriteData("GRAPH/throw.txt", THROW_FILE);
        folder.WriteData("GRAPH/duel.txt", DUEL_FILE);
        // The line for generated\turn_based_graph.lua is what makes the build generate the list.
        // The GRAPH files have to be packed as well, since the list is made from the graph that
        // the staged archives serve, not from the data folder.
        folder.WritePacks("SCRIPT/turned_based_layout_creator.lua diza.pak SCRIPT\\\n"
                          "SCRIPT/parts.lua diza.pak SCRIPT\\\n"
                          "generated\\turn_based_graph.lua diza.pak SCRIPT\\\n"
                          "GRAPH/state_chart.txt diza.pak GRAPH\\\n"
                          "GRAPH/holding_state.txt diza.pak GRAPH\\\n"
                          "GRAPH/throw.txt diza.pak GRAPH\\\n"
                          "GRAPH/duel.txt diza.pak GRAPH\\\n"
                          "generated\\*.fnt user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n"
                          "generated\\futuram_*.dds user_interface.pak DIZA\\DATA\\COMMON\\FONT\\\n");
        folder.WritePending();
        folder.WriteTexts(Labels, "", CodeLabels);
        folder.WriteTechniques("", TRAINING_LINES);
        folder.WriteMotions(std::string(ENTRY_MOTION) + THROW_MOTION);
        folder.WriteConfiguration();
    }
};

// The text of the file of the name that the built run folder serves the game.
std::string ReadServedText(const DATA_TEST_FOLDER &folder, const char *name)
{
    const DATA_GAME_MOUNT_SCOPE mounts(folder.GetPhysicalPath("run"));
    PRIMITIVE_TEXT text;
    // A failure gives an empty text, which the caller's comparison then shows as missing rows.
    if (!mounts.IsMounted() || !PERSISTENT_SYSTEM::GetInstance().ReadTextFile(text, PRIMITIVE_TEXT(name)))
        return "";
    return text.GetCharacters();
}
} // namespace

TEST(DataTurnBasedScriptChecker, TheGraphsScreenListComesFromTheMirroredGraphAndEachNameNeedsAScreen)
{
    DATA_TEST_FOLDER folder;
    GRAPH_SCRIPT_DATA data;
    data.Write(folder);
    {
        DATA_REPORT report;
        ASSERT_TRUE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")))
            << GetErrorText(report);
    }
    // The hold, the entries of both fighters (the second one's from the mirrored copy) and the
    // ways into the duel; no throw, no score, no way back to the hold.
    const std::string list = ReadServedText(folder, "turn_based_graph.lua");
    // When the table is missing, find returns npos, for which substr would throw. The smaller of
    // npos and the size is the size, which gives an empty text and a plain mismatch.
    const std::string rows = list.substr(std::min(list.find("TURN_BASED_GRAPH = {"), list.size()));
    // Five rows: the hold, and two ways out of it for each fighter. HOLDING_TO_P_ONE_HIP_ENTRY
    // with Leader 0 has its twin HOLDING_TO_P_TWO_HIP_ENTRY with Leader 1.
    EXPECT_EQ(
        rows,
        "TURN_BASED_GRAPH = {\n"
        "    {Name = \"HOLDING\", Kind = \"move\", Technique = \"\", Leader = -1},\n"
        "    {Name = \"HOLDING_TO_P_ONE_ADAKA_JIME_PLAYING\", Kind = \"ground\", Technique = "
        "\"ADAKA_JIME_PLAYING\", Leader = 0},\n"
        "    {Name = \"HOLDING_TO_P_ONE_HIP_ENTRY\", Kind = \"entry\", Technique = \"O_GOSHI\", Leader = "
        "0},\n"
        "    {Name = \"HOLDING_TO_P_TWO_ADAKA_JIME_PLAYING\", Kind = \"ground\", Technique = "
        "\"ADAKA_JIME_PLAYING\", Leader = 1},\n"
        "    {Name = \"HOLDING_TO_P_TWO_HIP_ENTRY\", Kind = \"entry\", Technique = \"O_GOSHI\", Leader = "
        "1},\n"
        "}\n");

    // The check of a run folder built by the same sources finds it as the build made it.
    {
        DATA_REPORT report;
        // Has to follow the successful build: the check makes the list again in memory without
        // writing it, and takes the pictures from the cache that the build filled.
        EXPECT_TRUE(CheckRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")))
            << GetErrorText(report);
    }

    // A name of the list that the script leaves without a screen.
    data.Registration += "HOLDING_TO_P_TWO_HIP_ENTRY = nil\n";
    data.Write(folder);
    DATA_REPORT report;
    // The failed check ends the build before the swap, so the run folder keeps the files of the
    // first build.
    EXPECT_FALSE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")));
    EXPECT_TRUE(HasReportError(report, "turned_based_layout_creator.lua defines no screen "
                                       "HOLDING_TO_P_TWO_HIP_ENTRY, which turn_based_graph.lua names"))
        << GetErrorText(report);
    EXPECT_FALSE(IsErrorPending());
}

TEST(DataTurnBasedScriptChecker, RefusesALabelTheScriptNamesButNoScreenShows)
{
    DATA_TEST_FOLDER folder;
    SCRIPT_DATA data;
    // The three labels stand in a table that no screen reads, so running the screens cannot find
    // them. One is complete, one has no row, and one lacks its last text, the Spanish.
    data.Script += "UNUSED = {\"TB_TITLE\", \"TB_NOWHERE\", \"TB_SPARE\"}\n";
    data.Labels += "TB_SPARE\tReserve\tSpare\tReserve\tReserve\tRiserva\t\n";
    data.CodeLabels += "TB_SPARE\n";
    data.Write(folder);
    DATA_REPORT report;
    EXPECT_FALSE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")));
    EXPECT_TRUE(HasReportError(report, "turned_based_layout_creator.lua names the label TB_NOWHERE, which "
                                       "TEXT/labels.tsv lacks"))
        << GetErrorText(report);
    EXPECT_TRUE(HasReportError(report,
                               "turned_based_layout_creator.lua names the label TB_SPARE, which has no "
                               "spanish text"))
        << GetErrorText(report);
    // The comma ties the search to the wording of the two messages above, so this fails if the
    // complete label is reported along with its neighbours in the table.
    EXPECT_FALSE(HasReportError(report, "the label TB_TITLE,")) << GetErrorText(report);
}
