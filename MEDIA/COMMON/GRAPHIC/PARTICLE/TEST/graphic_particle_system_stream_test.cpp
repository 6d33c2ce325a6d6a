/*
 * Writes particle systems to bytes, reads them back and checks both the restored values and
 * whether the manager took the system in. Reading a sound system with an emitter also registers it
 * and gives it its block, so registration is the sign that the rules accepted it. Spoiled values,
 * looping chains and cut streams must end in an error or a null result and leave the manager
 * empty. Errors go through one pending message, which has to be taken or cleared before the next
 * read.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/FUZZ/graphic_particle_fuzz_support.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/TEST/graphic_particle_test_support.h"

#include <cmath>
#include <limits>

TEST_F(GraphicParticleTest, AStreamedSystemComesBackWithItsPipelineAndRegisters)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> written = MakeEveryObjectSystem();
    written->ItHasBlending = false;
    written->BoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(-1, -2, -3), MATH_VECTOR_3(1, 2, 3));
    const FUZZ_INPUT bytes = WriteParticleSystemStream(*written);
    // Writing alone must not register the system, so the registration seen below is the reader's
    // doing.
    EXPECT_FALSE(Manager->HasSystem(*written));

    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> read = ReadParticleSystemStream(bytes.data(), bytes.size());
    // Taking the message here also shows that the read raised none, before its result is used.
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_FALSE(read.IsNull());
    EXPECT_TRUE(Manager->HasSystem(*read));
    // The greatest rate is 20 + 4 = 24, and 24 * 2.5 + 1 = 61 records. The count is not taken on
    // trust from the bytes but follows from the emitter's parameters, as for a system registered
    // by hand.
    EXPECT_EQ(read->GetParticleSet().ParticleCount, 61) << "rate 24 times lifetime 2.5, plus one";
    EXPECT_FALSE(read->ItHasBlending);
    EXPECT_EQ(read->BoundingBox.Maximum.Z, 3.0f);
    const GRAPHIC_PARTICLE_SYSTEM_EMITTER &emitter = *read->GetRootEmitter();
    EXPECT_EQ(emitter.EmissionRate.BaseArray[0], 20.0f);
    EXPECT_EQ(emitter.EmissionRate.ScaleArray[0], 4.0f);
    EXPECT_EQ(emitter.EmissionRate.RandomMinimum, 0.0f);
    EXPECT_EQ(emitter.EmissionRate.RandomMaximum, 1.0f);
    EXPECT_EQ(emitter.Color.ScaleArray[0], 0.1f);
    EXPECT_TRUE(emitter.ItIsHslColor);
    EXPECT_EQ(INT32(emitter.ReuseStrategy), 2);
    // The cast is unchecked and relies on MakeEveryObjectSystem giving the emitter a box shape.
    const auto &box = static_cast<const GRAPHIC_PARTICLE_EMITTER_SHAPE_BOX &>(*emitter.EmitterShape);
    EXPECT_EQ(box.MinimumCorner.X, -2.0f);
    EXPECT_EQ(box.MaximumCorner.Y, 0.5f);

    std::vector<std::string> type_names;
    // Walks the chain behind the emitter until null, so the emitter itself is not among the names.
    for (GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *object = emitter.GetNextPipelineObject(0);
         object != nullptr; object = object->GetNextPipelineObject(0))
        type_names.push_back(object->GetMetaType()->GetName().GetCharacters());
    // An assertion rather than an expectation: the steps below follow the chain without null
    // checks and need these objects to be there.
    ASSERT_EQ(type_names.size(), 8u);
    EXPECT_EQ(type_names.back(), "GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_VISUALIZER");
    // From here the casts depend on the order in which MakeEveryObjectSystem chains its objects:
    // gravity, attractor, absorber, one that is passed over, then the detector. A change of that
    // order must be repeated here.
    GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT *object = emitter.GetNextPipelineObject(0);
    EXPECT_EQ(static_cast<GRAPHIC_PARTICLE_SYSTEM_GRAVITY *>(object)->GravityScaleFactor, 0.5f);
    object = object->GetNextPipelineObject(0);
    EXPECT_EQ(static_cast<GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR *>(object)->Strength, 3.0f);
    EXPECT_EQ(static_cast<GRAPHIC_PARTICLE_SYSTEM_ATTRACTOR *>(object)->Position.Y, 5.0f);
    object = object->GetNextPipelineObject(0);
    // The absorber keeps its radius squared: 0.25 * 0.25 = 0.0625.
    EXPECT_EQ(static_cast<GRAPHIC_PARTICLE_SYSTEM_ABSORBER *>(object)->SquaredRadius, 0.0625f);
    object = object->GetNextPipelineObject(0)->GetNextPipelineObject(0);
    EXPECT_EQ(static_cast<GRAPHIC_PARTICLE_SYSTEM_BAD_DIRECTION_DETECTOR *>(object)->ReplacementMask, 2u);
    EXPECT_EQ(read->GetVisualizerList().GetItemCount(), 1);
}

TEST_F(GraphicParticleTest, AStreamedSystemWithoutEmitterIsReadButNotRegistered)
{
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> written(new GRAPHIC_PARTICLE_SYSTEM());
    const FUZZ_INPUT bytes = WriteParticleSystemStream(*written);
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> read = ReadParticleSystemStream(bytes.data(), bytes.size());
    // Unlike a direct AllocateParticleBlock, which reports a missing root emitter, reading such a
    // system is no error; it is just not registered.
    EXPECT_EQ(TakePendingErrorMessage(), "");
    ASSERT_FALSE(read.IsNull());
    EXPECT_EQ(Manager->GetSystemCount(), 0);
}

TEST_F(GraphicParticleTest, HostileParticleStreamsAreReportedWithTheSystemAndLeaveItUnregistered)
{
    const REAL32 nan = std::numeric_limits<REAL32>::quiet_NaN();
    const REAL32 infinity = std::numeric_limits<REAL32>::infinity();
    // Each case spoils one thing in an otherwise valid system and names the reason expected in the
    // message. The lambdas become plain function pointers and so cannot capture nan or infinity;
    // the value travels in Bad instead, and cases with a fixed value pass an unused 0. The huge
    // rate of 3e38 is itself a finite REAL32, but multiplied by a lifetime such as 5 s it passes
    // the largest one, about 3.4e38, hence the reason "not finite".
    const struct
    {
        const char *Name;
        void (*Spoil)(GRAPHIC_PARTICLE_SYSTEM_EMITTER &emitter, REAL32 bad);
        REAL32 Bad;
        const char *Reason;
    } case_table[] = {
        {"rate not a number",
         [](GRAPHIC_PARTICLE_SYSTEM_EMITTER &e, REAL32 bad) { e.EmissionRate.BaseArray[0] = bad; }, nan,
         "the emission rate is not finite"},
        {"negative rate",
         [](GRAPHIC_PARTICLE_SYSTEM_EMITTER &e, REAL32) { e.EmissionRate.BaseArray[0] = -3.0f; }, 0.0f,
         "the emission rate is negative"},
        {"infinite range",
         [](GRAPHIC_PARTICLE_SYSTEM_EMITTER &e, REAL32 bad) { e.EmissionSpeed.RandomMaximum = bad; },
         infinity, "the emission speed is not finite"},
        {"negative lifetime",
         [](GRAPHIC_PARTICLE_SYSTEM_EMITTER &e, REAL32) { e.ParticleLifetime.BaseArray[0] = -1.0f; }, 0.0f,
         "the particle lifetime is negative"},
        {"negative duration",
         [](GRAPHIC_PARTICLE_SYSTEM_EMITTER &e, REAL32) { e.EmissionDuration.ScaleArray[0] = -100.0f; }, 0.0f,
         "the emission duration is negative"},
        {"huge count",
         [](GRAPHIC_PARTICLE_SYSTEM_EMITTER &e, REAL32) { e.EmissionRate.BaseArray[0] = 3e38f; }, 0.0f,
         "not finite"},
        {"more than the pool",
         [](GRAPHIC_PARTICLE_SYSTEM_EMITTER &e, REAL32) { e.EmissionRate.BaseArray[0] = 5000.0f; }, 0.0f,
         "the pool cannot give more than 8192 records"},
        {"chain looping back",
         [](GRAPHIC_PARTICLE_SYSTEM_EMITTER &e, REAL32)
         { e.NextPipelineObject->SetNextPipelineObject(0, &e); },
         0.0f, "the pipeline loops"}};
    for (const auto &test_case : case_table)
    {
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> written = MakeSystem();
        written->RootNode->SetName(PRIMITIVE_NAME("sparks"));
        // Set before Spoil runs, because the looping case links this object back to the emitter.
        written->GetRootEmitter()->NextPipelineObject = new GRAPHIC_PARTICLE_SYSTEM_GRAVITY();
        test_case.Spoil(*written->GetRootEmitter(), test_case.Bad);
        const FUZZ_INPUT bytes = WriteParticleSystemStream(*written);
        // The writer does not object to the spoiled values, so the message taken after the read
        // can only come from reading.
        ASSERT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> read = ReadParticleSystemStream(bytes.data(), bytes.size());
        const std::string message = TakePendingErrorMessage();
        EXPECT_NE(message.find("particle system \"sparks\" in a stream"), std::string::npos)
            << test_case.Name << ": " << message;
        EXPECT_NE(message.find(test_case.Reason), std::string::npos) << test_case.Name << ": " << message;
        EXPECT_EQ(Manager->GetSystemCount(), 0) << test_case.Name;
        // Both outcomes are accepted, no system at all or one with an empty set; what matters is
        // that no records were handed out.
        if (!read.IsNull())
        {
            EXPECT_EQ(read->GetParticleSet().ParticleCount, 0) << test_case.Name;
        }
        // In the looping case emitter and gravity hold counted references to each other and would
        // never be freed. Cutting the link is harmless in the other cases, where it is null
        // already.
        written->GetRootEmitter()->NextPipelineObject->NextPipelineObject = nullptr;
        // The system read back may hold the same loop, but it may also be incomplete, so each link
        // is tested before it is followed.
        if (!read.IsNull() && !read->RootPipelineObject.IsNull() &&
            !read->GetRootEmitter()->NextPipelineObject.IsNull())
            read->GetRootEmitter()->NextPipelineObject->NextPipelineObject = nullptr;
    }
}

TEST_F(GraphicParticleTest, TruncatedParticleStreamsFailWithoutRegisteringAnything)
{
    const FUZZ_INPUT bytes = WriteParticleSystemStream(*MakeEveryObjectSystem());
    // Steps of 7 let the cuts fall at every offset within a 4-byte value: 0, 7, 14 and 21 leave
    // remainders 0, 3, 2 and 1. The full length is never tried, since that read would succeed.
    for (size_t length = 0; length < bytes.size(); length += 7)
    {
        COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM> read = ReadParticleSystemStream(bytes.data(), length);
        EXPECT_TRUE(IsErrorPending() || read.IsNull()) << "cut at " << length;
        // Without this, an error left by one cut would satisfy the check for the next one.
        ClearPendingError();
        EXPECT_EQ(Manager->GetSystemCount(), 0) << "cut at " << length;
    }
}
