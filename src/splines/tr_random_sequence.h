#pragma once
// A shuffled deck of the integers [min, max): draws each value once per cycle, reshuffling when
// the cycle is used up, and never gives the same value twice in a row across a reshuffle (when
// the range holds more than one value). Draws come from eng::random().
#include <vector>

namespace TrelvoPro {

class TRRandomSequence {
 public:
  TRRandomSequence(int min, int max);

  // The next value of the cycle; min when the range is empty.
  int GetNext();
  void Shuffle();

  int Count() const { return m_max - m_min; }
  const std::vector<int>& Sequence() const { return m_sequence; }
  int CurrIdx() const { return m_currIdx; }

 private:
  std::vector<int> m_sequence;  // the current order
  std::vector<int> m_deck;      // work list of Shuffle
  int m_currIdx = 0;
  int m_min = 0;
  int m_max = 0;
};

}  // namespace TrelvoPro
