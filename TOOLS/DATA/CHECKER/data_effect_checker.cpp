/*
 * Compiles effects through the engine's own effect class and turns the result into a short fault
 * text, empty when all is well. Check walks the packs' entries and calls CompileEffect for each
 * effect source, lending the graphic system a recording device if it has none. During a compile a
 * diagnostic hook gathers error texts in a variable shared by this file, so compiles must not
 * overlap.
 */
#include "TOOLS/DATA/CHECKER/data_effect_checker.h"

#include "HOST/DEVICE/host_effect.h"
#include "HOST/DEVICE/host_recording_device.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <string>

namespace
{
// The error texts given while an effect compiles.
std::string CompileErrorText;

// The hook is a plain function with no context argument, hence the shared string it appends to.
void KeepErrorText(DIAGNOSTIC_KIND kind, const char *, INT32, const char *, const char *text)
{
    if (kind == DIAGNOSTIC_KIND::Error && text != nullptr)
        CompileErrorText += text;
}

bool IsEffectSource(const std::string &source)
{
    // The size test refuses a bare ".fx" with no name before it. The comparison is case-sensitive.
    return source.size() > 3 && source.compare(source.size() - 3, 3, ".fx") == 0;
}

} // namespace

std::string DATA_EFFECT_CHECKER::CompileEffect(const std::string &logical_path)
{
    CompileErrorText.clear();
    // The former hook is put back right after the compile, before any return.
    const DIAGNOSTIC_HOOK former_hook = SetDiagnosticHook(&KeepErrorText);
    COUNTED_REF_TO_<GRAPHIC_FX> effect(new GRAPHIC_FX());
    effect->SetEffectFilePath(PRIMITIVE_TEXT(logical_path.c_str()));
    effect->Compile();
    SetDiagnosticHook(former_hook);
    ClearPendingError();
    if (!effect->IsCompiled())
    {
        std::string why = CompileErrorText;
        while (!why.empty() && why.back() == '\n')
            why.pop_back();
        return "does not compile: " + (why.empty() ? std::string("no message") : why);
    }
    // An effect can compile and still be useless for drawing.
    if (effect->GetHostEffect()->GetTechniqueCount() == 0)
        return "holds no technique";
    return "";
}
bool DATA_EFFECT_CHECKER::Check(DATA_REPORT &report, const DATA_PACK_LIST &packs)
{
    const bool it_has_device = GRAPHIC_SYSTEM::GetDevice() != nullptr;
    if (!it_has_device)
    {
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = 4;
        presentation.BackBufferHeight = 4;
        GRAPHIC_SYSTEM::SetDevice(new HOST_RECORDING_DEVICE(presentation));
    }
    bool it_is_sound = true;
    for (const DATA_PACK &pack : packs.GetPacks())
        for (size_t index = 0; index < pack.Entries.size(); ++index)
        {
            // EntrySources may be shorter than Entries; entries beyond its end have no known
            // source and are skipped.
            if (index >= pack.EntrySources.size() || !IsEffectSource(pack.EntrySources[index]))
                continue;
            const PAK_ARCHIVE_ENTRY &entry = pack.Entries[index];
            const std::string logical_path =
                std::string(entry.LogicalDirectory.GetCharacters()) + entry.LogicalFileName.GetCharacters();
            const std::string fault = CompileEffect(logical_path);
            if (fault.empty())
                continue;
            report.AddRunError(GetSlashPath("PC\\" + pack.Path), "entry " + logical_path + " " + fault);
            it_is_sound = false;
        }
    // Only a device set here is taken away again.
    if (!it_has_device)
        GRAPHIC_SYSTEM::SetDevice(nullptr);
    return it_is_sound;
}
