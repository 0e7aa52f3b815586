// Built into every program and library of a clang sanitizer build: the
// runtime of clang 14 crashes in the leak check when it reads the dynamic
// thread-local storage of libraries loaded with dlopen (poppler's, through
// the add-ons) on glibc 2.36, so it does not follow that storage. Options
// given in ASAN_OPTIONS come after these and win.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

// fontconfig, which poppler and pango load to find fonts, keeps its
// configuration and font cache for the life of the process; LeakSanitizer
// reads this hook at exit. Weak, so that a program with its own list (the
// svgimage tests) keeps that one; our own leaks still count.
extern "C" __attribute__((visibility("default"), weak, used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
