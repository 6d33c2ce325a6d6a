/*
 * Reads definition files into a list of banks and finds sounds in the active ones. LoadBankFile
 * parses the text, then AddBank and AddSound turn its nodes into banks and factories; the first
 * refused sound ends the file. Failure travels through the shared error state as well as through
 * false results. Banks stay in the order they were loaded, and that order decides which one
 * answers when several active banks define the same name.
 */
#include "MEDIA/COMMON/AUDIO/audio_sound_pool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank_grammar.h"

#include <vector>

namespace
{
// Raises the refusal of a sound definition with the sound's name.
void RefuseSound(const char *reason, const PRIMITIVE_NAME &name)
{
    const PRIMITIVE_TEXT message =
        PRIMITIVE_TEXT::AddCharactersAfter(PRIMITIVE_TEXT(reason), name.GetNameCharacters());
    // This only records the error; AddSound goes on and learns of the refusal through
    // IsErrorPending.
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}
} // namespace

AUDIO_SOUND_POOL::AUDIO_SOUND_POOL()
{
}

AUDIO_SOUND_POOL::~AUDIO_SOUND_POOL()
{
    RemoveAllBanks();
}

void AUDIO_SOUND_POOL::LoadBankFile(const PRIMITIVE_TEXT &path)
{
    // An error left from earlier blocks the load, so the checks below report on this file alone.
    if (IsErrorPending())
        return;
    // Declared before the tree and so destroyed after it; the nodes are compared with this
    // grammar's rules.
    AUDIO_SOUND_BANK_GRAMMAR grammar;
    PRIMITIVE_TEXT text;
    if (!PERSISTENT_SYSTEM::GetInstance().ReadTextFile(text, path) || IsErrorPending())
        return;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    if (!grammar.ParseScriptLine(tree, text) || tree.IsNull())
        return;
    // Banks read before a refusal stay in the list.
    for (const PARSED_NODE *node = tree->GetFirstChild(); node != nullptr; node = node->GetNextSibling())
        if (node->IsOfRule(grammar.Bank) && !AddBank(*node, grammar))
            return;
}

bool AUDIO_SOUND_POOL::AddBank(const PARSED_NODE &bank_node, const AUDIO_SOUND_BANK_GRAMMAR &grammar)
{
    COUNTED_REF_TO_<AUDIO_SOUND_BANK> bank(new AUDIO_SOUND_BANK());
    // The bank is listed before its sounds are read, so after a refusal it remains, inactive, with
    // the sounds entered so far.
    Banks.SetItemCount(Banks.GetItemCount() + 1);
    Banks.GetLastItem() = bank;
    for (const PARSED_NODE *node = bank_node.GetFirstChild(); node != nullptr; node = node->GetNextSibling())
    {
        if (node->IsOfRule(grammar.BankName))
        {
            bank->Name = PRIMITIVE_NAME(node->GetText());
            // Only the exact name "default" marks the default bank, which is activated on loading
            // and spared when another bank is activated exclusively.
            bank->ItIsDefault = node->GetText() == PRIMITIVE_TEXT("default");
        }
        else if (node->IsOfRule(grammar.BankDirectory))
        {
            // The name sits one level down, because the BankDirectory node wraps it. A bank
            // without this item never reaches SetDirectory, so its Directory stays as constructed,
            // without the root.
            for (const PARSED_NODE *child = node->GetFirstChild(); child != nullptr;
                 child = child->GetNextSibling())
                if (child->IsOfRule(grammar.BankDirectoryName))
                    bank->SetDirectory(child->GetText());
        }
        else if (node->IsOfRule(grammar.Sound) && !AddSound(*bank, *node, grammar))
            return false;
    }
    // Activation waits until all the sounds are in, since it loads only the factories the bank
    // holds at that moment.
    if (bank->ItIsDefault)
        bank->Activate();
    return true;
}

bool AUDIO_SOUND_POOL::AddSound(AUDIO_SOUND_BANK &bank, const PARSED_NODE &sound_node,
                                const AUDIO_SOUND_BANK_GRAMMAR &grammar)
{
    COUNTED_REF_TO_<AUDIO_SOUND_FACTORY> factory(new AUDIO_SOUND_FACTORY());
    PRIMITIVE_NAME name;
    INT32 history_count = 0;
    // Names are only collected in the loop. The samples are made after the checks, when the flags
    // and distances they copy are final.
    std::vector<PRIMITIVE_NAME> sample_names;
    for (const PARSED_NODE *node = sound_node.GetFirstChild(); node != nullptr; node = node->GetNextSibling())
    {
        AUDIO_SOUND_FACTORY &f = *factory;
        // Each row pairs a rule with the field it sets. The presence of the keyword is the whole
        // value, and a flag that is not given keeps the constructor's default.
        const std::pair<const PARSED_RULE *, bool *> flags[] = {
            {&grammar.Persistent, &f.Persistent}, {&grammar.Looping, &f.Looping},
            {&grammar.Flipping, &f.Flipping},     {&grammar.Stereo, &f.Stereo},
            {&grammar.Spatial, &f.Spatial},       {&grammar.Omnidirectional, &f.Omnidirectional},
            {&grammar.Random, &f.Random}};
        for (const auto &[rule, flag] : flags)
            if (node->IsOfRule(*rule))
                *flag = true;
        const std::pair<const PARSED_RULE *, REAL32 *> reals[] = {
            {&grammar.Volume, &f.Volume},
            {&grammar.MinimumDistance, &f.MinimumDistance},
            {&grammar.MaximumDistance, &f.MaximumDistance},
            {&grammar.Probability, &f.Probability}};
        for (const auto &[rule, value] : reals)
            if (node->IsOfRule(*rule))
                *value = node->GetText().GetReal(0.0f);
        if (node->IsOfRule(grammar.SoundName))
            name = PRIMITIVE_NAME(node->GetText());
        else if (node->IsOfRule(grammar.Frequency))
            f.Frequency = node->GetText().GetInteger(0);
        else if (node->IsOfRule(grammar.Priority))
            f.Priority = node->GetText().GetInteger(0);
        else if (node->IsOfRule(grammar.History))
            history_count = node->GetText().GetInteger(0);
        else if (node->IsOfRule(grammar.SampleName))
            sample_names.push_back(PRIMITIVE_NAME(node->GetText()));
    }
    // One chain, so a sound raises at most one refusal. The history must be shorter than the
    // sample list: with three random samples 2 is accepted and 3 refused, because
    // ChooseSampleIndex draws until it finds an index outside the history and would never end if
    // every index were in it.
    if (factory->Persistent && factory->Spatial)
        RefuseSound("persistent spatial sound : ", name);
    else if (sample_names.empty())
        RefuseSound("sound without sample : ", name);
    else if (factory->Random && history_count >= INT32(sample_names.size()))
        RefuseSound("history too long : ", name);
    if (IsErrorPending())
        return false;
    factory->SetHistoryCount(history_count);
    for (const PRIMITIVE_NAME &sample_name : sample_names)
        factory->AddSample(sample_name);
    // A name already taken is not a failure: the bank warns and keeps the first definition, this
    // factory goes when its reference ends, and loading continues.
    bank.AddSoundFactory(name, factory.Get());
    return true;
}

INT32 AUDIO_SOUND_POOL::GetBankIndex(const PRIMITIVE_NAME &name) const
{
    // The first match wins, so if two banks share a name the later one can be reached only by its
    // index.
    for (INT32 index = 0; index < Banks.GetItemCount(); ++index)
        if (Banks[index]->Name == name)
            return index;
    return AUDIO_NO_INDEX;
}

AUDIO_SOUND_BANK *AUDIO_SOUND_POOL::GetBank(INT32 index) const
{
    // An index out of range gives null, which makes ActivateBank and DeactivateBank do nothing.
    return index >= 0 && index < Banks.GetItemCount() ? Banks[index].Get() : nullptr;
}

void AUDIO_SOUND_POOL::ActivateBank(INT32 index)
{
    if (AUDIO_SOUND_BANK *bank = GetBank(index))
        bank->Activate();
}

void AUDIO_SOUND_POOL::ActivateBankExclusively(INT32 index)
{
    // The others are deactivated first, so their samples are unloaded before the chosen bank loads
    // its own. The chosen bank is skipped, so one already active is not reloaded. An index out of
    // range still deactivates every bank but the default and activates none.
    for (INT32 other = 0; other < Banks.GetItemCount(); ++other)
        if (other != index && Banks[other]->ItIsActive && !Banks[other]->ItIsDefault)
            Banks[other]->Deactivate();
    ActivateBank(index);
}

void AUDIO_SOUND_POOL::DeactivateBank(INT32 index)
{
    AUDIO_SOUND_BANK *bank = GetBank(index);
    if (bank == nullptr)
        return;
    // The warning does not stop the call; the default bank is deactivated like any other.
    if (bank->ItIsDefault)
        LogText("AUDIO_SYSTEM : Warning - Deactivating default bank\n");
    bank->Deactivate();
}

AUDIO_SOUND_FACTORY *AUDIO_SOUND_POOL::FindActiveFactory(const PRIMITIVE_NAME &name) const
{
    // Inactive banks are passed over even if they define the name. If the second and third banks
    // are both active and define it, the second one's factory is used.
    for (INT32 index = 0; index < Banks.GetItemCount(); ++index)
        if (Banks[index]->ItIsActive)
            if (AUDIO_SOUND_FACTORY *factory = Banks[index]->FindSoundFactory(name))
                return factory;
    return nullptr;
}

AUDIO_SOUND_REF AUDIO_SOUND_POOL::CreateSound(const PRIMITIVE_NAME &name, INT32 requested_index)
{
    AUDIO_SOUND_FACTORY *factory = FindActiveFactory(name);
    // Null can mean that no active bank has the name or that the probability roll chose no sample;
    // neither case is logged here.
    return factory == nullptr ? AUDIO_SOUND_REF() : factory->CreateSound(requested_index);
}

AUDIO_SPATIAL_SOUND_REF AUDIO_SOUND_POOL::CreateSpatialSound(const PRIMITIVE_NAME &name,
                                                             INT32 requested_index)
{
    AUDIO_SOUND_FACTORY *factory = FindActiveFactory(name);
    if (factory != nullptr)
        return factory->CreateSpatialSound(requested_index);
    // Reached also when banks are active but none of them defines the name. A factory that is
    // found but yields no spatial sound returns null above without this message.
    LogFormat("AUDIO_SYSTEM : Cannot load %s sound - Reason :", name.GetNameCharacters());
    LogText("No active bank");
    LogText("\n");
    return AUDIO_SPATIAL_SOUND_REF();
}

void AUDIO_SOUND_POOL::RemoveAllBanks()
{
    // This drops the pool's references and does not call Deactivate, so a bank that is also held
    // elsewhere lives on in its present state.
    Banks.SetEmpty();
}

META_DEFINE_NAMED_CLASS(AUDIO_SOUND_POOL, "AUDIO_SOUND_POOL")
