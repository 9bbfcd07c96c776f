// Sorting the safe strokes by the number of safe replies they leave.
#include "engine/move_order.hpp"

#include "engine/bits.hpp"

namespace kanji {

StrokeOrder order_strokes(const SafeReplies& replies) {
  StrokeOrder order{};
  std::array<int, kSegmentCount> reply_counts{};
  for (std::uint64_t rest = replies.safe; rest != 0; rest &= rest - 1) {
    const int segment = lowest_bit(rest);
    const OrderedStroke stroke{segment, safe_after(replies, segment)};
    const int replies_left = count_bits(stroke.safe_after);
    // Insertion sort: at most 40 strokes, mostly fewer than 20.
    int at = order.count++;
    while (at > 0 && reply_counts[static_cast<std::size_t>(at - 1)] > replies_left) {
      order.strokes[static_cast<std::size_t>(at)] = order.strokes[static_cast<std::size_t>(at - 1)];
      reply_counts[static_cast<std::size_t>(at)] = reply_counts[static_cast<std::size_t>(at - 1)];
      --at;
    }
    order.strokes[static_cast<std::size_t>(at)] = stroke;
    reply_counts[static_cast<std::size_t>(at)] = replies_left;
  }
  return order;
}

}  // namespace kanji
