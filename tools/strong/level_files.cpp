// Reading and writing chunk files, every call's result checked.
#include "tools/strong/level_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kanji::strong {

namespace {

constexpr std::uint64_t kHeaderWords = sizeof(ChunkHeader) / sizeof(std::uint64_t);
// Pins the header to nine words with no padding, so writing and reading the struct as raw bytes
// matches the file layout.
static_assert(sizeof(ChunkHeader) == 9 * sizeof(std::uint64_t));

// Rounds the bit count up to whole words, for example begin 0 and end 100 gives (100 + 63) / 64 =
// 2 words; it expects end to be at least begin.
std::uint64_t word_count(const ChunkHeader& header) { return (header.end - header.begin + 63) / 64; }

// Reads errno, so it must run right after the failing call, before anything else can change it.
std::string reason() { return std::strerror(errno); }

bool make_parent(const std::string& path, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), code);
  if (code) error = "cannot make the directory of " + path + ": " + code.message();
  return !code;
}

// Writes `bytes` to `path`.part and renames it to `path`.
bool write_beside(const std::string& path, const void* first, std::size_t first_bytes, const void* second,
                  std::size_t second_bytes, std::string& error) {
  if (!make_parent(path, error)) return false;
  const std::string fresh = path + ".part";
  std::FILE* out = std::fopen(fresh.c_str(), "wb");
  if (out == nullptr) {
    error = "cannot open " + fresh + ": " + reason();
    return false;
  }
  // The second buffer is written only when it has bytes, so write_text_file can pass a null
  // pointer with zero length.
  const bool written = std::fwrite(first, 1, first_bytes, out) == first_bytes &&
                       (second_bytes == 0 || std::fwrite(second, 1, second_bytes, out) == second_bytes);
  // The write's errno is saved before fclose, which could overwrite it.
  const std::string write_reason = written ? "" : reason();
  // fclose runs even after a failed write; if only the close fails, its own errno is reported.
  if (std::fclose(out) != 0 || !written) {
    error = "cannot write " + fresh + ": " + (written ? reason() : write_reason);
    return false;
  }
  // Renaming happens only after a complete write and close, so a failure leaves just the .part
  // file behind.
  if (std::rename(fresh.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + fresh + " to " + path + ": " + reason();
    return false;
  }
  return true;
}

}  // namespace

// Folds the words in order, so reordering them changes the result; with count 0 it returns the
// starting constant.
std::uint64_t mix_words(const std::uint64_t* words, std::uint64_t count) {
  std::uint64_t hash = 0x9E3779B97F4A7C15U;
  for (std::uint64_t i = 0; i < count; ++i) {
    hash ^= words[i] + 0x9E3779B97F4A7C15U + (hash << 6) + (hash >> 2);
    hash *= 0xBF58476D1CE4E5B9U;
  }
  return hash;
}

std::string chunk_path(const std::string& dir, int size, std::uint64_t chunk) {
  char name[64];
  // For example, size 7 and chunk 42 give size-07/chunk-00042.bits.
  std::snprintf(name, sizeof name, "size-%02d/chunk-%05llu.bits", size, static_cast<unsigned long long>(chunk));
  return dir + "/" + name;
}

bool write_chunk(const std::string& dir, const ChunkHeader& header, const std::uint64_t* words, std::string& error) {
  return write_beside(chunk_path(dir, static_cast<int>(header.size), header.chunk), &header, sizeof header, words,
                      static_cast<std::size_t>(word_count(header)) * sizeof(std::uint64_t), error);
}

bool read_chunk(const std::string& dir, ChunkHeader& header, std::uint64_t* words, std::string& error) {
  error.clear();
  const std::string path = chunk_path(dir, static_cast<int>(header.size), header.chunk);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    // A missing file returns false with the error left empty, which tells callers the chunk is not
    // yet written.
    if (errno != ENOENT) error = "cannot open " + path + ": " + reason();
    return false;
  }
  ChunkHeader found{};
  const std::uint64_t words_expected = word_count(header);
  bool ok = std::fread(&found, sizeof found, 1, in) == 1;
  ok = ok && found.magic == kChunkMagic && found.size == header.size && found.chunk == header.chunk &&
       found.begin == header.begin && found.end == header.end;
  ok = ok && std::fread(words, sizeof(std::uint64_t), static_cast<std::size_t>(words_expected), in) == words_expected;
  // One more fgetc must reach EOF, so a file with trailing bytes is refused.
  ok = ok && std::fgetc(in) == EOF && std::ferror(in) == 0;
  std::fclose(in);
  ok = ok && mix_words(words, words_expected) == found.check;
  if (!ok) {
    error = path + " is not the chunk it should be (" + std::to_string(kHeaderWords) +
            "-word header, size, chunk, range, length and check)";
    return false;
  }
  // The caller's header is replaced only on success, taking wins, children, check and microseconds
  // from the file.
  header = found;
  return true;
}

bool write_text_file(const std::string& path, const std::string& text, std::string& error) {
  return write_beside(path, text.data(), text.size(), nullptr, 0, error);
}

}  // namespace kanji::strong
