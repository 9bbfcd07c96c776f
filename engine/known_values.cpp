// Writing, decoding and asking the table of lost safe sets.
#include "engine/known_values.hpp"

#include <algorithm>
#include <cstring>

#include "engine/bits.hpp"
#include "engine/file_bytes.hpp"
#include "engine/move_order.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"

// The file's bytes, compiled in from engine/known_values.bin (none in the page's build).
extern const unsigned char kanji_builtin_known_values[];
extern const std::size_t kanji_builtin_known_values_bytes;

namespace kanji {

namespace {

// The file's first eight bytes; decode refuses any file that does not start with them.
constexpr std::array<char, 8> kMagic = {'K', 'D', 'V', 'A', 'L', 'S', '\0', '\0'};

// Bits filled into bytes lowest first.
class BitWriter {
 public:
  // A fresh zero byte is appended each time used_ wraps to 0, so the last byte's unused high bits
  // stay zero, as the format requires.
  void bit(bool one) {
    if (used_ == 0) bytes_.push_back('\0');
    if (one) bytes_.back() = static_cast<char>(static_cast<unsigned char>(bytes_.back()) | 1U << used_);
    used_ = (used_ + 1) % 8;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  // Bits already filled in the last byte, 0 to 7; 0 means the next bit needs a new byte.
  unsigned used_ = 0;
};

// Bits read lowest first, up to 56 at a time, from a word refilled a byte
// at a time.
class BitReader {
 public:
  // refill stops once more than 48 bits are held, so the buffer never passes 56 bits and a whole
  // byte can always be shifted in below bit 64.
  static constexpr std::size_t kMostPeeked = 56;

  BitReader(const unsigned char* bytes, std::size_t count) : bytes_(bytes), count_(count) { refill(); }
  // The next buffered() bits, in the low bits; the rest zero.
  std::uint64_t peek() const { return buffer_; }
  // At least min(kMostPeeked - 7, left()).
  std::size_t buffered() const { return buffered_; }
  // `bits` must not exceed buffered(); shifting before refilling keeps the unread bits at the
  // bottom of buffer_.
  void skip(std::size_t bits) {
    buffer_ >>= bits;
    buffered_ -= bits;
    refill();
  }
  // Unread bits: those buffered plus eight for each byte not yet loaded.
  std::size_t left() const { return buffered_ + (count_ - next_) * 8; }

 private:
  void refill() {
    while (buffered_ <= kMostPeeked - 8 && next_ < count_) {
      // Each new byte goes above the bits already buffered, which keeps the stream lowest first.
      buffer_ |= std::uint64_t{bytes_[next_++]} << buffered_;
      buffered_ += 8;
    }
  }

  const unsigned char* bytes_;
  std::size_t count_;
  std::size_t next_ = 0;
  std::uint64_t buffer_ = 0;
  std::size_t buffered_ = 0;
};

// The length rice_code would write, counted without writing: for each rank, the quotient's ones,
// one zero, and `parameter` low bits. Example: ranks {0, 5} with parameter 1 give gaps 0 and 4,
// costing 2 and 4 bits, 6 in all.
std::uint64_t rice_bits(const std::vector<std::uint32_t>& ranks, int parameter) {
  std::uint64_t bits = 0;
  std::int64_t before = -1;
  for (const std::uint32_t rank : ranks) {
    // Ranks must rise strictly; the first gap is measured from -1, so a first rank of 0 gives gap
    // 0.
    const auto gap = static_cast<std::uint64_t>(static_cast<std::int64_t>(rank) - before - 1);
    bits += (gap >> parameter) + 1 + static_cast<std::uint64_t>(parameter);
    before = rank;
  }
  return bits;
}

// Writes exactly the bits rice_bits counts, so the parameter chosen by write_known_values is the
// shortest for the bytes it stores.
std::string rice_code(const std::vector<std::uint32_t>& ranks, int parameter) {
  BitWriter out;
  std::int64_t before = -1;
  for (const std::uint32_t rank : ranks) {
    const auto gap = static_cast<std::uint64_t>(static_cast<std::int64_t>(rank) - before - 1);
    for (std::uint64_t q = gap >> parameter; q > 0; --q) out.bit(true);
    out.bit(false);
    for (int b = 0; b < parameter; ++b) out.bit((gap >> b & 1U) != 0);
    before = rank;
  }
  return out.bytes();
}

// The ranks of one coded list, or what is wrong with it.
const char* rice_decode(const unsigned char* bytes, std::size_t count, int parameter, std::uint64_t ranks,
                        std::uint64_t limit, std::vector<std::uint32_t>& out) {
  out.clear();
  out.reserve(static_cast<std::size_t>(ranks));
  BitReader in(bytes, count);
  std::int64_t before = -1;
  for (std::uint64_t i = 0; i < ranks; ++i) {
    // The unary part: ones up to the first zero.
    std::uint64_t gap = 0;
    // The unary part is read in chunks: when every buffered bit is one, all of them add to the
    // quotient and the loop refills; otherwise the lowest zero ends it.
    for (;;) {
      const std::size_t valid = in.buffered();
      if (valid == 0) return "a list cut short";
      // Zero bits show here as ones; valid is at most 56, so the shift stays below 64.
      const std::uint64_t zeros = ~in.peek() & ((std::uint64_t{1} << valid) - 1);
      if (zeros == 0) {
        gap += std::uint64_t{valid} << parameter;
        in.skip(valid);
      } else {
        // lowest_bit counts the ones before the first zero, and that zero is skipped with them.
        // Example: bits 1, 1, 0 with parameter 2 add 2 << 2 = 8 to the gap.
        const auto ones = static_cast<std::size_t>(lowest_bit(zeros));
        gap += std::uint64_t{ones} << parameter;
        in.skip(ones + 1);
        break;
      }
      // Stops a long run of ones early, since a quotient this large can only give a rank at or
      // past limit.
      if (gap >= limit) return "a rank past the sets of its size";
    }
    // The remainder takes `parameter` bits (at most 31, checked by decode); when that many remain,
    // buffered() holds at least 49, so peek covers them.
    if (in.left() < static_cast<std::size_t>(parameter)) return "a list cut short";
    gap |= in.peek() & ((std::uint64_t{1} << parameter) - 1);
    in.skip(static_cast<std::size_t>(parameter));
    // Each gap counts from the previous rank plus one, so ranks come out strictly ascending, which
    // the binary_search in listed_lost needs.
    const std::uint64_t rank = static_cast<std::uint64_t>(before + 1) + gap;
    if (rank >= limit) return "a rank past the sets of its size";
    out.push_back(static_cast<std::uint32_t>(rank));
    before = static_cast<std::int64_t>(rank);
  }
  // After the last rank only the final byte's padding may remain: fewer than eight bits, all zero.
  if (in.left() >= 8) return "bytes after the last rank";
  if (in.peek() != 0) return "bits set after the last rank";
  return nullptr;
}

}  // namespace

std::uint64_t known_values_checksum(std::string_view bytes) { return fnv1a_64(bytes); }

// The header comes first, then one record for each list; the coded lists are kept aside so that
// they follow all the records, and the checksum over everything written so far closes the file.
std::string write_known_values(const std::vector<LostSets>& lists) {
  std::string out(kMagic.data(), kMagic.size());
  store_little_endian(out, kKnownValuesVersion, 4);
  store_little_endian(out, lists.size(), 4);
  std::vector<std::string> codes;
  for (const LostSets& list : lists) {
    // best starts at parameter 0 and a larger one replaces it only when strictly shorter, so ties
    // keep the smaller parameter.
    int best = 0;
    for (int parameter = 1; parameter <= kLargestRiceParameter; ++parameter) {
      if (rice_bits(list.ranks, parameter) < rice_bits(list.ranks, best)) best = parameter;
    }
    codes.push_back(rice_code(list.ranks, best));
    store_little_endian(out, static_cast<std::uint64_t>(list.size), 1);
    store_little_endian(out, static_cast<std::uint64_t>(best), 1);
    // Reserved fields are written as zeros, which decode requires.
    store_little_endian(out, 0, 2);
    store_little_endian(out, list.ranks.size(), 4);
    store_little_endian(out, codes.back().size(), 4);
    store_little_endian(out, 0, 4);
  }
  for (const std::string& code : codes) out += code;
  store_little_endian(out, known_values_checksum(out), kKnownValuesChecksumBytes);
  return out;
}

// Reads only the header, to learn the largest size it names, so value() can turn away larger sets
// without decoding; a header too short, or with an implausible count of records, leaves
// header_deepest_ at kLargestListedSize.
KnownValues::KnownValues(std::string_view bytes) : bytes_(bytes) {
  // The last record's size, read without the checks that decode() makes;
  // a file too short for it leaves every size to decode().
  // No bytes at all (a build that carries no file) asks nothing of decode().
  const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
  if (bytes_.empty()) header_deepest_ = -1;
  if (bytes_.size() < kKnownValuesHeaderBytes) return;
  const std::uint64_t sizes = load_little_endian(data + 12, 4);
  if (sizes == 0) {
    header_deepest_ = -1;
  } else if (sizes <= kLargestListedSize + 1 &&
             bytes_.size() >= kKnownValuesHeaderBytes + sizes * kKnownValuesRecordBytes) {
    // The size byte of the last record, capped at kLargestListedSize; decode checks later that
    // sizes ascend.
    header_deepest_ =
        std::min<int>(kLargestListedSize, data[kKnownValuesHeaderBytes + (sizes - 1) * kKnownValuesRecordBytes]);
  }
}

void KnownValues::decode() const {
  // call_once runs the decode once even when first questions arrive together; other callers wait,
  // then read lists_ and error_ without a lock.
  std::call_once(decoded_, [this] {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    std::vector<LostSets> lists;
    // A refusal never fills lists_, so a damaged file answers no questions.
    const auto refuse = [this](std::string why) { error_ = std::move(why); };
    if (bytes_.size() < kKnownValuesHeaderBytes + kKnownValuesChecksumBytes) return refuse("too short for a table");
    if (std::memcmp(data, kMagic.data(), kMagic.size()) != 0) return refuse("not a table of values");
    const std::uint64_t version = load_little_endian(data + 8, 4);
    if (version != kKnownValuesVersion) {
      return refuse("table version " + std::to_string(version) + ", expected " + std::to_string(kKnownValuesVersion));
    }
    const std::uint64_t sizes = load_little_endian(data + 12, 4);
    if (sizes > kLargestListedSize + 1) return refuse("more sizes than a table can list");
    const std::size_t records_end = kKnownValuesHeaderBytes + static_cast<std::size_t>(sizes) * kKnownValuesRecordBytes;
    if (bytes_.size() < records_end + kKnownValuesChecksumBytes) return refuse("too short for its records");
    // The expected file length: header, records and checksum, plus each record's coded length,
    // read from its offset 8.
    std::uint64_t expected = records_end + kKnownValuesChecksumBytes;
    for (std::size_t i = 0; i < sizes; ++i)
      expected += load_little_endian(data + kKnownValuesHeaderBytes + i * kKnownValuesRecordBytes + 8, 4);
    if (bytes_.size() != expected) {
      return refuse("the table should take " + std::to_string(expected) + " bytes, not " +
                    std::to_string(bytes_.size()));
    }
    const std::size_t summed = bytes_.size() - kKnownValuesChecksumBytes;
    if (load_little_endian(data + summed, kKnownValuesChecksumBytes) !=
        known_values_checksum(bytes_.substr(0, summed))) {
      return refuse("checksum mismatch");
    }
    std::size_t code_at = records_end;
    for (std::size_t i = 0; i < sizes; ++i) {
      const unsigned char* record = data + kKnownValuesHeaderBytes + i * kKnownValuesRecordBytes;
      const auto size = static_cast<int>(record[0]);
      const auto parameter = static_cast<int>(record[1]);
      const std::uint64_t ranks = load_little_endian(record + 4, 4);
      const auto code_bytes = static_cast<std::size_t>(load_little_endian(record + 8, 4));
      const std::string where = "size " + std::to_string(size) + ": ";
      // A record's bytes at offsets 2 and 12 are reserved and must be zero.
      if (load_little_endian(record + 2, 2) != 0 || load_little_endian(record + 12, 4) != 0)
        return refuse(where + "bits set that no field uses");
      if (size > kLargestListedSize) return refuse(where + "too large to list");
      // Sizes must rise strictly, so list_of finds at most one list for a size and deepest() is
      // the last list's size.
      if (!lists.empty() && size <= lists.back().size) return refuse(where + "out of order");
      if (parameter > kLargestRiceParameter) return refuse(where + "a Rice parameter too large");
      // The number of sets of this size; every rank must fall below it.
      const std::uint64_t limit = kBinomials[kSegmentCount][static_cast<std::size_t>(size)];
      if (ranks > limit) return refuse(where + "more ranks than sets");
      LostSets list;
      list.size = size;
      if (const char* fault = rice_decode(data + code_at, code_bytes, parameter, ranks, limit, list.ranks)) {
        return refuse(where + fault);
      }
      code_at += code_bytes;
      lists.push_back(std::move(list));
    }
    // Reached only when every check passed.
    lists_ = std::move(lists);
  });
}

const std::string& KnownValues::error() const {
  decode();
  return error_;
}

const std::vector<LostSets>& KnownValues::lists() const {
  decode();
  return lists_;
}

int KnownValues::deepest() const {
  decode();
  return lists_.empty() ? -1 : lists_.back().size;
}

// A linear search over at most twelve lists; callers decode first.
const LostSets* KnownValues::list_of(int size) const {
  for (const LostSets& list : lists_) {
    if (list.size == size) return &list;
  }
  return nullptr;
}

// The canonical key is ranked, so every turn of a set finds the same entry.
bool KnownValues::listed_lost(std::uint64_t drawn) const {
  decode();
  const LostSets* list = list_of(count_bits(drawn));
  if (list == nullptr) return false;
  return std::binary_search(list->ranks.begin(), list->ranks.end(), colex_rank(canonical_key(drawn)));
}

std::optional<Value> KnownValues::value(std::uint64_t drawn) const {
  // header_deepest_ needs no decoding; its -1 for an empty file makes every question return
  // nothing here.
  if (count_bits(drawn) > header_deepest_) return std::nullopt;  // no need to decode
  decode();
  if (lists_.empty()) return std::nullopt;
  if ((winning_strokes(drawn) & ~drawn & kAllSegments) != 0) return Value::win;
  if (!is_safe(drawn)) return std::nullopt;  // a kanji is complete: the game is over
  const int size = count_bits(drawn);
  if (size > deepest()) return std::nullopt;
  // At a listed size the list decides: a safe set absent from it is won.
  if (list_of(size) != nullptr) return listed_lost(drawn) ? Value::loss : Value::win;
  // Lost when no safe stroke leads to a lost set of the size above.
  for (std::uint64_t rest = safe_strokes(drawn); rest != 0; rest &= rest - 1) {
    // At an unlisted size, each safe stroke's set is asked in turn. Example: with sizes 2 and 4
    // listed, a 3-stroke set is won when some safe stroke gives a listed lost 4-stroke set.
    const std::optional<Value> child = value(drawn | segment_bit(lowest_bit(rest)));
    if (child == Value::loss) return Value::win;
  }
  return Value::loss;
}

std::optional<int> KnownValues::winning_stroke(std::uint64_t drawn) const {
  // The size must be below deepest() so that each child is one value() decides; header_deepest_ is
  // tested first so an oversized set skips decoding.
  if (count_bits(drawn) >= header_deepest_ || count_bits(drawn) >= deepest() || !is_safe(drawn)) return std::nullopt;
  const StrokeOrder order = order_strokes(safe_replies(drawn));
  for (int i = 0; i < order.count; ++i) {
    const int segment = order.strokes[static_cast<std::size_t>(i)].segment;
    if (value(drawn | segment_bit(segment)) == Value::loss) return segment;
  }
  return std::nullopt;
}

std::string_view builtin_known_values_bytes() {
  // A view of the linked-in bytes; the object stored by builtin_known_values refers to them for
  // the whole process.
  return {reinterpret_cast<const char*>(kanji_builtin_known_values), kanji_builtin_known_values_bytes};
}

const KnownValues& builtin_known_values() {
  // Built once, on the first call; construction reads only the header, so the lists still wait for
  // the first question.
  static const KnownValues values(builtin_known_values_bytes());
  return values;
}

}  // namespace kanji
