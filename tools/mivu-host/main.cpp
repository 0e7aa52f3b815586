// mivu-host: runs one job of the test host, e.g. `mivu-host versions ADDON.so`.

#include <iostream>
#include <string>
#include <vector>

#include "mivuhost/HostOptions.h"
#include "mivuhost/Job.h"

namespace {

int PrintHelp(std::ostream& out, int exitCode) {
  out << "usage: mivu-host JOB ARGUMENTS...\njobs:\n";
  for (const mivu::host::Job& job : mivu::host::AllJobs()) {
    out << "  " << job.usage << "\n      " << job.summary << "\n";
  }
  out << mivu::host::HostOptions::kUsage << "\n";
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return PrintHelp(std::cerr, mivu::host::kUsageError);
  }
  const std::string name = argv[1];
  if (name == "-h" || name == "--help" || name == "help") {
    return PrintHelp(std::cout, 0);
  }
  const mivu::host::Job* job = mivu::host::FindJob(name);
  if (job == nullptr) {
    std::cerr << "mivu-host: unknown job '" << name << "'\n";
    return PrintHelp(std::cerr, mivu::host::kUsageError);
  }
  const mivu::host::JobArguments arguments{std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr};
  const int result = job->run(arguments);
  if (result == mivu::host::kUsageError) {
    std::cerr << "usage: mivu-host " << job->usage << "\n" << mivu::host::HostOptions::kUsage << "\n";
  }
  return result;
}
