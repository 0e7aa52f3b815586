// The format loaders behind module_load. Each returns a playable module or
// null with the reason in message (left as it was when memory ran out).
#pragma once

#include "tracker/module.h"

struct module* xm_load(const module_data* data, char* message);
struct module* s3m_load(const module_data* data, char* message);
struct module* mod_load(const module_data* data, char* message);
