#pragma once

#include <string>
#include <vector>

class DATA_DOJO_LIST;
class DATA_REPORT;
class GRAPHIC_STATIC_ZONE;

// Checks the arenas that the mounted file system serves, read as the game reads them over fresh
// pools: each kind's region holds one zone "<kind>_dojo" of index 0 and a scale that is not 0,
// its clusters in a box tree whose root box holds the hall and every key of the camera's flight
// (the camera is filed in the zone only there), every mesh with its shader and textures
// (DATA_MODEL_CHECKER::CheckShader) and a probe per probe of the arena, each with its light file;
// each of its stands "<kind>_dojo_public0" and "1" holds one zone of its name whose every mesh is
// a crowd mesh drawn by the crowd effect, which compiles; the region and its stands hold no more
// triangles than the kind's budget; its flash file "<kind>_flash.txt" is one point a line; its
// flash "flash_<kind>_entity" loads through the world's dynamic object pool as a drawn model
// (CheckFlash); the kind's camera flight has two keys at least and ends looking at the marks.
class DATA_DOJO_CHECKER
{
public:
    // Reports every fault, naming the file; false when there was any. Leaves the pools and the
    // graphic system's device as they were.
    static bool Check(DATA_REPORT &report, const DATA_DOJO_LIST &dojos);

    // Appends what is wrong with a stand's zone: its name, its box tree, and each mesh not a
    // crowd mesh or not drawn by the crowd effect.
    static void CheckStandZone(std::vector<std::string> &faults, const GRAPHIC_STATIC_ZONE &zone,
                               const std::string &stand_name);
    // Appends what is wrong with the flash of the name loaded through the world's dynamic object
    // pool: not a dynamic model with a root node to place, no mesh of triangles to draw, a mesh
    // without its shader in its pool or with a texture missing, an effect that does not compile.
    static void CheckFlash(std::vector<std::string> &faults, const std::string &entity_name);
    // Appends what is wrong with the text of a probe's light file: seven lines "name=x,y,z" of
    // three decimal numbers, the colours of lines 1 to 3 and 7 within 0 to 255.
    static void CheckProbeFileText(std::vector<std::string> &faults, const std::string &text);
};
