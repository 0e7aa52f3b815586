/*
 * Tests the mixer through its public calls, mostly with small XM modules that a tune writer builds
 * in memory. The fixture starts the mixer at 48000 Hz, keeps the sounds a test makes and destroys
 * them after the mixer is shut down. Stop callbacks write to two shared lists, which are emptied
 * before each test. Several expected values follow from the tick length, rate * 5 / (tempo * 2)
 * frames.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_mixer.h"
#include "memory_align.h"
#include "tune_writer.h"

namespace {

// A heap copy of a module, owned by the sound once handed to the mixer.
std::vector<uint8_t> silent_module(int tempo = 125) {
    tune::Tune t;
    t.channels = 1;
    t.tempo = tempo;
    // Four rows without notes, so the replay gives only silent words.
    t.add_pattern(4);
    t.sequence = {0};
    return tune::write_xm(t);
}

// Copies the bytes first, so a test may pass a temporary vector.
audio_mixer_sound_t* sound_of(const std::vector<uint8_t>& bytes) {
    void* data = std::malloc(bytes.size());
    std::memcpy(data, bytes.data(), bytes.size());
    return audio_mixer_load_mod(data, static_cast<int32_t>(bytes.size()));
}

// Kept outside the fixture because the callback is a plain function without a user pointer.
// Entries at the same index belong to the same stop.
std::vector<audio_mixer_sound_t*> stopped_sounds;
std::vector<unsigned> stop_reasons;

void record_stop(audio_mixer_sound_t* sound, unsigned reason) {
    stopped_sounds.push_back(sound);
    stop_reasons.push_back(reason);
}

class AudioMixer : public ::testing::Test {
protected:
    void SetUp() override {
        audio_mixer_init(48000);
        stopped_sounds.clear();
        stop_reasons.clear();
    }
    void TearDown() override {
        // Comes before the sounds are destroyed, since voices still playing refer to them.
        audio_mixer_done();
        for (audio_mixer_sound_t* sound : sounds_) {
            audio_mixer_destroy(sound);
        }
    }
    // Remembers the sound even if playing it fails later, so tests need not clean up after a
    // refusal.
    audio_mixer_sound_t* make(const std::vector<uint8_t>& bytes) {
        sounds_.push_back(sound_of(bytes));
        return sounds_.back();
    }

private:
    std::vector<audio_mixer_sound_t*> sounds_;
};

}  // namespace

TEST_F(AudioMixer, OtherFormatsAreNotDecoded) {
    EXPECT_EQ(audio_mixer_load_wav(nullptr, 0, nullptr, 0), nullptr);
    EXPECT_EQ(audio_mixer_load_ogg(nullptr, 0), nullptr);
    EXPECT_EQ(audio_mixer_load_flac(nullptr, 0), nullptr);
    EXPECT_EQ(audio_mixer_load_mp3(nullptr, 0), nullptr);
}

TEST_F(AudioMixer, NullVoicesAndSoundsAreIgnored) {
    EXPECT_EQ(audio_mixer_play(nullptr, true, 1.0f, nullptr, 0, nullptr), nullptr);
    audio_mixer_stop(nullptr);
    audio_mixer_voice_set_volume(nullptr, 0.5f);
    EXPECT_EQ(audio_mixer_voice_get_volume(nullptr), 0.0f);
    audio_mixer_destroy(nullptr);
}

TEST_F(AudioMixer, SilentModuleWordsMapToATinyOffsetTimesVolume) {
    audio_mixer_voice_t* voice = audio_mixer_play(make(silent_module()), true, 0.5f, nullptr, 0, nullptr);
    ASSERT_NE(voice, nullptr);
    std::vector<float> buffer(800 * 2, 0.0f);
    audio_mixer_mix(buffer.data(), 800, 0.0f, false);
    // A word of 0 does not map to exactly 0: 65536 / 65535 - 1 is about 0.000015, here halved by
    // the volume.
    EXPECT_FLOAT_EQ(buffer[0], (32768.0f / 65535.0f * 2.0f - 1.0f) * 0.5f);
    EXPECT_FLOAT_EQ(audio_mixer_voice_get_volume(voice), 0.5f);
}

TEST_F(AudioMixer, LeavesUnreadWordsOfATickForTheNextMix) {
    audio_mixer_voice_t* voice = audio_mixer_play(make(silent_module()), true, 1.0f, nullptr, 0, nullptr);
    ASSERT_NE(voice, nullptr);
    std::vector<float> buffer(800 * 2, 0.0f);
    audio_mixer_mix(buffer.data(), 800, 0.0f, false);
    // A tick at tempo 125 lasts 48000 * 5 / 250 = 960 frames, so 160 frames, or 320 words, are
    // left over.
    EXPECT_EQ(voice->types.mod.samples, 2u * (960 - 800));
    audio_mixer_mix(buffer.data(), 800, 0.0f, false);
    // The second mix uses those 160 frames and 640 of the next tick, which leaves 320 frames, or
    // 640 words.
    EXPECT_EQ(voice->types.mod.samples, 2u * (960 * 2 - 1600));
}

TEST_F(AudioMixer, ClampsTheBufferAndOverrideVolumeWins) {
    std::vector<float> buffer = {2.0f, -2.0f, 0.25f, -0.25f};
    // No voice plays yet, so this shows that clamping applies to what the buffer already held.
    audio_mixer_mix(buffer.data(), 2, 0.0f, false);
    EXPECT_EQ(buffer, (std::vector<float>{1.0f, -1.0f, 0.25f, -0.25f}));
    ASSERT_NE(audio_mixer_play(make(silent_module()), true, 1.0f, nullptr, 0, nullptr), nullptr);
    std::vector<float> silent(4, 0.0f);
    // The override volume 0 replaces the voice's 1.0. Exact zeros prove it, since at 1.0 even a
    // silent module would add its small offset.
    audio_mixer_mix(silent.data(), 2, 0.0f, true);
    EXPECT_EQ(silent, (std::vector<float>(4, 0.0f)));
}

TEST_F(AudioMixer, NinthStartFindsNoVoice) {
    const std::vector<uint8_t> bytes = silent_module();
    // Each start gets a sound of its own and none is stopped, so every voice is taken when the
    // last start is tried.
    for (int i = 0; i < kAudioMixerMaxVoices; ++i) {
        ASSERT_NE(audio_mixer_play(make(bytes), true, 1.0f, nullptr, 0, nullptr), nullptr) << i;
    }
    EXPECT_EQ(audio_mixer_play(make(bytes), true, 1.0f, nullptr, 0, nullptr), nullptr);
}

TEST_F(AudioMixer, StopFreesTheVoiceBeforeItsCallback) {
    audio_mixer_sound_t* sound = make(silent_module());
    audio_mixer_voice_t* voice = audio_mixer_play(sound, true, 1.0f, nullptr, 0, record_stop);
    ASSERT_NE(voice, nullptr);
    audio_mixer_stop(voice);
    EXPECT_EQ(voice->type, AUDIO_MIXER_TYPE_NONE);
    EXPECT_EQ(stopped_sounds, (std::vector<audio_mixer_sound_t*>{sound}));
    EXPECT_EQ(stop_reasons, (std::vector<unsigned>{AUDIO_MIXER_SOUND_STOPPED}));
    // Getting the same pointer back shows that the stopped voice can be used again.
    EXPECT_EQ(audio_mixer_play(sound, true, 1.0f, nullptr, 0, nullptr), voice);
}

TEST_F(AudioMixer, ABrokenModuleLeavesTheVoiceFree) {
    // The reason for a failed start goes to standard output, so it is captured and compared.
    testing::internal::CaptureStdout();
    std::vector<uint8_t> bad = silent_module();
    // Changes the low byte of the version field, turning 0x0104 into 0x0103.
    bad[58] = 3;
    EXPECT_EQ(audio_mixer_play(make(bad), true, 1.0f, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "audio_mixer_play_mod module_load() failed with error: XM format version must be 0x0104!\n");
    // A start after the failure must still find a voice.
    audio_mixer_voice_t* voice = audio_mixer_play(make(silent_module()), true, 1.0f, nullptr, 0, nullptr);
    ASSERT_NE(voice, nullptr);
    audio_mixer_stop(voice);
}

TEST_F(AudioMixer, RefusesRatesAtWhichATickWouldLastNoFrames) {
    // 100 * 5 = 500 is below 255 * 2 = 510. The module's own tempo of 125 would pass, but an
    // effect could raise it to 255.
    audio_mixer_init(100);
    testing::internal::CaptureStdout();
    EXPECT_EQ(audio_mixer_play(make(silent_module()), true, 1.0f, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "audio_mixer_play_mod rate 100 is too low for the module's tempo\n");
    audio_mixer_init(22050);
    testing::internal::CaptureStdout();
    // Here the module's default tempo counts, as it is above 255: 22050 * 5 = 110250 is below
    // 60000 * 2 = 120000.
    EXPECT_EQ(audio_mixer_play(make(silent_module(60000)), true, 1.0f, nullptr, 0, nullptr), nullptr);
    // Ends the capture and drops the text, which is not compared here.
    testing::internal::GetCapturedStdout();
    // At the same rate an ordinary tempo is accepted, so the refusal came from the tempo.
    EXPECT_NE(audio_mixer_play(make(silent_module()), true, 1.0f, nullptr, 0, nullptr), nullptr);
}

TEST_F(AudioMixer, PlaysASlowModuleWithoutOverrunningItsBuffer) {
    tune::Tune t;
    t.channels = 1;
    // A tick now lasts 48000 * 5 / 20 = 12000 frames, far more than one mix of 800, so the voice's
    // buffer must be sized for the tempo. The 40 blocks cover 32000 frames and so reach into a
    // third tick.
    t.tempo = 10;
    tune::Instrument ins;
    tune::Sample s;
    s.frames = tune::synth_wave(0, 32, 4, 16000);
    s.loop_length = 128;
    ins.samples.push_back(s);
    t.instruments.push_back(ins);
    t.add_pattern(4);
    t.patterns[0].at(0, 0, 1) = {49, 1, 0, 0, 0};
    t.sequence = {0};
    audio_mixer_voice_t* voice = audio_mixer_play(make(tune::write_xm(t)), true, 1.0f, nullptr, 0, nullptr);
    ASSERT_NE(voice, nullptr);
    std::vector<float> buffer(800 * 2, 0.0f);
    float peak = 0;
    for (int block = 0; block < 40; ++block) {
        // Mixing adds to the buffer, so without clearing it the blocks would pile up and the peak
        // would mean nothing.
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        audio_mixer_mix(buffer.data(), 800, 0.0f, false);
        for (float x : buffer) {
            peak = std::max(peak, x);
        }
    }
    // Far above the offset of a silent module, so the note was really heard.
    EXPECT_GT(peak, 0.1f);
}

// Nothing in the system makes WAV sounds, but the voice kind exists: a sound
// record built by hand over memalign_alloc floats plays through it.
TEST_F(AudioMixer, WavVoicesRepeatOrFinish) {
    // This sound is built by hand and not kept by the fixture, so each pass destroys its own.
    for (const bool repeat : {false, true}) {
        auto* sound = static_cast<audio_mixer_sound_t*>(std::calloc(1, sizeof(audio_mixer_sound_t)));
        // Three stereo frames holding 0.1 to 0.6, so each position can be told by its value.
        auto* frames = static_cast<float*>(memalign_alloc(16, 3 * 2 * sizeof(float)));
        for (int i = 0; i < 6; ++i) {
            frames[i] = 0.1f * static_cast<float>(i + 1);
        }
        sound->type = AUDIO_MIXER_TYPE_WAV;
        sound->data = frames;
        // Counts frames here, not bytes or floats.
        sound->size = 3;
        stop_reasons.clear();
        audio_mixer_voice_t* voice = audio_mixer_play(sound, repeat, 1.0f, nullptr, 0, record_stop);
        ASSERT_NE(voice, nullptr);
        std::vector<float> buffer(8, 0.0f);
        // Asks for one frame more than the sound has, so the end falls inside the mix: the fourth
        // frame is either the first one again or untouched silence.
        audio_mixer_mix(buffer.data(), 4, 0.0f, false);
        if (repeat) {
            EXPECT_FLOAT_EQ(buffer[6], 0.1f);  // back at the start
            EXPECT_EQ(stop_reasons, (std::vector<unsigned>{AUDIO_MIXER_SOUND_REPEATED}));
            // A repeating voice does not end by itself and must let go of the sound before it is
            // destroyed below.
            audio_mixer_stop(voice);
        } else {
            EXPECT_FLOAT_EQ(buffer[5], 0.6f);
            EXPECT_FLOAT_EQ(buffer[6], 0.0f);
            EXPECT_EQ(stop_reasons, (std::vector<unsigned>{AUDIO_MIXER_SOUND_FINISHED}));
            // A finished voice is already free, so it needs no stop.
            EXPECT_EQ(voice->type, AUDIO_MIXER_TYPE_NONE);
        }
        audio_mixer_destroy(sound);
    }
}
