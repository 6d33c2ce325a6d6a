/*
 * Drives a dojo's audience from one number, the excitement, which moves between levels and sets
 * the murmur's volume, the crowd's animation and how often flashes go off. SetUp builds the crowd
 * and its clock, Load starts the sound and reads the flash positions, and SetExcitement picks a
 * target that Update then approaches step by step. Each output comes from a per-level table read
 * through Interpolate, so an excitement between two levels blends their values. The sound, the
 * flashes and the clock may each be absent, and Update then skips them.
 */
#include "COMMON/PRESENTATION/game_audience_manager.h"

#include "COMMON/PRESENTATION/game_audience_time_constant_evaluator.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_fade_effect.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// The levels' values closer than this to the target are at it.
constexpr REAL32 EXCITEMENT_TOLERANCE = 0.000001f;
// The shortest wait between two flashes, and the least upper bound of a wait.
constexpr REAL32 MINIMUM_FLASH_WAIT = 0.05f;
// Kept above MINIMUM_FLASH_WAIT so that the random wait has a range to be drawn from even at a
// high rate: 20 flashes a second would give 0.05, which is raised to 0.06.
constexpr REAL32 MINIMUM_FLASH_WAIT_BOUND = 0.06f;
// The milliseconds of one level's move after the set-up.
constexpr REAL32 SET_UP_TRANSITION_TIME = 1000.0f;

// The static world of the current graphic world, null without one.
GRAPHIC_STATIC_WORLD *GetCurrentStaticWorld()
{
    GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld();
    return world != nullptr ? &world->GetStaticWorld() : nullptr;
}

// Tells whether the audio system's list holds the sound.
bool IsInSoundList(const AUDIO_SYSTEM &audio, const AUDIO_SOUND &sound)
{
    // The walk ends on a null link or on coming back to the first node, so a list closed into a
    // ring does not loop for ever.
    const auto *first_node = audio.Sounds.GetFirstNode();
    for (const auto *node = first_node; node != nullptr;)
    {
        if (node->Item.Get() == &sound)
            return true;
        node = node->NextNode.Get();
        if (node == first_node)
            break;
    }
    return false;
}

// Reads one real ending at the separator (or the end of the line); false when the text there is
// not a number.
bool ReadReal(const std::string &line, size_t &position, char separator, REAL32 &value)
{
    // A separator of '\0' means that the field runs to the end of the line. A missing separator
    // fails without moving the position, so "1,2" is refused at its second field.
    const size_t end = separator != '\0' ? line.find(separator, position) : line.size();
    if (end == std::string::npos)
        return false;
    const std::string field = line.substr(position, end - position);
    char *field_end = nullptr;
    value = std::strtof(field.c_str(), &field_end);
    // Blanks after the number are stepped over, including the '\r' of a line that ends in "\r\n".
    while (field_end != nullptr && (*field_end == ' ' || *field_end == '\t' || *field_end == '\r'))
        ++field_end;
    position = end + 1;
    // The whole field has to be used up: "3,4" as the last field stops at the comma and is
    // refused, so a line of four numbers is skipped. The isfinite test turns away "inf", "nan" and
    // numbers too large for a real, which strtof returns as infinity.
    return field_end != field.c_str() && field_end != nullptr && *field_end == '\0' && std::isfinite(value);
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_AUDIENCE_MANAGER)

void GAME_AUDIENCE_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_AUDIENCE_MANAGER", sizeof(GAME_AUDIENCE_MANAGER),
                        META_OBJECT::GetStaticMetaType());
}

// Crowd exists from here on and is used without a null test, whereas Time stays null until SetUp.
// Both flash countdowns start at 0, so the first Update with a step above 0 sets off a flash once
// Load has found positions and the entity.
GAME_AUDIENCE_MANAGER::GAME_AUDIENCE_MANAGER()
    : CrowdVolumes{0.0f, 0.0f, 0.0f}, CrowdAnimations{0.0f, 0.5f, 1.0f}, FlashRates{0.1f, 3.0f, 10.0f},
      TargetExcitement(0), TransitionTime(0.0f), ExcitementRate(0.0f), Excitement(0.0f), FlashOnTime(0.0f),
      NextFlashTime(0.0f), Crowd(new GAME_AUDIENCE_CROWD)
{
}

GAME_AUDIENCE_MANAGER::~GAME_AUDIENCE_MANAGER()
{
    // The sound is not cut off but given a fade that stops it at its end; this object then drops
    // its own reference.
    if (!IdleSound.IsNull())
    {
        COUNTED_REF_TO_<AUDIO_FADE_EFFECT> fade(new AUDIO_FADE_EFFECT);
        fade->Initialize(PRIMITIVE_TIME(IDLE_FADE_SECONDS), AUDIO_FADE_KIND_Out, AUDIO_FADE_END_ACTION_Stop);
        IdleSound->Effects.AppendItem(COUNTED_REF_TO_<AUDIO_SOUND_EFFECT>(fade.Get()));
        // Leaving the arena empties the sound list before the dojo goes: the sound goes back in
        // so that it is updated until its fade has stopped it.
        AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
        // Asked first so that the sound is not put into the list twice.
        if (audio != nullptr && !IsInSoundList(*audio, *IdleSound))
            audio->AddSound(IdleSound.Get());
        IdleSound.Reset();
    }
    if (!FlashEntity.IsNull())
    {
        // Without a current static world there is nothing to remove the flash from, and just the
        // reference is dropped.
        if (GRAPHIC_STATIC_WORLD *static_world = GetCurrentStaticWorld())
            static_world->RemoveDynamicObject(*FlashEntity);
        FlashEntity.Reset();
    }
    // The crowd's shaders were given the clock, so the crowd lets go of them before the clock's
    // reference goes.
    Crowd->Release();
    Time.Reset();
}

void GAME_AUDIENCE_MANAGER::SetUp(const STAND_REGION_ARRAY &stand_regions)
{
    if (!GRAPHIC_WORLD::HasCurrentStaticWorld())
        return;
    TransitionTime = SET_UP_TRANSITION_TIME;
    TargetExcitement = 0;
    ExcitementRate = 0.0f;
    Excitement = 0.0f;
    // Made before Build, which hands it to each part's shader. Release has to come before Build
    // too, or the old parts would stay in the tables beside the new ones.
    Time = new GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR;
    Crowd->Release();
    Crowd->Build(stand_regions, *Time);
}

void GAME_AUDIENCE_MANAGER::Load(const PRIMITIVE_TEXT &dojo_kind)
{
    if (dojo_kind.GetCharacterCount() == 0)
        return;
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
    {
        // Started silent; the next Update sets the volume that the excitement calls for.
        IdleSound = audio->StartSound(PRIMITIVE_NAME("audience_idle"));
        if (!IdleSound.IsNull())
            IdleSound->SetVolume(0.0f);
    }

    // Cleared before the checks below: each early return then leaves no positions, and
    // UpdateFlashes does nothing without them.
    FlashPositions.clear();
    const std::string kind(dojo_kind.GetCharacters());
    const PRIMITIVE_TEXT flash_file(GetFlashFileName(kind).c_str());
    PERSISTENT_SYSTEM &files = PERSISTENT_SYSTEM::GetInstance();
    GRAPHIC_STATIC_WORLD *static_world = GetCurrentStaticWorld();
    if (!files.HasInputFile(flash_file) || static_world == nullptr)
        return;
    PRIMITIVE_TEXT text;
    if (!files.ReadTextFile(text, flash_file))
        return;
    std::vector<MATH_VECTOR_3> positions =
        ReadFlashPositions(text.GetCharacters(), flash_file.GetCharacters());
    const PRIMITIVE_TEXT entity_name(GetFlashEntityName(kind).c_str());
    GRAPHIC_DYNAMIC_OBJECT_REF entity = GRAPHIC_DYNAMIC_OBJECT::GetByName(entity_name);
    if (entity.IsNull())
    {
        LogFormat("The dojo has flash positions but no flash \"%s\"\n", entity_name.GetCharacters());
        return;
    }
    FlashEntity = entity;
    // Hidden before it joins the world so that it does not show ahead of its first flash.
    FlashEntity->ItIsVisible.SetValue(false);
    static_world->AddDynamicObject(*FlashEntity);
    FlashPositions = std::move(positions);
}

std::vector<MATH_VECTOR_3> GAME_AUDIENCE_MANAGER::ReadFlashPositions(const char *text, const char *file_name)
{
    std::vector<MATH_VECTOR_3> positions;
    const std::string whole(text != nullptr ? text : "");
    size_t line_start = 0;
    for (INT32 line_number = 1; line_start < whole.size(); ++line_number)
    {
        size_t line_end = whole.find('\n', line_start);
        if (line_end == std::string::npos)
            line_end = whole.size();
        const std::string line = whole.substr(line_start, line_end - line_start);
        line_start = line_end + 1;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        size_t position = 0;
        REAL32 x = 0.0f, y = 0.0f, z = 0.0f;
        // The three reads share the position and have to run left to right, which && guarantees;
        // it also stops at the first bad field.
        if (ReadReal(line, position, ',', x) && ReadReal(line, position, ',', y) &&
            ReadReal(line, position, '\0', z))
            positions.push_back(MATH_VECTOR_3(x, y, z));
        else
            LogFormat("%s:%d: a flash position is three reals \"x,y,z\"; the line is skipped\n", file_name,
                      int(line_number));
    }
    return positions;
}

void GAME_AUDIENCE_MANAGER::SetExcitement(INT32 level, const PRIMITIVE_TIME &transition_time)
{
    VALIDATE(level >= 0 && level < EXCITEMENT_LEVEL_COUNT);
    // Kept in milliseconds per level, not for the whole move: with 2 seconds, going from level 0
    // to level 2 takes 4.
    TransitionTime = transition_time.GetSecondCount() * 1000.0f;
    // The clamp keeps the target within the per-level tables whatever VALIDATE does about a bad
    // level.
    TargetExcitement = std::clamp(level, INT32(0), EXCITEMENT_LEVEL_COUNT - 1);
    const REAL32 target = REAL32(TargetExcitement);
    // The rate is just a direction: 1 up, -1 down, 0 at rest. A new target in the middle of a move
    // starts from the present excitement, not from the level last aimed at.
    if (std::fabs(Excitement - target) < EXCITEMENT_TOLERANCE)
        ExcitementRate = 0.0f;
    else
        ExcitementRate = Excitement < target ? 1.0f : -1.0f;
}

// Adds the step's share of a level: 0.5 seconds at 2000 milliseconds a level add 0.25.
void GAME_AUDIENCE_MANAGER::MoveExcitement(REAL32 second_count)
{
    if (ExcitementRate == 0.0f)
        return;
    const REAL32 target = REAL32(TargetExcitement);
    // A transition of no time reaches the target at once.
    if (TransitionTime > 0.0f)
        Excitement += second_count / TransitionTime * 1000.0f * ExcitementRate;
    else
        Excitement = target;
    // A step can carry past the target, so crossing it in the direction of travel counts as
    // arrival: 1.9 plus 0.25 is set back to 2 and the move ends.
    if ((ExcitementRate > 0.0f && Excitement >= target) || (ExcitementRate < 0.0f && Excitement <= target))
    {
        Excitement = target;
        ExcitementRate = 0.0f;
    }
}

REAL32 GAME_AUDIENCE_MANAGER::Interpolate(const REAL32 (&values)[EXCITEMENT_LEVEL_COUNT]) const
{
    // The clamp keeps both indices inside the array. At a whole level they are the same and the
    // fraction is 0, which gives that level's own value. At 1.25 the constructor's FlashRates give
    // 3 * 0.75 + 10 * 0.25 = 4.75.
    const REAL32 level = std::clamp(Excitement, 0.0f, REAL32(EXCITEMENT_LEVEL_COUNT - 1));
    const INT32 lower = INT32(std::floor(level));
    const INT32 upper = INT32(std::ceil(level));
    const REAL32 fraction = level - REAL32(lower);
    return values[lower] * (1.0f - fraction) + values[upper] * fraction;
}

void GAME_AUDIENCE_MANAGER::Update(const PRIMITIVE_TIME &step)
{
    const REAL32 second_count = step.GetSecondCount();
    // Moved first, so that the volume, the animation and the flash rate below follow this step's
    // excitement.
    MoveExcitement(second_count);
    // A sound started while every channel played took the murmur's: the ambience starts again.
    if (!IdleSound.IsNull() && IdleSound->HasChannel() && IdleSound->IsFinished())
        if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
            if (AUDIO_SOUND_REF again = audio->StartSound(PRIMITIVE_NAME("audience_idle")); !again.IsNull())
                IdleSound = again;
    // Comes after the restart, so a replacement sound gets its volume in the same update. If the
    // restart gave nothing, the old sound stays and the next update tries again.
    if (!IdleSound.IsNull())
        IdleSound->SetVolume(Interpolate(CrowdVolumes));
    // With the constructor's table, levels 0, 1 and 2 give -4, 1 and 6, and 1.5 gives floor(7.5) -
    // 4 = 3. The floor turns a smooth move into whole steps, so the crowd's vertices are rewritten
    // only when the step changes.
    Crowd->SetAnimationValue(INT32(std::floor(Interpolate(CrowdAnimations) * 10.0f)) - 4);
    UpdateFlashes(second_count);
    if (!Time.IsNull())
        Time->AddTime(second_count);
}

void GAME_AUDIENCE_MANAGER::UpdateFlashes(REAL32 second_count)
{
    if (FlashPositions.empty() || FlashEntity.IsNull())
        return;
    FlashOnTime -= second_count;
    NextFlashTime -= second_count;
    // When both countdowns run out in the same step, the flash is hidden here and shown again
    // below at its new place.
    if (FlashOnTime < 0.0f)
        FlashEntity->ItIsVisible.SetValue(false);
    // One flash at most goes off per call, however long the step, because the wait is drawn anew
    // below and not carried over.
    if (!(NextFlashTime < 0.0f))
        return;
    FlashEntity->ItIsVisible.SetValue(true);
    const MATH_VECTOR_3 &position = FlashPositions[size_t(GetRandomInteger(0, INT32(FlashPositions.size())))];
    if (!FlashEntity->TransformRootNode.IsNull())
        FlashEntity->TransformRootNode->Translation.SetValue(position);
    // Turns the flash towards the camera. Without a camera it still shows, with the rotation it
    // had.
    if (const SPATIAL_CAMERA *camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera())
    {
        MATH_VECTOR_3 direction = camera->ObserverMatrix.Position.Value - position;
        const REAL32 length = direction.GetLength();
        // A camera exactly at the flash gives a length of 0, which must not be divided by.
        if (length > 0.0f)
            direction = direction * (1.0f / length);
        MATH_ROTATION rotation;
        rotation.SetFromDirection(direction);
        FlashEntity->SetRotation(rotation);
    }
    FlashOnTime = FLASH_ON_SECONDS;
    // The rate is in flashes per second and its inverse is the longest wait: 0.1 gives up to 10
    // seconds, 10 gives up to 0.1.
    const REAL32 rate = Interpolate(FlashRates);
    const REAL32 longest_wait =
        rate > 0.0f ? std::max(1.0f / rate, MINIMUM_FLASH_WAIT_BOUND) : MINIMUM_FLASH_WAIT_BOUND;
    NextFlashTime = GetRandomRealInRange(MINIMUM_FLASH_WAIT, longest_wait);
}

void GAME_AUDIENCE_MANAGER::SetCrowdVolume(INT32 level, REAL32 volume)
{
    VALIDATE(level >= 0 && level < EXCITEMENT_LEVEL_COUNT);
    // Only stored here; the next Update blends it into the sound's volume. A level out of range
    // changes nothing.
    if (level >= 0 && level < EXCITEMENT_LEVEL_COUNT)
        CrowdVolumes[level] = volume;
}

REAL32 GAME_AUDIENCE_MANAGER::GetCrowdVolume(INT32 level) const
{
    VALIDATE(level >= 0 && level < EXCITEMENT_LEVEL_COUNT);
    // Gives the table's value for the level, not the volume now playing; a level out of range
    // gives 0.
    return level >= 0 && level < EXCITEMENT_LEVEL_COUNT ? CrowdVolumes[level] : 0.0f;
}
