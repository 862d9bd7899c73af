#include "game/presentation/SynthSequencer.h"

#include "game/presentation/SynthLevels.h"
#include "game/presentation/SynthWave.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace updraft::synth {

namespace {
constexpr size_t kVoiceFade = 220;
} // namespace

SynthSequencer::SynthSequencer(double bpm, double beats, std::vector<float> sectionKeys)
    : bpm_(bpm), sectionBeats_(beats), sectionKeys_(std::move(sectionKeys)),
      left_(framesFor(loopSeconds(bpm, beats, sectionKeys_.size())), 0.0f), right_(left_.size(), 0.0f),
      send_(left_.size(), 0.0f) {}

std::vector<SynthNote> SynthSequencer::throughSections(const std::vector<SynthNote>& notes) const {
    std::vector<SynthNote> out;
    out.reserve(notes.size() * sectionKeys_.size());
    for (size_t section = 0; section < sectionKeys_.size(); ++section) {
        for (SynthNote note : notes) {
            note.beat += static_cast<double>(section) * sectionBeats_;
            note.pitch += note.pitch > 0.0f ? sectionKeys_[section] : 0.0f;
            out.push_back(note);
        }
    }
    return out;
}

void SynthSequencer::play(SynthInstrument instrument, const std::vector<SynthNote>& score,
                          const SynthPart& part) {
    const std::vector<SynthNote> notes = throughSections(score);
    const double secondsPerBeat = 60.0 / bpm_;
    // Notes grouped by what they sound like: each group is rendered once, mixed in at every place it
    // plays, and freed before the next, so memory stays at one note's worth.
    std::map<Take, std::vector<Placement>> groups;
    int chordTone = 0;
    double lastBeat = -1.0;
    uint32_t take = 0;
    for (const SynthNote& note : notes) {
        chordTone = std::abs(note.beat - lastBeat) < 1e-9 ? chordTone + 1 : 0;
        lastBeat = note.beat;
        const double start = note.beat * secondsPerBeat + chordTone * static_cast<double>(part.strum);
        const float side = chordTone % 2 == 0 ? -part.spread : part.spread;
        // Constant-power panning keeps a part equally loud wherever it sits.
        const float angle = (std::clamp(part.pan + side, -1.0f, 1.0f) + 1.0f) * 0.785398163f;
        const Gains gains{part.gain * std::cos(angle), part.gain * std::sin(angle), part.gain * part.echo};
        const Take wanted{note.pitch, framesFor(note.beats * secondsPerBeat), note.velocity,
                          1 + take++ % static_cast<uint32_t>(std::max(part.takes, 1))};
        groups[wanted].push_back({framesFor(start), gains});
    }
    for (const auto& [wanted, placements] : groups) {
        const std::vector<float> voice = render(instrument, wanted);
        for (const Placement& placement : placements) {
            mix(voice, placement.start, placement.gains);
        }
    }
}

std::vector<float> SynthSequencer::render(SynthInstrument instrument, const Take& take) {
    const SynthVoice voice{midiHz(take.pitch), static_cast<float>(take.gateFrames) * kDt, take.velocity,
                           take.seed};
    std::vector<float> samples = instrument(voice);
    // A few milliseconds of fade on whatever the voice still holds when its buffer ends.
    const size_t fade = std::min(kVoiceFade, samples.size());
    for (size_t n = 0; n < fade; ++n) {
        samples[samples.size() - 1 - n] *= static_cast<float>(n) / static_cast<float>(fade);
    }
    return samples;
}

void SynthSequencer::mix(const std::vector<float>& voice, size_t start, const Gains& gains) {
    const size_t loop = left_.size();
    size_t at = start % loop;
    size_t done = 0;
    // In straight runs up to the loop's end and on from its start, so the inner loops stay simple.
    while (done < voice.size()) {
        const size_t run = std::min(voice.size() - done, loop - at);
        const float* from = voice.data() + done;
        float* left = left_.data() + at;
        float* right = right_.data() + at;
        for (size_t n = 0; n < run; ++n) {
            left[n] += gains.left * from[n];
            right[n] += gains.right * from[n];
        }
        if (gains.send != 0.0f) {
            float* send = send_.data() + at;
            for (size_t n = 0; n < run; ++n) {
                send[n] += gains.send * from[n];
            }
        }
        done += run;
        at = 0;
    }
}

void SynthSequencer::setEcho(double delayBeats, float feedback, int repeats) {
    echoBeats_ = delayBeats;
    echoFeedback_ = feedback;
    echoRepeats_ = repeats;
}

void SynthSequencer::addEchoes() {
    const size_t loop = send_.size();
    // Echoes come back duller than they left: a short smoothing (about -3 dB at 5 kHz, nothing left at
    // 11 kHz), taken round the loop's end.
    std::vector<float> dull(loop);
    for (size_t n = 0; n < loop; ++n) {
        const float before = send_[n >= 2 ? n - 2 : n + loop - 2];
        const float after = send_[n + 2 < loop ? n + 2 : n + 2 - loop];
        dull[n] = 0.25f * before + 0.5f * send_[n] + 0.25f * after;
    }
    const size_t delay = framesFor(echoBeats_ * 60.0 / bpm_) % loop;
    float gain = 1.0f;
    for (int tap = 1; tap <= echoRepeats_; ++tap) {
        gain *= echoFeedback_;
        std::vector<float>& target = tap % 2 == 1 ? right_ : left_;
        const size_t offset = (delay * static_cast<size_t>(tap)) % loop;
        // Two straight runs: up to the loop's end, then on from its start.
        for (size_t n = 0; n + offset < loop; ++n) {
            target[n + offset] += gain * dull[n];
        }
        for (size_t n = loop - offset; n < loop; ++n) {
            target[n + offset - loop] += gain * dull[n];
        }
    }
}

std::vector<float> SynthSequencer::finish() {
    if (echoRepeats_ > 0) {
        addEchoes();
    }
    return finishMusic(left_, right_);
}

} // namespace updraft::synth
