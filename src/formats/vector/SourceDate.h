// SPDX-License-Identifier: Apache-2.0
#pragma once
// The date a file may carry: only the one SOURCE_DATE_EPOCH gives (seconds
// since 1970, UTC), as reproducible builds ask; otherwise none, so that the
// same input always gives the same bytes.
#include <optional>
#include <string>

struct SourceDate {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Read once for the process; nothing for an unset, empty or malformed value.
const std::optional<SourceDate>& FileDate();

// "D:YYYYMMDDHHmmSSZ", as PDF writes dates.
std::string PdfDate(const SourceDate& date);
// "YYYY-MM-DDTHH:MM:SSZ", for a DSC comment.
std::string IsoDate(const SourceDate& date);
