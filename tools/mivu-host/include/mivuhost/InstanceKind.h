#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace mivu::host {

class Host;

// The kind record of one instance (the host's record of its instance kind,
// with the tables it points to). Lives from before the add-on creates the
// instance until after it destroyed it.
class KindRecord {
 public:
  virtual ~KindRecord() = default;
  // The record to put in MIVU_ADDON_INSTANCE_STRUCT::kind.
  virtual void* Record() = 0;
};

// The host side of one instance kind. Registered in src/kinds.def.
class InstanceKind {
 public:
  virtual ~InstanceKind() = default;
  virtual uint32_t Type() const = 0;
  // The kind's name on mivu-host's command line ("pvr", "vfs", ...).
  virtual const char* Name() const = 0;
  // A fresh kind record for one instance of this kind served by `host`.
  virtual std::unique_ptr<KindRecord> MakeRecord(Host& host) const = 0;
};

// The registered kind of an instance type, or null: an instance of a type
// without a kind gets no kind record.
const InstanceKind* FindInstanceKind(uint32_t type);
// The registered kind of that name, or null.
const InstanceKind* FindInstanceKindByName(const std::string& name);
// "pvr (107), vfs (110), ...": every registered kind, for usage texts.
std::string InstanceKindList();

}  // namespace mivu::host
