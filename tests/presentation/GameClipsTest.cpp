/*
 * Registers the game's clips and compares each bank entry with its place in the clip table, where
 * the format and render function must match but the samples are still empty.
 */
#include "game/presentation/GameClips.h"
#include "game/presentation/SoundBank.h"
#include "platform/media/AudioClips.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

TEST(GameClipsTest, EveryClipOfTheBankIsAddedWithItsLengthAndNoSamplesMadeYet) {
    registerGameClips();
    for (const ClipSpec& made : SoundBank::clips()) {
        SCOPED_TRACE(made.name);
        auto it = AudioClips::all().find(made.name);
        ASSERT_NE(it, AudioClips::all().end());
        const AudioClip& clip = it->second;
        EXPECT_TRUE(clip.samples.empty()) << "samples are made when a backend first needs them";
        EXPECT_EQ(clip.render, made.render);
        EXPECT_FLOAT_EQ(clip.duration(), made.seconds);
        EXPECT_EQ(clip.sampleRate, made.sampleRate);
        EXPECT_EQ(clip.channels, made.channels);
    }
    // The table is shared, so the clips are removed for the sake of later tests.
    for (const ClipSpec& made : SoundBank::clips()) {
        AudioClips::remove(made.name);
    }
}

} // namespace
} // namespace updraft::test
