/*
 * Writes a query as one line of text, leaving out the parts that are not set.
 */
#include "services/firebase/database/QuerySpec.h"

namespace services {

std::string QuerySpec::Describe() const {
  std::string text = "/" + path.ToString();
  if (orderByChild) text += " orderByChild=" + orderByChild->ToString();
  // By default dump throws on text that is not UTF-8; the replace handler lets a query with such a
  // bound still be logged.
  if (startAt) text += " startAt=" + startAt->dump(-1, ' ', false, DatabaseValue::error_handler_t::replace);
  if (endAt) text += " endAt=" + endAt->dump(-1, ' ', false, DatabaseValue::error_handler_t::replace);
  if (limit == QueryLimit::First) text += " limitToFirst=" + std::to_string(limitCount);
  if (limit == QueryLimit::Last) text += " limitToLast=" + std::to_string(limitCount);
  return text;
}

}  // namespace services
