#pragma once

// The scene of a graphic benchmark: its device objects, render targets and their node tables,
// meshes and models. The program holds one scene at a time: asking for a scene of another class
// destroys the one held first, so that no benchmark leaves render targets, node-table link
// slots or GL objects behind to change the next one's result. The last scene is kept to the end.
class GRAPHIC_BENCH_SCENE
{
public:
    GRAPHIC_BENCH_SCENE() = default;
    GRAPHIC_BENCH_SCENE(const GRAPHIC_BENCH_SCENE &) = delete;
    GRAPHIC_BENCH_SCENE &operator=(const GRAPHIC_BENCH_SCENE &) = delete;
    virtual ~GRAPHIC_BENCH_SCENE() = default;

    // Returns the held scene of the class, made after the one held is destroyed when it is of
    // another class.
    template <typename SCENE> static SCENE &Get()
    {
        if (SCENE *scene = dynamic_cast<SCENE *>(HeldScene))
            return *scene;
        Release();
        SCENE *scene = new SCENE;
        HeldScene = scene;
        return *scene;
    }
    // Destroys the held scene, inside the device lock when there is a device.
    static void Release();

private:
    static GRAPHIC_BENCH_SCENE *HeldScene;
};
