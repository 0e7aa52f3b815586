// Memory that libraries below librsvg keep for the life of the process or
// lose on their own: fontconfig's configuration and font sets, which pango
// loads once for text and never frees, and libxml2's copies of entity
// values that librsvg's parser does not hand back. LeakSanitizer reads this
// hook of svgimage-tests, the test program that calls librsvg directly; our
// own leaks still count.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:xmlParseEntityValue\n";
}
