/*
 * Turns short text scores into lists of notes timed in beats. melody splits its text with
 * scoreTokens, reads pitches with notePitch and checks that each bar is full. hits and chordHits
 * instead repeat a step pattern over a length of time, chordHits looking up the chord in force at
 * each played step. excerpt picks notes from such a list and transposes them. Text that the
 * readers reject raises std::invalid_argument with a message naming the problem.
 */
#include "game/presentation/SynthScore.h"

#include "game/presentation/SynthChords.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace updraft::synth {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

std::invalid_argument scoreError(std::string_view what, std::string_view token) {
    return std::invalid_argument("score: " + std::string(what) + " in '" + std::string(token) + "'");
}

double parseBeats(std::string_view text, std::string_view token) {
    std::string digits(text);
    if (!digits.empty() && digits.front() == '.') {
        digits.insert(digits.begin(), '0');
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number, so "1x" is refused. The negated comparison also refuses
    // NaN, which value <= 0.0 would let through.
    if (error != std::errc() || end != digits.data() + digits.size() || !(value > 0.0)) {
        throw scoreError("bad length", token);
    }
    return value;
}

// Louder on the first beat of a bar, a little softer between beats: a tune played, not typed.
float accent(double beatInBar) {
    if (beatInBar < 1e-6) {
        return 0.95f;
    }
    // The small tolerance absorbs rounding in summed lengths, so 2.9999999 counts as beat 3 and
    // gets 0.85, while 1.5 gets 0.72.
    const double fraction = beatInBar - std::floor(beatInBar + 1e-6);
    return fraction < 1e-6 ? 0.85f : 0.72f;
}

float stepVelocity(char c) {
    switch (c) {
    case 'X':
        return 1.0f;
    case 'x':
        return 0.8f;
    case 'o':
        return 0.55f;
    case '+':
        return 0.35f;
    default:
        // Zero means "not a hit" and covers rests, holds and unknown characters alike; hits tells
        // them apart.
        return 0.0f;
    }
}

// The pattern without the characters that are only there for the eye.
std::string compact(std::string_view pattern) {
    std::string steps;
    for (char c : pattern) {
        if (!isSpace(c) && c != '|') {
            steps.push_back(c);
        }
    }
    // Callers index with n % steps.size(), which needs at least one step.
    if (steps.empty()) {
        throw scoreError("empty pattern", pattern);
    }
    return steps;
}

std::vector<int> chordTones(const SynthChords::Chord& chord, char symbol, int lowest) {
    // Finds the lowest pitch of the root's class at or above lowest. The second modulo is needed
    // because % keeps the sign: root 0 with lowest 40 gives -4, then 8, hence 48.
    const int root = lowest + ((chord.root - lowest) % 12 + 12) % 12;
    // A chord without a fourth interval has no seventh, so '7' plays the octave instead.
    const int seventh = chord.intervals.size() > 3 ? chord.intervals[3] : 12;
    switch (symbol) {
    case '1':
        return {root};
    case '3':
        return {root + chord.intervals[1]};
    case '5':
        return {root + chord.intervals[2]};
    case '7':
        return {root + seventh};
    case '8':
        return {root + 12};
    case 'c': {
        std::vector<int> tones;
        for (int interval : chord.intervals) {
            // Each tone is folded on its own into the twelve semitones from lowest, so chords stay
            // in one register whatever their root. The single-tone steps above count up from the
            // root and may leave that range.
            tones.push_back(lowest + ((chord.root + interval - lowest) % 12 + 12) % 12);
        }
        return tones;
    }
    default:
        throw std::invalid_argument(std::string("chord pattern: unknown step '") + symbol + "'");
    }
}
} // namespace

std::vector<ScoreToken> scoreTokens(std::string_view text) {
    std::vector<ScoreToken> tokens;
    size_t at = 0;
    while (true) {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
        if (at == text.size()) {
            return tokens;
        }
        // A bar line is a word of its own even when it touches the next note.
        size_t end = at + 1;
        if (text[at] != '|') {
            while (end < text.size() && !isSpace(text[end]) && text[end] != '|') {
                ++end;
            }
        }
        const std::string_view word = text.substr(at, end - at);
        const size_t colon = word.find(':');
        // "C4:1.5" becomes the name C4 with 1.5 beats; a word without a colon leaves hasBeats for
        // the caller to check.
        ScoreToken token{word.substr(0, colon)};
        if (colon != std::string_view::npos) {
            token.beats = parseBeats(word.substr(colon + 1), word);
            token.hasBeats = true;
        }
        tokens.push_back(token);
        at = end;
    }
}

int pitchClass(std::string_view name) {
    static constexpr int letters[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        throw scoreError("bad note name", name);
    }
    int pitch = letters[name[0] - 'A'];
    // Only the first two characters matter, so a longer name such as "Bbm7" also works and gives
    // 10.
    if (name.size() > 1 && name[1] == '#') {
        ++pitch;
    } else if (name.size() > 1 && name[1] == 'b') {
        --pitch;
    }
    // Adding 12 first keeps Cb from going negative: -1 becomes 11, and B# wraps from 12 to 0.
    return (pitch + 12) % 12;
}

float notePitch(std::string_view name) {
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        throw scoreError("bad note name", name);
    }
    const size_t digits = name.find_first_of("0123456789");
    if (digits == std::string_view::npos || digits == 0) {
        throw scoreError("note without an octave", name);
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(name.data() + digits, name.data() + name.size(), octave);
    if (error != std::errc() || end != name.data() + name.size()) {
        throw scoreError("bad octave", name);
    }
    // The pitch class wraps B# and Cb into the neighbouring octave; count them from the letter instead.
    const int letter = pitchClass(name.substr(0, 1));
    const int shift = digits > 1 ? (name[1] == '#' ? 1 : -1) : 0;
    // MIDI numbering, where C4 is 60 and A4 is 69. B#3 comes out as 48 + 11 + 1 = 60, the same key
    // as C4.
    return static_cast<float>(12 * (octave + 1) + letter + shift);
}

std::vector<SynthNote> melody(std::string_view text, double beatsPerBar) {
    std::vector<SynthNote> notes;
    double beat = 0.0;
    int bar = 1;
    double barStart = 0.0;
    auto closeBar = [&] {
        // Catches a mistyped length in the bar where it happens, before it shifts the rest of the
        // tune. A bar line before the first note fails too, as that bar holds no beats.
        if (std::abs(beat - barStart - beatsPerBar) > 1e-6) {
            throw std::invalid_argument("melody: bar " + std::to_string(bar) + " holds " +
                                        std::to_string(beat - barStart) + " beats");
        }
        ++bar;
        barStart = beat;
    };
    for (const ScoreToken& token : scoreTokens(text)) {
        if (token.name == "|") {
            closeBar();
            continue;
        }
        if (!token.hasBeats) {
            throw scoreError("note without a length", token.name);
        }
        // A rest adds no note but still moves the beat on below.
        if (token.name != "r") {
            notes.push_back({beat, token.beats, notePitch(token.name), accent(beat - barStart)});
        }
        beat += token.beats;
    }
    // The last bar line is optional: if the text ends without one, the final bar is checked here.
    if (beat > barStart) {
        closeBar();
    }
    return notes;
}

std::vector<SynthNote> hits(std::string_view pattern, double stepBeats, double totalBeats, float pitch) {
    const std::string steps = compact(pattern);
    std::vector<SynthNote> notes;
    // Rounded, so a quotient a hair under a whole number does not lose the last step. Four beats
    // in steps of 0.25 give 16, and a shorter pattern starts over.
    const auto count = static_cast<size_t>(std::llround(totalBeats / stepBeats));
    bool holding = false;
    for (size_t n = 0; n < count; ++n) {
        const char c = steps[n % steps.size()];
        // "x--." in steps of 0.25 gives one note of 0.75 beats. holding is set only after a note
        // was added, so back() is valid; a '-' after a rest stays silent.
        if (c == '-' && holding) {
            notes.back().beats += stepBeats;
        } else if (stepVelocity(c) > 0.0f) {
            notes.push_back({static_cast<double>(n) * stepBeats, stepBeats, pitch, stepVelocity(c)});
            holding = true;
        } else if (c == '.' || c == '-') {
            holding = false;
        } else {
            throw scoreError("unknown step", pattern);
        }
    }
    return notes;
}

std::vector<SynthNote> chordHits(const SynthChords& chords, std::string_view pattern, double stepBeats,
                                 int lowest, float velocity) {
    const std::string steps = compact(pattern);
    std::vector<SynthNote> notes;
    const auto count = static_cast<size_t>(std::llround(chords.totalBeats() / stepBeats));
    size_t held = 0; // notes sounding from the last step that played, which "-" lengthens
    for (size_t n = 0; n < count; ++n) {
        const char c = steps[n % steps.size()];
        const double beat = static_cast<double>(n) * stepBeats;
        if (c == '-') {
            // The held notes are the last ones in the list, since a hold adds none. They keep
            // their pitches even if the chord changes meanwhile.
            for (size_t k = notes.size() - held; k < notes.size(); ++k) {
                notes[k].beats += stepBeats;
            }
            continue;
        }
        // Cleared before the rest test, so a '-' after '.' lengthens nothing.
        held = 0;
        if (c == '.') {
            continue;
        }
        for (int tone : chordTones(chords.at(beat), c, lowest)) {
            notes.push_back({beat, stepBeats, static_cast<float>(tone), velocity});
            ++held;
        }
    }
    return notes;
}

std::vector<SynthNote> excerpt(const std::vector<SynthNote>& notes, double from, double to, float semitones) {
    std::vector<SynthNote> out;
    for (const SynthNote& note : notes) {
        // The start is included and the end is not, so adjoining excerpts never share a note: one
        // at beat 4 belongs to 4 .. 8, not 0 .. 4. Beats stay as they were, not counted from the
        // excerpt's start.
        if (note.beat >= from - 1e-9 && note.beat < to - 1e-9) {
            SynthNote moved = note;
            moved.pitch += semitones;
            out.push_back(moved);
        }
    }
    return out;
}

} // namespace updraft::synth
