/*
 * Checks a string against a fixed layout position by position. It expects a four-digit year and
 * two-digit fields at fixed offsets, then checks the ranges against the real calendar. After that
 * it accepts optional fractional digits and requires an offset that must end the text.
 */
#include "generator/date_time_text.h"

namespace generator::internal {

namespace {

// Reads `count` digits at `at` as a number; false when any is not a digit.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // The length check comes before any indexing, so text that is too short fails instead of
    // reading past its end.
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year, while 1900 is not (divisible by 100 but not by 400), so
    // "1900-02-29T00:00:00Z" is rejected.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool isDateTimeText(std::string_view text) {
    // yyyy-mm-ddThh:mm:ss is 19 characters; the offset adds at least one.
    if (text.size() < 20) {
        return false;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!digits(text, 0, 4, year) || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day) || text[10] != 'T' ||
        !digits(text, 11, 2, hour) || text[13] != ':' || !digits(text, 14, 2, minute) ||
        text[16] != ':' || !digits(text, 17, 2, second)) {
        return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return false;
    }
    std::size_t at = 19;
    // Any number of fraction digits is allowed, but at least one is required:
    // "2024-02-29T13:05:09.Z" fails.
    if (text[at] == '.') {
        const std::size_t start = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        if (at == start) {
            return false;
        }
    }
    if (at == text.size()) {
        return false;  // an offset is required
    }
    if (text[at] == 'Z' || text[at] == 'z') {
        return at + 1 == text.size();
    }
    int offsetHour = 0;
    int offsetMinute = 0;
    // A numeric offset is exactly six characters and must end the text. For
    // "2024-02-29T13:05:09+05:30" the offset starts at 19, and 19 + 6 equals the length, 25.
    return (text[at] == '+' || text[at] == '-') && at + 6 == text.size() &&
           digits(text, at + 1, 2, offsetHour) && text[at + 3] == ':' &&
           digits(text, at + 4, 2, offsetMinute) && offsetHour <= 23 && offsetMinute <= 59;
}

}  // namespace generator::internal
