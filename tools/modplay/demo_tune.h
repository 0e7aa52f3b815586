// "Mivu Groove", the project's own little demo tune: synthesised samples
// and notes of our own, in a form every module format can hold.
#pragma once

#include "tune_writer.h"

tune::Tune make_demo_tune();
