/*
 * Deals the integers of a range in random order and reshuffles as soon as the last one is handed
 * out.
 */
#include "splines/tr_random_sequence.h"

#include "platform/core/random.h"

namespace TrelvoPro {

TRRandomSequence::TRRandomSequence(int min, int max) : m_min(min), m_max(max) {
  Shuffle();
}

int TRRandomSequence::GetNext() {
  if (m_sequence.empty()) return m_min;
  // Copied first, since Shuffle rewrites m_sequence.
  const int value = m_sequence[static_cast<size_t>(m_currIdx)];
  if (++m_currIdx >= static_cast<int>(m_sequence.size())) Shuffle();
  return value;
}

void TRRandomSequence::Shuffle() {
  // Must be read before m_sequence is cleared below.
  const int last = m_sequence.empty() ? -1 : m_sequence.back();
  m_deck.clear();
  for (int v = m_min; v < m_max; ++v) m_deck.push_back(v);
  m_sequence.clear();
  const size_t full = m_deck.size();
  while (!m_deck.empty()) {
    size_t k = static_cast<size_t>(eng::random().range(0, static_cast<int>(m_deck.size())));
    // Only the first draw can repeat the previous cycle's last value; step past it.
    if (m_deck.size() == full && m_deck[k] == last) k = (k + 1 < m_deck.size()) ? k + 1 : 0;
    m_sequence.push_back(m_deck[k]);
    m_deck.erase(m_deck.begin() + static_cast<std::ptrdiff_t>(k));
  }
  m_currIdx = 0;
}

}  // namespace TrelvoPro
