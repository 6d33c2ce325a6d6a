/*
 * Fills a device's state tables with their defaults, judges whether a render state can take a
 * value, and finds transforms and float states by code. The tables have no initialisers, so
 * SetDefaults must run before anything reads them. ItAcceptsRenderState judges a pair without
 * storing it, and the lookup in GetRenderStateFloat checks no index, so a caller has to settle the
 * state code first. Float states share the integer table as raw bits.
 */
#include "HOST/DEVICE/host_device_state.h"

#include <cstring>

namespace
{
const HOST_MATRIX IDENTITY_MATRIX = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// Texture stage state types with defaults other than 0, and their values.
constexpr std::uint32_t COLOR_OPERATION = 1, COLOR_ARGUMENT_1 = 2, COLOR_ARGUMENT_2 = 3, ALPHA_OPERATION = 4,
                        ALPHA_ARGUMENT_1 = 5, ALPHA_ARGUMENT_2 = 6, TEXTURE_COORDINATE_INDEX = 11;
constexpr std::uint32_t OPERATION_DISABLE = 1, OPERATION_SELECT_ARGUMENT_1 = 2, OPERATION_MODULATE = 4;
constexpr std::uint32_t ARGUMENT_CURRENT = 1, ARGUMENT_TEXTURE = 2;

// Copies the bits instead of converting the number: 1.0f gives 0x3F800000, where a cast would give
// 1.
std::uint32_t FloatBits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

bool IsInRange(std::uint32_t value, std::uint32_t first, std::uint32_t last)
{
    return value >= first && value <= last;
}
} // namespace

void HOST_DEVICE_STATE::SetDefaults(std::int32_t target_width, std::int32_t target_height)
{
    // Whatever is not set below stays 0, which leaves blending, the stencil test, the scissor test
    // and fog off.
    std::memset(RenderStateTable, 0, sizeof(RenderStateTable));
    std::uint32_t *table = RenderStateTable;
    table[HOST_RENDER_STATE_Z_ENABLE] = 1;
    table[HOST_RENDER_STATE_FILL_MODE] = HOST_FILL_SOLID;
    table[HOST_RENDER_STATE_SHADE_MODE] = HOST_SHADE_GOURAUD;
    table[HOST_RENDER_STATE_Z_WRITE_ENABLE] = 1;
    // Blend, compare, cull, stencil and fill codes start at 1, so the 0 left by memset would be a
    // value that ItAcceptsRenderState refuses; these states need a default of their own.
    table[HOST_RENDER_STATE_SOURCE_BLEND] = HOST_BLEND_ONE;
    table[HOST_RENDER_STATE_DESTINATION_BLEND] = HOST_BLEND_ZERO;
    table[HOST_RENDER_STATE_CULL_MODE] = HOST_CULL_COUNTER_CLOCKWISE;
    table[HOST_RENDER_STATE_Z_FUNCTION] = HOST_COMPARE_LESS_EQUAL;
    table[HOST_RENDER_STATE_ALPHA_FUNCTION] = HOST_COMPARE_ALWAYS;
    table[HOST_RENDER_STATE_STENCIL_FAIL] = HOST_STENCIL_KEEP;
    table[HOST_RENDER_STATE_STENCIL_Z_FAIL] = HOST_STENCIL_KEEP;
    table[HOST_RENDER_STATE_STENCIL_PASS] = HOST_STENCIL_KEEP;
    table[HOST_RENDER_STATE_STENCIL_FUNCTION] = HOST_COMPARE_ALWAYS;
    table[HOST_RENDER_STATE_STENCIL_MASK] = 0xFFFFFFFFu;
    table[HOST_RENDER_STATE_STENCIL_WRITE_MASK] = 0xFFFFFFFFu;
    table[HOST_RENDER_STATE_TEXTURE_FACTOR] = 0xFFFFFFFFu;
    table[HOST_RENDER_STATE_LIGHTING] = 1;
    table[HOST_RENDER_STATE_COLOR_WRITE_ENABLE] = 0xF;
    table[HOST_RENDER_STATE_BLEND_OPERATION] = HOST_BLEND_OPERATION_ADD;
    table[HOST_RENDER_STATE_SLOPE_SCALE_DEPTH_BIAS] = FloatBits(0.0f);
    table[HOST_RENDER_STATE_DEPTH_BIAS] = FloatBits(0.0f);

    std::memset(TextureStageStateTable, 0, sizeof(TextureStageStateTable));
    for (std::uint32_t stage = 0; stage < HOST_TEXTURE_STAGE_COUNT; ++stage)
    {
        std::uint32_t *stage_table = TextureStageStateTable[stage];
        // Only stage 0 starts switched on; stages 1 to 7 are disabled until their operations are
        // set.
        stage_table[COLOR_OPERATION] = stage == 0 ? OPERATION_MODULATE : OPERATION_DISABLE;
        stage_table[COLOR_ARGUMENT_1] = ARGUMENT_TEXTURE;
        stage_table[COLOR_ARGUMENT_2] = ARGUMENT_CURRENT;
        stage_table[ALPHA_OPERATION] = stage == 0 ? OPERATION_SELECT_ARGUMENT_1 : OPERATION_DISABLE;
        stage_table[ALPHA_ARGUMENT_1] = ARGUMENT_TEXTURE;
        stage_table[ALPHA_ARGUMENT_2] = ARGUMENT_CURRENT;
        stage_table[TEXTURE_COORDINATE_INDEX] = stage;
    }

    World = View = Projection = IDENTITY_MATRIX;
    // The size must not be negative: the conversion to unsigned would wrap it to a huge viewport.
    Viewport = HOST_VIEWPORT{0, 0, std::uint32_t(target_width), std::uint32_t(target_height), 0.0f, 1.0f};
    ScissorRectangle = HOST_RECTANGLE{0, 0, target_width, target_height};
}

bool HOST_DEVICE_STATE::ItAcceptsRenderState(std::uint32_t state, std::uint32_t value)
{
    switch (state)
    {
    case HOST_RENDER_STATE_FILL_MODE:
        return IsInRange(value, HOST_FILL_POINT, HOST_FILL_SOLID);
    // HOST_RENDER_STATE_Z_ENABLE is left out of this group because it takes any value other than 0
    // as on.
    case HOST_RENDER_STATE_Z_WRITE_ENABLE:
    case HOST_RENDER_STATE_ALPHA_BLEND_ENABLE:
    case HOST_RENDER_STATE_STENCIL_ENABLE:
    case HOST_RENDER_STATE_SCISSOR_TEST_ENABLE:
        return value <= 1;
    case HOST_RENDER_STATE_SOURCE_BLEND:
    case HOST_RENDER_STATE_DESTINATION_BLEND:
        return IsInRange(value, HOST_BLEND_ZERO, HOST_BLEND_INVERSE_DESTINATION_COLOR);
    case HOST_RENDER_STATE_CULL_MODE:
        return IsInRange(value, HOST_CULL_NONE, HOST_CULL_COUNTER_CLOCKWISE);
    case HOST_RENDER_STATE_Z_FUNCTION:
    case HOST_RENDER_STATE_ALPHA_FUNCTION:
    case HOST_RENDER_STATE_STENCIL_FUNCTION:
        return IsInRange(value, HOST_COMPARE_NEVER, HOST_COMPARE_ALWAYS);
    case HOST_RENDER_STATE_STENCIL_FAIL:
    case HOST_RENDER_STATE_STENCIL_Z_FAIL:
    case HOST_RENDER_STATE_STENCIL_PASS:
        return IsInRange(value, HOST_STENCIL_KEEP, HOST_STENCIL_DECREMENT);
    case HOST_RENDER_STATE_COLOR_WRITE_ENABLE:
        return value <= 0xF;
    case HOST_RENDER_STATE_BLEND_OPERATION:
        return IsInRange(value, HOST_BLEND_OPERATION_ADD, HOST_BLEND_OPERATION_MAX);
    // States without a range of their own take any value, and so do codes without a name: 200
    // passes because it fits the table, 256 does not.
    default:
        return state < HOST_RENDER_STATE_COUNT;
    }
}

HOST_MATRIX *HOST_DEVICE_STATE::FindTransform(std::uint32_t kind)
{
    // The const overload does the search; casting const away is allowed because this object is not
    // const here.
    return const_cast<HOST_MATRIX *>(static_cast<const HOST_DEVICE_STATE *>(this)->FindTransform(kind));
}

const HOST_MATRIX *HOST_DEVICE_STATE::FindTransform(std::uint32_t kind) const
{
    switch (kind)
    {
    case HOST_TRANSFORM_WORLD:
        return &World;
    case HOST_TRANSFORM_VIEW:
        return &View;
    case HOST_TRANSFORM_PROJECTION:
        return &Projection;
    default:
        return nullptr;
    }
}

float HOST_DEVICE_STATE::GetRenderStateFloat(std::uint32_t state) const
{
    float value;
    // The state must be below HOST_RENDER_STATE_COUNT and hold a float's bits; an integer state
    // such as a 1 would read as a tiny number near 0.
    std::memcpy(&value, &RenderStateTable[state], sizeof(value));
    return value;
}
