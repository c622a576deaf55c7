/*
 * Writes a Progress as one line of text and reads it back. The scan pattern in FromLine repeats
 * the labels and order that Text writes, so the two must change together.
 */
#include "app/autoplay/Progress.h"

#include <cstdio>
#include <sstream>

namespace app {

std::string Progress::Text() const {
  char best[32];
  // Enough digits that the float read back is the float stored.
  std::snprintf(best, sizeof best, "%.9g", static_cast<double>(bestSeconds));
  std::ostringstream out;
  out << "coins=" << coins << " gems=" << gems[0] << ',' << gems[1] << ',' << gems[2] << " level=" << level
      << " best=" << best;
  return out.str();
}

std::optional<Progress> Progress::FromLine(const std::string& line) {
  const size_t at = line.find("coins=");
  if (at == std::string::npos) return std::nullopt;
  Progress progress;
  double best = 0;
  char tail = 0;
  const int read = std::sscanf(line.c_str() + at, "coins=%d gems=%d,%d,%d level=%d best=%lf%c", &progress.coins,
                               &progress.gems[0], &progress.gems[1], &progress.gems[2], &progress.level, &best, &tail);
  // Six conversions make up the six values; "coins=12 gems=1,0,0 level=1" yields five and is
  // refused.
  if (read < 6) return std::nullopt;
  progress.bestSeconds = static_cast<float>(best);
  return progress;
}

}  // namespace app
