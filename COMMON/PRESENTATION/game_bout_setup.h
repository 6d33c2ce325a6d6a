#pragma once

#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <functional>
#include <string>
#include <vector>

// What a bout run outside the game's menus runs on: how its data is mounted and unmounted, the
// language, what is done once the data is mounted (stand-ins handed to the pools) and the
// screen's device.
struct GAME_BOUT_SETUP
{
    // Mounts the data; an error it leaves pending is reported.
    std::function<void()> Mount;
    // Undoes the mount as the bout goes.
    std::function<void()> Unmount;
    // The language selected once the data is mounted.
    std::string LanguageName = "english";
    // Called after the language is selected, before the start-up data is read; adds what fails
    // to the errors.
    std::function<void(std::vector<std::string> &errors)> Prepare;
    // Makes the screen's device; null for one that records and draws nothing.
    GRAPHIC_DEVICE_FACTORY DeviceFactory = nullptr;
    // The stage starts the modules as it opens and shuts them down as it goes; a program that
    // runs the modules itself turns this off.
    bool ItStartsModules = true;

    // The folder (a physical path ending in '\' or '/') mounted as the first enabled input
    // directory, English selected.
    static GAME_BOUT_SETUP FromFolder(const std::string &folder_path);
    // The working directory mounted as the game mounts it, French selected.
    static GAME_BOUT_SETUP FromRunFolder();
};
