/*
 * Shared helpers for the service tests: a temporary folder, whole-file reading and writing, a
 * frame loop, and ways to find and click overlay items by their text. click() gets its target from
 * buttonRect() and sends the overlay a press and a release. Apart from TempDir, which owns its
 * folder, nothing here keeps state between calls.
 */
#pragma once

#include "platform/services/LocalAds.h"
#include "platform/services/LoopService.h"
#include "platform/services/Overlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace updraft::services_test {

// In seconds, so 60 frames make one second of service time.
constexpr float kFrame = 1.0f / 60.0f;

// A folder of its own for each test, removed afterwards.
// A test row's name part for a mode of the local ads.
inline std::string adsModeName(AdsMode mode) {
    switch (mode) {
    case AdsMode::Normal:
        return "Normal";
    case AdsMode::Complete:
        return "Complete";
    case AdsMode::Abort:
        return "Abort";
    case AdsMode::None:
        return "None";
    }
    // The switch has no default, so compilers that warn about unhandled enumerators can point to a
    // newly added mode.
    return "Unknown";
}

// Owns the folder from construction to destruction. Copying is forbidden because the copy's
// destructor would delete the folder while the original still uses it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "updraft-services-XXXXXX").string();
        // mkdtemp writes the final name over the six X characters, so it needs a writable buffer,
        // and path_ can be set only after the call. ADD_FAILURE is used because the ASSERT macros
        // return from the function, which a constructor does not allow.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // This overload reports errors through ec. The throwing one could end the whole test
        // program from inside a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void runFrames(LoopService& service, int frames) {
    for (int i = 0; i < frames; ++i) {
        service.update(kFrame);
    }
}

inline std::optional<OverlayRect> buttonRect(const Overlay& overlay, std::string_view text) {
    for (const auto& item : overlay.items()) {
        // Plain text with the same wording is passed over, and the first matching button wins.
        if (item.isButton && item.text == text) {
            return item.rect;
        }
    }
    return std::nullopt;
}

inline bool hasText(const Overlay& overlay, std::string_view text) {
    for (const auto& item : overlay.items()) {
        // The whole text has to match; part of a longer item does not count.
        if (item.text == text) {
            return true;
        }
    }
    return false;
}

// Presses and releases at the centre of the button with that text; false when there is none.
inline bool click(Overlay& overlay, std::string_view text) {
    const auto rect = buttonRect(overlay, text);
    if (!rect) {
        return false;
    }
    // For a button at 100, 100 that is 200 wide and 100 high, the click lands at 200, 150. The
    // result true means only that the button exists, not that its action ran.
    const float x = rect->x + rect->w / 2;
    const float y = rect->y + rect->h / 2;
    overlay.pointerDown(x, y);
    overlay.pointerUp(x, y);
    return true;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes can be read right
    // after. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace updraft::services_test
