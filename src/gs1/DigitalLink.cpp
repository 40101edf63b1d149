// SPDX-License-Identifier: Apache-2.0
// Digital Link URIs: the path of the primary key and its qualifiers, the
// query of data attributes, percent-encoding both ways.
#include "gs1/DigitalLink.h"

#include <algorithm>

#include "gs1/AiTable.h"
#include "gs1/Gs1Error.h"
#include "gs1/Validation.h"
#include "platform/ShownText.h"

namespace gs1 {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (Lower(text[i]) != start[i]) return false;
  return true;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Checks the scheme and the domain; where the path begins.
std::size_t AfterAuthority(std::string_view uri) {
  std::size_t at = 0;
  if (StartsWithIgnoringCase(uri, "https://"))
    at = 8;
  else if (StartsWithIgnoringCase(uri, "http://"))
    at = 7;
  else
    throw Gs1Error(Quoted(uri) + " is not a Digital Link URI: it starts with https:// or http://");
  const std::size_t end = std::min(uri.find_first_of("/?#", at), uri.size());
  const std::string_view host = uri.substr(at, end - at);
  if (host.empty()) throw Gs1Error(Quoted(uri) + ": no domain after " + std::string(uri.substr(0, at)));
  const std::size_t colon = host.find(':');
  const std::string_view name = host.substr(0, colon);
  const bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
  const bool portOk = colon == std::string_view::npos || AllDigits(host.substr(colon + 1));
  if (!nameOk || !portOk) throw Gs1Error(Quoted(host) + " is not a domain name (with an optional :port)");
  return end;
}

std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 1;  // path[0] is '/'
  while (true) {
    const std::size_t slash = path.find('/', start);
    segments.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return segments;
}

std::string KeyList() {
  std::string keys;
  for (const AiDefinition& d : AllAis())
    if (d.primaryKey) keys += (keys.empty() ? "" : ", ") + d.first;
  return keys;
}

// "22, 10, 21 or 235".
std::string QualifierList(const AiDefinition& key) {
  std::string text;
  for (std::size_t i = 0; i < key.qualifiers.size(); ++i) {
    if (i > 0) text += " or ";
    for (std::size_t j = 0; j < key.qualifiers[i].size(); ++j) text += (j > 0 ? ", " : "") + key.qualifiers[i][j];
  }
  return text;
}

// A GTIN of 8, 12 or 13 digits with the zeros that make it 14.
std::string PaddedGtin(const std::string& ai, std::string value) {
  if (ai == "01" && AllDigits(value) && (value.size() == 8 || value.size() == 12 || value.size() == 13))
    value.insert(0, 14 - value.size(), '0');
  return value;
}

}  // namespace

bool LooksLikeUri(std::string_view text) {
  return StartsWithIgnoringCase(text, "https://") || StartsWithIgnoringCase(text, "http://");
}

std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string PercentDecoded(std::string_view text, std::string_view where) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0)
      throw Gs1Error(Quoted(text.substr(i, 3)) + " in " + std::string(where) +
                     " is not a percent-encoding (% and two hex digits)");
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::string CheckedPrefix(std::string_view prefix) {
  const std::size_t pathStart = AfterAuthority(prefix);
  std::string_view rest = prefix.substr(pathStart);
  if (rest.find_first_of("?#") != std::string_view::npos)
    throw Gs1Error("--digital-link prefix " + Quoted(prefix) + ": no query or fragment (the part from '?' or '#')");
  std::string out(prefix);
  while (!out.empty() && out.back() == '/' && out.size() > pathStart) out.pop_back();
  if (out.find("//", pathStart) != std::string::npos)
    throw Gs1Error("--digital-link prefix " + Quoted(prefix) + ": an empty path segment ('//')");
  return out;
}

std::string BuildDigitalLink(const std::vector<Element>& elements, std::string_view prefix) {
  const Element* key = nullptr;
  const AiDefinition* keyDefinition = nullptr;
  for (const Element& e : elements) {
    const AiDefinition* d = FindAi(e.ai);
    if (!d || !d->primaryKey) continue;
    if (key) throw Gs1Error("(" + key->ai + ") and (" + e.ai + ") are both primary keys: a Digital Link URI takes one");
    key = &e;
    keyDefinition = d;
  }
  if (!key) throw Gs1Error("a Digital Link URI needs a primary key (" + KeyList() + "); the element string has none");
  std::string uri(prefix);
  uri += "/" + key->ai + "/" + PercentEncoded(PaddedGtin(key->ai, key->value));
  // The first alternative sequence of qualifiers that has any of them here.
  std::vector<const Element*> inPath{key};
  for (const std::vector<std::string>& sequence : keyDefinition->qualifiers) {
    bool any = false;
    for (const std::string& ai : sequence)
      for (const Element& e : elements)
        if (e.ai == ai && std::find(inPath.begin(), inPath.end(), &e) == inPath.end()) {
          uri += "/" + ai + "/" + PercentEncoded(e.value);
          inPath.push_back(&e);
          any = true;
          break;
        }
    if (any) break;
  }
  char separator = '?';
  for (const Element& e : elements) {
    if (std::find(inPath.begin(), inPath.end(), &e) != inPath.end()) continue;
    uri += separator + e.ai + "=" + PercentEncoded(e.value);
    separator = '&';
  }
  return uri;
}

DigitalLink ParseDigitalLink(std::string_view uri) {
  if (uri.size() > kMaxElementStringLength)
    throw Gs1Error("the URI is " + std::to_string(uri.size()) + " characters long: at most " +
                   std::to_string(kMaxElementStringLength));
  DigitalLink link;
  link.uri = std::string(uri);
  const std::size_t pathStart = AfterAuthority(uri);
  const std::size_t queryStart = std::min(uri.find_first_of("?#", pathStart), uri.size());
  const std::string_view path = uri.substr(pathStart, queryStart - pathStart);
  if (path.empty() || path == "/")
    throw Gs1Error(Quoted(uri) + ": no path; a Digital Link URI has its primary key in it, e.g. /01/09520123456788");
  const std::vector<std::string_view> segments = Segments(path);
  for (std::string_view s : segments)
    if (s.empty()) throw Gs1Error("the path " + Quoted(path) + " has an empty segment ('//' or a '/' at its end)");

  // The primary key: the first segment naming one with an even number of segments from it to the end.
  std::size_t keyAt = segments.size();
  const AiDefinition* key = nullptr;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const AiDefinition* d = AllDigits(segments[i]) ? FindAi(segments[i]) : nullptr;
    if (!d || !d->primaryKey) continue;
    if ((segments.size() - i) % 2 != 0) {
      if (i + 1 == segments.size())
        throw Gs1Error("(" + std::string(segments[i]) + ") at the end of the path " + Quoted(path) + " has no value");
      continue;
    }
    keyAt = i;
    key = d;
    break;
  }
  if (!key)
    throw Gs1Error("the path " + Quoted(path) + " holds no GS1 primary key (" + KeyList() + ") followed by its value");

  const std::string keyAi(segments[keyAt]);
  link.keyOffset = static_cast<std::size_t>(segments[keyAt].data() - uri.data()) - 1;
  link.elements.push_back({keyAi, PaddedGtin(keyAi, PercentDecoded(segments[keyAt + 1], "the path"))});
  // Qualifiers: all from one of the key's sequences, in its order.
  int sequence = -1;
  std::size_t last = 0;
  std::string lastAi;
  for (std::size_t i = keyAt + 2; i < segments.size(); i += 2) {
    const std::string ai(segments[i]);
    int found = -1;
    std::size_t position = 0;
    for (std::size_t s = 0; s < key->qualifiers.size() && found < 0; ++s)
      for (std::size_t p = 0; p < key->qualifiers[s].size(); ++p)
        if (key->qualifiers[s][p] == ai) found = static_cast<int>(s), position = p;
    if (found < 0) {
      const std::string takes = key->qualifiers.empty() ? "which takes none" : "which takes " + QualifierList(*key);
      throw Gs1Error(Quoted(ai) + " in the path is not a key qualifier of (" + keyAi + "), " + takes +
                     "; data attributes go in the query, e.g. ?17=270101");
    }
    if (sequence >= 0 && (found != sequence || position <= last))
      throw Gs1Error("(" + ai + ") after (" + lastAi + ") in the path: the key qualifiers of (" + keyAi + ") go " +
                     QualifierList(*key) + ", in that order");
    sequence = found;
    last = position;
    lastAi = ai;
    link.elements.push_back({ai, PercentDecoded(segments[i + 1], "the path")});
  }

  // The query's AIs; other parameters (linkType and the like) and a fragment are not data.
  if (queryStart < uri.size() && uri[queryStart] == '?') {
    const std::size_t end = std::min(uri.find('#', queryStart), uri.size());
    std::string_view query = uri.substr(queryStart + 1, end - queryStart - 1);
    while (!query.empty()) {
      const std::size_t amp = query.find('&');
      const std::string_view parameter = query.substr(0, amp);
      query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
      if (parameter.empty()) continue;
      const std::size_t eq = parameter.find('=');
      const std::string_view name = parameter.substr(0, eq);
      if (!AllDigits(name)) continue;
      if (!FindAi(name)) throw Gs1Error(UnknownAiProblem(name) + " (in the query)");
      const std::string value =
          eq == std::string_view::npos ? std::string() : PercentDecoded(parameter.substr(eq + 1), "the query");
      if (value.empty()) throw Gs1Error("(" + std::string(name) + ") in the query has no value");
      if (FindAi(name)->primaryKey)
        throw Gs1Error("(" + std::string(name) + ") is a primary key: it goes in the path, not the query");
      link.elements.push_back({std::string(name), value});
    }
  }
  ValidateElements(link.elements);
  return link;
}

}  // namespace gs1
