// location-bench [RUNS]
// How a location is shown (ShownLocation) beside libcurl's own URL parser
// (curl_url_set as a connection reads a URL) on long URLs of one parameter
// written over and over, as a provider or an attacker may send them: each
// at 100 KB and at 400 KB, the median of RUNS runs (default 5). Prints both
// times, their ratio, and how much longer the rule takes on the text four
// times as long (goal: at most 8x; in proportion to the length it is 4x,
// and a rule that reads the rest of the text again for each parameter
// takes 16x).
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mivu/tools/ShownLocation.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Form {
  const char* name;
  const char* head;
  const char* parameter;
};

constexpr Form kForms[] = {
    {"stray '%' behind ';'", "http://h/x", ";a=%zz"},
    {"escape in a value over '?'", "http://h/x", "?x=%25"},
    {"escaped values", "http://h/x?", "a=%41&"},
    {"nested locations", "http://h/x?", "next=http://u:p@h/&"},
};

std::string Written(const Form& form, size_t bytes) {
  std::string text = form.head;
  while (text.size() < bytes) text += form.parameter;
  return text;
}

template <class Read>
double MedianSeconds(int runs, Read read) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    read();
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

double RuleSeconds(const std::string& text, int runs) {
  return MedianSeconds(runs, [&] {
    if (mivu::tools::ShownLocation(text).empty()) std::abort();
  });
}

double CurlSeconds(const std::string& text, int runs) {
  return MedianSeconds(runs, [&] {
    CURLU* url = curl_url();
    if (url == nullptr) std::abort();
    curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME);
    curl_url_cleanup(url);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  constexpr size_t kShort = 100 * 1000;
  constexpr size_t kLong = 4 * kShort;
  double worstGrowth = 0;
  std::printf("%-28s %6s %12s %12s %7s\n", "form", "KB", "rule ms", "libcurl ms", "ratio");
  for (const Form& form : kForms) {
    double shortRule = 0;
    for (const size_t bytes : {kShort, kLong}) {
      const std::string text = Written(form, bytes);
      const double rule = RuleSeconds(text, runs);
      const double curl = CurlSeconds(text, runs);
      std::printf("%-28s %6zu %12.3f %12.3f %7.2f\n", form.name, bytes / 1000, rule * 1000, curl * 1000, rule / curl);
      if (bytes == kShort) {
        shortRule = rule;
      } else {
        worstGrowth = std::max(worstGrowth, rule / shortRule);
      }
    }
  }
  std::printf("rule's time on 400 KB against 100 KB, the most of any form: %.1fx (goal: at most 8x)\n", worstGrowth);
  return 0;
}
