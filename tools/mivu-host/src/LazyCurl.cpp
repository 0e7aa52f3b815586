// libcurl is opened on the host's first HTTP request instead of at start, as
// a media center loads its network library when it first needs it: most jobs
// (pdf, svg, vfs, versions) never make a request, and the library's tree
// (TLS, Kerberos, LDAP, SSH: some thirty files) cost every start tens of
// milliseconds of mapping and relocation. The functions below carry
// libcurl's own names, so the HTTP code calls libcurl as usual, and forward
// to the library once it is open. When it cannot be opened (logged once on
// standard error) they answer as libcurl does for a handle it cannot make:
// no handle, CURLE_FAILED_INIT.

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

// The variadic functions must keep the parameters curl.h declares, an enum
// last before the values; clang objects to va_start after an enum (it
// promotes to int), which is how libcurl, written in C, reads them too.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif

namespace {

struct CurlLibrary {
  decltype(&curl_global_init) globalInit;
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_info_read) multiInfoRead;
  decltype(&curl_multi_poll) multiPoll;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Opened once and kept for the life of the process; null when the library
// or one of its functions is missing.
const CurlLibrary* Library() {
  static const CurlLibrary* const loaded = []() -> const CurlLibrary* {
    void* library = dlopen(MIVU_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    static CurlLibrary functions;
    if (library != nullptr && Find(library, "curl_global_init", functions.globalInit) &&
        Find(library, "curl_easy_init", functions.easyInit) &&
        Find(library, "curl_easy_cleanup", functions.easyCleanup) &&
        Find(library, "curl_easy_setopt", functions.easySetopt) &&
        Find(library, "curl_easy_getinfo", functions.easyGetinfo) &&
        Find(library, "curl_easy_strerror", functions.easyStrerror) &&
        Find(library, "curl_multi_init", functions.multiInit) &&
        Find(library, "curl_multi_cleanup", functions.multiCleanup) &&
        Find(library, "curl_multi_add_handle", functions.multiAddHandle) &&
        Find(library, "curl_multi_remove_handle", functions.multiRemoveHandle) &&
        Find(library, "curl_multi_perform", functions.multiPerform) &&
        Find(library, "curl_multi_info_read", functions.multiInfoRead) &&
        Find(library, "curl_multi_poll", functions.multiPoll) &&
        Find(library, "curl_slist_append", functions.slistAppend) &&
        Find(library, "curl_slist_free_all", functions.slistFreeAll)) {
      return &functions;
    }
    std::fprintf(stderr, "mivu-host: cannot use %s for HTTP: %s\n", MIVU_CURL_LIBRARY,
                 library == nullptr ? dlerror() : "a function is missing");
    return nullptr;
  }();
  return loaded;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  const CurlLibrary* curl = Library();
  return curl != nullptr ? curl->globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const CurlLibrary* curl = Library();
  return curl != nullptr ? curl->easyInit() : nullptr;
}

// A handle exists only when the library is open, so the calls on a handle
// below need no check of their own beyond a null handle.
void curl_easy_cleanup(CURL* easy) {
  if (easy != nullptr) {
    Library()->easyCleanup(easy);
  }
}

// An option's value is a long, an object or function pointer, or a
// curl_off_t, as its number's range tells (libcurl reads it the same way).
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
  if (easy == nullptr) {
    return CURLE_BAD_FUNCTION_ARGUMENT;
  }
  const auto setopt = Library()->easySetopt;
  va_list values;
  va_start(values, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = setopt(easy, option, va_arg(values, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    result = setopt(easy, option, va_arg(values, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    result = setopt(easy, option, va_arg(values, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    result = setopt(easy, option, va_arg(values, curl_off_t));
  } else {
    result = setopt(easy, option, va_arg(values, void*));
  }
  va_end(values);
  return result;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
  if (easy == nullptr) {
    return CURLE_BAD_FUNCTION_ARGUMENT;
  }
  va_list values;
  va_start(values, info);
  void* target = va_arg(values, void*);
  va_end(values);
  return Library()->easyGetinfo(easy, info, target);
}

const char* curl_easy_strerror(CURLcode code) {
  const CurlLibrary* curl = Library();
  return curl != nullptr ? curl->easyStrerror(code) : "libcurl cannot be loaded";
}

CURLM* curl_multi_init() {
  const CurlLibrary* curl = Library();
  return curl != nullptr ? curl->multiInit() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  return multi != nullptr ? Library()->multiCleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
  return multi != nullptr ? Library()->multiAddHandle(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
  return multi != nullptr ? Library()->multiRemoveHandle(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  return multi != nullptr ? Library()->multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  return multi != nullptr ? Library()->multiInfoRead(multi, left) : nullptr;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned int count, int milliseconds, int* events) {
  return multi != nullptr ? Library()->multiPoll(multi, extra, count, milliseconds, events) : CURLM_BAD_HANDLE;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const CurlLibrary* curl = Library();
  return curl != nullptr ? curl->slistAppend(list, text) : nullptr;
}

// A list exists only when the library is open.
void curl_slist_free_all(curl_slist* list) {
  if (list != nullptr) {
    Library()->slistFreeAll(list);
  }
}

}  // extern "C"
