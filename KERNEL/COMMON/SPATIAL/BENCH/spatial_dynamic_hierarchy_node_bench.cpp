// A hierarchy of 1,000 nodes whose root moves before each update: the root's local matrix and
// every world matrix below it are computed again, against a flat loop of the same pose and
// matrix products over arrays in parent-first order.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"

#include <cmath>
#include <vector>

namespace
{
constexpr INT32 NODE_COUNT = 1000;

// The pinned tree: every node's parent comes before it, its translation and rotation.
struct TREE_PLAN
{
    std::vector<INT32> ParentArray;
    std::vector<MATH_VECTOR_3> TranslationArray;
    std::vector<MATH_ROTATION> RotationArray;

    TREE_PLAN()
    {
        // The fixed seed gives the same tree on each run, so timings from different runs measure
        // the same work.
        BENCH_RANDOM random(0x5EED0051u);
        for (INT32 index = 0; index < NODE_COUNT; ++index)
        {
            // The parent is drawn from at most eight nodes just before this one: node 3 draws from
            // 0 to 2, node 20 from 12 to 19. That makes long chains and keeps a parent's index
            // below its child's, which both runners rely on.
            const INT32 first = index > 8 ? index - 8 : 0;
            ParentArray.push_back(
                index == 0 ? -1 : INT32(random.GetNextInRange(UINT32(first), UINT32(index - 1))));
            TranslationArray.emplace_back(GetOffset(random), GetOffset(random), GetOffset(random));
            const REAL32 half_angle = GetOffset(random);
            const REAL32 axis_y = GetOffset(random);
            // The axis (1, axis_y, 0) is divided by its length so that the quaternion has unit
            // length: an axis_y of 0.75 gives length 1.25 and the axis (0.8, 0.6, 0).
            const REAL32 length = std::sqrt(1.0f + axis_y * axis_y);
            MATH_ROTATION rotation;
            rotation.X = std::sin(half_angle) / length;
            rotation.Y = std::sin(half_angle) * axis_y / length;
            rotation.Z = 0.0f;
            rotation.W = std::cos(half_angle);
            RotationArray.push_back(rotation);
        }
    }

    static REAL32 GetOffset(BENCH_RANDOM &random)
    {
        // Maps 0 to -1, 1000 to 0 and 2000 to 1, in steps of 0.001.
        return (REAL32(random.GetNextInRange(0, 2000)) - 1000.0f) * 1e-3f;
    }
};

const TREE_PLAN &GetPlan()
{
    // Built on the first call and shared, so both runners work on the same tree.
    static const TREE_PLAN plan;
    return plan;
}

// The root's translation before the update of the iteration.
MATH_VECTOR_3 GetRootTranslation(INT64 iteration)
{
    // Iteration 250 gives x = 2.5, and x starts again from 0 at iteration 1000. Two iterations in
    // a row never give the same x, so the root really moves before each update.
    return MATH_VECTOR_3(REAL32(iteration % 1000) * 0.01f, 1.0f, -2.0f);
}

void RunHierarchy(benchmark::State &state)
{
    const TREE_PLAN &plan = GetPlan();
    std::vector<SPATIAL_DYNAMIC_HIERARCHY_NODE *> nodes;
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    nodes.push_back(root.Get());
    for (INT32 index = 1; index < NODE_COUNT; ++index)
    {
        SPATIAL_DYNAMIC_HIERARCHY_NODE *node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        // The parent's index is smaller, so its node is already in the vector.
        node->SetParentNode(nodes[plan.ParentArray[index]]);
        nodes.push_back(node);
    }
    for (INT32 index = 0; index < NODE_COUNT; ++index)
    {
        nodes[index]->Translation.SetValue(plan.TranslationArray[index]);
        nodes[index]->Rotation.SetValue(plan.RotationArray[index]);
    }
    // The first update of the whole tree stays outside the timed loop, which then measures just
    // the case of a moved root.
    root->UpdateTransformMatrices();
    INT64 iteration = 0;
    for (auto _ : state)
    {
        // Incremented before use, so after the loop the counter still names the root translation
        // of the last update, which the check below needs.
        root->Translation.SetValue(GetRootTranslation(++iteration));
        benchmark::DoNotOptimize(root->UpdateTransformMatrices().Value);
    }
    // The last node's world position must be the product of the chain above it.
    MATH_MATRIX_4X4 expected;
    expected.SetFromPose(plan.TranslationArray[NODE_COUNT - 1], plan.RotationArray[NODE_COUNT - 1]);
    // Climbs from the last node to the root, whose parent index of -1 ends the loop; each
    // ancestor's local matrix is multiplied on the right.
    for (INT32 index = plan.ParentArray[NODE_COUNT - 1]; index >= 0; index = plan.ParentArray[index])
    {
        MATH_MATRIX_4X4 local;
        local.SetFromPose(index == 0 ? GetRootTranslation(iteration) : plan.TranslationArray[index],
                          plan.RotationArray[index]);
        MATH_MATRIX_4X4 product;
        product.Multiply(expected, local);
        expected = product;
    }
    const MATH_MATRIX_4X4 &world = nodes.back()->LocalToWorldTransformMatrix.Value;
    // The tolerance leaves room for rounding, as this chain is multiplied from the leaf upwards.
    if (std::fabs(world.GetTranslation().X - expected.GetTranslation().X) > 1e-3f)
        state.SkipWithError("the world matrices are not the products of the chain");
}

void RunFlatLoop(benchmark::State &state)
{
    const TREE_PLAN &plan = GetPlan();
    std::vector<MATH_MATRIX_4X4, BENCH_MALLOC_ALLOCATOR<MATH_MATRIX_4X4>> locals(NODE_COUNT),
        worlds(NODE_COUNT);
    // Local matrices are prepared before timing; in the loop just the root's is made again, as in
    // the hierarchy run.
    for (INT32 index = 0; index < NODE_COUNT; ++index)
        locals[index].SetFromPose(plan.TranslationArray[index], plan.RotationArray[index]);
    INT64 iteration = 0;
    for (auto _ : state)
    {
        locals[0].SetFromPose(GetRootTranslation(++iteration), plan.RotationArray[0]);
        worlds[0] = locals[0];
        // Ascending order is required: the parent's world matrix must already be this iteration's
        // when its child reads it.
        for (INT32 index = 1; index < NODE_COUNT; ++index)
            worlds[index].Multiply(locals[index], worlds[plan.ParentArray[index]]);
        benchmark::DoNotOptimize(worlds.back());
    }
}
} // namespace

BENCH_COMPARISON(TransformHierarchy, "hierarchy: 1,000 nodes, root moved", "flat matrix products", 2.0,
                 RunHierarchy, RunFlatLoop);
