// The listed resampler drivers and the choice among them.
#include <strings.h>

#include "audio/resampler.h"
#include "config/config_userdata.h"
#include "cpu_features.h"

// Handed to the driver's init by retro_resampler_realloc, so a driver can read user settings; the
// sinc and null initialisers ignore it.
const struct resampler_config resampler_config = {
    config_userdata_get_float,  config_userdata_get_int,    config_userdata_get_float_array,
    config_userdata_get_int_array, config_userdata_get_string, config_userdata_free,
};

// The first entry is also the choice for a null name. The closing nullptr lets the list be walked
// without a count.
const retro_resampler_t* const resampler_drivers[] = {&sinc_resampler, &null_resampler, nullptr};

namespace {

// Leaves out the closing nullptr and must change together with the list.
constexpr int kListedDrivers = 2;

// Matches without regard to case, so "SINC" finds "sinc". A name that is not listed falls back to
// sinc instead of failing.
const retro_resampler_t* driver_named(const char* ident) {
    if (ident == nullptr) return resampler_drivers[0];
    for (int i = 0; i < kListedDrivers; ++i) {
        if (strcasecmp(resampler_drivers[i]->ident, ident) == 0) return resampler_drivers[i];
    }
    return &sinc_resampler;
}

}  // namespace

// An index outside the list gives nullptr, so callers can count upwards until they get it.
const retro_resampler_t* audio_resampler_driver_find_handle(int index) {
    return index >= 0 && index < kListedDrivers ? resampler_drivers[index] : nullptr;
}

const char* audio_resampler_driver_find_ident(int index) {
    const retro_resampler_t* driver = audio_resampler_driver_find_handle(index);
    return driver != nullptr ? driver->ident : nullptr;
}

// Reads *handle and *backend first, so both must be set before the first call, to null if there is
// no resampler yet.
bool retro_resampler_realloc(void** handle, const retro_resampler_t** backend, const char* ident,
                             enum resampler_quality quality, double bandwidth_mod) {
    // The old state must go to the driver that made it, before either pointer is replaced. It is
    // gone even if the new init fails.
    if (*handle != nullptr && *backend != nullptr) (*backend)->free(*handle);
    *handle = nullptr;
    // Choosing "null" ends in a false return, since that driver's init gives nullptr.
    const retro_resampler_t* driver = driver_named(ident);
    *handle = driver->init(&resampler_config, bandwidth_mod, quality, cpu_features_get());
    *backend = *handle != nullptr ? driver : nullptr;
    return *handle != nullptr;
}
