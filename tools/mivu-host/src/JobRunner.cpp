/*
 * Carries the steps that jobs share around their own work: parse the options, check the remaining
 * words, make and fill the host, echo its log, run a body and return its exit code.
 * RunOnOneInstance narrows RunOnInstances to one id, and that in turn runs inside RunWithHost, so
 * both keep the same order and report the same errors. Wrong options or words end with kUsageError
 * before a host exists; later failures of these steps end with 1.
 */
#include "JobRunner.h"

#include <mivu/tools/ControlEscapes.h>

#include <memory>
#include <ostream>

#include "mivuhost/LoadedAddon.h"

namespace mivu::host {

int UsageError(const JobArguments& arguments, const std::string& error) {
  arguments.err << "mivu-host: " << error << "\n";
  return kUsageError;
}

std::string WordCountError(const char* job, const char* expected, size_t got) {
  // Just the count 1 takes the singular: "got 0 words", "got 1 word".
  return std::string(job) + " takes " + expected + ", got " + std::to_string(got) + (got == 1 ? " word" : " words");
}

int RunWithHost(const std::vector<std::string>& hostWords, const WordsFit& fit, std::ostream& echo,
                const JobArguments& arguments, const HostBody& body) {
  HostOptions options;
  std::string error;
  if (!HostOptions::Parse(hostWords, options, error)) {
    return UsageError(arguments, error);
  }
  if (const std::string problem = fit(options.positional); !problem.empty()) {
    return UsageError(arguments, problem);
  }
  Host host(options.config);
  // The error names a file (as a location is shown) and may quote its text.
  if (!options.Apply(host, error)) {
    arguments.err << "mivu-host: " << tools::EscapeControlCharacters(error) << "\n";
    return 1;
  }
  // Set after Apply, so what the host logs while it is being filled is not echoed.
  if (options.showLog) {
    host.Log().SetEcho(&echo, options.verbose ? ADDON_LOG_DEBUG : ADDON_LOG_INFO);
  }
  const int result = body(host, options);
  host.Log().SetEcho(nullptr);
  return result;
}

int RunOnOneInstance(const OneInstance& target, const std::vector<std::string>& hostWords, const JobWords& words,
                     const JobArguments& arguments, const OneInstanceBody& body) {
  const auto fit = [&words](const std::vector<std::string>& positional) {
    return positional.size() == words.count ? std::string() : WordCountError(words.job, words.names, positional.size());
  };
  // One id gives exactly one instance, and a refused one ends the job before the body, so front()
  // is there and not null.
  return RunOnInstances(target, {target.id}, hostWords, fit, arguments,
                        [&](const std::vector<std::unique_ptr<AddonInstance>>& instances, Host& host,
                            const HostOptions& options) { return body(*instances.front(), host, options); });
}

int RunOnInstances(const OneInstance& target, const std::vector<std::string>& ids,
                   const std::vector<std::string>& hostWords, const WordsFit& fit, const JobArguments& arguments,
                   const InstancesBody& body) {
  return RunWithHost(hostWords, fit, arguments.err, arguments, [&](Host& host, const HostOptions& options) {
    std::unique_ptr<LoadedAddon> addon = StartAddon(target.addonPath, host, arguments.out, arguments.err);
    if (!addon) {
      return 1;
    }
    // Declared after the add-on, so the instances are destroyed before it on each return, also
    // when a later id is refused.
    std::vector<std::unique_ptr<AddonInstance>> instances;
    for (const std::string& id : ids) {
      ADDON_STATUS status = ADDON_STATUS_FAILED;
      instances.push_back(addon->CreateInstance(target.kind, id, status));
      if (!instances.back()) {
        arguments.err << "mivu-host: the add-on refused " << target.kindName << " instance: " << StatusName(status)
                      << "\n";
        return 1;
      }
    }
    return body(instances, host, options);
  });
}

}  // namespace mivu::host
