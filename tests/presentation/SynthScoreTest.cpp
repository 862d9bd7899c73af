/*
 * Checks how short text scores become timed notes and how notes become a looping sound. Melodies,
 * chord patterns and rhythms are read into lists of SynthNote, with start and length in beats and
 * pitch as a MIDI number, and bad text must throw std::invalid_argument. The last test hands one
 * such note to SynthSequencer with a constant voice and examines the samples.
 */
#include "game/presentation/SynthScore.h"
#include "game/presentation/SynthChords.h"
#include "game/presentation/SynthSequencer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace updraft::synth {
namespace {

std::vector<float> pitchesOf(const std::vector<SynthNote>& notes) {
    std::vector<float> pitches;
    for (const SynthNote& note : notes) {
        pitches.push_back(note.pitch);
    }
    return pitches;
}

TEST(SynthScore, NamesNotesAsMidiNumbers) {
    // The octave number belongs to the letter, before the sharp or flat is applied: B#3 is 59 + 1
    // = 60, the same key as C4, and Cb4 is 60 - 1 = 59. G9 is the top of the MIDI range.
    const std::vector<std::pair<std::string, float>> cases = {
        {"A4", 69.0f},  {"C4", 60.0f},  {"C#5", 73.0f}, {"Bb3", 58.0f},
        {"B#3", 60.0f}, {"Cb4", 59.0f}, {"G9", 127.0f},
    };
    for (const auto& [name, pitch] : cases) {
        EXPECT_EQ(notePitch(name), pitch) << name;
    }
}

TEST(SynthScore, ReadsATuneWithRestsAndBars) {
    const std::vector<SynthNote> notes = melody("E5:1 G5:.5 r:.5 C6:2 | D5:4", 4.0);
    // Five entries give four notes, since the rest makes none but still takes its half beat: C6
    // starts at 1 + .5 + .5 = 2.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(pitchesOf(notes), (std::vector<float>{76.0f, 79.0f, 84.0f, 74.0f}));
    EXPECT_DOUBLE_EQ(notes[2].beat, 2.0);
    EXPECT_DOUBLE_EQ(notes[2].beats, 2.0);
    EXPECT_DOUBLE_EQ(notes[3].beat, 4.0);
    // The first beat of a bar is played a little louder than the notes between beats.
    EXPECT_GT(notes[0].velocity, notes[1].velocity);
}

TEST(SynthScore, RejectsMistypedScoresSayingWhere) {
    struct Case {
        std::string text;
        std::string where;
    };
    // The first two fill bar 2 with 3 and 5 beats instead of 4. The others have an unknown letter,
    // no octave, or a length that is missing, not a number, zero or negative.
    const std::vector<Case> cases = {
        {"C5:4 | D5:2 E5:1", "bar 2"},
        {"C5:4 | D5:5", "bar 2"},
        {"H4:4", "H4"},
        {"C:4", "C"},
        {"C4:x", "C4:x"},
        {"C4:0", "C4:0"},
        {"C4", "C4"},
        {"C4:-1", "C4:-1"},
    };
    for (const Case& c : cases) {
        try {
            melody(c.text, 4.0);
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.where), std::string::npos) << error.what();
        }
    }
}

TEST(SynthChords, ReadsNamesLengthsAndKinds) {
    const SynthChords chords("Am:2 F#7 | Bbmaj7", 4.0);
    ASSERT_EQ(chords.chords().size(), 3u);
    // A chord without a length takes the 4.0 given: 2 + 4 + 4 = 10. Here the bar sign does not
    // hold the chords to four beats.
    EXPECT_DOUBLE_EQ(chords.totalBeats(), 10.0);
    // Roots count semitones from C, so A is 9. A chord covers its start but not its end: 1.9 is
    // still Am, 2.0 is already F#7.
    EXPECT_EQ(chords.at(1.9).root, 9);
    EXPECT_EQ(chords.at(1.9).intervals, (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(chords.at(2.0).root, 6);
    EXPECT_EQ(chords.at(2.0).intervals, (std::vector<int>{0, 4, 7, 10}));
    EXPECT_EQ(chords.at(9.0).root, 10);
    EXPECT_EQ(chords.at(9.0).intervals, (std::vector<int>{0, 4, 7, 11}));
    EXPECT_THROW(SynthChords("C Gx", 4.0), std::invalid_argument);
    EXPECT_THROW(SynthChords("", 4.0), std::invalid_argument);
}

TEST(SynthScore, ChordPatternsPickTonesAboveTheLowestNote) {
    const SynthChords chords("C G7", 2.0);
    // Each chord lasts four half-beat steps, so the pattern is played once on C and again on G7.
    const std::vector<SynthNote> arpeggio = chordHits(chords, "1357", 0.5, 60, 0.7f);
    // C has no seventh, so "7" is its octave; G7 has F.
    EXPECT_EQ(pitchesOf(arpeggio), (std::vector<float>{60, 64, 67, 72, 67, 71, 74, 77}));
    // The whole chord in close position within the octave above the lowest note.
    const std::vector<SynthNote> block = chordHits(chords, "c---", 0.5, 60, 0.7f);
    // The fifth and seventh of G7, 74 and 77, drop an octave to 62 and 65 to stay below 72. The
    // order of the tones is kept, so the list is not sorted.
    EXPECT_EQ(pitchesOf(block), (std::vector<float>{60, 64, 67, 67, 71, 62, 65}));
    for (const SynthNote& note : block) {
        EXPECT_DOUBLE_EQ(note.beats, 2.0);
    }
    EXPECT_THROW(chordHits(chords, "1x", 0.5, 60, 0.7f), std::invalid_argument);
}

TEST(SynthScore, RhythmsHoldRestAndRepeat) {
    // The dash lengthens the x to one beat, the dot is silent, and the o falls at 1.5. The pattern
    // is two beats long, so it is played twice to fill four.
    const std::vector<SynthNote> notes = hits("x-.o", 0.5, 4.0, 36.0f);
    ASSERT_EQ(notes.size(), 4u);
    const std::vector<std::pair<double, double>> expected = {{0.0, 1.0}, {1.5, 0.5}, {2.0, 1.0}, {3.5, 0.5}};
    for (size_t n = 0; n < notes.size(); ++n) {
        EXPECT_DOUBLE_EQ(notes[n].beat, expected[n].first) << n;
        EXPECT_DOUBLE_EQ(notes[n].beats, expected[n].second) << n;
    }
    EXPECT_GT(notes[0].velocity, notes[1].velocity);
    EXPECT_THROW(hits("x?", 0.5, 4.0, 36.0f), std::invalid_argument);
}

// A constant level makes any two moments inside the note equal, so folded samples can be compared
// without regard to phase.
std::vector<float> steadyTone(const SynthVoice& voice) {
    return std::vector<float>(static_cast<size_t>(voice.seconds * 44100.0f), 0.5f);
}

TEST(SynthSequencer, FoldsWhatRingsPastTheEndOntoTheStart) {
    // 60 bpm: one beat a second, a loop of four. A note from 3.5 s to 4.5 s sounds at 0 .. 0.5 s too.
    SynthSequencer song(60.0, 4.0);
    song.play(steadyTone, {{3.5, 1.0, 60.0f, 1.0f}}, {});
    const std::vector<float> loop = song.finish();
    ASSERT_EQ(loop.size(), 4u * 44100u * 2u);
    // Left and right samples alternate, hence the factor 2; this reads the first of each pair.
    auto at = [&](double seconds) { return loop[2 * static_cast<size_t>(seconds * 44100.0)]; };
    EXPECT_NEAR(at(0.25), at(3.75), 1e-6);
    EXPECT_NEAR(at(0.25), at(3.6), 1e-6);
    // Beat 2 lies outside the note. The margin is well below 0.5, which leaves the sequencer free
    // to scale the voice.
    EXPECT_GT(at(0.25) - at(2.0), 0.1f);
}

} // namespace
} // namespace updraft::synth
