#pragma once

#include <string_view>

namespace generator::internal {

// Whether `text` is a date-time as RFC 3339 writes it, in the form both ISO 8601 and Dart's
// DateTime.parse read: "2024-02-29T13:05:09Z", with optional fractional seconds and a "Z", "z"
// or "+hh:mm"/"-hh:mm" offset. The date must exist (leap years counted), hours run to 23,
// minutes and seconds to 59 (a leap second would not read back as written). Dates without a
// time, times without an offset, "t" as the separator and near-misses such as "2024-13-01" are
// not date-times.
bool isDateTimeText(std::string_view text);

}  // namespace generator::internal
