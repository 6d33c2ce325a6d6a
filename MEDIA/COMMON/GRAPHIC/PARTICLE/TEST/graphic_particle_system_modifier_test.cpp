/*
 * Runs single pipeline objects over small hand-made particle sets and checks what each does to
 * velocity, mask and flags. A set is built from a vector, changed in place by the modifier and
 * returned, so results keep the order of the input. No system, manager or emitter takes part; the
 * time step comes from the fixture's clock, and the expected speeds follow from 0.02 s. A mask of
 * 0 means a dead record, other values name the particle's group.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/TEST/graphic_particle_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_absorber.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_attractor.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_bad_direction_detector.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_gravity.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_killer.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_modifier.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_repeller.h"

namespace
{
// A particle of group 1 at the position, with the velocity; a world particle when its world
// position is given apart.
GRAPHIC_PARTICLE MakeParticle(MATH_VECTOR_3 position, MATH_VECTOR_3 velocity, UINT32 mask = 1)
{
    // Zeroing leaves the flags clear and the world position at the origin, so a test that wants a
    // world particle must set both itself.
    GRAPHIC_PARTICLE particle = {};
    particle.Position = position;
    particle.Velocity = velocity;
    particle.Mask = mask;
    return particle;
}

// Processes the particles with the modifier and returns them.
std::vector<GRAPHIC_PARTICLE> Process(GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT &modifier,
                                      std::vector<GRAPHIC_PARTICLE> particles)
{
    // The vector is taken by value, so the caller's particles stay as they were and can be run
    // through another modifier. The set only points into it, which is enough because it is used
    // during this one call.
    GRAPHIC_PARTICLE_SET set;
    set.ParticleArray = particles.data();
    set.ParticleCount = INT32(particles.size());
    modifier.Process(set);
    return particles;
}
} // namespace

TEST_F(GraphicParticleTest, GravityPullsTheParticlesOfItsMaskDown)
{
    // The three particles differ only in their mask: the group gravity acts on, another group, and
    // a dead record.
    GRAPHIC_PARTICLE_SYSTEM_GRAVITY gravity;
    gravity.MaskIndex = 1;
    const std::vector<GRAPHIC_PARTICLE> result =
        Process(gravity, {MakeParticle(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 2, 3)),
                          MakeParticle(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 2, 3), 2),
                          MakeParticle(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 2, 3), 0)});
    // One step of gravity is 9.81 * 0.02 = 0.1962, so the velocity goes from 2 to 1.8038.
    EXPECT_FLOAT_EQ(result[0].Velocity.Y, 2.0f - 0.1962f);
    EXPECT_EQ(result[0].Velocity.X, 1.0f);
    EXPECT_EQ(result[0].Mask, 1u) << "gravity never kills";
    EXPECT_EQ(result[1].Velocity.Y, 2.0f) << "another group";
    EXPECT_EQ(result[2].Velocity.Y, 2.0f) << "a dead record";
}

TEST_F(GraphicParticleTest, SpheresFreeTheParticlesInsideThem)
{
    // Its two positions disagree on purpose: 5 lies outside the radius of 1 and 0.5 inside it, so
    // the outcome tells which field a modifier measures.
    GRAPHIC_PARTICLE inside_world = MakeParticle(MATH_VECTOR_3(5, 0, 0), MATH_VECTOR_3(0, 0, 0));
    inside_world.Flags = GRAPHIC_PARTICLE::WORLD_FLAG;
    inside_world.WorldPosition = MATH_VECTOR_3(0.5f, 0, 0);
    const std::vector<GRAPHIC_PARTICLE> particles = {
        MakeParticle(MATH_VECTOR_3(0, 1, 0), MATH_VECTOR_3(0, 0, 0)),
        MakeParticle(MATH_VECTOR_3(0, 1.01f, 0), MATH_VECTOR_3(0, 0, 0)), inside_world};
    GRAPHIC_PARTICLE_SYSTEM_ABSORBER absorber(1.0f);
    const std::vector<GRAPHIC_PARTICLE> absorbed = Process(absorber, particles);
    // The radius belongs to the sphere: a distance of exactly 1 kills, 1.01 does not.
    EXPECT_EQ(absorbed[0].Mask, 0u) << "on the sphere";
    EXPECT_EQ(absorbed[1].Mask, 1u) << "just outside";
    EXPECT_EQ(absorbed[2].Mask, 0u) << "the absorber measures a world particle at its world position";
    GRAPHIC_PARTICLE_SYSTEM_KILLER killer(1.0f);
    const std::vector<GRAPHIC_PARTICLE> killed = Process(killer, particles);
    EXPECT_EQ(killed[0].Mask, 0u);
    EXPECT_EQ(killed[2].Mask, 1u) << "the killer measures the position field";

    COUNTED_REF_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE> node(new SPATIAL_DYNAMIC_HIERARCHY_NODE());
    // Row 3 of the matrix holds the translation, so this raises the node by 1 along Y.
    node->LocalToParentMatrix.Value.Element[3][1] = 1.0f;
    killer.TransformNode = node.Get();
    killer.ItIsLocal = true;
    // From the moved centre the particle is 1.9 - 1 = 0.9 away and dies; from the origin it would
    // be 1.9 away and live.
    EXPECT_EQ(Process(killer, {MakeParticle(MATH_VECTOR_3(0, 1.9f, 0), MATH_VECTOR_3(0, 0, 0))})[0].Mask, 0u)
        << "the centre follows the node";
}

TEST_F(GraphicParticleTest, TheAttractorPullsKillsAndIgnoresByDistance)
{
    // The distances cover each range and its limits: 0.05 is below the killing distance, 0.1 is
    // just on it, 4 is in the pull, and 10 is the maximum itself.
    GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR attractor(2.0f);
    attractor.MaximumDistance = 10.0f;
    const std::vector<GRAPHIC_PARTICLE> result =
        Process(attractor, {MakeParticle(MATH_VECTOR_3(0.05f, 0, 0), MATH_VECTOR_3(0, 0, 0)),
                            MakeParticle(MATH_VECTOR_3(0.1f, 0, 0), MATH_VECTOR_3(0, 0, 0)),
                            MakeParticle(MATH_VECTOR_3(0, 4, 0), MATH_VECTOR_3(0, 0, 0)),
                            MakeParticle(MATH_VECTOR_3(10, 0, 0), MATH_VECTOR_3(0, 0, 0))});
    EXPECT_EQ(result[0].Mask, 0u) << "closer than 0.1";
    EXPECT_EQ(result[1].Mask, 1u) << "at 0.1";
    // The same change of 2 * 0.02 = 0.04 as for the particle 4 away, so the pull does not weaken
    // or grow with distance between the limits.
    EXPECT_FLOAT_EQ(result[1].Velocity.X, -0.04f);
    EXPECT_FLOAT_EQ(result[2].Velocity.Y, -0.04f) << "2 per second over 0.02 s, towards the centre";
    EXPECT_EQ(result[3].Velocity.X, 0.0f) << "at the maximum distance";
    EXPECT_EQ(result[3].Mask, 1u);
}

TEST_F(GraphicParticleTest, OtherModifiersRegroupMoveToWorldOrDoNothing)
{
    // The last two velocities share a Y of 1, so only after normalizing do they differ along the
    // wanted direction: about 0.958 and 0.857. The threshold lies between those two cosines, and a
    // particle below it gets mask 4 instead of dying.
    GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR detector(MATH_VECTOR_3(0, 1, 0), 4);
    const std::vector<GRAPHIC_PARTICLE> detected =
        Process(detector, {MakeParticle(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(0, 5, 0)),
                           MakeParticle(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(0.3f, 1, 0)),
                           MakeParticle(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(0.6f, 1, 0))});
    EXPECT_EQ(detected[0].Mask, 1u);
    EXPECT_EQ(detected[1].Mask, 1u) << "about 17 degrees off, within the threshold's cosine form";
    EXPECT_EQ(detected[2].Mask, 4u) << "about 31 degrees off";

    GRAPHIC_PARTICLE_SYSTEM_MODIFIER to_world;
    COUNTED_REF_TO_<SPATIAL_DYNAMIC_HIERARCHY_NODE> node(new SPATIAL_DYNAMIC_HIERARCHY_NODE());
    // The node is shifted by 3 along Z, so the local point (1, 0, 0) must come out at (1, 0, 3) in
    // world space, with the flag saying that the world position now counts.
    node->LocalToParentMatrix.Value.Element[3][2] = 3.0f;
    to_world.TransformNode = node.Get();
    to_world.ItIsLocal = true;
    const GRAPHIC_PARTICLE moved =
        Process(to_world, {MakeParticle(MATH_VECTOR_3(1, 0, 0), MATH_VECTOR_3(0, 0, 0))})[0];
    EXPECT_EQ(moved.Flags, GRAPHIC_PARTICLE::WORLD_FLAG);
    EXPECT_EQ(moved.WorldPosition.X, 1.0f);
    EXPECT_EQ(moved.WorldPosition.Z, 3.0f);

    // The particle is well within 5 of the centre, where any effect would show, yet its velocity
    // and mask stay as they were.
    GRAPHIC_PARTICLE_SYSTEM_REPELLER repeller(5.0f);
    const GRAPHIC_PARTICLE kept =
        Process(repeller, {MakeParticle(MATH_VECTOR_3(0.1f, 0, 0), MATH_VECTOR_3(1, 0, 0))})[0];
    EXPECT_EQ(kept.Velocity.X, 1.0f);
    EXPECT_EQ(kept.Mask, 1u);
}

TEST_F(GraphicParticleTest, NormalizingWithAToleranceKeepsNearUnitsAndZeroesNearZero)
{
    // With a tolerance of 1e-6, a length about 5e-7 away from 1 is accepted as it is, and a length
    // of 1e-7 becomes the zero vector instead of being blown up to a unit. Any other vector is
    // divided by its length: (3, 4, 0) / 5 gives (0.6, 0.8, 0).
    const struct
    {
        MATH_VECTOR_3 Vector;
        MATH_VECTOR_3 Result;
    } case_table[] = {{MATH_VECTOR_3(0, 1.0000005f, 0), MATH_VECTOR_3(0, 1.0000005f, 0)},
                      {MATH_VECTOR_3(0, 0, 1e-7f), MATH_VECTOR_3(0, 0, 0)},
                      {MATH_VECTOR_3(3, 4, 0), MATH_VECTOR_3(0.6f, 0.8f, 0)}};
    for (const auto &test_case : case_table)
    {
        const MATH_VECTOR_3 result =
            GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT::NormalizeWithTolerance(test_case.Vector, 1e-6f);
        EXPECT_FLOAT_EQ(result.X, test_case.Result.X);
        EXPECT_FLOAT_EQ(result.Y, test_case.Result.Y);
        EXPECT_FLOAT_EQ(result.Z, test_case.Result.Z);
    }
}
