// The pass's chunk files: one run of a level's bits each, written beside and renamed into place.
#pragma once

#include <cstdint>
#include <string>

namespace kanji::strong {

// Sets a chunk, a multiple of 64; a level of N sets has ceil(N / this) chunks.
inline constexpr std::uint64_t kChunkSets = std::uint64_t{1} << 28;

// A chunk file is this header, nine little-endian 64-bit words, then the
// chunk's bits as words. `check` mixes every word of the bits, so a file
// that was cut short or changed is refused.
struct ChunkHeader {
  std::uint64_t magic;
  std::uint64_t size;
  std::uint64_t chunk;
  std::uint64_t begin;
  std::uint64_t end;
  std::uint64_t wins;
  std::uint64_t children;
  std::uint64_t check;
  std::uint64_t microseconds;  // spent computing it
};

inline constexpr std::uint64_t kChunkMagic = 0x3156533144474B4BU;  // "KKGD1SV1" read backwards

std::uint64_t mix_words(const std::uint64_t* words, std::uint64_t count);

// DIR/size-KK/chunk-CCCCC.bits
std::string chunk_path(const std::string& dir, int size, std::uint64_t chunk);

// Writes DIR/.../chunk.bits.part, then renames it to the chunk's name.
// Gives false with `error` set when a write, the close or the rename fails.
bool write_chunk(const std::string& dir, const ChunkHeader& header, const std::uint64_t* words, std::string& error);

// Reads the chunk into `words` (ceil((end - begin) / 64) of them) when its
// file exists and its header matches size, chunk, begin and end. Gives false
// with `error` empty when there is no such file, and with `error` set when
// the file is there but unreadable or wrong.
bool read_chunk(const std::string& dir, ChunkHeader& header, std::uint64_t* words, std::string& error);

// Writes a text file the same way: beside, then renamed.
bool write_text_file(const std::string& path, const std::string& text, std::string& error);

}  // namespace kanji::strong
