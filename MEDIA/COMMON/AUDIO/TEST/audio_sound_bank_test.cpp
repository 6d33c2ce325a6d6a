/*
 * Checks the way from the text of a sound bank to a playing sound. The grammar accepts or refuses
 * a text, loading turns an accepted one into banks of sound factories in Audio->SoundPool,
 * activating a bank loads its samples, and a factory then chooses which of its samples a sound
 * gets. Loading appends to the pool, so the loops that load again and again empty it after each
 * pass. A refusal stays behind as a pending error, which has to be read and cleared before the
 * next text is tried.
 */
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_spatial_sample.h"
#include "MEDIA/COMMON/AUDIO/TEST/audio_test.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank_grammar.h"

#include <chrono>
#include <map>
#include <thread>

namespace
{
// The ready-made rules of the grammar engine are defined by a module that tests do not start.
class AudioSoundBankTest : public AUDIO_TEST
{
protected:
    // GoogleTest calls this once, before the first test of the suite, so the ready-made rules
    // exist before any test constructs a grammar or loads a definition.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
};

TEST_F(AudioSoundBankTest, GrammarHasItsRulesInOrder)
{
    AUDIO_SOUND_BANK_GRAMMAR grammar;
    // The position in this table is the expected rule index, so a rule that is added, removed or
    // moved in the grammar has to change here at the same place. The first entry, Skip, is index 0
    // and the last, Script, is index 26.
    const char *names[] = {
        "Skip",     "RealLiteral",   "IntegerLiteral",    "ResourceName",    "PathDirectory",
        "BankName", "BankDirectory", "BankDirectoryName", "Persistent",      "Looping",
        "Flipping", "Stereo",        "Spatial",           "Omnidirectional", "SoundName",
        "Volume",   "Frequency",     "Priority",          "MinimumDistance", "MaximumDistance",
        "Random",   "Probability",   "History",           "SampleName",      "Sound",
        "Bank",     "Script"};
    // An ASSERT rather than an EXPECT: it leaves the test on a wrong count, so the loop below does
    // not ask for rules past the end.
    ASSERT_EQ(grammar.GetRuleCount(), 27);
    for (INT32 index = 0; index < 27; ++index)
        EXPECT_STREQ(grammar.GetRule(index)->GetName().GetNameCharacters(), names[index]);
    // Skip is the rule without a skip parser of its own, while Sound has one. That is what lets
    // blanks and comments stand between the words of a sound.
    EXPECT_EQ(grammar.Skip.GetSkipParser(), nullptr);
    EXPECT_NE(grammar.Sound.GetSkipParser(), nullptr);
    EXPECT_EQ(grammar.GetStartRule(), &grammar.Script);
}

TEST_F(AudioSoundBankTest, TextsTheLanguageAcceptsAndRefuses)
{
    struct CASE
    {
        const char *Name;
        const char *Text;
        bool ItIsAccepted;
    };
    // Several cases differ by one detail only, which pins the exact border of the language. For
    // example, a blank is optional between volume and 0.5 but required between sample and its
    // quote, where a comment can take its place, and a comment has to end with a line feed even on
    // the last line.
    const CASE cases[] = {
        {"keyword without blank", "bank a sound x volume0.5 sample \"s\"\n", true},
        {"integer where a real goes", "bank a sound x volume 1 sample \"s\"\n", false},
        {"real 1.0", "bank a sound x volume 1.0 sample \"s\"", true},
        {"negative real", "bank a sound x volume -0.25 sample \"s\"", true},
        {"real with exponent", "bank a sound x volume 2.5E-1 sample \"s\"", true},
        {"real without digits after the point", "bank a sound x volume 1. sample \"s\"", false},
        {"real with a plus sign", "bank a sound x volume +1.0 sample \"s\"", false},
        {"sample right before its quote", "bank a sound x sample\"s\"", false},
        {"comment as the blank before the quote", "bank a sound x sample-- note\n\"s\"", true},
        {"blanks inside the quotes", "bank a sound x sample \" s \"", true},
        {"comment on a last line without line feed", "bank a\n-- end", false},
        {"comment on a last line with line feed", "bank a\n-- end\n", true},
        {"empty text", "", true},
        {"comments and blanks only", "-- one\n\n   -- two\n", true},
        {"keywords are case-sensitive", "Bank a", false},
        {"upper-case sound keyword", "bank a Sound x sample \"s\"", false},
        {"directory of folders", "bank a directory \"AUDIO\\FX_2\\\" sound x sample \"s\"", true},
        {"lower-case directory", "bank a directory \"audio\\\"", false},
        {"directory without backslash", "bank a directory \"AUDIO\"", false},
        {"every item in order",
         "bank a\npersistent looping flipping stereo omnidirectional sound x volume 0.5 frequency 22050 "
         "priority 3 "
         "closest 1.0 furthest 9.0 random probability 0.5 history 1\nsample \"s\"\nsample \"t\" -- two\n",
         true},
        {"items out of order", "bank a sound x priority 3 volume 0.5 sample \"s\"", false},
        {"an item twice", "bank a sound x volume 0.5 volume 0.5 sample \"s\"", false},
        {"two banks and two sounds", "bank a sound x sample \"s\" sound y sample \"t\"\nbank b\n", true},
        {"upper-case name", "bank A", false},
        {"sound without name", "bank a sound sample \"s\"", false},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        // The grammar and the tree are made anew for each case, so nothing that a refused text
        // left behind can influence the next result.
        AUDIO_SOUND_BANK_GRAMMAR grammar;
        COUNTED_REF_TO_<PARSED_NODE> tree;
        EXPECT_EQ(grammar.ParseScriptLine(tree, PRIMITIVE_TEXT(test_case.Text)), test_case.ItIsAccepted);
        // A refused text must also say so in the pending error. The search with rfind from
        // position 0 can match only at the very start, so the result 0 means that the message
        // begins with this prefix; what follows the prefix is left open.
        if (!test_case.ItIsAccepted)
        {
            ASSERT_TRUE(IsErrorPending());
            EXPECT_EQ(std::string(GetPendingError()->GetMessage()).rfind("invalid script line : ", 0), 0u);
        }
        // Cleared after accepted texts too, so that the check for a pending error in the next case
        // cannot be satisfied by an old one.
        ClearPendingError();
    }
}

TEST_F(AudioSoundBankTest, LoadingAppendsBanksWithTheirSoundsInFileOrder)
{
    // Written before the definitions are loaded, because the default bank needs the sample during
    // loading. The definitions name it click, without the extension.
    WriteWave("click.wav", MakeTestWave(22050, 1, 16, 2205));
    LoadDefinition("one.txt",
                   "bank menu directory \"AUDIO\\MENU\\\"\r\n"
                   "sound plain sample \"click\"\r\n"
                   "spatial sound placed closest 2.0 furthest 50.0 sample \"click\" sample \"click\"\r\n"
                   "persistent looping stereo sound music volume 0.25 priority 7 sample \"click\"\r\n",
                   "ROOT\\");
    ASSERT_FALSE(IsErrorPending());
    // This second file repeats the name menu on purpose. The bank is neither merged with the
    // earlier one nor refused: the pool then holds menu, default and menu again.
    LoadDefinition("two.txt", "bank default sound click sample \"click\"\nbank menu\n");
    ASSERT_FALSE(IsErrorPending());
    AUDIO_SOUND_POOL &pool = Audio->SoundPool;
    ASSERT_EQ(pool.Banks.GetItemCount(), 3);
    EXPECT_EQ(pool.Banks[0]->Name, PRIMITIVE_NAME("menu"));
    EXPECT_EQ(pool.Banks[1]->Name, PRIMITIVE_NAME("default"));
    // With two banks named menu, at 0 and at 2, the lookup answers with the first one.
    EXPECT_EQ(pool.GetBankIndex(PRIMITIVE_NAME("menu")), 0);
    EXPECT_EQ(pool.GetBankIndex(PRIMITIVE_NAME("default")), 1);
    EXPECT_EQ(pool.GetBankIndex(PRIMITIVE_NAME("none")), AUDIO_NO_INDEX);
    EXPECT_STREQ(pool.Banks[0]->Directory.GetCharacters(), "ROOT\\AUDIO\\MENU\\");
    EXPECT_STREQ(pool.Banks[1]->Directory.GetCharacters(), "");
    EXPECT_FALSE(pool.Banks[0]->ItIsActive || pool.Banks[0]->ItIsDefault);
    EXPECT_TRUE(pool.Banks[1]->ItIsActive && pool.Banks[1]->ItIsDefault);
    // The default bank loads its samples at once.
    AUDIO_SOUND_FACTORY *click = pool.Banks[1]->FindSoundFactory(PRIMITIVE_NAME("click"));
    ASSERT_NE(click, nullptr);
    EXPECT_NE(click->Samples[0]->SampleHandle, 0);

    AUDIO_SOUND_FACTORY *plain = pool.Banks[0]->FindSoundFactory(PRIMITIVE_NAME("plain"));
    ASSERT_NE(plain, nullptr);
    // The sound plain has nothing but a sample, so the following checks fix the value that each
    // omitted item falls back to. Changing one of these defaults changes every definition that
    // leaves the item out.
    EXPECT_FALSE(plain->Persistent || plain->Looping || plain->Flipping || plain->Stereo || plain->Random ||
                 plain->Spatial || plain->Omnidirectional);
    EXPECT_EQ(plain->Volume, 1.0f);
    EXPECT_EQ(plain->Frequency, 44100);
    EXPECT_EQ(plain->Priority, 0);
    EXPECT_EQ(plain->MinimumDistance, 4.0f);
    EXPECT_EQ(plain->MaximumDistance, 1000.0f);
    EXPECT_EQ(plain->Probability, 1.0f);
    EXPECT_EQ(plain->RecentSampleIndices.GetItemCount(), 0);
    EXPECT_FALSE(plain->Samples[0]->IsPersistent() || plain->Samples[0]->IsSpatial());
    // A handle of 0 means that the sample is not loaded. The bank menu is inactive after loading,
    // unlike the default bank, so its samples wait for activation.
    EXPECT_EQ(plain->Samples[0]->SampleHandle, 0);

    AUDIO_SOUND_FACTORY *placed = pool.Banks[0]->FindSoundFactory(PRIMITIVE_NAME("placed"));
    ASSERT_EQ(placed->Samples.GetItemCount(), 2);
    // The same name listed twice makes two separate sample objects, not one shared object.
    EXPECT_NE(placed->Samples[0].Get(), placed->Samples[1].Get());
    // The cast succeeds only if the keyword spatial made samples of the spatial class. The second
    // sample is examined to show that the distances of the sound reach more than the first one.
    const AUDIO_SPATIAL_SAMPLE *spatial =
        dynamic_cast<const AUDIO_SPATIAL_SAMPLE *>(placed->Samples[1].Get());
    ASSERT_NE(spatial, nullptr);
    EXPECT_EQ(spatial->MinimumDistance, 2.0f);
    EXPECT_EQ(spatial->MaximumDistance, 50.0f);

    AUDIO_SOUND_FACTORY *music = pool.Banks[0]->FindSoundFactory(PRIMITIVE_NAME("music"));
    EXPECT_TRUE(music->Samples[0]->IsPersistent());
    EXPECT_TRUE(music->Samples[0]->Looping && music->Samples[0]->Stereo);
    EXPECT_EQ(music->Volume, 0.25f);
    EXPECT_EQ(music->Priority, 7);
}

TEST_F(AudioSoundBankTest, BadFilesAddNothingAndRefusedSoundsStopTheReading)
{
    // The integer after volume breaks the grammar, so the text is refused as a whole. Not even the
    // bank, whose own words are correct, is added.
    LoadDefinition("bad.txt", "bank a sound x volume 1 sample \"s\"\n");
    ASSERT_TRUE(IsErrorPending());
    EXPECT_EQ(std::string(GetPendingError()->GetMessage()).rfind("invalid script line : ", 0), 0u);
    ClearPendingError();
    EXPECT_EQ(Audio->SoundPool.Banks.GetItemCount(), 0);
    // For a missing file the test demands only that no bank appears. Whether an error is pending
    // is not checked, it is just cleared.
    Audio->LoadSoundBankFile(PRIMITIVE_TEXT("BANKS\\missing.txt"), PRIMITIVE_TEXT(""));
    ClearPendingError();
    EXPECT_EQ(Audio->SoundPool.Banks.GetItemCount(), 0);

    struct CASE
    {
        const char *Name;
        const char *Text;
        const char *Message;
    };
    // These texts satisfy the grammar but break a rule about the sound as a whole, so the refusal
    // comes while banks are being built. A history of 2 with two samples is too long because both
    // samples would be in the history and none would be left to draw.
    const CASE cases[] = {
        {"no sample", "bank a sound kept sample \"s\" sound lonely\nbank b\n",
         "sound without sample : lonely"},
        {"history too long",
         "bank a sound kept sample \"s\" sound many random history 2 sample \"s\" sample \"t\"",
         "history too long : many"},
        {"persistent spatial", "bank a sound kept sample \"s\" persistent spatial sound far sample \"s\"",
         "persistent spatial sound : far"},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        LoadDefinition("refused.txt", test_case.Text);
        ASSERT_TRUE(IsErrorPending());
        EXPECT_STREQ(GetPendingError()->GetMessage(), test_case.Message);
        ClearPendingError();
        // What was read before the refused sound remains: bank a with its sound kept. The refused
        // sound is not added, and in the first case bank b, which comes after it, is never
        // reached.
        ASSERT_EQ(Audio->SoundPool.Banks.GetItemCount(), 1);
        EXPECT_EQ(Audio->SoundPool.Banks[0]->SoundFactories.GetItemCount(), 1);
        EXPECT_NE(Audio->SoundPool.Banks[0]->FindSoundFactory(PRIMITIVE_NAME("kept")), nullptr);
        // Without this the next case would append its bank to this one, and the expected count of
        // 1 would fail.
        Audio->SoundPool.RemoveAllBanks();
    }

    // A repeated sound name is not an error. The first definition is the one found afterwards: its
    // volume is 0.5, whereas the second, having no volume, would show the default of 1.0.
    LoadDefinition("twice.txt", "bank a sound x volume 0.5 sample \"s\" sound x sample \"t\"");
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(Audio->SoundPool.Banks[0]->FindSoundFactory(PRIMITIVE_NAME("x"))->Volume, 0.5f);
    EXPECT_NE(GetLog().find("x"), std::string::npos);
}

TEST_F(AudioSoundBankTest, TruncatedFilesAndHugeNumbersNeverBreakTheReader)
{
    const std::string text =
        "bank fx directory \"FX\\\"\nrandom sound hit volume 0.5 history 1 sample \"a\"\n"
        "sample \"b\" -- two\nbank other sound x sample \"c\"\n";
    // Loads every beginning of the text, from the empty one to the full one, hence the <= in the
    // condition. The cut falls inside words, numbers, quotes and comments in turn. Each may load
    // or be refused, but it must never give more than the two banks that the full text has.
    for (size_t length = 0; length <= text.size(); ++length)
    {
        LoadDefinition("cut.txt", text.substr(0, length));
        ClearPendingError();
        EXPECT_LE(Audio->SoundPool.Banks.GetItemCount(), 2) << length;
        Audio->SoundPool.RemoveAllBanks();
    }
    // 1.0E99 is beyond a 32-bit float and 99999999999 beyond a 32-bit integer, whose largest value
    // is 2147483647. The sound x must survive both, while y is refused because its history exceeds
    // its two samples.
    LoadDefinition("huge.txt", "bank a sound x volume 1.0E99 priority 99999999999 history -7 sample \"s\"\n"
                               "sound y random history 2147483647 sample \"s\" sample \"t\"\n");
    ASSERT_TRUE(IsErrorPending());
    EXPECT_STREQ(GetPendingError()->GetMessage(), "history too long : y");
    ClearPendingError();
    AUDIO_SOUND_FACTORY *x = Audio->SoundPool.Banks[0]->FindSoundFactory(PRIMITIVE_NAME("x"));
    ASSERT_NE(x, nullptr);
    // The negative history of -7 ends as an empty list of recent samples, so choosing works as it
    // does without a history and gives the only sample, 0.
    EXPECT_EQ(x->RecentSampleIndices.GetItemCount(), 0);
    EXPECT_EQ(x->ChooseSampleIndex(AUDIO_NO_INDEX), 0);
}

TEST_F(AudioSoundBankTest, ActivationLoadsAndDeactivationUnloads)
{
    WriteWave("click.wav", MakeTestWave(22050, 1, 16, 2205));
    LoadDefinition("banks.txt", "bank default sound base sample \"click\"\n"
                                "bank first directory \"FIRST\\\" sound shared volume 0.5 sample \"click\"\n"
                                "bank second sound shared volume 0.25 sample \"click\"\n");
    ASSERT_FALSE(IsErrorPending());
    AUDIO_SOUND_POOL &pool = Audio->SoundPool;
    // The indices follow the order of the file: 0 is default, 1 is first and 2 is second. The
    // references are to banks already in the pool, and nothing is loaded or removed while they are
    // in use.
    AUDIO_SOUND_BANK &first = *pool.Banks[1];
    AUDIO_SOUND_BANK &second = *pool.Banks[2];
    // Cleared so that the comparison with the whole log sees only what the activation writes.
    Diagnostics.Clear();
    pool.ActivateBank(2);
    EXPECT_TRUE(second.ItIsActive);
    EXPECT_EQ(GetLog(), "RootDirectory = \n");
    // The first active bank that knows the name answers.
    AUDIO_SOUND_REF sound = pool.CreateSound(PRIMITIVE_NAME("shared"), AUDIO_NO_INDEX);
    ASSERT_FALSE(sound.IsNull());
    // The host volume runs from 0 to 255 and is cut to a whole number: 0.25 * 255 = 63.75 gives
    // 63, which identifies the sound of the bank second.
    EXPECT_EQ(GetHostSoundVolume(sound->Channel), 63);
    // The bank first is activated after second and still answers from now on, because the search
    // follows the order of the pool and not that of activation. Its volume of 0.5 gives 127.5, cut
    // to 127.
    pool.ActivateBank(1);
    sound = pool.CreateSound(PRIMITIVE_NAME("shared"), AUDIO_NO_INDEX);
    EXPECT_EQ(GetHostSoundVolume(sound->Channel), 127);
    EXPECT_TRUE(sound->IsPaused());

    // Exclusively: the others go, the default stays; none for a name no bank has.
    pool.ActivateBankExclusively(2);
    EXPECT_FALSE(first.ItIsActive);
    // The sound held here came from the bank first. Deactivating that bank unloads the sample, and
    // this ends the sound although the test still holds a reference to it.
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_EQ(first.FindSoundFactory(PRIMITIVE_NAME("shared"))->Samples[0]->SampleHandle, 0);
    EXPECT_TRUE(pool.Banks[0]->ItIsActive);
    // The unknown name gives AUDIO_NO_INDEX, which is accepted as an index here: it deactivates
    // second, activates nothing and leaves the default bank alone.
    pool.ActivateBankExclusively(pool.GetBankIndex(PRIMITIVE_NAME("nothing")));
    EXPECT_FALSE(second.ItIsActive);
    EXPECT_TRUE(pool.Banks[0]->ItIsActive);
    EXPECT_TRUE(pool.CreateSound(PRIMITIVE_NAME("shared"), AUDIO_NO_INDEX).IsNull());

    Diagnostics.Clear();
    // Exclusive activation spares the default bank, but naming it directly does deactivate it,
    // with a warning. Its sounds can then no longer be created.
    pool.DeactivateBank(0);
    EXPECT_EQ(GetLog(), "AUDIO_SYSTEM : Warning - Deactivating default bank\n");
    EXPECT_FALSE(pool.Banks[0]->ItIsActive);
    EXPECT_TRUE(pool.CreateSound(PRIMITIVE_NAME("base"), AUDIO_NO_INDEX).IsNull());
}

// A factory of the given number of unloaded samples.
COUNTED_REF_TO_<AUDIO_SOUND_FACTORY> MakeFactory(INT32 sample_count, bool it_is_random, INT32 history_count)
{
    // The samples are never loaded, since choosing an index needs only their number. That keeps
    // the tests of the choice independent of wave files and banks.
    COUNTED_REF_TO_<AUDIO_SOUND_FACTORY> factory(new AUDIO_SOUND_FACTORY());
    factory->Random = it_is_random;
    for (INT32 index = 0; index < sample_count; ++index)
        factory->AddSample(PRIMITIVE_NAME("s"));
    factory->SetHistoryCount(history_count);
    return factory;
}

TEST_F(AudioSoundBankTest, SampleChoiceByChanceInTurnAndAtRandom)
{
    // Factories draw from this shared generator, so a fixed seed makes the random choices below
    // the same on each run.
    MATH_RANDOMIZER &randomizer = *MATH_RANDOMIZER::GetInstance();
    randomizer.SetSeed(1234);

    COUNTED_REF_TO_<AUDIO_SOUND_FACTORY> never = MakeFactory(1, false, 0);
    // With a probability of 0 every one of the draws has to answer that no sample is to be played,
    // which is AUDIO_NO_INDEX.
    never->Probability = 0.0f;
    for (int draw = 0; draw < 200; ++draw)
        EXPECT_EQ(never->ChooseSampleIndex(AUDIO_NO_INDEX), AUDIO_NO_INDEX);

    // Probability 1.0 draws nothing from the generator.
    MATH_RANDOMIZER reference(false);
    // Both generators start from the same seed, so their next numbers agree only if the two
    // choices in between took nothing from the shared one. This covers the random flag as well:
    // with a single sample there is nothing to draw.
    reference.SetSeed(99);
    randomizer.SetSeed(99);
    COUNTED_REF_TO_<AUDIO_SOUND_FACTORY> one = MakeFactory(1, true, 0);
    EXPECT_EQ(one->ChooseSampleIndex(AUDIO_NO_INDEX), 0);
    EXPECT_EQ(one->ChooseSampleIndex(5), 0);
    EXPECT_EQ(randomizer.GetRandomNatural(), reference.GetRandomNatural());

    COUNTED_REF_TO_<AUDIO_SOUND_FACTORY> in_turn = MakeFactory(3, false, 0);
    std::vector<INT32> choices;
    for (int draw = 0; draw < 3; ++draw)
        choices.push_back(in_turn->ChooseSampleIndex(AUDIO_NO_INDEX));
    // A requested index is wrapped into the range, 4 % 3 = 1, and does not move the turn. After 0,
    // 1, 2 and the requested 1, the turn therefore goes on with 0 and 1; had the request moved it,
    // 2 would come next.
    choices.push_back(in_turn->ChooseSampleIndex(4));
    for (int draw = 0; draw < 2; ++draw)
        choices.push_back(in_turn->ChooseSampleIndex(AUDIO_NO_INDEX));
    EXPECT_EQ(choices, (std::vector<INT32>{0, 1, 2, 1, 0, 1}));

    COUNTED_REF_TO_<AUDIO_SOUND_FACTORY> uniform = MakeFactory(3, true, 0);
    std::map<INT32, int> counts;
    // Index 2 is requested each time, yet all three samples must appear: a random factory ignores
    // the request. An even spread would be 200 each, and the bound of 150 leaves room for chance.
    for (int draw = 0; draw < 600; ++draw)
        ++counts[uniform->ChooseSampleIndex(2)];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto &[index, count] : counts)
        EXPECT_GT(count, 150) << index;

    // A history of 2 among three samples leaves one candidate once two draws are made, so any
    // three neighbouring draws are all different.
    COUNTED_REF_TO_<AUDIO_SOUND_FACTORY> avoiding = MakeFactory(3, true, 2);
    std::vector<INT32> drawn;
    for (int draw = 0; draw < 30; ++draw)
        drawn.push_back(avoiding->ChooseSampleIndex(AUDIO_NO_INDEX));
    // Starts at 2 because each draw is compared with the two before it.
    for (size_t index = 2; index < drawn.size(); ++index)
    {
        EXPECT_NE(drawn[index], drawn[index - 1]);
        EXPECT_NE(drawn[index], drawn[index - 2]);
    }
}

TEST_F(AudioSoundBankTest, TurnAndRingSurviveDeactivation)
{
    WriteWave("click.wav", MakeTestWave(22050, 1, 16, 2205));
    LoadDefinition("banks.txt",
                   "bank fx sound turn sample \"click\" sample \"click\" sample \"click\"\n"
                   "sound ring random history 2 sample \"click\" sample \"click\" sample \"click\"\n");
    ASSERT_FALSE(IsErrorPending());
    AUDIO_SOUND_POOL &pool = Audio->SoundPool;
    AUDIO_SOUND_FACTORY *turn = pool.Banks[0]->FindSoundFactory(PRIMITIVE_NAME("turn"));
    AUDIO_SOUND_FACTORY *ring = pool.Banks[0]->FindSoundFactory(PRIMITIVE_NAME("ring"));
    ASSERT_NE(turn, nullptr);
    ASSERT_NE(ring, nullptr);
    pool.ActivateBank(0);
    // Creating a sound takes sample 0 and moves the turn to 1. The returned reference is dropped
    // at once, as only this side effect matters.
    pool.CreateSound(PRIMITIVE_NAME("turn"), AUDIO_NO_INDEX);
    // Choosing directly from the factory writes the index into place 0 of the ring and moves the
    // position to 1, without creating a sound.
    const INT32 first_ring = ring->ChooseSampleIndex(AUDIO_NO_INDEX);
    pool.DeactivateBank(0);
    pool.ActivateBank(0);
    // Deactivation unloads samples but must leave the state of the choice alone. If it were reset,
    // the turn would be back at 0 and the same sample would be heard again after each activation.
    EXPECT_EQ(turn->NextSampleIndex, 1);
    EXPECT_EQ(ring->RecentSampleIndices[0], first_ring);
    EXPECT_EQ(ring->RecentSamplePosition, 1);
}

TEST_F(AudioSoundBankTest, GameLikeDefinitionPlaysInterfaceSounds)
{
    WriteWave("validate.wav", MakeTestWave(22050, 1, 16, 2205));
    WriteWave("crowd.wav", MakeTestWave(22050, 1, 16, 2205));
    WriteWave("hit.wav", MakeTestWave(22050, 1, 16, 2205));
    LoadDefinition("audio_configuration_interface.txt",
                   "-- shared sounds\n"
                   "bank default\n"
                   "    spatial sound crowd closest 2.0 furthest 80.0\n"
                   "        sample \"crowd\"\n"
                   "\n"
                   "-- menus\n"
                   "bank interface directory \"AUDIO\\INTERFACE\\\"\n"
                   "    sound interface_validate volume 0.8 priority 200\n"
                   "        sample \"validate\"\n"
                   "bank combat\n"
                   "    sound combat_hit random\n"
                   "        sample \"hit\"\n"
                   "        sample \"hit\"\n");
    ASSERT_FALSE(IsErrorPending());
    AUDIO_SOUND_POOL &pool = Audio->SoundPool;
    pool.ActivateBankExclusively(pool.GetBankIndex(PRIMITIVE_NAME("interface")));
    // The bank combat is inactive after the exclusive activation, so the name is not found and
    // nothing joins the list.
    Audio->PlaySound(PRIMITIVE_NAME("combat_hit"));
    EXPECT_TRUE(Audio->Sounds.IsEmpty());
    AUDIO_SOUND_REF validate = Audio->StartSound(PRIMITIVE_NAME("interface_validate"));
    ASSERT_FALSE(validate.IsNull());
    // 0.8 * 255 = 204. Unlike CreateSound of the pool, which leaves its sound paused, StartSound
    // returns one that is already running.
    EXPECT_EQ(GetHostSoundVolume(validate->Channel), 204);
    EXPECT_EQ(GetHostSoundPriority(validate->Channel), 200);
    EXPECT_FALSE(validate->IsPaused());
    // Gives up the test's own reference, so that only the list still keeps the sound alive while
    // it plays out.
    validate = nullptr;
    Audio->PlaySpatialSound(PRIMITIVE_NAME("crowd"), MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    // The second sound, crowd, belongs to the default bank, which stayed active beside interface.
    ASSERT_EQ(Audio->Sounds.GetItemCount(), 2);
    // The sounds end in real time, so the loop sleeps about as long as the step it reports, 0.02
    // s. The limit of 5 s turns a sound that never finishes into a failed check instead of an
    // endless loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Audio->Sounds.IsEmpty() && std::chrono::steady_clock::now() < end)
    {
        Audio->Update(PRIMITIVE_TIME(0.02f), true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(Audio->Sounds.IsEmpty());
}
} // namespace
