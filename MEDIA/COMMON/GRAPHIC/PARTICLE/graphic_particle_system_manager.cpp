/*
 * Shares one fixed pool of particle records among the registered systems and drives them once per
 * frame. ConnectToScreen installs two file-local hooks: one makes the pool, the other calls Update
 * on the instance. AllocateParticleBlock cuts a system's block from that pool, so it refuses every
 * system until InitializePool has run. Update then takes a block back once its system is no longer
 * alive. Instance and ItIsReleased are the state behind GetInstance, SetInstance and
 * ReleaseInstance.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_emitter.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cmath>
#include <string>

namespace
{
COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> Instance;
// Set by ReleaseInstance so that a late GetInstance returns null instead of making a second
// manager; SetInstance clears it.
bool ItIsReleased = false;
// The screen's start hook before the manager took it.
void (*FormerStartHook)() = nullptr;

// At the first device start: the pool, then the render-surface pool.
void StartParticlesAndSurfacePool()
{
    if (GRAPHIC_PARTICLE_SYSTEM_MANAGER *manager = GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetInstance())
        manager->InitializePool();
    GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
}

// At its place in the frame: the manager's update.
void UpdateParticles()
{
    // Reads Instance directly, because GetInstance would make a manager just to update nothing.
    if (!Instance.IsNull())
        Instance->Update();
}

void RaiseBlockError(const std::string &reason)
{
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, reason.c_str());
}
} // namespace

GRAPHIC_PARTICLE_SYSTEM_MANAGER::GRAPHIC_PARTICLE_SYSTEM_MANAGER()
    : PoolArea(nullptr), PoolCapacity(POOL_CAPACITY)
{
}

// The sets point into PoolArea, so they are emptied before the area is freed; a system that others
// still hold would otherwise keep a dangling array. Without a pool the delete acts on null and
// does nothing.
GRAPHIC_PARTICLE_SYSTEM_MANAGER::~GRAPHIC_PARTICLE_SYSTEM_MANAGER()
{
    SYSTEM_LIST::PRIMITIVE_LIST_ITERATOR iterator;
    for (SystemList.InitializeIterator(iterator); iterator.HasNode(); SystemList.AdvanceIterator(iterator))
        iterator.GetNode()->Item->ClearParticleBlock();
    SystemList.SetEmpty();
    delete[] reinterpret_cast<UINT8 *>(PoolArea);
}

void GRAPHIC_PARTICLE_SYSTEM_MANAGER::InitializePool()
{
    if (PoolArea != nullptr)
        return;
    const INT32 byte_count = PoolCapacity * INT32(sizeof(GRAPHIC_PARTICLE));
    // The area is raw bytes: no particle constructor runs, and the destructor must delete it as
    // UINT8 again.
    PoolArea = reinterpret_cast<GRAPHIC_PARTICLE *>(new UINT8[size_t(byte_count)]);
    SystemList.SetEmpty();
    PoolAllocator.SetAllocationByteArray(PoolArea, byte_count);
}

bool GRAPHIC_PARTICLE_SYSTEM_MANAGER::AllocateParticleBlock(GRAPHIC_PARTICLE_SYSTEM &system)
{
    std::string reason;
    if (system.FindRegistrationFault(reason))
    {
        RaiseBlockError("particle system not registered: " + reason);
        return false;
    }
    if (HasSystem(system))
    {
        // Returns without touching the block that the registered system already holds.
        RaiseBlockError("particle system not registered: it is registered already");
        return false;
    }
    const GRAPHIC_PARTICLE_SYSTEM_EMITTER &emitter = *system.GetRootEmitter();
    REAL32 rate = emitter.EmissionRate.GetMaximum();
    // A maximum rate of 10 with a maximum lifetime of 5 s gives 50, hence 51 records; a rate of
    // 0.5 is not multiplied, floors to 0 and gives 1 record.
    if (rate > 1.0f)
        rate *= emitter.GetMaximumParticleLifetime();
    const REAL32 floored_rate = std::floor(rate);
    void *block = nullptr;
    INT32 count = 0;
    // The comparison is made on the real number, before the cast, since converting a value beyond
    // the INT32 range is undefined. A floored rate of 8191 still passes and asks for 8192 records;
    // 8192 is refused.
    if (floored_rate < REAL32(PoolCapacity))
    {
        count = INT32(floored_rate) + 1;
        // Without a pool the block stays null and takes the same error path as a full pool.
        block = PoolArea == nullptr ? nullptr
                                    : PoolAllocator.AllocateAligned(size_t(count) * sizeof(GRAPHIC_PARTICLE),
                                                                    sizeof(GRAPHIC_PARTICLE), 1);
    }
    if (block == nullptr)
    {
        system.ClearParticleBlock();
        // A count still at 0 means that the size was refused before any request to the allocator,
        // so the message has no exact number to give.
        RaiseBlockError("particle system not registered: the pool cannot give " +
                        (count > 0 ? std::to_string(count) : std::string("more than 8192")) + " records");
        return false;
    }
    // The system joins the list only once it has its block, so a failed request leaves no entry to
    // undo.
    system.SetParticleBlock(static_cast<GRAPHIC_PARTICLE *>(block), count);
    SystemList.AddNewNode()->Item = &system;
    return true;
}

void GRAPHIC_PARTICLE_SYSTEM_MANAGER::Update()
{
    SYSTEM_LIST::PRIMITIVE_LIST_ITERATOR iterator;
    SystemList.InitializeIterator(iterator);
    while (iterator.HasNode())
    {
        // The local reference keeps the system alive when ReturnParticleBlock removes the node
        // and, with it, the list's own reference.
        GRAPHIC_PARTICLE_SYSTEM_REF system(iterator.GetNode()->Item);
        // Advances before the node can be removed, so that the iterator never stands on a deleted
        // node.
        SystemList.AdvanceIterator(iterator);
        const GRAPHIC_PARTICLE_SYSTEM_EMITTER *emitter = system->GetRootEmitter();
        // A system without a root emitter is treated as finished. The test comes before the
        // visibility test, so a system out of view also gives its block back when its time is
        // over.
        if (emitter == nullptr || !emitter->IsAlive())
        {
            ReturnParticleBlock(*system);
            continue;
        }
        if (system->ItIsInView || system->RunUpdatesWhenNotVisible)
            system->UpdateParticles();
    }
}

bool GRAPHIC_PARTICLE_SYSTEM_MANAGER::HasSystem(const GRAPHIC_PARTICLE_SYSTEM &system) const
{
    // The walk ends by comparing with the last node, so it does not depend on what that node's
    // NextNode holds.
    for (SYSTEM_LIST::NODE_TYPE *node = SystemList.GetFirstNode(); node != nullptr;
         node = node == SystemList.GetLastNode() ? nullptr : node->NextNode.Get())
    {
        if (node->Item.Get() == &system)
            return true;
    }
    return false;
}

REAL32 GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockTime()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    return clock != nullptr ? clock->Time.GetSecondCount() : 0.0f;
}

REAL32 GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetClockStep()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    return clock != nullptr ? clock->TimeStep.GetSecondCount() : 0.0f;
}

// The caller must hold its own reference to the system, which is still used here after its node is
// gone.
void GRAPHIC_PARTICLE_SYSTEM_MANAGER::ReturnParticleBlock(GRAPHIC_PARTICLE_SYSTEM &system)
{
    for (SYSTEM_LIST::NODE_TYPE *node = SystemList.GetFirstNode(); node != nullptr;
         node = node == SystemList.GetLastNode() ? nullptr : node->NextNode.Get())
    {
        if (node->Item.Get() == &system)
        {
            // One match is enough, since AllocateParticleBlock refuses a system that is already
            // listed.
            SystemList.RemoveNode(node);
            break;
        }
    }
    // The array must be freed before ClearParticleBlock, which empties the set that holds its
    // address.
    if (system.GetParticleSet().ParticleArray != nullptr)
        PoolAllocator.FreeAligned(system.GetParticleSet().ParticleArray, 1);
    system.ClearParticleBlock();
}

GRAPHIC_PARTICLE_SYSTEM_MANAGER *GRAPHIC_PARTICLE_SYSTEM_MANAGER::GetInstance()
{
    if (Instance.IsNull() && !ItIsReleased)
        Instance = new GRAPHIC_PARTICLE_SYSTEM_MANAGER();
    return Instance.Get();
}

COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER>
GRAPHIC_PARTICLE_SYSTEM_MANAGER::SetInstance(GRAPHIC_PARTICLE_SYSTEM_MANAGER *manager)
{
    // Holds the former manager before Instance is overwritten, so that it lives until the caller
    // drops the result.
    COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER> former = Instance;
    Instance = manager;
    ItIsReleased = false;
    return former;
}

void GRAPHIC_PARTICLE_SYSTEM_MANAGER::ReleaseInstance()
{
    Instance.Reset();
    ItIsReleased = true;
}

void GRAPHIC_PARTICLE_SYSTEM_MANAGER::ConnectToScreen()
{
    GRAPHIC_DEVICE_HOOKS device_hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    // On a second connection the installed hook is already this one; saving it would make
    // DisconnectFromScreen put the manager's own hook back.
    if (device_hooks.StartParticlesAndSurfacePool != &StartParticlesAndSurfacePool)
        FormerStartHook = device_hooks.StartParticlesAndSurfacePool;
    device_hooks.StartParticlesAndSurfacePool = &StartParticlesAndSurfacePool;
    GRAPHIC_SCREEN::SetDeviceHooks(device_hooks);
    GRAPHIC_FRAME_HOOKS frame_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    frame_hooks.UpdateParticles = &UpdateParticles;
    GRAPHIC_SCREEN::SetFrameHooks(frame_hooks);
}

void GRAPHIC_PARTICLE_SYSTEM_MANAGER::DisconnectFromScreen()
{
    GRAPHIC_DEVICE_HOOKS device_hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    // Each hook is taken back only if it is still the manager's, so one installed later by other
    // code stays in place.
    if (device_hooks.StartParticlesAndSurfacePool == &StartParticlesAndSurfacePool)
        device_hooks.StartParticlesAndSurfacePool = FormerStartHook;
    GRAPHIC_SCREEN::SetDeviceHooks(device_hooks);
    GRAPHIC_FRAME_HOOKS frame_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    if (frame_hooks.UpdateParticles == &UpdateParticles)
        frame_hooks.UpdateParticles = nullptr;
    GRAPHIC_SCREEN::SetFrameHooks(frame_hooks);
    // Comes last, once the screen no longer holds the manager's hooks.
    ReleaseInstance();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_MANAGER)

void GRAPHIC_PARTICLE_SYSTEM_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_MANAGER", sizeof(GRAPHIC_PARTICLE_SYSTEM_MANAGER),
                        META_OBJECT::GetStaticMetaType());
}

REGISTER_MODULE_SHUTDOWN(GRAPHIC_PARTICLE_SYSTEM_MANAGER::DisconnectFromScreen,
                         "GRAPHIC_PARTICLE_SYSTEM_MANAGER", "GRAPHIC_SHADER_POOL", "QOR_MEDIA");
