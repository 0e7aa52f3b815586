#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <iosfwd>
#include <string>
#include <vector>

#include "mivuhost/AddonInstance.h"
#include "mivuhost/Host.h"
#include "mivuhost/HostOptions.h"
#include "mivuhost/Job.h"

namespace mivu::host {

// The one instance a job drives, and what it says when the add-on refuses it.
struct OneInstance {
  std::string addonPath;
  uint32_t kind;
  const char* id;
  // "a virtual-file-system", "an image-decoder": for the refusal line.
  const char* kindName;
};

// The job's own work on the created instance; returns the exit code.
using OneInstanceBody = std::function<int(AddonInstance& instance, Host& host, const HostOptions& options)>;
// The job's own work on the created instances, in the order of their ids.
using InstancesBody = std::function<int(const std::vector<std::unique_ptr<AddonInstance>>& instances, Host& host,
                                        const HostOptions& options)>;

// Prints "mivu-host: <error>" to err and returns kUsageError.
int UsageError(const JobArguments& arguments, const std::string& error);

// "versions takes one ADDON.so, got 2 words": the error when a job gets
// the wrong number of words.
std::string WordCountError(const char* job, const char* expected, size_t got);

// Why a job's words that are not host options are not the ones it takes;
// empty when they are.
using WordsFit = std::function<std::string(const std::vector<std::string>& positional)>;
// The job's own work on the seeded host; returns the exit code.
using HostBody = std::function<int(Host& host, const HostOptions& options)>;

// Parses `hostWords` as host options (usage error when they are wrong or
// `fit` refuses the other words), makes and seeds the host (exit 1 when a
// file cannot be read), echoes its log to `echo` unless quiet and runs
// `body`. The echo stops once `body` has returned, so whatever its locals log
// while they are destroyed is echoed too.
int RunWithHost(const std::vector<std::string>& hostWords, const WordsFit& fit, std::ostream& echo,
                const JobArguments& arguments, const HostBody& body);

// The words a job takes besides the host options: `count` of them, named
// `names` ("FILE.pdf OUTDIR") for the error when they do not fit.
struct JobWords {
  const char* job;
  size_t count;
  const char* names;
};

// Through RunWithHost with exactly the job's other words and the log echoed
// to err: starts the add-on, creates the instance and runs `body` on it; the
// instance and the add-on are destroyed before the echo stops. Exit 1 when
// the add-on does not start or refuses the instance.
int RunOnOneInstance(const OneInstance& target, const std::vector<std::string>& hostWords, const JobWords& words,
                     const JobArguments& arguments, const OneInstanceBody& body);

// The same with an instance for each of `ids` (target.id is not used) and
// the job's other words checked by `fit`.
int RunOnInstances(const OneInstance& target, const std::vector<std::string>& ids,
                   const std::vector<std::string>& hostWords, const WordsFit& fit, const JobArguments& arguments,
                   const InstancesBody& body);

}  // namespace mivu::host
