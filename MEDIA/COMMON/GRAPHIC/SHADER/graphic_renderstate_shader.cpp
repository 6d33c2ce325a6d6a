/*
 * Sends a material's fixed-function states to the device while skipping those the device already
 * has. ApplyRenderStates runs one private step per group of states; each step compares the
 * shader's fields with the shared render-state cache, then updates the cache together with the
 * device. The cache must therefore mirror the device, or a needed change is skipped. The fog
 * colour comes from a configuration watcher shared by all shaders of this class and made on first
 * use. Reading a shader ends in SaveBlending, which keeps the blending as read.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>

namespace
{
// A read shader keeps its blending as read.
class RENDERSTATE_SHADER_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_RENDERSTATE_SHADER *>(address)->SaveBlending();
    }
};

// One watcher serves every shader of the class; it is null until first needed and again after
// ReleaseConfigurationWatchers.
COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_4>> FogColorWatcher;

// Makes the fog-colour watcher once and registers it with the configuration.
void MakeFogColorWatcher()
{
    if (!FogColorWatcher.IsNull())
        return;
    FogColorWatcher = new SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_4>(
        PRIMITIVE_TEXT("RENDERING\\FOG\\color"), MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 255.0f));
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    // Without a configuration the watcher still exists, so GetFogColor has a value to return.
    if (configuration != nullptr)
        configuration->AddWatcher(FogColorWatcher.Get());
}

// The device comparison of an alpha test function; 0 for none.
UINT32 GetAlphaComparison(GRAPHIC_ALPHA_TEST_FUNCTION function)
{
    // The caller takes 0 as "leave the device's function alone", so no comparison returned by a
    // case may be 0.
    switch (function)
    {
    case GRAPHIC_ALPHA_TEST_FUNCTION_Equal:
        return HOST_COMPARE_EQUAL;
    case GRAPHIC_ALPHA_TEST_FUNCTION_LessOrEqual:
        return HOST_COMPARE_LESS_EQUAL;
    case GRAPHIC_ALPHA_TEST_FUNCTION_Always:
        return HOST_COMPARE_ALWAYS;
    case GRAPHIC_ALPHA_TEST_FUNCTION_Greater:
        return HOST_COMPARE_GREATER;
    case GRAPHIC_ALPHA_TEST_FUNCTION_GreaterOrEqual:
        return HOST_COMPARE_GREATER_EQUAL;
    default:
        return 0;
    }
}

// The device cull mode of a culling mode; 0 for one that leaves the device alone.
UINT32 GetCullValue(INT32 mode)
{
    // As with the alpha comparison, 0 is kept for "send nothing" and must not be the value of a
    // real cull mode.
    switch (mode)
    {
    case GRAPHIC_FACE_CULLING_MODE_CounterClockwise:
        return HOST_CULL_COUNTER_CLOCKWISE;
    case GRAPHIC_FACE_CULLING_MODE_Clockwise:
        return HOST_CULL_CLOCKWISE;
    case GRAPHIC_FACE_CULLING_MODE_None:
        return HOST_CULL_NONE;
    default:
        return 0;
    }
}

// One 8-bit channel of the fog colour: the component scaled by a real slightly above 1/255,
// then by 255, truncated.
UINT32 PackFogChannel(REAL32 component)
{
    REAL32 scale;
    // The bits are copied to get exactly this real. Being slightly above 1/255 it keeps the
    // truncation below from losing a step: 255 becomes 1.0 and then 255 again.
    const UINT32 scale_bits = 0x3B808081u;
    std::memcpy(&scale, &scale_bits, sizeof(scale));
    const REAL32 scaled = component * scale;
    // The mask keeps a component outside 0 to 255 from spilling into the neighbouring channels; it
    // wraps rather than clamps, so 256 gives 0.
    return UINT32(INT32(scaled * 255.0f)) & 0xFFu;
}

// Sends the state and caches its value when the cached one differs.
void SendCached(HOST_DEVICE &device, INT32 &cached, HOST_RENDER_STATE state, INT32 value)
{
    // The cached field is passed by reference, so it must be the one that belongs to the given
    // state; a mismatched pair would suppress later changes.
    if (cached == value)
        return;
    cached = value;
    device.SetRenderState(state, UINT32(value));
}
} // namespace

// With these values, turning on AlphaTest alone lets only alpha above 0 pass, and turning on Blend
// alone gives ordinary transparency: at alpha 0.25, a quarter of the source plus three quarters of
// the destination.
GRAPHIC_RENDERSTATE_SHADER::GRAPHIC_RENDERSTATE_SHADER()
    : AlphaTest(false), Blend(false), SeparateAlphaBlend(false), BlendIsSubtractive(false), SavedBlend(false),
      SavedBlendIsSubtractive(false), FaceCulling(true), Fog(false), DepthWrite(true), DepthTest(true),
      RenderRedColor(true), RenderGreenColor(true), RenderBlueColor(true), RenderAlphaColor(true),
      PolygonOffset(false), AlphaReferenceValue(0.0f), AlphaTestFunction(GRAPHIC_ALPHA_TEST_FUNCTION_Greater),
      FaceCullingMode(GRAPHIC_FACE_CULLING_MODE_Clockwise), DepthFunction(1),
      SourceBlendFunction(GRAPHIC_BLEND_FUNCTION_SourceAlpha),
      DestinationBlendFunction(GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha),
      SourceAlphaBlendFunction(GRAPHIC_BLEND_FUNCTION_SourceAlpha),
      DestinationAlphaBlendFunction(GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha),
      SavedSourceBlendFunction(GRAPHIC_BLEND_FUNCTION_SourceAlpha),
      SavedDestinationBlendFunction(GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha), PolygonOffsetAmount(0)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_RENDERSTATE_SHADER::CopyFrom(const GRAPHIC_SHADER &other)
{
    // The kind must be tested before the cast, since static_cast does not check it.
    if (!other.IsKindOf(GRAPHIC_RENDERSTATE_SHADER::GetStaticMetaType()))
        return;
    const GRAPHIC_RENDERSTATE_SHADER &source = static_cast<const GRAPHIC_RENDERSTATE_SHADER &>(other);
    // Fields are copied one by one, so a new state has to be added here as well as to the
    // constructor. Nothing is sent to the device; the copied states take effect at the next
    // ApplyRenderStates.
    AlphaTest = source.AlphaTest;
    Blend = source.Blend;
    BlendIsSubtractive = source.BlendIsSubtractive;
    SavedBlend = source.SavedBlend;
    SavedBlendIsSubtractive = source.SavedBlendIsSubtractive;
    FaceCulling = source.FaceCulling;
    Fog = source.Fog;
    DepthWrite = source.DepthWrite;
    DepthTest = source.DepthTest;
    RenderRedColor = source.RenderRedColor;
    RenderGreenColor = source.RenderGreenColor;
    RenderBlueColor = source.RenderBlueColor;
    RenderAlphaColor = source.RenderAlphaColor;
    PolygonOffset = source.PolygonOffset;
    AlphaReferenceValue = source.AlphaReferenceValue;
    AlphaTestFunction = source.AlphaTestFunction;
    FaceCullingMode = source.FaceCullingMode;
    DepthFunction = source.DepthFunction;
    SourceBlendFunction = source.SourceBlendFunction;
    DestinationBlendFunction = source.DestinationBlendFunction;
    PolygonOffsetAmount = source.PolygonOffsetAmount;
    SeparateAlphaBlend = source.SeparateAlphaBlend;
    SourceAlphaBlendFunction = source.SourceAlphaBlendFunction;
    DestinationAlphaBlendFunction = source.DestinationAlphaBlendFunction;
}

// Called when reading ends. The live fields may change afterwards without touching the saved ones;
// calling this again replaces the values as read with the current ones.
void GRAPHIC_RENDERSTATE_SHADER::SaveBlending()
{
    SavedBlend = Blend;
    SavedBlendIsSubtractive = BlendIsSubtractive;
    SavedSourceBlendFunction = SourceBlendFunction;
    SavedDestinationBlendFunction = DestinationBlendFunction;
}

// Makes the watcher itself, so it can be called before any shader was applied. The reference
// points into the watcher and should not be kept across ReleaseConfigurationWatchers.
const MATH_VECTOR_4 &GRAPHIC_RENDERSTATE_SHADER::GetFogColor()
{
    MakeFogColorWatcher();
    return FogColorWatcher->Value;
}

void GRAPHIC_RENDERSTATE_SHADER::ReleaseConfigurationWatchers()
{
    FogColorWatcher = nullptr;
}

void GRAPHIC_RENDERSTATE_SHADER::ApplyRenderStates()
{
    MakeFogColorWatcher();
    // The steps below use the device without testing it, so this check is their precondition. The
    // watcher is made before it, and so exists even without a device.
    if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return;
    ApplyAlphaTest();
    ApplyBlending();
    ApplyFaceCulling();
    ApplyFog();
    ApplyDepth();
    ApplyColorWriteMask();
    ApplyDepthBias();
}

void GRAPHIC_RENDERSTATE_SHADER::ApplyAlphaTest() const
{
    HOST_DEVICE &device = *GRAPHIC_SYSTEM::GetDevice();
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    if (!HasAlphaTest())
    {
        SendCached(device, cache.AlphaTest, HOST_RENDER_STATE_ALPHA_TEST_ENABLE, 0);
        // With the test off, the function and reference are still brought to one fixed pair, so
        // the cache and the device agree when a later shader turns the test on.
        if (cache.AlphaFunction == INT32(HOST_COMPARE_ALWAYS) && cache.AlphaReference == 255)
            return;
        cache.AlphaFunction = INT32(HOST_COMPARE_ALWAYS);
        cache.AlphaReference = 255;
        device.SetRenderState(HOST_RENDER_STATE_ALPHA_FUNCTION, HOST_COMPARE_ALWAYS);
        device.SetRenderState(HOST_RENDER_STATE_ALPHA_REFERENCE, 255);
        return;
    }
    SendCached(device, cache.AlphaTest, HOST_RENDER_STATE_ALPHA_TEST_ENABLE, 1);
    const UINT32 comparison = GetAlphaComparison(AlphaTestFunction);
    // The reference is scaled to 0 to 255 and truncated: 0.5 gives 127.5 and so 127.
    const INT32 reference = INT32(AlphaReferenceValue * 255.0f);
    // A function without a device comparison does not count as a difference; the device then keeps
    // its former function and only the reference can change.
    const bool function_differs = comparison != 0 && INT32(comparison) != cache.AlphaFunction;
    if (!function_differs && reference == cache.AlphaReference)
        return;
    // Once either value differs both are sent, even when the other one is already right.
    if (comparison != 0)
    {
        cache.AlphaFunction = INT32(comparison);
        device.SetRenderState(HOST_RENDER_STATE_ALPHA_FUNCTION, comparison);
    }
    cache.AlphaReference = reference;
    device.SetRenderState(HOST_RENDER_STATE_ALPHA_REFERENCE, UINT32(reference));
}

void GRAPHIC_RENDERSTATE_SHADER::ApplyBlending() const
{
    HOST_DEVICE &device = *GRAPHIC_SYSTEM::GetDevice();
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    if (!HasBlending())
    {
        // Only the enable state changes here; the blend operation and factors stay as they are,
        // and so does the cached operation.
        SendCached(device, cache.AlphaBlending, HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
        return;
    }
    SendCached(device, cache.AlphaBlending, HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 1);
    // Reverse subtraction takes the weighted source away from the weighted destination, which
    // darkens; addition sums the two.
    if (cache.BlendIsSubtractive != INT32(BlendIsSubtractive))
    {
        cache.BlendIsSubtractive = INT32(BlendIsSubtractive);
        device.SetRenderState(HOST_RENDER_STATE_BLEND_OPERATION, BlendIsSubtractive
                                                                     ? HOST_BLEND_OPERATION_REVERSE_SUBTRACT
                                                                     : HOST_BLEND_OPERATION_ADD);
    }
    SetBlendFunctions(SourceBlendFunction, DestinationBlendFunction);
}

void GRAPHIC_RENDERSTATE_SHADER::ApplyFaceCulling() const
{
    HOST_DEVICE &device = *GRAPHIC_SYSTEM::GetDevice();
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // While the lock is set, neither the device nor the cached culling changes, whatever the
    // shader asks for.
    if (cache.CullingIsLocked)
        return;
    if (!FaceCulling)
    {
        if (cache.Culling == 0)
            return;
        cache.Culling = 0;
        device.SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        return;
    }
    if (cache.Culling != 1)
    {
        cache.Culling = 1;
        // Forgets the mode cached before culling was turned off. Otherwise going from
        // counter-clockwise to no culling and back to counter-clockwise would find the mode
        // unchanged and leave the device on the clockwise value sent next.
        cache.CullMode = -1;
        device.SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_CLOCKWISE);
    }
    if (cache.CullMode == INT32(FaceCullingMode))
        return;
    cache.CullMode = FaceCullingMode;
    // A mode without a device value is cached but not sent, so the device keeps the mode it had,
    // which is clockwise if culling was just turned on.
    const UINT32 cull_value = GetCullValue(FaceCullingMode);
    if (cull_value != 0)
        device.SetRenderState(HOST_RENDER_STATE_CULL_MODE, cull_value);
}

void GRAPHIC_RENDERSTATE_SHADER::ApplyFog() const
{
    HOST_DEVICE &device = *GRAPHIC_SYSTEM::GetDevice();
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // The enable state and the table mode go out together, and only when fog is switched on or
    // off.
    if (cache.Fog != INT32(Fog))
    {
        cache.Fog = INT32(Fog);
        device.SetRenderState(HOST_RENDER_STATE_FOG_ENABLE, Fog ? 1 : 0);
        device.SetRenderState(HOST_RENDER_STATE_FOG_TABLE_MODE, 0);
    }
    // The colour matters only with fog on; a colour changed meanwhile is picked up by the next
    // shader that has fog.
    if (!Fog)
        return;
    const MATH_VECTOR_4 &color = GetFogColor();
    // W goes to the top byte, then X, Y and Z: (255, 128, 0, 255) packs to 0xFFFF8000, and the
    // default colour to 0xFF000000.
    const UINT32 packed = (PackFogChannel(color.W) << 24) | (PackFogChannel(color.X) << 16) |
                          (PackFogChannel(color.Y) << 8) | PackFogChannel(color.Z);
    // Compared in 64 bits so that a colour with its top bit set stays positive and cannot equal a
    // negative cached value.
    if (cache.FogColor == INT64(packed))
        return;
    cache.FogColor = INT64(packed);
    device.SetRenderState(HOST_RENDER_STATE_FOG_COLOR, packed);
}

void GRAPHIC_RENDERSTATE_SHADER::ApplyDepth() const
{
    HOST_DEVICE &device = *GRAPHIC_SYSTEM::GetDevice();
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    SendCached(device, cache.ZWrite, HOST_RENDER_STATE_Z_WRITE_ENABLE, DepthWrite ? 1 : 0);
    SendCached(device, cache.ZEnable, HOST_RENDER_STATE_Z_ENABLE, DepthTest ? 1 : 0);
    // Values other than 0 and 1 leave the comparison in force. GRAPHIC_MULTI_PASS_SHADER changes
    // the same cached value, so the cache holds whichever of the two was sent last.
    if (DepthFunction == 0)
        SendCached(device, cache.DepthFunction, HOST_RENDER_STATE_Z_FUNCTION, INT32(HOST_COMPARE_EQUAL));
    else if (DepthFunction == 1)
        SendCached(device, cache.DepthFunction, HOST_RENDER_STATE_Z_FUNCTION, INT32(HOST_COMPARE_LESS_EQUAL));
}

void GRAPHIC_RENDERSTATE_SHADER::ApplyColorWriteMask() const
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // The lock leaves the whole mask alone, cache included.
    if (cache.ColorWriteIsLocked)
        return;
    const bool flags[4] = {RenderRedColor, RenderGreenColor, RenderBlueColor, RenderAlphaColor};
    bool it_differs = false;
    UINT32 mask = 0;
    for (INT32 index = 0; index < 4; ++index)
    {
        // The difference is gathered before the cached flag is overwritten; the other order would
        // find every flag equal and send nothing.
        it_differs = it_differs || cache.ColorWriteArray[index] != INT32(flags[index]);
        cache.ColorWriteArray[index] = INT32(flags[index]);
        // Red is bit 0, green bit 1, blue bit 2 and alpha bit 3: all four give 15, and colour
        // without alpha gives 7.
        mask |= flags[index] ? 1u << index : 0u;
    }
    if (it_differs)
        GRAPHIC_SYSTEM::GetDevice()->SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, mask);
}

void GRAPHIC_RENDERSTATE_SHADER::ApplyDepthBias() const
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // Both the flag and the amount are compared, as a new amount needs sending even when the bias
    // stays on.
    if (cache.DepthBias == INT32(PolygonOffset) && cache.DepthBiasAmount == PolygonOffsetAmount)
        return;
    cache.DepthBias = INT32(PolygonOffset);
    cache.DepthBiasAmount = PolygonOffsetAmount;
    // Zero bits are also the real 0.0, so switching the offset off sends no bias.
    UINT32 bits = 0;
    if (PolygonOffset)
    {
        const REAL32 bias = REAL32(PolygonOffsetAmount) * 5.9604645e-8f;
        // The state takes a real as its bit pattern, not converted to an integer: an amount of 4
        // is a bias of 2^-22, sent as 0x34800000.
        std::memcpy(&bits, &bias, sizeof(bits));
    }
    GRAPHIC_SYSTEM::GetDevice()->SetRenderState(HOST_RENDER_STATE_DEPTH_BIAS, bits);
}

// Naming RENDERSTATE_SHADER_TYPE here is what makes SaveBlending run after a shader is read.
META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDERSTATE_SHADER,
                          META_CLASS_TYPE_OF_<GRAPHIC_RENDERSTATE_SHADER, RENDERSTATE_SHADER_TYPE>)

void GRAPHIC_RENDERSTATE_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDERSTATE_SHADER", sizeof(GRAPHIC_RENDERSTATE_SHADER),
                        GRAPHIC_SHADER::GetStaticMetaType());
}

// Describes the streamed fields in a table and registers them in its order. DepthFunction and the
// saved blending fields are left out, so a read shader keeps the constructor's DepthFunction of 1
// and gets its saved fields from SaveBlending.
void GRAPHIC_RENDERSTATE_SHADER::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_RENDERSTATE_SHADER SHADER;
    // A field is reached by its offset alone, so the type in each row must match the field's
    // declared type.
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *flag = GetStaticMetaTypeOf<bool>();
    META_TYPE *blend = GetStaticMetaTypeOf<GRAPHIC_BLEND_FUNCTION>();
    const ATTRIBUTE attributes[] = {
        {"AlphaTest", META_FIELD_OFFSET(SHADER, AlphaTest), flag},
        {"AlphaReferenceValue", META_FIELD_OFFSET(SHADER, AlphaReferenceValue),
         GetStaticMetaTypeOf<REAL32>()},
        {"AlphaTestFunction", META_FIELD_OFFSET(SHADER, AlphaTestFunction),
         GetStaticMetaTypeOf<GRAPHIC_ALPHA_TEST_FUNCTION>()},
        {"Blend", META_FIELD_OFFSET(SHADER, Blend), flag},
        {"SeparateAlphaBlend", META_FIELD_OFFSET(SHADER, SeparateAlphaBlend), flag},
        {"BlendIsSubtractive", META_FIELD_OFFSET(SHADER, BlendIsSubtractive), flag},
        {"FaceCulling", META_FIELD_OFFSET(SHADER, FaceCulling), flag},
        {"Fog", META_FIELD_OFFSET(SHADER, Fog), flag},
        {"DepthWrite", META_FIELD_OFFSET(SHADER, DepthWrite), flag},
        {"DepthTest", META_FIELD_OFFSET(SHADER, DepthTest), flag},
        {"FaceCullingMode", META_FIELD_OFFSET(SHADER, FaceCullingMode),
         GetStaticMetaTypeOf<GRAPHIC_FACE_CULLING_MODE>()},
        {"SourceBlendFunction", META_FIELD_OFFSET(SHADER, SourceBlendFunction), blend},
        {"DestinationBlendFunction", META_FIELD_OFFSET(SHADER, DestinationBlendFunction), blend},
        {"SourceAlphaBlendFunction", META_FIELD_OFFSET(SHADER, SourceAlphaBlendFunction), blend},
        {"DestinationAlphaBlendFunction", META_FIELD_OFFSET(SHADER, DestinationAlphaBlendFunction), blend},
        {"RenderRedColor", META_FIELD_OFFSET(SHADER, RenderRedColor), flag},
        {"RenderGreenColor", META_FIELD_OFFSET(SHADER, RenderGreenColor), flag},
        {"RenderBlueColor", META_FIELD_OFFSET(SHADER, RenderBlueColor), flag},
        {"RenderAlphaColor", META_FIELD_OFFSET(SHADER, RenderAlphaColor), flag},
        {"PolygonOffset", META_FIELD_OFFSET(SHADER, PolygonOffset), flag},
        {"PolygonOffsetAmount", META_FIELD_OFFSET(SHADER, PolygonOffsetAmount),
         GetStaticMetaTypeOf<INT32>()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
