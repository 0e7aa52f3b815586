/*
 * Chooses a loader from the signature in the data and frees modules, including ones a loader gave
 * up halfway.
 */
#include <cstdlib>

#include "module_data_reader.h"
#include "module_loaders.h"
#include "tracker/module.h"

const char IBXM_VERSION[] = "ibxm/ac mod/xm/s3m replay 20191214";

struct module* module_load(const module_data* data, char* message) {
    if (data_text_equals(data, 0, "Extended Module:")) {
        return xm_load(data, message);
    }
    if (data_text_equals(data, 44, "SCRM")) {
        return s3m_load(data, message);
    }
    // The fallback: data with neither signature goes to this loader, which must turn down what it
    // cannot read.
    return mod_load(data, message);
}

void dispose_module(module* mod) {
    if (!mod) {
        return;
    }
    std::free(mod->default_panning);
    std::free(mod->sequence);
    // Modules start zeroed, so an array not yet allocated is null here even though its count may
    // already be set.
    if (mod->patterns) {
        for (int32_t i = 0; i < mod->num_patterns; ++i) {
            std::free(mod->patterns[i].notes);
        }
        std::free(mod->patterns);
    }
    if (mod->instruments) {
        // Runs up to and including num_instruments, because instrument 0 comes on top of the
        // count.
        for (int32_t i = 0; i <= mod->num_instruments; ++i) {
            instrument* ins = &mod->instruments[i];
            if (ins->samples) {
                for (int32_t s = 0; s < ins->num_samples; ++s) {
                    std::free(ins->samples[s].data);
                }
                std::free(ins->samples);
            }
        }
        std::free(mod->instruments);
    }
    std::free(mod);
}
