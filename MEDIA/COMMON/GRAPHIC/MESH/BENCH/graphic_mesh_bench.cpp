// The per-frame world-space update of a 10,000-vertex mesh (positions and normals read on the
// processor, carried by the world matrix into the CPU-write stream of the GL device) against a
// plain loop making the same products into the same locked buffer, with one upload each.

#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Sizes the scene's buffer and bounds the plain loop, which must not run past the vertices the
// buffer holds.
constexpr INT32 VERTEX_COUNT = 10000;

// The graphic system's device (made on an offscreen window when there is none yet), a target
// whose world matrix turns and moves, and the mesh. Made at first use, the program's one graphic bench scene.
class BENCH_MESH_SCENE : public GRAPHIC_BENCH_SCENE
{
    // The constructor is private, so the base class needs friendship to make the instance in Get.
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_MESH_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_MESH_SCENE>(); }

    GRAPHIC_RENDER_TARGET Target;
    COUNTED_REF_TO_<GRAPHIC_MESH> Mesh;

private:
    BENCH_MESH_SCENE()
    {
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        {
            // The last argument, 0, keeps a value already present in the environment, so another
            // video driver can be chosen from outside. It has to be set before the window is
            // created to have an effect on SDL.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            HOST_WINDOW *window = CreateHostWindow("mesh bench", "DizaBench", 64, 64);
            std::string error_text;
            if (window != nullptr)
                GRAPHIC_SYSTEM::SetDevice(CreateHostGlDevice(window, HOST_PRESENTATION(), error_text));
        }
        // Leaves Mesh null, which both benchmark functions take as the sign to skip.
        if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
            return;
        Target.WorldMatrix = MATH_MATRIX_4X4::Identity;
        // The squares of the two numbers add up to 1, as those of a sine and cosine do, so the
        // turn keeps lengths as they are.
        Target.WorldMatrix.TurnY(0.479426f, 0.877583f);
        Target.WorldMatrix.Element[3][0] = 1.0f;
        Target.WorldMatrix.Element[3][2] = -2.0f;
        COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
        // The plain loop reads parameters 0 and 1, the position and the normal, and relies on
        // their lying side by side, 12 bytes each. Parameter 4 is filled as well but not read
        // there.
        buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), 7);
        buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), 7);
        buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), 3);
        buffer->SetVertexCount(VERTEX_COUNT);
        // The fixed seed gives the same vertices on each run, so that timings can be compared.
        BENCH_RANDOM random(114);
        for (INT32 vertex = 0; vertex < VERTEX_COUNT; ++vertex)
        {
            // The remainder runs from 0 to 999, so x and y lie between 0 and 9.99: a draw of 1234
            // leaves 234 and gives 2.34.
            const REAL32 x = REAL32(random.GetNext() % 1000) * 0.01f;
            const REAL32 y = REAL32(random.GetNext() % 1000) * 0.01f;
            buffer->SetParameterVector3(MATH_VECTOR_3(x, y, 1.0f), vertex, 0);
            // A unit normal, as 0.36 + 0.64 is 1.
            buffer->SetParameterVector3(MATH_VECTOR_3(0.0f, 0.6f, 0.8f), vertex, 1);
            buffer->SetParameterVector2(MATH_VECTOR_2(x, y), vertex, 4);
        }
        GRAPHIC_SYSTEM::EnterDeviceLock();
        buffer->CreateGraphicsResources();
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        // The mesh is made last, so a non-null Mesh means that the buffer has been filled and its
        // resources asked for.
        Mesh = new GRAPHIC_MESH();
        Mesh->VertexBuffer = buffer.Get();
    }
};

// The scene's target made current while one side runs.
class BENCH_MESH_TARGET
{
public:
    // Keeps the target that was current before, so that the destructor can put it back however the
    // benchmark function ends.
    BENCH_MESH_TARGET()
        : Previous(GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&BENCH_MESH_SCENE::GetInstance().Target))
    {
    }
    ~BENCH_MESH_TARGET() { GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Previous); }

private:
    GRAPHIC_RENDER_TARGET *Previous;
};

void UpdateTheMesh(benchmark::State &state)
{
    BENCH_MESH_SCENE &scene = BENCH_MESH_SCENE::GetInstance();
    if (scene.Mesh.IsNull())
    {
        state.SkipWithError("no GL device");
        return;
    }
    // Made current outside the timed loop, so that the switch is not part of the measurement.
    BENCH_MESH_TARGET target;
    for (auto _ : state)
    {
        // The frame count moves on before each update, so that each iteration stands for a new
        // frame.
        GRAPHIC_SYSTEM::CountFrame();
        scene.Mesh->UpdateCpuWriteVertices();
    }
}

void UpdateFromAPlainLoop(benchmark::State &state)
{
    BENCH_MESH_SCENE &scene = BENCH_MESH_SCENE::GetInstance();
    if (scene.Mesh.IsNull())
    {
        state.SkipWithError("no GL device");
        return;
    }
    BENCH_MESH_TARGET target;
    GRAPHIC_VERTEX_BUFFER &buffer = *scene.Mesh->VertexBuffer;
    // The first index is the row and the second the column. Vectors multiply from the left as
    // rows, so row 3 is the translation.
    const REAL32(&m)[4][4] = scene.Target.WorldMatrix.Element;
    // The two streams have different strides: the source moves by the read format's whole vertex,
    // the destination by 6 floats, three for the position and three for the normal.
    const INT32 read_stride = buffer.CpuReadVertexFormat.VertexByteCount;
    for (auto _ : state)
    {
        const UINT8 *source = buffer.GetCpuReadParameterPointer(0);
        REAL32 *destination = reinterpret_cast<REAL32 *>(buffer.LockCpuWriteData());
        for (INT32 vertex = 0; vertex < VERTEX_COUNT; ++vertex, source += read_stride, destination += 6)
        {
            REAL32 p[3], n[3];
            // memcpy reads the floats out of a byte stream without assuming their alignment.
            std::memcpy(p, source, 12);
            std::memcpy(n, source + 12, 12);
            // Column 3 gives the homogeneous w. It is 1 for a matrix that only turns and moves,
            // but the division below is made all the same, as part of the work being timed.
            const REAL32 w = p[0] * m[0][3] + p[1] * m[1][3] + p[2] * m[2][3] + m[3][3];
            for (INT32 column = 0; column < 3; ++column)
            {
                destination[column] =
                    (p[0] * m[0][column] + p[1] * m[1][column] + p[2] * m[2][column] + m[3][column]) / w;
                // A normal is a direction, so it takes neither the translation of row 3 nor the
                // division by w.
                destination[3 + column] = n[0] * m[0][column] + n[1] * m[1][column] + n[2] * m[2][column];
            }
        }
        // Unlocking inside the loop makes each iteration pay for its own upload.
        buffer.UnlockCpuWriteData();
    }
}
} // namespace

// The mesh's own update is given first and the loop it is measured against second, in line with
// the label before the number.
BENCH_COMPARISON(MeshWorldSpaceUpdate, "world-space update of a 10,000-vertex mesh", "plain loop", 1.3,
                 UpdateTheMesh, UpdateFromAPlainLoop);
