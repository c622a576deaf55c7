#pragma once
// One named value sent with an analytics event: a whole number, a number
// or a text (the three kinds the analytics service keeps).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace services {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace services
