// SPDX-License-Identifier: Apache-2.0
// SOURCE_DATE_EPOCH read and turned into a UTC calendar date.
#include "formats/vector/SourceDate.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::optional<SourceDate> ReadDate() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (!text || !*text) return std::nullopt;
  long long seconds = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9' || seconds > 253402300799LL / 10) return std::nullopt;  // digits, before year 10000
    seconds = seconds * 10 + (*p - '0');
  }
  if (seconds > 253402300799LL) return std::nullopt;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!::gmtime_r(&t, &tm)) return std::nullopt;
  return SourceDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

const std::optional<SourceDate>& FileDate() {
  static const std::optional<SourceDate> date = ReadDate();
  return date;
}

std::string PdfDate(const SourceDate& d) {
  char text[32];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return text;
}

std::string IsoDate(const SourceDate& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return text;
}
