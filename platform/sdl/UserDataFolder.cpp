/*
 * Picks the folder for the player's files: SDL's preference path first, then a folder built from
 * the environment. Trouble on the fallback path is reported but still yields a path.
 */
#include "platform/sdl/UserDataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace updraft {

namespace {

namespace fs = std::filesystem;

void report(const std::string& message) {
    std::cerr << "Updraft saved progress: " << message << std::endl;
}

std::string fallbackFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path folder;
    // An empty variable counts as unset.
    if (data != nullptr && *data != '\0') {
        folder = fs::path(data) / "updraft";
    } else if (home != nullptr && *home != '\0') {
        folder = fs::path(home) / ".local" / "share" / "updraft";
    } else {
        report("neither XDG_DATA_HOME nor HOME is set; progress goes to the working folder");
        return "./";
    }
    // The error_code overload keeps a failure from throwing; the path is returned even then.
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        report("cannot create '" + folder.string() + "': " + error.message());
    }
    return folder.string() + "/";
}

} // namespace

std::string userDataFolder() {
    if (char* folder = SDL_GetPrefPath("Updraft", "Updraft")) {
        // SDL allocated the string, so it is copied before being freed with SDL_free().
        std::string path = folder;
        SDL_free(folder);
        return path;
    }
    return fallbackFolder();
}

} // namespace updraft
