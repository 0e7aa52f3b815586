/*
 * Builds the table of jobs from jobs.def, included once to declare the functions and once to fill
 * the table, and looks jobs up by name.
 */
#include "mivuhost/Job.h"

namespace mivu::host {

#define MIVU_HOST_JOB(name, function, usage, summary) int function(const JobArguments& arguments);
#include "jobs.def"
#undef MIVU_HOST_JOB

const std::vector<Job>& AllJobs() {
  static const std::vector<Job> jobs = {
#define MIVU_HOST_JOB(name, function, usage, summary) {#name, &function, usage, summary},
#include "jobs.def"
#undef MIVU_HOST_JOB
  };
  return jobs;
}

const Job* FindJob(const std::string& name) {
  for (const Job& job : AllJobs()) {
    if (name == job.name) {
      return &job;
    }
  }
  return nullptr;
}

}  // namespace mivu::host
