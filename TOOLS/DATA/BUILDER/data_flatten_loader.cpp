#include "TOOLS/DATA/BUILDER/data_flatten_loader.h"

#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_referee.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_problem_collector.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

namespace
{
// The pair loads its bodies, then their shadow, from "judoka_body".
void GetPairEntityNames(std::vector<std::string> &entity_names, const std::string &flattened_name)
{
    if (flattened_name != "judoka_body_flattened.pak")
        return;
    entity_names.push_back("judoka_pair_bodies_entity");
    entity_names.push_back("judoka_pair_shadow_entity");
}

// The referee loads his one entity from his archive.
void GetRefereeEntityNames(std::vector<std::string> &entity_names, const std::string &flattened_name)
{
    if (flattened_name != std::string(GAME_REFEREE::ARCHIVE_BASE_NAME) + "_flattened.pak")
        return;
    entity_names.push_back("referee_entity");
}

// A fighter loads the variant of his head from the flattened archive of the head's first name
// and variant, "head_<first>_<variant>_flattened.pak".
void GetHeadEntityNames(std::vector<std::string> &entity_names, const std::string &flattened_name)
{
    const std::string prefix = "head_";
    // "_<variant>_flattened.pak", the variant one digit.
    const size_t suffix_length = std::string("_1_flattened.pak").size();
    if (flattened_name.size() <= prefix.size() + suffix_length ||
        flattened_name.compare(0, prefix.size(), prefix) != 0)
        return;
    const std::string first_name =
        flattened_name.substr(prefix.size(), flattened_name.size() - prefix.size() - suffix_length);
    for (INT32 fighter = 0; fighter < 2; ++fighter)
    {
        const GAME_HEAD_NAMES names =
            GAME_JUDOKA_PAIR_APPEARANCE::MakeHeadNames(fighter, GetPrimitiveText(first_name));
        if (flattened_name == names.FlattenedArchivePath.GetCharacters())
            entity_names.push_back(names.EntityName.GetCharacters());
    }
}

// An arena loads its region "<kind>_dojo" and its stands "<kind>_dojo_public0" and
// "<kind>_dojo_public1" from "<kind>_dojo_flattened.pak".
void GetDojoRegionNames(std::vector<std::string> &region_names, const std::string &flattened_name)
{
    const std::string suffix = "_dojo_flattened.pak";
    if (flattened_name.size() <= suffix.size() ||
        flattened_name.compare(flattened_name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return;
    const std::string region_name = flattened_name.substr(0, flattened_name.size() - suffix.size()) + "_dojo";
    region_names.push_back(region_name);
    region_names.push_back(region_name + "_public0");
    region_names.push_back(region_name + "_public1");
}

// The entity of the name through the world's dynamic object pool; null without a drawn object.
META_OBJECT_REF LoadEntity(const std::string &name)
{
    const VIRTUAL_DYNAMIC_OBJECT_REF object =
        VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(GetPrimitiveText(name));
    if (object.IsNull() || object->GraphicObject.IsNull())
        return META_OBJECT_REF();
    return META_OBJECT_REF(object.Get());
}

// The region of the name, read as a sector adds it.
META_OBJECT_REF LoadRegion(const std::string &name)
{
    return META_OBJECT_REF(VIRTUAL_REGION::Load(GetPrimitiveText(name)).Get());
}

const DATA_FLATTEN_LOADER LOADER_TABLE[] = {{"pair", GetPairEntityNames, ".bin", LoadEntity},
                                            {"referee", GetRefereeEntityNames, ".bin", LoadEntity},
                                            {"head", GetHeadEntityNames, ".bin", LoadEntity},
                                            {"dojo", GetDojoRegionNames, "_graphic_region.bin", LoadRegion}};
} // namespace

const DATA_FLATTEN_LOADER *FindFlattenLoader(const std::string &name)
{
    for (const DATA_FLATTEN_LOADER &loader : LOADER_TABLE)
    {
        if (name == loader.Name)
            return &loader;
    }
    return nullptr;
}

std::string GetFlattenLoaderNames()
{
    std::string names;
    for (const DATA_FLATTEN_LOADER &loader : LOADER_TABLE)
        names += (names.empty() ? "" : ", ") + std::string(loader.Name);
    return names;
}

void LoadFlattenedObjects(std::vector<META_OBJECT_REF> &objects, std::vector<std::string> &faults,
                          const DATA_FLATTEN_LOADER &loader, const std::string &flattened_name)
{
    std::vector<std::string> names;
    loader.GetNames(names, flattened_name);
    DATA_PROBLEM_COLLECTOR collector;
    for (const std::string &name : names)
    {
        // The pool gives up on a name it finds no file of; a region without its file is empty.
        if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(GetPrimitiveText(name + loader.FileSuffix)))
        {
            faults.push_back("no file " + name + loader.FileSuffix);
            continue;
        }
        const META_OBJECT_REF object = loader.Load(name);
        std::vector<std::string> problems = collector.TakeProblemTexts();
        const std::string error = TakeError();
        if (!error.empty())
            problems.push_back(error);
        // What the readers only warn of (a texture or effect they stand in for) is the model
        // and arena checks' business; a failed read, a refused flattened read above all, is a
        // fault.
        std::string reasons;
        for (const std::string &problem : problems)
        {
            if (problem.find("could not read file") != std::string::npos ||
                problem.find("bad flattened archive") != std::string::npos || problem == error)
                reasons += ": " + problem;
        }
        if (object.IsNull() || !reasons.empty())
        {
            faults.push_back(name + " does not load" + reasons);
            continue;
        }
        objects.push_back(object);
    }
}
