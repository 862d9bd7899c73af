#pragma once

#include "platform/core/Vec3.h"
#include "platform/data/Registry.h"
#include "platform/data/Value.h"
#include "platform/services/LocalAds.h"
#include "platform/world/KeyGestures.h"
#include "tools/sim/Expectation.h"
#include "tools/sim/Expression.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace updraft::sim {

// A registered operation to call, on the class's instance or on the component of that class on the
// object `target` names.
struct OperationCall {
    std::optional<Accessor> target;
    const ClassInfo* cls = nullptr;
    const OperationInfo* op = nullptr;
    std::vector<Value> args;
    std::string text;
};

// One checked line of a script. Only the members its kind uses are set.
struct Command {
    enum class Kind {
        Seed,
        PrefInt,
        PrefFloat,
        PrefDeleteAll,
        Load,
        Step,
        Seconds,
        Press,
        Release,
        Swipe,
        Back,
        Key,
        Click,
        Call,
        Ads,
        Print,
        Expect,
        Screenshot,
    };

    Kind kind = Kind::Step;
    int line = 0;
    int64_t integer = 0;      // seed, pref-int value, load index, step frames
    double real = 0.0;        // pref-float value, seconds
    std::string text;         // pref key, screenshot file
    std::vector<Vec3> points; // press, release: one; swipe: two (world positions)
    Accessor ref;             // click
    OperationCall call;
    AdsMode ads = AdsMode::Normal;
    GameKey key = GameKey::Back;
    Expression expr; // print, expect
    Expectation expectation;
};

} // namespace updraft::sim
