/*
 * Points XDG_DATA_HOME at a scratch folder and checks that userDataFolder() answers with an
 * existing folder below it, trailing slash included.
 */
#include "platform/sdl/UserDataFolder.h"
#include "prefs/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace updraft {
namespace {

namespace fs = std::filesystem;

// Saved progress must stay where earlier versions of the game put it.
TEST(UserDataFolderTest, IsSdlsFolderForTheAppInTheUsersDataFolder) {
    ScratchFolder home;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer getenv returned. A variable that
    // was unset is unset again below, not left empty.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const std::string folder = userDataFolder();
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(folder, home.path() + "/Updraft/Updraft/");
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
}

} // namespace
} // namespace updraft
