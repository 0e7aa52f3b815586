#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mivu::host {

// Exit code of a job whose arguments are wrong; the program then prints the
// job's usage.
constexpr int kUsageError = 2;

struct JobArguments {
  // The words after the job name.
  std::vector<std::string> words;
  std::ostream& out;
  std::ostream& err;
};

struct Job {
  const char* name;
  int (*run)(const JobArguments& arguments);
  const char* usage;
  const char* summary;
};

// The jobs of src/jobs.def, in order.
const std::vector<Job>& AllJobs();
const Job* FindJob(const std::string& name);

}  // namespace mivu::host
