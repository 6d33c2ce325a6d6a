// Skinning a 10,000-vertex skin of two to four weights a vertex into the CPU-write stream of the
// GL device, by the skin's own per-frame update and by the skinning shader, each against a plain
// loop making the same products into the same locked buffer.

#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_skinning_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr INT32 VERTEX_COUNT = 10000;
constexpr INT32 BONE_COUNT = 24;

// The graphic system's device (made on an offscreen window when there is none yet), a target,
// and the skin with its bones. Made at first use, the program's one graphic bench scene.
class BENCH_SKIN_SCENE : public GRAPHIC_BENCH_SCENE
{
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_SKIN_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_SKIN_SCENE>(); }

    GRAPHIC_RENDER_TARGET Target;
    COUNTED_REF_TO_<GRAPHIC_SKIN> Skin;
    COUNTED_REF_TO_<GRAPHIC_SKINNING_SHADER> Shader;

private:
    BENCH_SKIN_SCENE()
    {
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        {
            // The zero leaves a driver already chosen in the environment alone. It has to be set
            // before the window is created, as SDL reads it then.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            HOST_WINDOW *window = CreateHostWindow("skin bench", "DizaBench", 64, 64);
            std::string error_text;
            if (window != nullptr)
                GRAPHIC_SYSTEM::SetDevice(CreateHostGlDevice(window, HOST_PRESENTATION(), error_text));
        }
        // Without a device the constructor ends here and Skin stays null, which GetSkin turns into
        // a skipped benchmark.
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
            return;
        // The seed is fixed, so that both sides of a comparison, and one run and the next, blend
        // the same vertices.
        BENCH_RANDOM random(115);
        COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
        // Slots 0 and 1, position and normal, are read by the plain loop at bytes 0 and 12 of the
        // CPU-read vertex and written back as six floats. A change to the slots, types or flags
        // here must be carried into BlendByAPlainLoop, which has those offsets written in.
        buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), 7);
        buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), 7);
        buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), 2);
        buffer->EnableParameter(9, GRAPHIC_VERTEX_PARAMETER_TYPE(9), 1);
        buffer->EnableParameter(10, GRAPHIC_VERTEX_PARAMETER_TYPE(1), 1);
        buffer->SetVertexCount(VERTEX_COUNT);
        for (INT32 vertex = 0; vertex < VERTEX_COUNT; ++vertex)
        {
            const REAL32 x = REAL32(random.GetNext() % 1000) * 0.01f;
            const REAL32 y = REAL32(random.GetNext() % 1000) * 0.01f;
            buffer->SetParameterVector3(MATH_VECTOR_3(x, y, 1.0f), vertex, 0);
            buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 0.6f, 0.8f), vertex, 1);
            buffer->SetParameterVector2(MATH_VECTOR_2(x, y), vertex, 4);
            const INT32 influence_count = INT32(random.GetNextInRange(2, 4));
            // The places past influence_count keep weight zero, and that zero is what ends the
            // plain loop early.
            REAL32 weight_array[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            UINT8 index_array[4] = {0, 0, 0, 0};
            for (INT32 influence = 0; influence < influence_count; ++influence)
            {
                // Equal shares that add up to one: three influences give 1/3, 1/3, 1/3, 0.
                weight_array[influence] = 1.0f / REAL32(influence_count);
                // The remainder keeps the index below BONE_COUNT, inside the matrix table filled
                // below. One vertex may name the same bone twice.
                index_array[influence] = UINT8(random.GetNext() % BONE_COUNT);
            }
            buffer->SetParameterVector4(
                MATH_VECTOR_4(weight_array[0], weight_array[1], weight_array[2], weight_array[3]), vertex, 9);
            buffer->SetParameterBytes(index_array, vertex, 10);
        }
        // The buffer's device resources are made under the device lock, and only after all
        // vertices are filled in.
        GRAPHIC_SYSTEM::EnterDeviceLock();
        buffer->CreateGraphicsResources();
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        Skin = new GRAPHIC_SKIN();
        Skin->VertexBuffer = buffer.Get();
        MATH_MATRIX_4X4_ARRAY &table = Skin->SkinningMatrixTable->MatrixTable;
        table.SetItemCount(BONE_COUNT);
        for (INT32 bone = 0; bone < BONE_COUNT; ++bone)
        {
            table[bone] = MATH_MATRIX_4X4::Identity;
            // The sine and cosine of half a radian.
            table[bone].TurnY(0.479426f, 0.877583f);
            // Row 3 holds the translation, so bone 5 moves its vertices by 5 along x. It also
            // makes every bone's matrix different.
            table[bone].Element[3][0] = REAL32(bone);
        }
        Shader = new GRAPHIC_SKINNING_SHADER();
        // With this shader set, Skin->Render() goes through the skinning shader, while
        // UpdateCpuWriteVertices is called on the skin directly; one skin serves both comparisons.
        Skin->Shader = Shader.Get();
    }
};

// The scene's target made current while one side runs.
class BENCH_SKIN_TARGET
{
public:
    // SetCurrentRenderTarget hands back the target it replaces, which is kept for the destructor
    // to restore.
    BENCH_SKIN_TARGET()
        : Previous(GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&BENCH_SKIN_SCENE::GetInstance().Target))
    {
    }
    ~BENCH_SKIN_TARGET() { GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Previous); }

private:
    GRAPHIC_RENDER_TARGET *Previous;
};

// The skin of the scene, null with an error on the state when there is no device.
GRAPHIC_SKIN *GetSkin(benchmark::State &state)
{
    BENCH_SKIN_SCENE &scene = BENCH_SKIN_SCENE::GetInstance();
    // SkipWithError does not leave the function, so each benchmark must itself return when it gets
    // null.
    if (scene.Skin.IsNull())
        state.SkipWithError("no GL device");
    return scene.Skin.Get();
}

// Blends every vertex into the locked buffer as the skin does (IT_DIVIDES false) or as the
// skinning shader does (true).
template <bool IT_DIVIDES> void BlendByAPlainLoop(GRAPHIC_SKIN &skin)
{
    GRAPHIC_VERTEX_BUFFER &buffer = *skin.VertexBuffer;
    const MATH_MATRIX_4X4 *matrix_array = skin.SkinningMatrixTable->MatrixTable.GetItemArray();
    // The stride and the offsets of weights and indices come from the buffer's format; only
    // position and normal are taken at fixed places.
    const INT32 read_stride = buffer.CpuReadVertexFormat.VertexByteCount;
    const INT32 weight_offset = buffer.CpuReadVertexFormat.GetByteOffset(9);
    const INT32 index_offset = buffer.CpuReadVertexFormat.GetByteOffset(10);
    const UINT8 *source = buffer.GetCpuReadParameterPointer(0);
    // The destination moves by 6 floats, 24 bytes a vertex: three of position, then three of
    // normal.
    REAL32 *destination = reinterpret_cast<REAL32 *>(buffer.LockCpuWriteData());
    for (INT32 vertex = 0; vertex < VERTEX_COUNT; ++vertex, source += read_stride, destination += 6)
    {
        REAL32 p[3], n[3], weight[4];
        UINT8 index[4];
        // The fields are copied out of the byte stream, so that nothing depends on how the vertex
        // is aligned.
        std::memcpy(p, source, 12);
        std::memcpy(n, source + 12, 12);
        std::memcpy(weight, source + weight_offset, 16);
        std::memcpy(index, source + index_offset, 4);
        REAL32 sum[3] = {0.0f, 0.0f, 0.0f};
        // The blend stops at the first weight that does not count, so weights must be packed to
        // the front: 0.5, 0.5, 0, 0 takes two rounds. The dividing form stops only at exactly
        // zero, the other one at anything under 0.000001.
        for (INT32 k = 0; k < 4 && (IT_DIVIDES ? weight[k] != 0.0f : weight[k] >= 0.000001f); ++k)
        {
            const REAL32(&m)[4][4] = matrix_array[index[k]].Element;
            // The fourth coordinate of the transformed position. The plain form has no use for it
            // and leaves it at one.
            const REAL32 w = IT_DIVIDES ? p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3] : 1.0f;
            for (INT32 column = 0; column < 3; ++column)
            {
                const REAL32 value =
                    p[0] * m[0][column] + p[1] * m[1][column] + p[2] * m[2][column] + m[3][column];
                sum[column] += weight[k] * (IT_DIVIDES ? value / w : value);
            }
        }
        // The normal is turned by the first bone alone, without weights, without the translation
        // row and without being normalized again.
        const REAL32(&m)[4][4] = matrix_array[index[0]].Element;
        for (INT32 column = 0; column < 3; ++column)
        {
            destination[column] = sum[column];
            destination[3 + column] = n[0] * m[0][column] + n[1] * m[1][column] + n[2] * m[2][column];
        }
    }
    buffer.UnlockCpuWriteData();
}

void SkinTheSkin(benchmark::State &state)
{
    GRAPHIC_SKIN *skin = GetSkin(state);
    if (skin == nullptr)
        return;
    BENCH_SKIN_TARGET target;
    for (auto _ : state)
    {
        // What is measured is a per-frame update, so each round is counted as a frame of its own.
        GRAPHIC_SYSTEM::CountFrame();
        skin->UpdateCpuWriteVertices();
    }
}

void SkinTheSkinByAPlainLoop(benchmark::State &state)
{
    GRAPHIC_SKIN *skin = GetSkin(state);
    if (skin == nullptr)
        return;
    BENCH_SKIN_TARGET target;
    // The form without the divide, which is the one to set against UpdateCpuWriteVertices. The
    // target is made current here too, so that both sides run under the same conditions.
    for (auto _ : state)
        BlendByAPlainLoop<false>(*skin);
}

// The skin draws no vertex: the shader's draw is its blend.
void SkinThroughTheSkinningShader(benchmark::State &state)
{
    GRAPHIC_SKIN *skin = GetSkin(state);
    if (skin == nullptr)
        return;
    BENCH_SKIN_TARGET target;
    for (auto _ : state)
        skin->Render();
}

void SkinThroughTheShaderByAPlainLoop(benchmark::State &state)
{
    GRAPHIC_SKIN *skin = GetSkin(state);
    if (skin == nullptr)
        return;
    BENCH_SKIN_TARGET target;
    // The dividing form, to match the blend of the skinning shader.
    for (auto _ : state)
        BlendByAPlainLoop<true>(*skin);
}
} // namespace

// In each comparison the engine's function comes first and the plain loop it is measured against
// second.
BENCH_COMPARISON(SkinUpdate, "processor skinning of a 10,000-vertex skin", "plain loop", 1.3, SkinTheSkin,
                 SkinTheSkinByAPlainLoop);
BENCH_COMPARISON(SkinningShaderDraw, "skinning shader over a 10,000-vertex skin", "plain loop", 1.3,
                 SkinThroughTheSkinningShader, SkinThroughTheShaderByAPlainLoop);
