#pragma once

#include "platform/data/Value.h"

#include <string>
#include <string_view>

namespace updraft::sim {

// What the local game services and rate prompt recorded, as `services ...` reads it:
//   signins   best NAME   unlocked NAME   achievements   rate-asks   rate-events
struct ServicesQuery {
    enum class What { SignIns, Best, Unlocked, Achievements, RateAsks, RateEvents };

    What what = What::SignIns;
    // The leaderboard or achievement identifier of `best` and `unlocked`.
    std::string name;

    // Throws ScriptError for an unknown question or a missing or extra name.
    static ServicesQuery parse(std::string_view text);
    // Throws ScriptError when the services in use are not the local ones.
    Value evaluate() const;
};

} // namespace updraft::sim
