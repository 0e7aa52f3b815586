#pragma once

#include <map>
#include <memory>
#include <string>

#include "tunora/CatchupMode.h"

namespace mivu::addon {
class PVRChannel;
}

namespace tunora {
class InstanceSettings;
}

namespace tunora::data {

// The add-on's record of one channel. A plain value: copies share nothing
// but the settings object.
class Channel {
 public:
  explicit Channel(std::shared_ptr<InstanceSettings> settings);

  // Copies every field but the settings pointer, which `target` keeps.
  void UpdateTo(Channel& target) const;
  // Fills the host's record; its order and other fields stay as they are.
  void UpdateTo(mivu::addon::PVRChannel& record) const;

  // Catch-up is on, has a mode and a positive number of days.
  bool IsCatchupSupported() const;
  // Every field but the settings pointer back to its default.
  void Reset();

  // Sets the stream URL; for http(s) URLs the "http-user-agent" and
  // "http-referrer" properties move into its header suffix.
  void SetStreamURL(const std::string& url);
  void TryToAddPropertyAsHeader(const std::string& propertyName, const std::string& headerName);
  // An existing property keeps its value.
  void AddProperty(const std::string& name, const std::string& value);
  std::string GetProperty(const std::string& name) const;
  void RemoveProperty(const std::string& name);
  // -1 (unlimited) is kept, other negative values become 0.
  void SetCatchupDays(int days);

  // Builds `catchupSource` for `catchupMode` from the reference URL (else
  // the stream URL) and derives the three timeshift fields; a base URL that
  // fits no rule of the mode turns catch-up off. Running it again on the
  // result gives the same template.
  void ConfigureCatchupMode();
  static std::string GetCatchupModeText(const CatchupMode& mode);

  bool radio = false;
  int uniqueId = 0;
  int channelNumber = 0;
  int subChannelNumber = 0;
  std::string channelName;
  std::string iconPath;
  std::string streamUrl;
  std::string referenceUrl;
  bool hasCatchup = false;
  CatchupMode catchupMode = CatchupMode::DISABLED;
  int catchupDays = 0;
  std::string catchupSource;
  bool catchupTsStream = false;
  bool catchupSupportsTimeshifting = false;
  bool catchupSourceTerminates = false;
  int catchupGranularitySecs = 1;
  int catchupCorrectionSecs = 0;
  std::string jellyfinId;
  std::map<std::string, std::string> properties;
  std::string inputStreamName;
  std::shared_ptr<InstanceSettings> settings;

 private:
  bool GenerateAppendCatchupSource(const std::string& baseUrl);
  void GenerateShiftCatchupSource(const std::string& baseUrl);
  bool GenerateFlussonicCatchupSource(const std::string& baseUrl);
  bool GenerateXtreamCodesCatchupSource(const std::string& baseUrl);
  void DisableCatchup();
  void DeriveTimeshiftFields();
};

}  // namespace tunora::data
