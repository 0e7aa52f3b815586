// topshelf-dump: runs the Top Shelf provider the way the home screen does
// and prints the shelf it answers as JSON.
#include <json/writer.h>

#include <iostream>
#include <memory>
#include <vector>

#include "CommandLine.h"
#include "EmptyShelfReason.h"
#include "ServiceProvider.h"
#include "ShelfJson.h"

// Returns 2 for refused arguments, 1 when standard output failed or an empty shelf was caused by
// an unreadable property list, and 0 otherwise. An empty shelf with an ordinary reason, such as a
// missing file, therefore still counts as success.
int main(int argc, char** argv) {
  mivu::tools::CommandLineResult command = mivu::tools::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (command.helpAsked) {
    std::cout << mivu::tools::kTopShelfDumpUsage;
    return 0;
  }
  if (!command.environment) {
    std::cerr << "topshelf-dump: " << command.error << "\n" << mivu::tools::kTopShelfDumpUsage;
    return 2;
  }
  mivu::topshelf::ServiceProvider provider(*command.environment);
  const std::vector<mivu::platform::ContentItem> items = provider.topShelfItems();
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  builder["emitUTF8"] = true;
  std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
  writer->write(mivu::tools::ShelfToJson(provider.topShelfStyle(), items), &std::cout);
  std::cout << "\n";
  bool readable = true;
  // The reason goes to standard error, so standard output holds nothing but the JSON and stays
  // parseable.
  if (items.empty()) {
    const mivu::tools::EmptyShelfReason reason = mivu::tools::WhyTheShelfIsEmpty(*command.environment);
    std::cerr << "topshelf-dump: the shelf is empty: " << reason.text << "\n";
    readable = !reason.unreadable;
  }
  return std::cout.good() && readable ? 0 : 1;
}
