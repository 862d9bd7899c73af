/*
 * Renders the clips of the sound bank and measures the samples, so that a change to the synthesis
 * is judged by what would be heard. The helpers at the top split or mix channels and reduce a clip
 * to a few figures: mean, brightness, energy envelope and pulse. The tests use them to check
 * format, length, level, silent edges, clean loop joins, and that explosions and tracks differ
 * from one another. Rendered samples are shared through a cache, and the last test checks that
 * rendering again gives the same data.
 */
#include "game/presentation/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace updraft {
namespace {

// The linear amplitude of -1 dBFS: 10 to the power -1/20 is about 0.891.
constexpr float kMinusOneDb = 0.891f;

// Every clip, rendered once for the whole suite: the music takes a moment.
const std::vector<float>& rendered(const ClipSpec& clip) {
    // Keyed by clip name. Adding to a std::map leaves its other elements where they are, so
    // references handed out earlier stay valid.
    static std::map<std::string, std::vector<float>> cache;
    auto found = cache.find(clip.name);
    if (found == cache.end()) {
        found = cache.emplace(clip.name, clip.render()).first;
    }
    return found->second;
}

const ClipSpec& clipNamed(const std::string& name) {
    for (const ClipSpec& clip : SoundBank::clips()) {
        if (clip.name == name) {
            return clip;
        }
    }
    // A name missing from the bank ends the test with this message instead of measuring some other
    // clip.
    throw std::invalid_argument("no clip " + name);
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // With a start position of 0, rfind can match only at the very beginning and does not search
    // the rest.
    return text.rfind(prefix, 0) == 0;
}

std::vector<float> channel(const std::vector<float>& samples, int channels, int which) {
    std::vector<float> out;
    // Samples are interleaved, so with two channels and which = 1 this takes samples 1, 3, 5 and
    // so on.
    for (size_t n = static_cast<size_t>(which); n < samples.size(); n += static_cast<size_t>(channels)) {
        out.push_back(samples[n]);
    }
    return out;
}

std::vector<float> mono(const std::vector<float>& samples, int channels) {
    std::vector<float> out(samples.size() / static_cast<size_t>(channels), 0.0f);
    for (size_t n = 0; n < samples.size(); ++n) {
        // Averages each frame: with two channels, samples 0 and 1 go to frame 0, and 2 and 3 to
        // frame 1. The sample count must be a whole multiple of the channels, or the last index
        // would pass the end.
        out[n / static_cast<size_t>(channels)] += samples[n] / static_cast<float>(channels);
    }
    return out;
}

double meanOf(const std::vector<float>& samples) {
    // Summed in double because a minute at 44100 Hz is 2,646,000 samples per channel, enough for a
    // float sum to lose small values. The input must not be empty.
    double sum = 0.0;
    for (float s : samples) {
        sum += s;
    }
    return sum / static_cast<double>(samples.size());
}

// The root-mean-square frequency of a sound, sqrt(E[x'^2] / E[x^2]) / 2 pi: a brightness measure that needs
// no spectrum.
double brightnessHz(const std::vector<float>& samples, int rate) {
    double slope = 0.0;
    double power = 0.0;
    for (size_t n = 1; n < samples.size(); ++n) {
        // The difference between neighbours stands in for the derivative. For a sine of frequency
        // f far below the rate, slope / power is close to (2 pi f / rate) squared, so the result
        // comes back as f. A silent clip would divide by zero.
        const double step = samples[n] - samples[n - 1];
        slope += step * step;
        power += static_cast<double>(samples[n]) * samples[n];
    }
    return std::sqrt(slope / power) * rate / (2.0 * std::numbers::pi);
}

// Energy in 10 ms frames.
std::vector<double> energyFrames(const std::vector<float>& samples, int rate) {
    const auto hop = static_cast<size_t>(rate / 100);
    std::vector<double> frames;
    // At 44100 Hz a hop is 441 samples. A tail shorter than one hop is left out.
    for (size_t at = 0; at + hop <= samples.size(); at += hop) {
        double energy = 0.0;
        for (size_t k = 0; k < hop; ++k) {
            energy += static_cast<double>(samples[at + k]) * samples[at + k];
        }
        frames.push_back(energy);
    }
    return frames;
}

// How far apart two energy envelopes are in shape: L1 distance of the envelopes each scaled to sum 1
// (0 alike, 2 with no overlap at all).
double envelopeDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double sumA = 0.0;
    double sumB = 0.0;
    for (double e : a) {
        sumA += e;
    }
    for (double e : b) {
        sumB += e;
    }
    double distance = 0.0;
    // Scaling removes loudness, and the shorter envelope counts as 0 past its end, so a difference
    // in length adds distance. For {1, 1} against {2} the scaled values are 0.5, 0.5 and 1, 0,
    // which gives 0.5 + 0.5 = 1.
    for (size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
        const double x = n < a.size() ? a[n] / sumA : 0.0;
        const double y = n < b.size() ? b[n] / sumB : 0.0;
        distance += std::abs(x - y);
    }
    return distance;
}

// The strongest period, in seconds, of the rises in loudness over a loop: the pulse of the music. Taken
// round the loop, which has no start or end.
double pulseSeconds(const std::vector<float>& samples, int rate) {
    const std::vector<double> frames = energyFrames(samples, rate);
    std::vector<double> rises(frames.size(), 0.0);
    double mean = 0.0;
    for (size_t n = 1; n < frames.size(); ++n) {
        // A difference of logs measures relative growth, so a beat in a quiet passage counts like
        // one in a loud passage. Falls are cut to 0, and the 1e-9 keeps a silent frame from giving
        // the log of zero.
        rises[n] = std::max(0.0, std::log(frames[n] + 1e-9) - std::log(frames[n - 1] + 1e-9));
        mean += rises[n];
    }
    mean /= static_cast<double>(rises.size());
    for (double& r : rises) {
        r -= mean;
    }
    // 10 ms frames; periods of 0.3 .. 1.2 s, i.e. 50 .. 200 pulses a minute.
    size_t bestLag = 0;
    double best = -1e300;
    for (size_t lag = 30; lag <= 120; ++lag) {
        double match = 0.0;
        for (size_t n = 0; n < rises.size(); ++n) {
            // The remainder wraps the shifted index round to the start, so every lag is scored
            // over the same number of products.
            match += rises[n] * rises[(n + lag) % rises.size()];
        }
        // Strictly greater, so the shortest of equally good periods wins.
        if (match > best) {
            best = match;
            bestLag = lag;
        }
    }
    // One lag is one 10 ms frame: a best lag of 50 is 0.5 s, or 120 pulses a minute.
    return static_cast<double>(bestLag) * 0.01;
}

// Takes a copy because nth_element reorders the values. It puts in place only the element a full
// sort would leave there: for five values and q = 0.5 that is index 2, the median. There must be
// at least one value.
float quantileOf(std::vector<float> values, double q) {
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// At least 1 whichever way round the values come: 2 against 3 and 3 against 2 both give 1.5. Both
// must be positive.
double ratio(double a, double b) {
    return std::max(a, b) / std::min(a, b);
}

TEST(SoundBank, ListsEveryClipTheGameNamesInOrder) {
    std::vector<std::string> names;
    for (const ClipSpec& clip : SoundBank::clips()) {
        names.push_back(clip.name);
    }
    // Effects in sound-number order (0 .. 9), the shop's and the splash's, the burners, the five tracks and
    // the armed hazards'.
    const std::vector<std::string> expected = {
        "sfx/payout",       "sfx/powerup",       "sfx/companion",     "sfx/diamond",        "sfx/explosion1",
        "sfx/explosion2",   "sfx/explosion3",    "sfx/explosion4",    "sfx/explosion5",     "sfx/explosion6",
        "sfx/buy",          "sfx/reveal",        "engine/main",       "engine/side",        "engine/double",
        "music/track1",     "music/track2",      "music/track3",      "music/track4",       "music/track5",
        "sfx/rocket-alert", "sfx/rocket-flight", "sfx/missile-alert", "sfx/missile-flight", "sfx/asteroid",
    };
    // Comparing whole lists makes a missing, extra or moved clip fail. Position matters for the
    // effects, whose index is their sound number.
    EXPECT_EQ(names, expected);
}

TEST(SoundBank, EveryClipHasItsStatedFormatAndLength) {
    for (const ClipSpec& clip : SoundBank::clips()) {
        SCOPED_TRACE(clip.name);
        const bool effect = startsWith(clip.name, "sfx/");
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, effect ? 1 : 2);
        EXPECT_EQ(clip.loops, !effect);
        const std::vector<float>& samples = rendered(clip);
        const auto frames =
            static_cast<size_t>(std::lround(clip.seconds * static_cast<float>(clip.sampleRate)));
        EXPECT_EQ(samples.size(), frames * static_cast<size_t>(clip.channels));
    }
}

// A minute of music that is one short loop played twice would still sound like one loop: the second
// section must be heard to differ from the first.
TEST(SoundBank, EveryTrackMovesOnToASecondSectionBeforeItRepeats) {
    for (const ClipSpec& clip : SoundBank::clips()) {
        if (!startsWith(clip.name, "music/")) {
            continue;
        }
        SCOPED_TRACE(clip.name);
        const std::vector<float> left = channel(rendered(clip), clip.channels, 0);
        const size_t half = left.size() / 2;
        float difference = 0.0f;
        // For a track of 64 s this compares 8 .. 16 s with 40 .. 48 s. A loop played twice would
        // give a difference of 0 throughout, and a single clearly different sample is enough to
        // pass.
        for (size_t n = half / 4; n < half / 2; ++n) {
            difference = std::max(difference, std::abs(left[n] - left[n + half]));
        }
        EXPECT_GT(difference, 0.1f);
    }
}

TEST(SoundBank, ClipLengthsSuitTheirUse) {
    struct Range {
        std::string prefix;
        float shortest;
        float longest;
    };
    const std::vector<Range> ranges = {
        {"sfx/payout", 0.01f, 0.08f},  {"sfx/powerup", 0.3f, 0.8f}, {"sfx/diamond", 0.1f, 0.4f},
        {"sfx/explosion", 0.5f, 1.2f}, {"engine/", 1.0f, 2.0f},     {"music/", 60.0f, 90.0f},
    };
    for (const ClipSpec& clip : SoundBank::clips()) {
        for (const Range& range : ranges) {
            // Only clips that match a prefix are checked; sfx/buy, for one, has no range here. One
            // prefix covers all six explosions.
            if (startsWith(clip.name, range.prefix)) {
                SCOPED_TRACE(clip.name);
                EXPECT_GE(clip.seconds, range.shortest);
                EXPECT_LE(clip.seconds, range.longest);
            }
        }
    }
}

TEST(SoundBank, NoClipClipsOrCarriesAnOffset) {
    for (const ClipSpec& clip : SoundBank::clips()) {
        SCOPED_TRACE(clip.name);
        const std::vector<float>& samples = rendered(clip);
        float peak = 0.0f;
        for (float s : samples) {
            // Must come before the peak: std::max(peak, NaN) returns peak, so a NaN would
            // otherwise go unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, kMinusOneDb);
        // Loud enough to be heard: nothing rendered silent by mistake.
        EXPECT_GE(peak, 0.25f);
        // Measured per channel, as opposite offsets on left and right would cancel in a common
        // mean.
        for (int c = 0; c < clip.channels; ++c) {
            EXPECT_LT(std::abs(meanOf(channel(samples, clip.channels, c))), 0.002);
        }
    }
}

TEST(SoundBank, LevelsSitWhereTheMixExpectsThem) {
    for (const ClipSpec& clip : SoundBank::clips()) {
        SCOPED_TRACE(clip.name);
        const std::vector<float>& samples = rendered(clip);
        // Music is judged by its average power, and short or steady sounds by their peak.
        if (startsWith(clip.name, "music/")) {
            double power = 0.0;
            for (float s : samples) {
                power += static_cast<double>(s) * s;
            }
            // A factor of 10 rather than 20, because power is already squared. A mean square of
            // 0.025 gives about -16 dB, the middle of the allowed range.
            const double rmsDb = 10.0 * std::log10(power / static_cast<double>(samples.size()));
            EXPECT_GE(rmsDb, -18.0);
            EXPECT_LE(rmsDb, -14.0);
        } else {
            float peak = 0.0f;
            for (float s : samples) {
                peak = std::max(peak, std::abs(s));
            }
            // About -3 dBFS.
            EXPECT_NEAR(20.0 * std::log10(peak), -3.0, 1.0);
        }
    }
}

TEST(SoundBank, EffectsStartAndEndInSilence) {
    for (const ClipSpec& clip : SoundBank::clips()) {
        if (clip.loops) {
            continue;
        }
        SCOPED_TRACE(clip.name);
        const std::vector<float>& samples = rendered(clip);
        // A fade of a few milliseconds: nothing jumps out of silence within the first or last tenth of one.
        const size_t edge = static_cast<size_t>(clip.sampleRate) / 10000;
        for (size_t n = 0; n < edge; ++n) {
            EXPECT_LT(std::abs(samples[n]), 0.05f) << "sample " << n;
            EXPECT_LT(std::abs(samples[samples.size() - 1 - n]), 0.05f) << "sample " << n << " from the end";
        }
        EXPECT_LT(std::abs(samples.front()), 0.001f);
        EXPECT_LT(std::abs(samples.back()), 0.001f);
    }
}

TEST(SoundBank, LoopsJoinWithoutAClick) {
    for (const ClipSpec& clip : SoundBank::clips()) {
        if (!clip.loops) {
            continue;
        }
        SCOPED_TRACE(clip.name);
        for (int c = 0; c < clip.channels; ++c) {
            // Channels are split first, since neighbours in the interleaved data belong to
            // different channels and their difference says nothing about a click.
            const std::vector<float> samples = channel(rendered(clip), clip.channels, c);
            std::vector<float> steps;
            for (size_t n = 1; n < samples.size(); ++n) {
                steps.push_back(std::abs(samples[n] - samples[n - 1]));
            }
            // The jump from the last sample back to the first is no larger than all but the rarest steps
            // inside the loop: a cut-off tail or a restarted tone would stand out well above them.
            const float join = std::abs(samples.front() - samples.back());
            EXPECT_LE(join, quantileOf(steps, 0.999)) << "channel " << c;
        }
    }
}

TEST(SoundBank, TheSixExplosionsSoundDifferent) {
    struct Measures {
        std::string name;
        double brightness;
        std::vector<double> envelope;
    };
    std::vector<Measures> explosions;
    for (int n = 1; n <= 6; ++n) {
        const ClipSpec& clip = clipNamed("sfx/explosion" + std::to_string(n));
        const std::vector<float>& samples = rendered(clip);
        explosions.push_back(
            {clip.name, brightnessHz(samples, clip.sampleRate), energyFrames(samples, clip.sampleRate)});
    }
    // Starting b after a compares each pair once, 15 pairs for six explosions. A pair passes if
    // either brightness or envelope sets it apart.
    for (size_t a = 0; a < explosions.size(); ++a) {
        for (size_t b = a + 1; b < explosions.size(); ++b) {
            SCOPED_TRACE(explosions[a].name + " against " + explosions[b].name);
            const bool brighter = ratio(explosions[a].brightness, explosions[b].brightness) >= 1.3;
            const bool shapedOtherwise =
                envelopeDistance(explosions[a].envelope, explosions[b].envelope) >= 0.3;
            EXPECT_TRUE(brighter || shapedOtherwise);
        }
    }
}

TEST(SoundBank, TheFiveTracksDifferInPulseOrColour) {
    struct Measures {
        std::string name;
        double brightness;
        double pulse;
    };
    std::vector<Measures> tracks;
    for (int n = 1; n <= 5; ++n) {
        const ClipSpec& clip = clipNamed("music/track" + std::to_string(n));
        // Both measures step from one sample to the next, so the stereo track is mixed down to one
        // channel first.
        const std::vector<float> samples = mono(rendered(clip), clip.channels);
        tracks.push_back(
            {clip.name, brightnessHz(samples, clip.sampleRate), pulseSeconds(samples, clip.sampleRate)});
    }
    for (size_t a = 0; a < tracks.size(); ++a) {
        for (size_t b = a + 1; b < tracks.size(); ++b) {
            SCOPED_TRACE(tracks[a].name + " against " + tracks[b].name);
            // Pulses come in steps of 10 ms, so near 0.5 s a single step (0.51 against 0.50, a
            // ratio of 1.02) does not count as a different pulse, while 0.53 against 0.50 does.
            const bool otherPulse = ratio(tracks[a].pulse, tracks[b].pulse) >= 1.04;
            const bool otherColour = ratio(tracks[a].brightness, tracks[b].brightness) >= 1.25;
            EXPECT_TRUE(otherPulse || otherColour);
        }
    }
}

TEST(SoundBank, RendersTheSameEveryTime) {
    for (const std::string name : {"sfx/explosion4", "engine/double", "music/track4"}) {
        SCOPED_TRACE(name);
        const ClipSpec& clip = clipNamed(name);
        // Compared sample for sample with no tolerance, so a render may not depend on state left
        // by earlier renders. The names cover one effect, one engine loop and one track.
        EXPECT_EQ(clip.render(), rendered(clip));
    }
}

} // namespace
} // namespace updraft
