// The sound embedded in the core (sound_data.S includes the files that the
// sound builder writes at build time): each effect's interleaved 16-bit
// stereo PCM from wavN_data up to wavN_end, and each music slot's module
// with its length in bytes.
#pragma once

#include <cstdint>

extern "C" {
extern const int16_t wav0_data[], wav0_end[], wav1_data[], wav1_end[], wav2_data[], wav2_end[];
extern const int16_t wav3_data[], wav3_end[], wav4_data[], wav4_end[], wav5_data[], wav5_end[];
extern const int16_t wav6_data[], wav6_end[], wav7_data[], wav7_end[], wav8_data[], wav8_end[];
extern const int16_t wav9_data[], wav9_end[], wav10_data[], wav10_end[], wav11_data[], wav11_end[];
extern const int16_t wav12_data[], wav12_end[], wav13_data[], wav13_end[], wav14_data[], wav14_end[];
extern const int16_t wav15_data[], wav15_end[], wav16_data[], wav16_end[], wav17_data[], wav17_end[];
extern const int16_t wav18_data[], wav18_end[], wav19_data[], wav19_end[], wav20_data[], wav20_end[];

extern const uint8_t SOUND_MUSIC0_XM[], SOUND_MUSIC1_MOD[], SOUND_MUSIC2_MOD[], SOUND_MUSIC3_MOD[];
extern const uint8_t SOUND_MUSIC4_MOD[], SOUND_MUSIC5_XM[], SOUND_MUSIC6_MOD[], SOUND_MUSIC7_XM[];
extern const uint8_t SOUND_MUSIC8_MOD[], SOUND_MUSIC9_XM[], SOUND_MUSIC10_MOD[];
extern const uint32_t SOUND_MUSIC0_XM_len, SOUND_MUSIC1_MOD_len, SOUND_MUSIC2_MOD_len, SOUND_MUSIC3_MOD_len;
extern const uint32_t SOUND_MUSIC4_MOD_len, SOUND_MUSIC5_XM_len, SOUND_MUSIC6_MOD_len, SOUND_MUSIC7_XM_len;
extern const uint32_t SOUND_MUSIC8_MOD_len, SOUND_MUSIC9_XM_len, SOUND_MUSIC10_MOD_len;
}
