// The engine memory `m` and its checked, little-endian accessors.
//
// `m` is one static block of layout::kEngineMemorySize bytes that lives as
// long as the loaded core. It starts as the engine image built into the core.
// Offsets can come from outside input (a restored save state holds offsets
// and counts), so every access is checked against the size of `m`: a read
// outside answers 0 and a write outside is dropped; both count a fault and
// log an error line. Nothing outside `m` is ever touched.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine_field.h"
#include "engine_layout.h"

namespace blastra {

// The start of `m`. Valid for the life of the loaded core.
uint8_t* engine_memory();

// The engine image as built into the core: never written.
const uint8_t* engine_image();
uint32_t engine_image_size();

// Copies the pristine image over `m` and clears the fault count.
void engine_memory_reset();

// Accesses refused because they reached outside `m` since the last reset.
uint32_t engine_memory_faults();

// Records one refused access of `size` bytes at `offset` (logs it).
void engine_memory_fault(uint64_t offset, uint64_t size);

// A pointer to `size` bytes at `offset`, or null (a fault) when they do not
// lie wholly inside `m`. For bulk copies; the pointer is valid as `m` is.
uint8_t* engine_span(uint64_t offset, uint64_t size);

// Byte order of a little-endian value on this host.
template <typename U>
U little_endian(U raw) {
  if constexpr (std::endian::native == std::endian::big && sizeof(U) == 2) return __builtin_bswap16(raw);
  if constexpr (std::endian::native == std::endian::big && sizeof(U) == 4) return __builtin_bswap32(raw);
  return raw;
}

template <typename T>
T peek(uint64_t offset) {
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
  using U = std::make_unsigned_t<T>;
  uint8_t* bytes = engine_span(offset, sizeof(T));
  if (bytes == nullptr) return 0;
  U raw;
  std::memcpy(&raw, bytes, sizeof(T));
  return static_cast<T>(little_endian(raw));
}

template <typename T>
void poke(uint64_t offset, T value) {
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
  using U = std::make_unsigned_t<T>;
  uint8_t* bytes = engine_span(offset, sizeof(T));
  if (bytes == nullptr) return;
  U raw = little_endian(static_cast<U>(value));
  std::memcpy(bytes, &raw, sizeof(T));
}

template <typename T>
T get(Var<T> var) {
  return peek<T>(var.offset);
}

template <typename T, typename V>
void set(Var<T> var, V value) {
  poke<T>(var.offset, static_cast<T>(value));
}

template <typename T, uint32_t N>
T get(Table<T, N> table, uint64_t index) {
  return peek<T>(table.at(index));
}

template <typename T, uint32_t N, typename V>
void set(Table<T, N> table, uint64_t index, V value) {
  poke<T>(table.at(index), static_cast<T>(value));
}

// Byte `index` of an area (grids, texts, palettes).
inline uint8_t get(Area area, uint64_t index) { return peek<uint8_t>(area.offset + index); }
inline void set(Area area, uint64_t index, uint8_t value) { poke<uint8_t>(area.offset + index, value); }

// Bulk forms; each refuses (a fault, nothing copied) a range that leaves `m`.
void fill_bytes(uint64_t offset, uint8_t value, uint64_t size);
void copy_bytes(uint64_t destination, uint64_t source, uint64_t size);
inline void clear_area(Area area) { fill_bytes(area.offset, 0, area.size); }

}  // namespace blastra
