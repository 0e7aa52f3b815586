// Built into every program and library of a clang sanitizer build: the
// runtime of clang 14 crashes in the leak check when it reads the dynamic
// thread-local storage of libraries loaded with dlopen (poppler's, through
// the add-ons) on glibc 2.36, so it does not follow that storage. Options
// given in ASAN_OPTIONS come after these and win.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
