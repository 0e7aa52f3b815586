// mivu-host: runs one job of the test host, e.g. `mivu-host versions ADDON.so`.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "mivuhost/HostOptions.h"
#include "mivuhost/InstanceKind.h"
#include "mivuhost/Job.h"

namespace {

void PrintOptionsAndKinds(std::ostream& out) {
  out << mivu::host::HostOptions::kUsage << "\ninstance kinds: " << mivu::host::InstanceKindList() << "\n";
}

// The caller picks the stream and the exit code, so one text serves both a help request (standard
// output, 0) and a usage mistake (standard error, kUsageError).
int PrintHelp(std::ostream& out, int exitCode) {
  out << "usage: mivu-host JOB ARGUMENTS...\njobs:\n";
  for (const mivu::host::Job& job : mivu::host::AllJobs()) {
    out << "  " << job.usage << "\n      " << job.summary << "\n";
  }
  PrintOptionsAndKinds(out);
  return exitCode;
}

int PrintJobHelp(const mivu::host::Job& job, std::ostream& out, int exitCode) {
  out << "usage: mivu-host " << job.usage << "\n  " << job.summary << "\n";
  PrintOptionsAndKinds(out);
  return exitCode;
}

bool IsHelpOption(const std::string& word) { return word == "-h" || word == "--help"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return PrintHelp(std::cerr, mivu::host::kUsageError);
  }
  const std::string name = argv[1];
  if (IsHelpOption(name) || name == "help") {
    return PrintHelp(std::cout, 0);
  }
  const mivu::host::Job* job = mivu::host::FindJob(name);
  if (job == nullptr) {
    std::cerr << "mivu-host: unknown job '" << name << "'\n";
    return PrintHelp(std::cerr, mivu::host::kUsageError);
  }
  // Only the words behind the job name go to the job; without any, both ends are equal and the
  // vector is empty.
  const std::vector<std::string> words(argv + 2, argv + argc);
  // A help option at any place behind the job name wins over running the job, even where it stands
  // as another option's value.
  if (std::any_of(words.begin(), words.end(), IsHelpOption)) {
    return PrintJobHelp(*job, std::cout, 0);
  }
  const mivu::host::JobArguments arguments{words, std::cout, std::cerr};
  const int result = job->run(arguments);
  // The job's usage follows whatever the job has printed itself; the result still becomes the exit
  // code.
  if (result == mivu::host::kUsageError) {
    PrintJobHelp(*job, std::cerr, result);
  }
  return result;
}
