// SPDX-License-Identifier: Apache-2.0
#pragma once
// GS1 Digital Link URIs (the uncompressed form): built from an element
// string, and read back into one, checked as element strings are.
//   https://id.gs1.org/01/09520123456788/10/ABC123?17=270101
#include <string>
#include <string_view>
#include <vector>

#include "gs1/ElementString.h"

namespace gs1 {

// GS1's own resolver, the prefix when none is given.
inline constexpr char kGs1Resolver[] = "https://id.gs1.org";

// Whether text is meant as a URI: it starts with http:// or https:// (any case).
bool LooksLikeUri(std::string_view text);

// A prefix for built URIs: http:// or https://, a domain (a port allowed)
// and optionally a path, without query or fragment; a trailing '/' is
// dropped. Raises Gs1Error naming the part that is wrong.
std::string CheckedPrefix(std::string_view prefix);

// The URI of validated elements under prefix (CheckedPrefix's): the
// primary key and its key qualifiers in the path, in their defined order
// (GTIN: 22, 10, 21), every other element in the query in its own order,
// values percent-encoded where a URI needs it, a GTIN-8, -12 or -13 padded
// to 14 digits. Raises Gs1Error when the elements hold no primary key, or
// more than one.
std::string BuildDigitalLink(const std::vector<Element>& elements, std::string_view prefix = kGs1Resolver);

struct DigitalLink {
  std::string uri;                // as given
  std::vector<Element> elements;  // the primary key, its qualifiers, then the query's AIs
  std::size_t keyOffset = 0;      // where in uri the primary key's segment begins (its '/')
};

// Reads and validates a Digital Link URI: scheme, domain, any path before
// the primary key, the primary key and its qualifiers in order, AIs in the
// query (other query parameters and a fragment are left aside). Raises
// Gs1Error naming the part that is wrong, or the AI and rule as
// ValidateElements does.
DigitalLink ParseDigitalLink(std::string_view uri);

// "%41" and the like undone; Gs1Error for a '%' not followed by two hex digits.
std::string PercentDecoded(std::string_view text, std::string_view where);
// Every byte but A-Z a-z 0-9 - . _ ~ as %XX.
std::string PercentEncoded(std::string_view text);

}  // namespace gs1
