// The world-view-projection evaluator read 1,000,000 times over a render target with a camera,
// against the plain product of the same two matrices.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"

namespace
{
constexpr INT32 READ_COUNT = 1000000;

// A current render target whose top camera has a view-projection matrix, and a world matrix.
class BENCH_CAMERA_TARGET
{
public:
    BENCH_CAMERA_TARGET() : Camera(new SPATIAL_PERSPECTIVE_CAMERA())
    {
        // The position is set before UpdateMatrices, so that the matrices computed there include
        // it, and both steps precede the push onto the target.
        Camera->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(1.0f, 2.0f, -10.0f));
        Camera->UpdateMatrices();
        Target.PushCamera(Camera.Get());
        Target.WorldMatrix.Element[3][0] = 3.0f;
        Target.WorldMatrix.Element[3][1] = 0.5f;
        Former = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
    }
    // The former target is restored first, since Target dies with this object and the current
    // target would otherwise point at a dead one. The body runs before the members are destroyed,
    // so the camera is still alive when it is popped.
    ~BENCH_CAMERA_TARGET()
    {
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Former);
        Target.PopCamera();
    }

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;
    GRAPHIC_RENDER_TARGET Target;

private:
    GRAPHIC_RENDER_TARGET *Former;
};

void ReadTheEvaluator(benchmark::State &state)
{
    // Declared before the evaluator, which is handed no target and has to find the current one; it
    // is also destroyed after it.
    BENCH_CAMERA_TARGET scene;
    COUNTED_REF_TO_<GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR> evaluator(
        new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
            GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::MATRIX_TYPE_WorldObserverProjection));
    for (auto _ : state)
    {
        for (INT32 index = 0; index < READ_COUNT; ++index)
        {
            const MATH_MATRIX_4X4 *matrix = evaluator->GetMatrix4x4();
            // Reading an element keeps the call from being dropped, and the clobber makes the
            // compiler assume that memory has changed, so no turn can reuse the last one's values.
            benchmark::DoNotOptimize(matrix->Element[3][3]);
            benchmark::ClobberMemory();
        }
    }
}

void MultiplyTheMatrices(benchmark::State &state)
{
    BENCH_CAMERA_TARGET scene;
    const MATH_MATRIX_4X4 *world = &scene.Target.WorldMatrix;
    // Points at the camera's finished view-projection matrix, so the loop times a single product
    // with the world matrix on the left.
    const MATH_MATRIX_4X4 *observer_projection = &scene.Camera->ObserverProjectionMatrix.Value;
    MATH_MATRIX_4X4 result;
    for (auto _ : state)
    {
        for (INT32 index = 0; index < READ_COUNT; ++index)
        {
            result.Multiply(*world, *observer_projection);
            benchmark::DoNotOptimize(result.Element[3][3]);
            benchmark::ClobberMemory();
        }
    }
}
} // namespace

BENCH_COMPARISON(WorldViewProjectionEvaluator, "the world-view-projection evaluator read 1,000,000 times",
                 "plain product", 1.5, ReadTheEvaluator, MultiplyTheMatrices);
