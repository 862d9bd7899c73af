/*
 * Turns a written chord progression into a timeline that can be searched by beat. The constructor
 * parses the tokens in order and lays the chords end to end, with total_ as the running position;
 * at() then scans that list from the front.
 */
#include "game/presentation/SynthChords.h"

#include "game/presentation/SynthScore.h"

#include <stdexcept>
#include <string>

namespace updraft::synth {

namespace {
struct Quality {
    std::string_view suffix;
    std::vector<int> intervals;
};

const std::vector<Quality>& qualities() {
    static const std::vector<Quality> table = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}},  {"dim", {0, 3, 6}},
    };
    return table;
}

// The root takes a second character only for # or b, and the rest must match a table suffix
// exactly: Bbmaj7 splits into Bb and maj7.
SynthChords::Chord parseChord(std::string_view name) {
    const std::string_view root =
        name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1);
    const std::string_view suffix = name.substr(root.size());
    for (const Quality& quality : qualities()) {
        if (quality.suffix == suffix) {
            return {0.0, 0.0, pitchClass(root), quality.intervals};
        }
    }
    throw std::invalid_argument("chord '" + std::string(name) + "': unknown kind '" + std::string(suffix) +
                                "'");
}
} // namespace

SynthChords::SynthChords(std::string_view text, double defaultBeats) {
    for (const ScoreToken& token : scoreTokens(text)) {
        if (token.name == "|") {
            continue;
        }
        Chord chord = parseChord(token.name);
        // With a default of 4, "C Am:2 F:2" starts its chords at beats 0, 4 and 6 and totals 8.
        chord.beat = total_;
        chord.beats = token.hasBeats ? token.beats : defaultBeats;
        total_ += chord.beats;
        chords_.push_back(std::move(chord));
    }
    if (chords_.empty()) {
        throw std::invalid_argument("chord progression: no chords");
    }
}

const SynthChords::Chord& SynthChords::at(double beat) const {
    for (const Chord& chord : chords_) {
        // The margin hands a beat that rounding left just short of a boundary to the next chord.
        if (beat < chord.beat + chord.beats - 1e-9) {
            return chord;
        }
    }
    // Beats past the end get the last chord; the constructor refuses an empty list, so there is
    // one.
    return chords_.back();
}

} // namespace updraft::synth
