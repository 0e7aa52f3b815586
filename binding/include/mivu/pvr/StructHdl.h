#pragma once

// The two templates every record wrapper is made of. A wrapper either owns
// its record (created by the add-on or copied from the host's) or borrows the
// host's record, which must then outlive the wrapper and is never changed by
// the wrapper's construction, copying or destruction.

#include <cstring>
#include <utility>

namespace mivu::addon {

// For records without heap texts or arrays. Copying a wrapper copies the
// record into a new owned one.
template <class Wrapper, class Record>
class CStructHdl {
 public:
  // A new owned record, zero-filled; the wrapper sets the type's defaults.
  CStructHdl() : m_cStructure(new Record()), m_owner(true) {}
  // Borrows the host's record.
  explicit CStructHdl(Record* record) : m_cStructure(record), m_owner(false) {}
  explicit CStructHdl(const Record* record) : CStructHdl(const_cast<Record*>(record)) {}

  CStructHdl(const CStructHdl& other) : m_cStructure(new Record()), m_owner(true) {
    std::memcpy(m_cStructure, other.m_cStructure, sizeof(Record));
  }
  CStructHdl(CStructHdl&& other) noexcept
      : m_cStructure(std::exchange(other.m_cStructure, nullptr)),
        m_owner(std::exchange(other.m_owner, false)) {}
  CStructHdl& operator=(CStructHdl other) noexcept {
    std::swap(m_cStructure, other.m_cStructure);
    std::swap(m_owner, other.m_owner);
    return *this;
  }
  virtual ~CStructHdl() {
    if (m_owner) {
      delete m_cStructure;
    }
  }

  Record* GetCStructure() { return m_cStructure; }
  const Record* GetCStructure() const { return m_cStructure; }
  bool IsOwner() const { return m_owner; }

  // Hands the record to the host: the wrapper keeps pointing at it but will
  // no longer release it.
  Record* ReleaseToHost() {
    m_owner = false;
    return m_cStructure;
  }

 protected:
  Record* m_cStructure;
  bool m_owner;
};

// For records with heap texts or arrays. Wrapper must provide
//   static void AllocResources(const Record* source, Record* target);
//   static void FreeResources(Record* record);
// Copying a wrapper copies the whole record into a new owned one and then
// replaces every heap text and array of the copy by a deep copy; destroying
// an owning wrapper releases them and the record.
template <class Wrapper, class Record>
class DynamicCStructHdl {
 public:
  DynamicCStructHdl() : m_cStructure(new Record()), m_owner(true) {}
  explicit DynamicCStructHdl(Record* record) : m_cStructure(record), m_owner(false) {}
  explicit DynamicCStructHdl(const Record* record)
      : DynamicCStructHdl(const_cast<Record*>(record)) {}

  DynamicCStructHdl(const DynamicCStructHdl& other)
      : m_cStructure(DeepCopy(other.m_cStructure)), m_owner(true) {}
  DynamicCStructHdl(DynamicCStructHdl&& other) noexcept
      : m_cStructure(std::exchange(other.m_cStructure, nullptr)),
        m_owner(std::exchange(other.m_owner, false)) {}
  DynamicCStructHdl& operator=(DynamicCStructHdl other) noexcept {
    std::swap(m_cStructure, other.m_cStructure);
    std::swap(m_owner, other.m_owner);
    return *this;
  }
  virtual ~DynamicCStructHdl() {
    if (m_owner && m_cStructure != nullptr) {
      Wrapper::FreeResources(m_cStructure);
      delete m_cStructure;
    }
  }

  Record* GetCStructure() { return m_cStructure; }
  const Record* GetCStructure() const { return m_cStructure; }
  bool IsOwner() const { return m_owner; }

  // Hands the record and its heap data to the host, which releases them
  // through the matching free function.
  Record* ReleaseToHost() {
    m_owner = false;
    return m_cStructure;
  }

  // A new record with the bytes of `source` and deep copies of its heap data.
  static Record* DeepCopy(const Record* source) {
    Record* target = new Record();
    std::memcpy(target, source, sizeof(Record));
    Wrapper::AllocResources(source, target);
    return target;
  }

 protected:
  Record* m_cStructure;
  bool m_owner;
};

}  // namespace mivu::addon
