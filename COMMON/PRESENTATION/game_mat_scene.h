#pragma once

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity_reference.h"

class GAME_LEVEL;

// The scene the program shows until it has its menus: the "traditional" dojo loaded into the
// level as a game mode loads its arena, the pair's bodies and the referee read from the dynamic
// object pool while their archives are mounted, as the pair and the referee read them, and the
// level's camera fixed on the mat.
class GAME_MAT_SCENE
{
public:
    // The dojo kind shown.
    static constexpr const char *DOJO_NAME = "traditional";
    // The models shown, by entity name, and the archives (without ".pak") holding them.
    static constexpr const char *PAIR_ENTITY_NAME = "judoka_pair_bodies_entity";
    static constexpr const char *PAIR_ARCHIVE_NAME = "judoka_body";
    static constexpr const char *REFEREE_ENTITY_NAME = "referee_entity";
    static constexpr const char *REFEREE_ARCHIVE_NAME = "judoka_referee";
    // Where the camera stands and what it looks at: the pair at the centre of the mat and the
    // referee at the place a mode gives him, both in view.
    static const MATH_VECTOR_3 EYE_POSITION;
    static const MATH_VECTOR_3 TARGET_POSITION;

    // Nothing loaded.
    GAME_MAT_SCENE();
    // Takes out of its level what the scene still holds there.
    ~GAME_MAT_SCENE();
    GAME_MAT_SCENE(const GAME_MAT_SCENE &) = delete;
    GAME_MAT_SCENE &operator=(const GAME_MAT_SCENE &) = delete;

    // Loads the dojo, then each model, into the level and fixes its camera. Each part that fails
    // is reported with its error and left out; the others still load. A scene loaded before is
    // unloaded first.
    void Load(GAME_LEVEL &level);
    // Removes the models and the dojo from the level, then lets the running application's pools
    // drop the entries only they hold; nothing when nothing is loaded.
    void Unload();
    // Returns the model of the pair's bodies, null when it did not load.
    VIRTUAL_POSITIONABLE *GetPairModel() const { return PairModel.Get(); }
    // Returns the referee's model, null when it did not load.
    VIRTUAL_POSITIONABLE *GetRefereeModel() const { return RefereeModel.Get(); }
    // Returns the loaded dojo, null when none is loaded.
    GAME_DOJO *GetDojo() const;

private:
    // Reads the entity's model while its archive, the flattened copy first, is mounted, places
    // it and adds it to the level; null, reported, when it does not load.
    VIRTUAL_POSITIONABLE_REF LoadModel(const char *entity_name, const char *archive_name,
                                       const MATH_VECTOR_3 &position);
    // Points the level's camera from EYE_POSITION at TARGET_POSITION.
    void FixCamera();

    GAME_LEVEL *Level;
    // The mode whose arena loading the scene uses; it owns the dojo.
    COUNTED_REF_TO_<GAME_COMBAT_SEQUENCE> Mode;
    VIRTUAL_POSITIONABLE_REF PairModel;
    VIRTUAL_POSITIONABLE_REF RefereeModel;
};
