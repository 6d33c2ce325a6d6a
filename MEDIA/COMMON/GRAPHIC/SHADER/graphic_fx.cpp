/*
 * Compiles effect files on the host device and draws meshes through their techniques, with
 * constants taken from a table of named evaluators. Compile keeps its result in a holder, from
 * which other effects can share it. Apply draws in one call and leaves its pass open, so that a
 * like draw after it only commits constants; BeginTechnique, BeginPass, EndPass and End, in that
 * order, leave the passes to the caller. What Apply left open is recorded once for the whole
 * process, and the render-state cache is kept in step with the states a pass sends.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"

#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The live effects in creation order.
std::vector<GRAPHIC_FX *> &GetEffectList()
{
    // Built at first use, so an effect constructed during static initialization finds it ready.
    // The pointers own nothing: the constructor adds an effect and the destructor removes it.
    static std::vector<GRAPHIC_FX *> list;
    return list;
}

// The effect begun by a draw or a technique, its technique and pass count.
HOST_EFFECT *BegunEffect = nullptr;
// Set by Apply alone, after its draw. It stays false for a technique begun by BeginTechnique,
// whose passes the caller ends.
bool ItIsBegun = false;
UINT32 PassCount = 0;
std::string BegunTechniqueName;

// A stream holds the path and the table, never the source.
class FX_TYPE : public META_TYPE
{
public:
    // Takes the place of a walk over the registered attributes: EffectCode is registered but not
    // streamed, since Compile reads it from the path. The path comes first, and the table is not
    // touched once the path has failed.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        GRAPHIC_FX &effect = *static_cast<GRAPHIC_FX *>(address);
        PRIMITIVE_TEXT::GetStaticMetaType()->Serialize(&effect.EffectFilePath, stream);
        if (!IsErrorPending())
            GRAPHIC_FX::CONSTANT_TABLE::GetStaticMetaType()->Serialize(&effect.ShaderConstantTable, stream);
    }
};

// The folder part of a path, up to and including its last separator; empty without one.
std::string GetFolder(const char *path)
{
    const std::string text(path);
    // Either slash counts. "EFFECT/a.fx" gives "EFFECT/" and "a.fx" gives an empty text, so a name
    // can be appended to the result as it is.
    const std::size_t separator = text.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : text.substr(0, separator + 1);
}

// Tells whether a line of the text is an include line.
bool HasIncludeLine(const std::string &text)
{
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Blanks and tabs before the directive are skipped. On an empty line the search stops at
        // the line break, which is end itself, so the test first < end rejects it.
        const std::size_t first = text.find_first_not_of(" \t", start);
        if (first != std::string::npos && first < end && text.compare(first, 8, "#include") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// What a compilation's include reader needs: the effect file's folder and the error of a
// nested include.
struct INCLUDE_CONTEXT
{
    std::string Folder;
    // Stays empty unless ReadInclude refuses a nested include; when set, Compile logs it in place
    // of the host's message.
    std::string Error;
};

// Reads an include from the effect file's folder; an include that includes again fails.
bool ReadInclude(const char *name, std::string &text, void *context)
{
    INCLUDE_CONTEXT &include = *static_cast<INCLUDE_CONTEXT *>(context);
    const PRIMITIVE_TEXT path((include.Folder + name).c_str());
    PERSISTENT_SYSTEM &file_system = PERSISTENT_SYSTEM::GetInstance();
    PRIMITIVE_TEXT content;
    // A missing or unreadable include fails without an Error text, which leaves the host's own
    // message to be logged.
    if (!file_system.HasInputFile(path) || !file_system.ReadTextFile(content, path))
        return false;
    text = content.GetCharacters();
    if (HasIncludeLine(text))
    {
        include.Error = std::string(path.GetCharacters()) + ":1: an included file includes another";
        return false;
    }
    return true;
}

// The host's "file(line): message" as "file:line: message".
std::string FormatCompileError(const std::string &error)
{
    // "a.fx(12): bad token" becomes "a.fx:12: bad token". A text with no such brackets, or with
    // anything but digits in them, as in "a.fx(12,5): bad token", comes back unchanged.
    const std::size_t open = error.find('(');
    const std::size_t close = error.find("): ", open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos ||
        error.find_first_not_of("0123456789", open + 1) != close)
        return error;
    return error.substr(0, open) + ":" + error.substr(open + 1, close - open - 1) + error.substr(close + 1);
}

// Sends a pass's render states, keeping the render-state cache true to them.
void SendPassStates(HOST_DEVICE &device, const std::vector<HOST_EFFECT_STATE> &states)
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    for (const HOST_EFFECT_STATE &state : states)
    {
        // The state goes straight to the device, so the cache has to learn of it below; otherwise
        // later code that relies on the cache would work from the value before the pass.
        device.SetRenderState(HOST_RENDER_STATE(state.State), state.Value);
        const INT32 value = INT32(state.Value);
        switch (state.State)
        {
        case HOST_RENDER_STATE_Z_ENABLE:
            cache.ZEnable = value != 0 ? 1 : 0;
            break;
        case HOST_RENDER_STATE_Z_WRITE_ENABLE:
            cache.ZWrite = value != 0 ? 1 : 0;
            break;
        case HOST_RENDER_STATE_Z_FUNCTION:
            cache.DepthFunction = value;
            break;
        case HOST_RENDER_STATE_ALPHA_TEST_ENABLE:
            cache.AlphaTest = value != 0 ? 1 : 0;
            break;
        case HOST_RENDER_STATE_ALPHA_FUNCTION:
            cache.AlphaFunction = value;
            break;
        case HOST_RENDER_STATE_ALPHA_REFERENCE:
            cache.AlphaReference = value;
            break;
        case HOST_RENDER_STATE_ALPHA_BLEND_ENABLE:
            cache.AlphaBlending = value != 0 ? 1 : 0;
            break;
        case HOST_RENDER_STATE_BLEND_OPERATION:
            // Here, and for the fog states and the depth bias, the cache gets -1 rather than the
            // value sent, so the entry no longer reports what was set before the pass.
            cache.BlendIsSubtractive = -1;
            break;
        case HOST_RENDER_STATE_FOG_ENABLE:
            cache.Fog = -1;
            break;
        case HOST_RENDER_STATE_FOG_COLOR:
            cache.FogColor = -1;
            break;
        case HOST_RENDER_STATE_COLOR_WRITE_ENABLE:
            // One bit for each channel, lowest first: a value of 7 gives 1, 1, 1, 0.
            for (INT32 index = 0; index < 4; ++index)
                cache.ColorWriteArray[index] = (value >> index) & 1;
            break;
        case HOST_RENDER_STATE_DEPTH_BIAS:
            cache.DepthBias = -1;
            break;
        // The cull mode ends up here: the cache keeps the mode from before the pass, and Apply
        // relies on that to put the device back after its draw.
        default:
            break;
        }
    }
}

// The device cull mode of the cached culling mode; 0 for a mode that leaves the device alone.
UINT32 GetCachedCullValue()
{
    switch (GRAPHIC_RENDER_STATE_CACHE::Get().CullMode)
    {
    case 0:
        return HOST_CULL_COUNTER_CLOCKWISE;
    case 1:
        return HOST_CULL_CLOCKWISE;
    case 4:
        return HOST_CULL_NONE;
    default:
        return 0;
    }
}

HOST_MATRIX ToHostMatrix(const MATH_MATRIX_4X4 &matrix)
{
    HOST_MATRIX result;
    // Copies the elements as they lie in memory, without transposing, so both types must hold them
    // in the same number, size and order.
    std::memcpy(result.Value, matrix.Element, sizeof(result.Value));
    return result;
}
} // namespace

// The compiled effect of one or more effects.
struct GRAPHIC_FX::HOST_EFFECT_HOLDER
{
    // Shared ownership lets ShareEffect give one compiled effect to several objects; it is
    // destroyed when the last of them lets go.
    std::shared_ptr<HOST_EFFECT> Effect;
};

GRAPHIC_FX::GRAPHIC_FX() : HostEffectHolder(new HOST_EFFECT_HOLDER())
{
    GetEffectList().push_back(this);
    CheckFirstConstruction(this);
}

GRAPHIC_FX::~GRAPHIC_FX()
{
    // Must come before the holder is deleted, since it looks into the holder to end the effect if
    // a draw left it begun.
    ReleaseEffect();
    std::vector<GRAPHIC_FX *> &list = GetEffectList();
    for (auto effect = list.begin(); effect != list.end(); ++effect)
        if (*effect == this)
        {
            list.erase(effect);
            break;
        }
    delete HostEffectHolder;
}

bool GRAPHIC_FX::SetsCullMode() const
{
    // Searches the source text for this exact spelling, so the answer depends on EffectCode, which
    // Compile fills.
    return std::strstr(EffectCode.GetCharacters(), "CullMode =") != nullptr;
}

void GRAPHIC_FX::Compile()
{
    // An effect that is already compiled is kept, so a changed file is picked up only after
    // ReleaseEffect.
    if (HostEffectHolder->Effect != nullptr)
        return;
    const std::string path = EffectFilePath.GetCharacters();
    PERSISTENT_SYSTEM &file_system = PERSISTENT_SYSTEM::GetInstance();
    // This and the later failures are logged and leave no compiled effect, in which case Apply
    // draws nothing and BeginTechnique returns 0.
    if (!file_system.HasInputFile(EffectFilePath) || !file_system.ReadTextFile(EffectCode, EffectFilePath))
    {
        LogError((path + ":1: cannot read the effect file\n").c_str());
        return;
    }
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
    {
        LogError((path + ":1: no device to compile on\n").c_str());
        return;
    }
    INCLUDE_CONTEXT context;
    context.Folder = GetFolder(path.c_str());
    std::string error;
    auto effect = std::make_shared<HOST_EFFECT>();
    // The lock is held over both attempts and released before the failure is logged or the result
    // stored.
    GRAPHIC_SYSTEM::EnterDeviceLock();
    bool it_is_compiled =
        effect->Create(*device, path.c_str(), EffectCode.GetCharacters(), &ReadInclude, &context, error);
    if (!it_is_compiled)
    {
        LogText("Shader compile error with optimization, trying without\n");
        // Both texts are cleared, so that the error logged in the end is that of the last attempt.
        context.Error.clear();
        error.clear();
        it_is_compiled =
            effect->Create(*device, path.c_str(), EffectCode.GetCharacters(), &ReadInclude, &context, error);
    }
    GRAPHIC_SYSTEM::LeaveDeviceLock();
    if (!it_is_compiled)
    {
        LogError(((context.Error.empty() ? FormatCompileError(error) : context.Error) + "\n").c_str());
        return;
    }
    HostEffectHolder->Effect = effect;
}

void GRAPHIC_FX::ReleaseEffect()
{
    GRAPHIC_SYSTEM::EnterDeviceLock();
    // BegunEffect is a plain pointer, so the effect has to be ended before the reference is
    // dropped, or the pointer could outlive it. It is ended even when another object shares it;
    // that object's next Apply begins it anew.
    if (HostEffectHolder->Effect != nullptr && BegunEffect == HostEffectHolder->Effect.get())
        EndBegunEffect();
    HostEffectHolder->Effect.reset();
    // Keeps later draws from relying on states cached while this effect was in use.
    InvalidateCachedDeviceStates();
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_FX::OnLostDevice()
{
    if (HostEffectHolder->Effect != nullptr)
        HostEffectHolder->Effect->OnLostDevice();
}

void GRAPHIC_FX::SetEffectFilePath(const PRIMITIVE_TEXT &path)
{
    EffectFilePath = path;
}

void GRAPHIC_FX::SetEffectFileInFolder(const PRIMITIVE_TEXT &folder, const PRIMITIVE_TEXT &file_name)
{
    // The two texts are joined as they stand, so the folder must end in a separator: "EFFECT/" and
    // "a.fx" give "EFFECT/a.fx". When no such file exists, the bare file name becomes the path.
    const PRIMITIVE_TEXT path((std::string(folder.GetCharacters()) + file_name.GetCharacters()).c_str());
    EffectFilePath = PERSISTENT_SYSTEM::GetInstance().HasInputFile(path) ? path : file_name;
}

void GRAPHIC_FX::ShareEffect(GRAPHIC_FX &other)
{
    // Without a compiled effect to share nothing changes, the constants included.
    if (other.HostEffectHolder->Effect == nullptr)
        return;
    // Sharing with itself must skip the copy, as emptying the table would lose the very entries to
    // be copied.
    if (&other != this)
    {
        ShaderConstantTable.SetEmpty();
        CONSTANT_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
        for (other.ShaderConstantTable.InitializeIterator(iterator); iterator.HasNode();
             other.ShaderConstantTable.AdvanceIterator(iterator))
            ShaderConstantTable.GetOrAddValue(iterator.GetNode()->Item.Key) = iterator.GetNode()->Item.Value;
    }
    HostEffectHolder->Effect = other.HostEffectHolder->Effect;
}

bool GRAPHIC_FX::IsCompiled() const
{
    return HostEffectHolder->Effect != nullptr;
}

HOST_EFFECT *GRAPHIC_FX::GetHostEffect() const
{
    return HostEffectHolder->Effect.get();
}

void GRAPHIC_FX::SetConstants()
{
    if (HostEffectHolder->Effect == nullptr)
        return;
    CONSTANT_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    for (ShaderConstantTable.InitializeIterator(iterator); iterator.HasNode();
         ShaderConstantTable.AdvanceIterator(iterator))
    {
        GRAPHIC_SHADER_CONSTANT_EVALUATOR *evaluator = iterator.GetNode()->Item.Value.Get();
        const char *name = iterator.GetNode()->Item.Key.GetCharacters();
        // A name may stand in the table without an evaluator; nothing is sent for it.
        if (evaluator == nullptr)
            continue;
        // The evaluator's kind chooses both the getter and the host call. A getter that returns
        // null sends nothing, and neither does a kind without a case here.
        switch (evaluator->EvaluationType)
        {
        case GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4:
            if (const MATH_VECTOR_4 *vector = evaluator->GetVector4())
                HostEffectHolder->Effect->SetVector(name, {vector->X, vector->Y, vector->Z, vector->W});
            break;
        case GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4:
            if (const MATH_MATRIX_4X4 *matrix = evaluator->GetMatrix4x4())
                HostEffectHolder->Effect->SetMatrix(name, ToHostMatrix(*matrix));
            break;
        case GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_MatrixTable:
            if (const MATH_MATRIX_4X4_ARRAY *table = evaluator->GetMatrixTable())
            {
                std::vector<HOST_MATRIX> matrices(size_t(table->GetItemCount()));
                for (INT32 index = 0; index < table->GetItemCount(); ++index)
                    matrices[size_t(index)] = ToHostMatrix((*table)[index]);
                HostEffectHolder->Effect->SetMatrixArray(name, matrices.data(), UINT32(matrices.size()));
            }
            break;
        case GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4Table:
            if (const MATH_VECTOR_4_ARRAY *table = evaluator->GetVector4Table())
            {
                // The test also guards the access to item 0. The count passed is in floats, four
                // for each vector, so 3 vectors give 12.
                if (table->GetItemCount() > 0)
                    HostEffectHolder->Effect->SetFloatArray(name, &(*table)[0].X,
                                                            UINT32(table->GetItemCount() * 4));
            }
            break;
        default:
            break;
        }
    }
}

void GRAPHIC_FX::EndBegunEffect()
{
    // Ends the pass before the effect, the reverse of the order in which Apply began them. With
    // nothing left open by Apply, the call only clears the record.
    if (ItIsBegun && BegunEffect != nullptr)
    {
        BegunEffect->EndPass();
        BegunEffect->End();
    }
    ItIsBegun = false;
    BegunEffect = nullptr;
    PassCount = 0;
}

void GRAPHIC_FX::Apply(GRAPHIC_MESH &mesh, const PRIMITIVE_TEXT &technique_name)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (HostEffectHolder->Effect == nullptr || device == nullptr)
        return;
    // Set before the choice below because both ways need it: an open pass gets the new values by
    // CommitChanges, a new one by being begun after them.
    SetConstants();
    // The open pass is reused only if it belongs to this compiled effect and this technique. The
    // identifier is compared as well because two objects can share one compiled effect.
    const bool it_runs_the_technique =
        ItIsBegun && BegunEffect == HostEffectHolder->Effect.get() &&
        GetCachedDeviceState(CURRENT_EFFECT_STATE_INDEX) == UINT32(GetStateIdentifier()) &&
        BegunTechniqueName == technique_name.GetCharacters();
    if (it_runs_the_technique)
        HostEffectHolder->Effect->CommitChanges();
    else
    {
        SetCachedDeviceState(CURRENT_EFFECT_STATE_INDEX, UINT32(GetStateIdentifier()));
        // Comes before SetTechnique, since the effect left open may be this very one with another
        // technique.
        EndBegunEffect();
        HostEffectHolder->Effect->SetTechnique(technique_name.GetCharacters());
        PassCount = UINT32(HostEffectHolder->Effect->Begin());
        std::vector<HOST_EFFECT_STATE> states;
        // Apply runs pass 0 only; a technique with more passes needs BeginTechnique and BeginPass.
        HostEffectHolder->Effect->BeginPass(0, states);
        SendPassStates(*device, states);
    }
    mesh.UpdateCpuWriteVertices();
    mesh.DrawPrimitives();
    // The pass may have changed the device's cull mode without the cache knowing, so the cached
    // mode is sent again. A result of 0 means the cached mode leaves the device alone, and nothing
    // is sent.
    if (SetsCullMode())
    {
        const UINT32 cull_value = GetCachedCullValue();
        if (cull_value != 0)
            device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, cull_value);
    }
    // The pass stays open after the draw, for the next Apply to reuse; EndBegunEffect closes it
    // when something else is begun or the effect is released.
    ItIsBegun = true;
    BegunEffect = HostEffectHolder->Effect.get();
    BegunTechniqueName = technique_name.GetCharacters();
}

INT32 GRAPHIC_FX::BeginTechnique(const PRIMITIVE_TEXT &technique_name)
{
    // Closes what an Apply left open. From here the caller pairs the calls: BeginPass, the draws
    // and EndPass for each index below the returned count, then End. A result of 0 means there is
    // no pass to run.
    EndBegunEffect();
    if (HostEffectHolder->Effect == nullptr)
        return 0;
    SetConstants();
    HostEffectHolder->Effect->SetTechnique(technique_name.GetCharacters());
    PassCount = UINT32(HostEffectHolder->Effect->Begin());
    return INT32(PassCount);
}

void GRAPHIC_FX::BeginPass(INT32 pass_index)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (HostEffectHolder->Effect == nullptr || device == nullptr)
        return;
    // The host effect fills this list instead of setting the states itself, so that the device and
    // the cache are updated together.
    std::vector<HOST_EFFECT_STATE> states;
    HostEffectHolder->Effect->BeginPass(pass_index, states);
    SendPassStates(*device, states);
}

void GRAPHIC_FX::EndPass()
{
    if (HostEffectHolder->Effect != nullptr)
        HostEffectHolder->Effect->EndPass();
}

void GRAPHIC_FX::End()
{
    if (HostEffectHolder->Effect != nullptr)
        HostEffectHolder->Effect->End();
    PassCount = 0;
}

bool GRAPHIC_FX::IsEqual(GRAPHIC_FX &other)
{
    if (std::strcmp(EffectCode.GetCharacters(), other.EffectCode.GetCharacters()) != 0)
        return false;
    CONSTANT_TABLE::PRIMITIVE_DICTIONARY_ITERATOR mine;
    CONSTANT_TABLE::PRIMITIVE_DICTIONARY_ITERATOR theirs;
    ShaderConstantTable.InitializeIterator(mine);
    other.ShaderConstantTable.InitializeIterator(theirs);
    for (; mine.HasNode() && theirs.HasNode();
         ShaderConstantTable.AdvanceIterator(mine), other.ShaderConstantTable.AdvanceIterator(theirs))
    {
        const GRAPHIC_SHADER_CONSTANT_EVALUATOR *first = mine.GetNode()->Item.Value.Get();
        const GRAPHIC_SHADER_CONSTANT_EVALUATOR *second = theirs.GetNode()->Item.Value.Get();
        // Two empty entries match, an empty and a filled one do not, and two filled ones are left
        // to the evaluators' own IsEqual.
        if (first == nullptr || second == nullptr ? first != second : !first->IsEqual(*second))
            return false;
    }
    return true;
}

UINT32 GRAPHIC_FX::GetPassCount()
{
    // The count of the last technique begun; 0 again after End or EndBegunEffect.
    return PassCount;
}

bool GRAPHIC_FX::IsAnyEffectBegun()
{
    return ItIsBegun;
}

void GRAPHIC_FX::NotifyEffectsLost()
{
    // Objects that share a compiled effect each pass the notice on, so a host effect can receive
    // it more than once.
    for (GRAPHIC_FX *effect : GetEffectList())
        effect->OnLostDevice();
}

void GRAPHIC_FX::NotifyEffectsReset()
{
    for (GRAPHIC_FX *effect : GetEffectList())
        if (effect->HostEffectHolder->Effect != nullptr)
            effect->HostEffectHolder->Effect->OnResetDevice();
}

void GRAPHIC_FX::ConnectToScreen()
{
    // The present hooks are fetched, changed and set again, so the other members of the structure
    // keep their values.
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    hooks.NotifyEffectsLost = &NotifyEffectsLost;
    hooks.NotifyEffectsReset = &NotifyEffectsReset;
    GRAPHIC_SCREEN::SetDeviceHooks(hooks);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_FX, META_CLASS_TYPE_OF_<GRAPHIC_FX, FX_TYPE>)

void GRAPHIC_FX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_FX", sizeof(GRAPHIC_FX),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

void GRAPHIC_FX::RegisterMetaMembers(META_TYPE &type)
{
    // Registering a member here does not put it in the stream; a new one must also be added to
    // FX_TYPE::SerializeAttributes.
    type.AddAttribute("EffectCode", META_FIELD_OFFSET(GRAPHIC_FX, EffectCode),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("EffectFilePath", META_FIELD_OFFSET(GRAPHIC_FX, EffectFilePath),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ShaderConstantTable", META_FIELD_OFFSET(GRAPHIC_FX, ShaderConstantTable),
                      CONSTANT_TABLE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
