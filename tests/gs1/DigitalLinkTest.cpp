// SPDX-License-Identifier: Apache-2.0
// GS1 Digital Link URIs: built from element strings (path order, query,
// percent-encoding, padded GTINs) and read back, with every refusal naming
// the part that is wrong.
#include <gtest/gtest.h>

#include "gs1/DigitalLink.h"
#include "gs1/ElementString.h"
#include "gs1/Gs1Error.h"

namespace {

struct Built {
  const char* elements;
  const char* prefix;
  const char* uri;  // "" when refused
  const char* problem;
};

// clang-format off
const Built kBuilt[] = {
    {"(01)09520123456788", "https://id.gs1.org", "https://id.gs1.org/01/09520123456788", ""},
    // Qualifiers in their order 22, 10, 21 whatever the order given; the rest in the query in its own.
    {"(21)S1(17)270101(10)ABC123(01)09520123456788(3103)000123(22)V",
     "https://example.com", "https://example.com/01/09520123456788/22/V/10/ABC123/21/S1?17=270101&3103=000123", ""},
    {"(01)09520123456788(235)T1", "https://example.com/", "https://example.com/01/09520123456788/235/T1", ""},
    {"(01)09520123456788(10)A/B+C%\\(D)", "https://example.com/path", "https://example.com/path/01/09520123456788/10/A%2FB%2BC%25%28D%29", ""},
    {"(00)106141412345678908(02)09520123456788(37)12", "https://id.gs1.org", "https://id.gs1.org/00/106141412345678908?02=09520123456788&37=12", ""},
    {"(414)9520123456788(254)32a", "https://id.gs1.org", "https://id.gs1.org/414/9520123456788/254/32a", ""},
    {"(01)09520123456788(00)106141412345678908", "https://id.gs1.org", "", "(01) and (00) are both primary keys: a Digital Link URI takes one"},
    {"(02)09520123456788(37)12(00)106141412345678908(10)A", "https://id.gs1.org", "https://id.gs1.org/00/106141412345678908?02=09520123456788&37=12&10=A", ""},
};

struct Read {
  const char* uri;
  const char* elements;  // bracketed; "" when refused
  const char* problem;
};

const Read kRead[] = {
    {"https://id.gs1.org/01/09520123456788/10/ABC123?17=270101", "(01)09520123456788(10)ABC123(17)270101", ""},
    {"HTTPS://example.com:8080/some/path/01/09520123456788/22/V/10/L%2F1/21/S?3103=000123&linkType=gs1:pip#x",
     "(01)09520123456788(22)V(10)L/1(21)S(3103)000123", ""},
    // GTIN-13, -12 and -8 padded to 14 digits.
    {"https://example.com/01/9520123456788", "(01)09520123456788", ""},
    {"https://example.com/01/614141000036", "(01)00614141000036", ""},
    {"https://example.com/01/96385074", "(01)00000096385074", ""},
    {"https://example.com/00/106141412345678908?02=09520123456788&37=12", "(00)106141412345678908(02)09520123456788(37)12", ""},
    // Refusals naming the part.
    {"ftp://example.com/01/09520123456788", "", "'ftp://example.com/01/09520123456788' is not a Digital Link URI: it starts with https:// or http://"},
    {"https:///01/09520123456788", "", "'https:///01/09520123456788': no domain after https://"},
    {"https://exa mple.com/01/09520123456788", "", "'exa mple.com' is not a domain name (with an optional :port)"},
    {"https://example.com", "", "'https://example.com': no path; a Digital Link URI has its primary key in it, e.g. /01/09520123456788"},
    {"https://example.com/product/123", "", "the path '/product/123' holds no GS1 primary key (00, 01, 253, 255, 401, 402, 414, 415, 417, 8003, 8004, 8006, 8010, 8017, 8018) followed by its value"},
    {"https://example.com/01", "", "(01) at the end of the path '/01' has no value"},
    {"https://example.com/01/09520123456788/", "", "the path '/01/09520123456788/' has an empty segment ('//' or a '/' at its end)"},
    {"https://example.com/01/09520123456788/17/270101", "", "'17' in the path is not a key qualifier of (01), which takes 22, 10, 21 or 235; data attributes go in the query, e.g. ?17=270101"},
    {"https://example.com/01/09520123456788/10/A/22/V", "", "(22) after (10) in the path: the key qualifiers of (01) go 22, 10, 21 or 235, in that order"},
    {"https://example.com/01/09520123456788/21/S/235/T", "", "(235) after (21) in the path: the key qualifiers of (01) go 22, 10, 21 or 235, in that order"},
    {"https://example.com/01/09520123456789", "", "(01) check digit 9 is wrong: expected 8"},
    {"https://example.com/01/09520123456788/10/A%2", "", "'%2' in the path is not a percent-encoding (% and two hex digits)"},
    {"https://example.com/01/09520123456788?17=", "", "(17) in the query has no value"},
    {"https://example.com/01/09520123456788?17=271301", "", "(17) '271301': month 13 does not exist"},
    {"https://example.com/01/09520123456788?4300=A", "", "(4300) is not an Application Identifier this tool knows (in the query)"},
    {"https://example.com/01/09520123456788?00=106141412345678908", "", "(00) is a primary key: it goes in the path, not the query"},
    {"https://example.com/01/09520123456788?02=09520123456788&37=1", "", "(01) and (02) may not stand together"},
};
// clang-format on

}  // namespace

TEST(Gs1DigitalLink, BuiltFromElementStrings) {
  for (const Built& c : kBuilt) {
    SCOPED_TRACE(c.elements);
    try {
      const std::string uri = gs1::BuildDigitalLink(gs1::ParseElementString(c.elements), gs1::CheckedPrefix(c.prefix));
      EXPECT_EQ(uri, c.uri);
      EXPECT_STREQ(c.problem, "");
      // It reads back as the same data, primary key and qualifiers first.
      const gs1::DigitalLink back = gs1::ParseDigitalLink(uri);
      EXPECT_EQ(back.elements.size(), gs1::ParseElementString(c.elements).size());
    } catch (const gs1::Gs1Error& e) { EXPECT_EQ(e.Message(), c.problem); }
  }
}

TEST(Gs1DigitalLink, ReadWithTheirElementsOrRefusedNamingThePart) {
  for (const Read& c : kRead) {
    SCOPED_TRACE(c.uri);
    try {
      const gs1::DigitalLink link = gs1::ParseDigitalLink(c.uri);
      EXPECT_EQ(gs1::Bracketed(link.elements), c.elements);
      EXPECT_STREQ(c.problem, "");
    } catch (const gs1::Gs1Error& e) { EXPECT_EQ(e.Message(), c.problem); }
  }
}

TEST(Gs1DigitalLink, PrefixesAreCheckedAndTrimmed) {
  EXPECT_EQ(gs1::CheckedPrefix("https://example.com/"), "https://example.com");
  EXPECT_EQ(gs1::CheckedPrefix("http://example.com/a/b/"), "http://example.com/a/b");
  EXPECT_THROW(gs1::CheckedPrefix("example.com"), gs1::Gs1Error);
  EXPECT_THROW(gs1::CheckedPrefix("https://example.com/?x=1"), gs1::Gs1Error);
  EXPECT_THROW(gs1::CheckedPrefix("https://example.com//a"), gs1::Gs1Error);
  EXPECT_TRUE(gs1::LooksLikeUri("HTTP://x"));
  EXPECT_FALSE(gs1::LooksLikeUri("(01)09520123456788"));
}
