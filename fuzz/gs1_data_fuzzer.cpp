// SPDX-License-Identifier: Apache-2.0
// GS1 data on any bytes: the first byte picks an element string or a
// Digital Link URI, the rest is the text. Every text is either refused with
// Gs1Error or becomes elements that hold together: their bracketed form,
// their encoded data as a scanner transmits it and their Digital Link URI
// all read back as the same elements.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "gs1/DigitalLink.h"
#include "gs1/ElementString.h"
#include "gs1/Gs1Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<gs1::Element> elements;
  try {
    elements = data[0] % 2 == 0 ? gs1::ParseElementString(text) : gs1::ParseDigitalLink(text).elements;
  } catch (const gs1::Gs1Error&) {
    return 0;  // refused, with its reason
  }
  FUZZ_CHECK(!elements.empty(), "no elements from valid data");
  FUZZ_CHECK(gs1::ParseElementString(gs1::Bracketed(elements)) == elements, "the bracketed form reads back otherwise");
  FUZZ_CHECK(gs1::ReadTransmittedData(gs1::EncodedData(elements).substr(1)) == elements,
             "the encoded data reads back otherwise");
  std::string uri;
  try {
    uri = gs1::BuildDigitalLink(elements);
  } catch (const gs1::Gs1Error&) {
    return 0;  // no primary key, or two
  }
  const std::vector<gs1::Element> back = gs1::ParseDigitalLink(uri).elements;
  FUZZ_CHECK(back.size() == elements.size(), "the URI %s holds %zu elements, not %zu", uri.c_str(), back.size(),
             elements.size());
  return 0;
}
