/*
 * Answers a script's questions about what the local game services and rate prompt have recorded.
 * parse checks the question and its name without touching a service, and evaluate later reads the
 * current record, so one parsed query can give different answers as the game goes on. The services
 * are looked up anew at each evaluation, and ones that are not the local kind raise ScriptError.
 */
#include "tools/sim/ServicesQuery.h"

#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalRatePrompt.h"
#include "platform/services/Services.h"
#include "tools/sim/ScriptError.h"
#include "tools/sim/ScriptText.h"

#include <climits>
#include <map>

namespace updraft::sim {

namespace {

using What = ServicesQuery::What;

const std::map<std::string_view, What>& questions() {
    // Built on the first call and kept. The string_view keys point at literals, which live as long
    // as the program.
    static const std::map<std::string_view, What> table{
        {"signins", What::SignIns},    {"best", What::Best},
        {"unlocked", What::Unlocked},  {"achievements", What::Achievements},
        {"rate-asks", What::RateAsks}, {"rate-events", What::RateEvents},
    };
    return table;
}

// parse relies on this to require a name or to refuse one; a new question that takes a name has to
// be added here as well as to the table.
bool takesName(What what) {
    return what == What::Best || what == What::Unlocked;
}

const LocalGameServices& gameServices() {
    // A dynamic_cast on a pointer gives null for another implementation, which becomes a script
    // error with a line instead of a std::bad_cast.
    const auto* local = dynamic_cast<const LocalGameServices*>(&Services::gameServices());
    if (local == nullptr) {
        throw ScriptError("the game services in use keep no record to read");
    }
    return *local;
}

const LocalRatePrompt& ratePrompt() {
    const auto* local = dynamic_cast<const LocalRatePrompt*>(&Services::ratePrompt());
    if (local == nullptr) {
        throw ScriptError("the rate prompt in use keeps no record to read");
    }
    return *local;
}

bool unlocked(const std::string& id) {
    for (const auto& achievement : gameServices().unlockedAchievements()) {
        if (achievement.id == id) {
            return true;
        }
    }
    return false;
}

} // namespace

ServicesQuery ServicesQuery::parse(std::string_view text) {
    text = trim(text);
    // For a single word this is npos, and substr(0, npos) then takes the whole text.
    const size_t space = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, space);
    const std::string_view name =
        space == std::string_view::npos ? std::string_view{} : trim(text.substr(space));
    auto it = questions().find(word);
    if (it == questions().end()) {
        throw ScriptError("'services' asks signins, best NAME, unlocked NAME, achievements, rate-asks or "
                          "rate-events, got '" +
                          std::string(text) + "'");
    }
    ServicesQuery query;
    query.what = it->second;
    // The two sides are equal in both wrong cases: 'best' without a name (true, true) and 'signins
    // x' with one (false, false). The second test refuses 'best a b', since a name is one word.
    if (takesName(query.what) == name.empty() || name.find_first_of(" \t") != std::string_view::npos) {
        throw ScriptError(takesName(query.what)
                              ? "'services " + std::string(word) + "' takes one name"
                              : "'services " + std::string(word) + "' takes nothing after it");
    }
    query.name = name;
    return query;
}

Value ServicesQuery::evaluate() const {
    switch (what) {
    case What::SignIns:
        return Value::of(gameServices().signInRequests());
    case What::Best: {
        const auto best = gameServices().bestScore(name);
        // The text 'missing' keeps a name without a score apart from a score of 0.
        if (!best) {
            return Value::of(std::string("missing"));
        }
        // Scores past an int's range read as a float.
        const bool fits = *best >= INT_MIN && *best <= INT_MAX;
        // 2147483647 still fits an int, while 2147483649 becomes the float 2147483648, because a
        // float cannot hold each whole number of that size.
        return fits ? Value::of(static_cast<int>(*best)) : Value::of(static_cast<float>(*best));
    }
    case What::Unlocked:
        return Value::of(unlocked(name));
    case What::Achievements:
        return Value::of(static_cast<int>(gameServices().unlockedAchievements().size()));
    case What::RateAsks:
        return Value::of(ratePrompt().asks());
    case What::RateEvents:
        return Value::of(static_cast<int>(ratePrompt().events()));
    }
    // Each enumerator returns above; this line is for a value outside the enum.
    return Value::none();
}

} // namespace updraft::sim
