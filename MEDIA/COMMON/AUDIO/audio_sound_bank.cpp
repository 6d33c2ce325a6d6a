/*
 * Keeps a bank's sound factories by name and loads or unloads their samples as a group. Activate
 * reaches only the factories present at that moment, so they are entered first. Finding a sound
 * here does not test whether the bank is active; the pool makes that test before it asks.
 */
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

AUDIO_SOUND_BANK::AUDIO_SOUND_BANK() : ItIsActive(false), ItIsDefault(false)
{
}

template <typename FUNCTION> void AUDIO_SOUND_BANK::ForEachFactory(const FUNCTION &function)
{
    // The walk goes bucket by bucket, so factories are visited in table order, not in the order of
    // their definition.
    for (INT32 bucket_index = 0; bucket_index < SoundFactories.GetBucketCount(); ++bucket_index)
        for (auto *node = SoundFactories.GetBucketHead(bucket_index); node != nullptr;
             node = node->GetNextNode().Get())
            function(*node->Value);
}

void AUDIO_SOUND_BANK::Activate()
{
    // A repeated call stops here, which keeps one round of loading to one round of unloading.
    if (ItIsActive)
        return;
    ItIsActive = true;
    LogFormat("RootDirectory = %s\n", Directory.GetCharacters());
    ForEachFactory([](AUDIO_SOUND_FACTORY &factory) { factory.LoadSamples(); });
}

void AUDIO_SOUND_BANK::Deactivate()
{
    if (!ItIsActive)
        return;
    ItIsActive = false;
    ForEachFactory([](AUDIO_SOUND_FACTORY &factory) { factory.UnloadSamples(); });
}

bool AUDIO_SOUND_BANK::AddSoundFactory(const PRIMITIVE_NAME &name, AUDIO_SOUND_FACTORY *factory)
{
    if (SoundFactories.HasKey(name))
    {
        WARN_FORMAT("AUDIO_SYSTEM : Warning - Sound defined twice, first kept : %s\n",
                    name.GetNameCharacters());
        return false;
    }
    typedef PRIMITIVE_HASH_NODE_OF_<COUNTED_REF_TO_<AUDIO_SOUND_FACTORY>, PRIMITIVE_NAME> NODE;
    // The node holds a counted reference, so the factory lives on after the caller drops its own.
    COUNTED_REF_TO_<NODE> node(new NODE(COUNTED_REF_TO_<AUDIO_SOUND_FACTORY>(factory), name));
    SoundFactories.Append(node.Get());
    return true;
}

void AUDIO_SOUND_BANK::SetDirectory(const PRIMITIVE_TEXT &directory)
{
    const AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance();
    // The root is joined on now, so a later change of RootDirectory does not reach this bank.
    // Without an audio system the text is kept as given.
    Directory = system == nullptr ? directory : PRIMITIVE_TEXT::AddText(system->RootDirectory, directory);
}

AUDIO_SOUND_REF AUDIO_SOUND_BANK::CreateSound(const PRIMITIVE_NAME &name, INT32 requested_index)
{
    AUDIO_SOUND_FACTORY *factory = FindSoundFactory(name);
    return factory == nullptr ? AUDIO_SOUND_REF() : factory->CreateSound(requested_index);
}

AUDIO_SOUND_FACTORY *AUDIO_SOUND_BANK::FindSoundFactory(const PRIMITIVE_NAME &name) const
{
    COUNTED_REF_TO_<PRIMITIVE_HASH_NODE_OF_<COUNTED_REF_TO_<AUDIO_SOUND_FACTORY>, PRIMITIVE_NAME>> node;
    return SoundFactories.FindNode(name, node) ? node->Value.Get() : nullptr;
}

META_DEFINE_NAMED_CLASS(AUDIO_SOUND_BANK, "AUDIO_SOUND_BANK")
