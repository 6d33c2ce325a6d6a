#pragma once

#include "KERNEL/COMMON/MEMORY/memory_first_fit_allocator.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_ref.h"

class GRAPHIC_PARTICLE_SYSTEM;

// The one owner of the particle records: a pool of POOL_CAPACITY records from which each
// registered system receives one block sized from its emitter. Once per frame it updates the
// registered systems that live and are in view (or run out of view), and gives back the blocks
// of those that have finished.
class GRAPHIC_PARTICLE_SYSTEM_MANAGER : public META_OBJECT
{
public:
    // The records of the pool.
    static constexpr INT32 POOL_CAPACITY = 8192;

    // No pool, no system.
    GRAPHIC_PARTICLE_SYSTEM_MANAGER();
    // Empties the registered systems' sets and frees the pool.
    ~GRAPHIC_PARTICLE_SYSTEM_MANAGER() override;

    // Makes the pool once: its area, an empty system list and the allocator over the area;
    // nothing when the pool exists.
    void InitializePool();
    // Tells whether the pool exists.
    bool HasPool() const { return PoolArea != nullptr; }
    // Registers the system and gives it its block: floor(R) + 1 records, R the emitter's maximum
    // rate, times the maximum particle lifetime when above 1. A system the rules refuse (see
    // GRAPHIC_PARTICLE_SYSTEM::FindRegistrationFault), one already registered, or a block the
    // pool cannot give raises a data error; the system then keeps an empty set, unregistered.
    bool AllocateParticleBlock(GRAPHIC_PARTICLE_SYSTEM &system);
    // The frame's update, in registration order: a living system in view (or run out of view)
    // is updated, a finished one leaves the list and gives its block back.
    void Update();

    // Returns the number of registered systems.
    INT32 GetSystemCount() const { return SystemList.GetItemCount(); }
    // Tells whether the system is registered.
    bool HasSystem(const GRAPHIC_PARTICLE_SYSTEM &system) const;
    // Returns the bytes of the pool's used blocks, records included.
    INT32 GetUsedByteCount() const { return PoolAllocator.GetUsedByteCount(); }

    // The graphic clock's time and step, in seconds; 0 without a clock.
    static REAL32 GetClockTime();
    static REAL32 GetClockStep();

    // Returns the manager, made on first use; null once released.
    static GRAPHIC_PARTICLE_SYSTEM_MANAGER *GetInstance();
    // Makes the manager the instance (null for none) and returns the former one, held.
    static COUNTED_REF_TO_<GRAPHIC_PARTICLE_SYSTEM_MANAGER>
    SetInstance(GRAPHIC_PARTICLE_SYSTEM_MANAGER *manager);
    // Releases the instance; GetInstance makes none afterwards.
    static void ReleaseInstance();
    // Lets the screen start the pool at the first device start and update the manager at its
    // place in the frame.
    static void ConnectToScreen();
    // Puts the screen's hooks back and releases the instance.
    static void DisconnectFromScreen();

    META_DECLARE_CLASS()

private:
    typedef PRIMITIVE_LIST_OF_<GRAPHIC_PARTICLE_SYSTEM_REF> SYSTEM_LIST;

    GRAPHIC_PARTICLE *PoolArea;
    INT32 PoolCapacity;
    SYSTEM_LIST SystemList;
    MEMORY_FIRST_FIT_ALLOCATOR PoolAllocator;

    // Takes the system out of the list, gives its block back and empties its set.
    void ReturnParticleBlock(GRAPHIC_PARTICLE_SYSTEM &system);
};
