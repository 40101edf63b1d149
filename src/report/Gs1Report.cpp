// SPDX-License-Identifier: Apache-2.0
// The verdict on one symbol's facts, as a table row or a JSON object.
#include "report/Gs1Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "platform/PlainText.h"
#include "report/Reflectance.h"

namespace report {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kSlack = 1e-6;                // figures computed from their own limits still pass
constexpr double kLowestPredictedGrade = 1.5;  // GS1's least for EAN/UPC at retail
constexpr double kPixelSlack = 0.01;           // a module within 1% of a whole number of pixels is whole

// The length of the UTF-8 sequence that starts at text[at], or 0 where none
// does (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) -> unsigned {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  const auto within = [&](std::size_t i, unsigned low, unsigned high) { return byte(i) >= low && byte(i) <= high; };
  const unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return within(1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// A JSON string: UTF-8 kept as it is, what JSON requires (quotes, backslashes,
// control characters) escaped, and every byte that is no part of UTF-8 shown
// as U+FFFD, the replacement character.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t length = Utf8Length(text, at);
    if (length == 0) {
      out += "\\ufffd";
      ++at;
    } else if (length > 1) {
      out.append(text, at, length);
      at += length;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++at;
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
      ++at;
    } else {
      out += static_cast<char>(c);
      ++at;
    }
  }
  return out + "\"";
}

std::string JsonNumber(double v, int digits) {
  std::string s = Fixed(v, digits);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

}  // namespace

SymbolReport JudgeSymbol(const SymbolFacts& f) {
  SymbolReport r;
  r.facts = f;
  if (!f.drawn) {
    r.reasons.push_back("no symbol: " + f.problem);
    return r;
  }
  r.magnification = 100 * f.xMillimetres / kNominalX;
  r.nominalHeightMillimetres = kNominalBarHeight * f.xMillimetres;
  r.heightPercent = 100 * f.barHeightModules / kNominalBarHeight;
  if (f.dpi) {
    r.pixelsPerModule = f.xMillimetres * *f.dpi / kMillimetresPerInch;
    const double whole = std::round(*r.pixelsPerModule);
    r.wholePixels = whole >= 1 && std::fabs(*r.pixelsPerModule - whole) <= kPixelSlack * whole;
  }
  r.checkDigitOk = f.checkGiven >= 0 && f.checkGiven == f.checkComputed;

  const std::string x =
      "X-dimension " + Fixed(f.xMillimetres, 3) + " mm is " + Fixed(r.magnification, 0) + "% of nominal";
  if (f.xMillimetres < kSmallestX - kSlack)
    r.reasons.push_back(x + ", below the smallest allowed 80% (" + Fixed(kSmallestX, 3) + " mm)");
  if (f.xMillimetres > kLargestX + kSlack)
    r.reasons.push_back(x + ", above the largest allowed 200% (" + Fixed(kLargestX, 3) + " mm)");
  if (f.barHeightModules < kNominalBarHeight - 0.005)
    r.reasons.push_back("bars " + Fixed(f.barHeightModules * f.xMillimetres, 2) + " mm (" +
                        Shortest(f.barHeightModules, 2) + " modules) high: " + Fixed(r.heightPercent, 0) +
                        "% of the nominal " + Fixed(r.nominalHeightMillimetres, 2) + " mm for this X, truncated by " +
                        Fixed(100 - r.heightPercent, 0) + "%");
  if (f.quietLeft < kQuietLeft - kSlack)
    r.reasons.push_back("left quiet zone " + Shortest(f.quietLeft, 2) + " modules, GS1 asks for " +
                        Shortest(kQuietLeft, 2));
  const double quietRight = f.addOn ? kQuietRightOfAddOn : kQuietRight;
  if (f.quietRight < quietRight - kSlack)
    r.reasons.push_back("right quiet zone " + Shortest(f.quietRight, 2) + " modules, GS1 asks for " +
                        Shortest(quietRight, 2));
  if (!r.checkDigitOk)
    r.reasons.push_back("check digit " + (f.checkGiven >= 0 ? std::to_string(f.checkGiven) : std::string("?")) +
                        " is wrong: the first twelve digits call for " + std::to_string(f.checkComputed));
  if (r.wholePixels && !*r.wholePixels)
    r.reasons.push_back("bar widths are not whole pixels: " + Fixed(*r.pixelsPerModule, 2) + " pixels a module at " +
                        Shortest(*f.dpi, 2) + " dpi, so bars would vary by up to a pixel");
  if (f.predicted && f.predicted->grade < kLowestPredictedGrade - kSlack)
    r.reasons.push_back("predicted grade " + f.predicted->Designation() + " is below the 1.5/06/660 GS1 asks for");
  if (!f.scans)
    r.reasons.push_back(f.decoded.empty() ? std::string("the reader does not scan it")
                                          : "the reader scans it as " + f.decoded + ", not as its code");
  r.pass = r.reasons.empty();
  return r;
}

MatrixReport JudgeMatrix(const MatrixFacts& f) {
  MatrixReport r;
  r.facts = f;
  if (!f.drawn) {
    r.reasons.push_back("no symbol: " + f.problem);
    return r;
  }
  for (const XRange& range : kXRanges)
    if (f.symbol == range.symbol) r.range = range;
  r.magnification = 100 * f.xMillimetres / r.range.target;
  r.quietZoneRequired = f.symbol == "QR Code" ? kQrQuietZone : kDataMatrixQuietZone;
  if (f.dpi) {
    r.pixelsPerModule = f.xMillimetres * *f.dpi / kMillimetresPerInch;
    const double whole = std::round(*r.pixelsPerModule);
    r.wholePixels = whole >= 1 && std::fabs(*r.pixelsPerModule - whole) <= kPixelSlack * whole;
  }
  const std::string x = "X-dimension " + Fixed(f.xMillimetres, 3) + " mm";
  const std::string use = std::string(" for ") + f.symbol + " at " + r.range.use;
  if (f.xMillimetres < r.range.smallest - kSlack)
    r.reasons.push_back(x + " is below the smallest GS1 allows" + use + " (" + Fixed(r.range.smallest, 3) + " mm)");
  if (f.xMillimetres > r.range.largest + kSlack)
    r.reasons.push_back(x + " is above the largest GS1 allows" + use + " (" + Fixed(r.range.largest, 3) + " mm)");
  if (f.quietZone < r.quietZoneRequired - kSlack)
    r.reasons.push_back("quiet zone " + Shortest(f.quietZone, 2) + " modules, GS1 asks for " +
                        Shortest(r.quietZoneRequired, 2) + " on every side");
  if (r.wholePixels && !*r.wholePixels)
    r.reasons.push_back("modules are not whole pixels: " + Fixed(*r.pixelsPerModule, 2) + " pixels a module at " +
                        Shortest(*f.dpi, 2) + " dpi, so modules would vary by up to a pixel");
  if (!f.scans) r.reasons.push_back("the reader does not scan it as its data: " + f.readProblem);
  r.pass = r.reasons.empty();
  return r;
}

std::string ReportTableHeading() {
  return "CODE           X mm   MAG    DPI   PX/X   HEIGHT  QZ L/R     CHECK  SCANS  VERDICT\n";
}

std::string ReportTableRows(const SymbolReport& r) {
  const SymbolFacts& f = r.facts;
  std::string code = f.code.size() > 13 ? f.code.substr(0, 12) + "~" : f.code;
  for (char& c : code)
    if (c < ' ' || c > '~') c = '?';
  char row[256];
  if (!f.drawn) {
    std::snprintf(row, sizeof row, "%-14s %-6s %-6s %-5s %-6s %-7s %-10s %-6s %-6s %s\n", code.c_str(), "-", "-", "-",
                  "-", "-", "-", "-", "-", "fail");
  } else {
    const std::string dpi = f.dpi ? Shortest(*f.dpi, 2) : "-";
    const std::string px = r.pixelsPerModule ? Fixed(*r.pixelsPerModule, 2) : "-";
    const std::string quiet = Shortest(f.quietLeft, 2) + "/" + Shortest(f.quietRight, 2);
    const std::string check =
        std::to_string(f.checkGiven) + (r.checkDigitOk ? "=" : "!=") + std::to_string(f.checkComputed);
    std::snprintf(row, sizeof row, "%-14s %-6s %-6s %-5s %-6s %-7s %-10s %-6s %-6s %s\n", code.c_str(),
                  Fixed(f.xMillimetres, 3).c_str(), (Fixed(r.magnification, 0) + "%").c_str(), dpi.c_str(), px.c_str(),
                  (Fixed(r.heightPercent, 0) + "%").c_str(), quiet.c_str(), check.c_str(), f.scans ? "yes" : "no",
                  r.pass ? "pass" : "fail");
  }
  std::string text = row;
  if (f.drawn && f.barReductionGiven)
    text += "  bars drawn " + Fixed(f.barReductionMillimetres, 3) + " mm narrower: 1 to 4 modules " +
            Fixed(f.xMillimetres - f.barReductionMillimetres, 3) + " to " +
            Fixed(4 * f.xMillimetres - f.barReductionMillimetres, 3) + " mm, spaces " +
            Fixed(f.xMillimetres + f.barReductionMillimetres, 3) + " to " +
            Fixed(4 * f.xMillimetres + f.barReductionMillimetres, 3) + " mm\n";
  if (f.drawn && f.predicted) {
    const PredictedGrade& g = *f.predicted;
    const auto graded = [](const std::string& name, const std::string& value, const GradedValue& v) {
      return name + " " + value + " (" + std::to_string(v.grade) + ")";
    };
    text += "  predicted " + g.Designation() + " with " + Fixed(f.printGain, 3) +
            " mm press gain: " + graded("edges", Fixed(g.edges.value, 0), g.edges) + ", " +
            graded("decode", g.decode.grade == 4 ? "ok" : "fails", g.decode) + ", " +
            graded("SC", Fixed(100 * g.symbolContrast.value, 0) + "%", g.symbolContrast) + ", " +
            graded("Rmin", Fixed(100 * g.minReflectance.value, 0) + "%", g.minReflectance) + ", " +
            graded("ECmin", Fixed(100 * g.minEdgeContrast.value, 0) + "%", g.minEdgeContrast) + ", " +
            graded("MOD", Fixed(g.modulation.value, 2), g.modulation) + ", " +
            graded("defects", Fixed(g.defects.value, 2), g.defects) + ", " +
            graded("decodability", Fixed(g.decodability.value, 2), g.decodability) + "\n";
  }
  for (const std::string& reason : r.reasons) text += "  - " + reason + "\n";
  return text;
}

std::string ReportTableRows(const MatrixReport& r) {
  const MatrixFacts& f = r.facts;
  std::string code = f.code.size() > 13 ? f.code.substr(0, 12) + "~" : f.code;
  for (char& c : code)
    if (c < ' ' || c > '~') c = '?';
  char row[256];
  if (!f.drawn) {
    std::snprintf(row, sizeof row, "%-14s %-6s %-6s %-5s %-6s %-7s %-10s %-6s %-6s %s\n", code.c_str(), "-", "-", "-",
                  "-", "-", "-", "-", "-", "fail");
  } else {
    const std::string dpi = f.dpi ? Shortest(*f.dpi, 2) : "-";
    const std::string px = r.pixelsPerModule ? Fixed(*r.pixelsPerModule, 2) : "-";
    std::snprintf(row, sizeof row, "%-14s %-6s %-6s %-5s %-6s %-7s %-10s %-6s %-6s %s\n", code.c_str(),
                  Fixed(f.xMillimetres, 3).c_str(), (Fixed(r.magnification, 0) + "%").c_str(), dpi.c_str(), px.c_str(),
                  "-", Shortest(f.quietZone, 2).c_str(), "-", f.scans ? "yes" : "no", r.pass ? "pass" : "fail");
  }
  std::string text = row;
  if (f.drawn) {
    text += "  " + f.symbol;
    if (f.qrVersion > 0) text += " version " + std::to_string(f.qrVersion);
    text += ", " + std::to_string(f.rows) + " x " + std::to_string(f.columns) + " modules";
    if (f.qrLevel) text += std::string(", error correction ") + f.qrLevel;
    text += "; X against " + Fixed(r.range.smallest, 3) + " to " + Fixed(r.range.largest, 3) + " mm (target " +
            Fixed(r.range.target, 3) + ") at " + r.range.use + "; quiet zone " + Shortest(r.quietZoneRequired, 2) +
            " asked\n";
  }
  for (const std::string& reason : r.reasons) text += "  - " + reason + "\n";
  return text;
}

std::string ReportJson(const MatrixReport& r) {
  const MatrixFacts& f = r.facts;
  std::string j = "{\"code\":" + JsonString(f.code);
  if (f.line > 0) j += ",\"line\":" + std::to_string(f.line);
  if (f.drawn) {
    j += ",\"symbol\":" + JsonString(f.symbol);
    j += ",\"x_dimension_mm\":" + JsonNumber(f.xMillimetres, 4);
    j += ",\"x_range_mm\":{\"smallest\":" + JsonNumber(r.range.smallest, 3) +
         ",\"target\":" + JsonNumber(r.range.target, 3) + ",\"largest\":" + JsonNumber(r.range.largest, 3) +
         ",\"use\":" + JsonString(r.range.use) + "}";
    j += ",\"magnification_percent\":" + JsonNumber(r.magnification, 1);
    j += ",\"dpi\":" + (f.dpi ? JsonNumber(*f.dpi, 3) : std::string("null"));
    j += ",\"pixels_per_module\":" + (r.pixelsPerModule ? JsonNumber(*r.pixelsPerModule, 3) : std::string("null"));
    j += ",\"whole_pixels\":" + (r.wholePixels ? std::string(*r.wholePixels ? "true" : "false") : "null");
    j += ",\"rows\":" + std::to_string(f.rows) + ",\"columns\":" + std::to_string(f.columns);
    j += ",\"quiet_zone_modules\":" + JsonNumber(f.quietZone, 3);
    j += ",\"quiet_zone_required_modules\":" + JsonNumber(r.quietZoneRequired, 3);
    if (f.qrVersion > 0) {
      j += ",\"qr_version\":" + std::to_string(f.qrVersion);
      j += ",\"error_correction\":" + JsonString(std::string(1, f.qrLevel));
    }
    j += std::string(",\"scans\":") + (f.scans ? "true" : "false");
    j += ",\"read_problem\":" + JsonString(f.readProblem);
  }
  j += std::string(",\"verdict\":") + (r.pass ? "\"pass\"" : "\"fail\"");
  j += ",\"reasons\":[";
  for (std::size_t i = 0; i < r.reasons.size(); ++i) {
    if (i) j += ',';
    j += JsonString(r.reasons[i]);
  }
  return j + "]}\n";
}

std::string ReportJson(const SymbolReport& r) {
  const SymbolFacts& f = r.facts;
  std::string j = "{\"code\":" + JsonString(f.code);
  if (f.line > 0) j += ",\"line\":" + std::to_string(f.line);
  if (f.drawn) {
    j += ",\"x_dimension_mm\":" + JsonNumber(f.xMillimetres, 4);
    if (f.barReductionGiven) {
      j += ",\"bar_width_reduction_mm\":" + JsonNumber(f.barReductionMillimetres, 4);
      j += ",\"narrowest_bar_mm\":" + JsonNumber(f.xMillimetres - f.barReductionMillimetres, 4);
      j += ",\"narrowest_space_mm\":" + JsonNumber(f.xMillimetres + f.barReductionMillimetres, 4);
    }
    j += ",\"magnification_percent\":" + JsonNumber(r.magnification, 1);
    j += ",\"dpi\":" + (f.dpi ? JsonNumber(*f.dpi, 3) : std::string("null"));
    j += ",\"pixels_per_module\":" + (r.pixelsPerModule ? JsonNumber(*r.pixelsPerModule, 3) : std::string("null"));
    j += ",\"whole_pixels\":" + (r.wholePixels ? std::string(*r.wholePixels ? "true" : "false") : "null");
    j += ",\"bar_height_mm\":" + JsonNumber(f.barHeightModules * f.xMillimetres, 3);
    j += ",\"bar_height_modules\":" + JsonNumber(f.barHeightModules, 3);
    j += ",\"nominal_bar_height_mm\":" + JsonNumber(r.nominalHeightMillimetres, 3);
    j += ",\"bar_height_percent\":" + JsonNumber(r.heightPercent, 1);
    j += ",\"truncation_percent\":" + JsonNumber(std::max(0.0, 100 - r.heightPercent), 1);
    j += ",\"quiet_zone_left_modules\":" + JsonNumber(f.quietLeft, 3);
    j += ",\"quiet_zone_right_modules\":" + JsonNumber(f.quietRight, 3);
    j += ",\"check_digit_given\":" + (f.checkGiven >= 0 ? std::to_string(f.checkGiven) : std::string("null"));
    j += ",\"check_digit_computed\":" + std::to_string(f.checkComputed);
    j += std::string(",\"check_digit_ok\":") + (r.checkDigitOk ? "true" : "false");
    j += std::string(",\"scans\":") + (f.scans ? "true" : "false");
    j += ",\"decoded\":" + JsonString(f.decoded);
    if (f.predicted) {
      const PredictedGrade& g = *f.predicted;
      const auto graded = [](const char* name, double value, const GradedValue& v) {
        return std::string(",\"") + name + "\":{\"value\":" + JsonNumber(value, 4) +
               ",\"grade\":" + std::to_string(v.grade) + "}";
      };
      j += ",\"predicted_grade\":{\"designation\":" + JsonString(g.Designation()) +
           ",\"grade\":" + JsonNumber(g.grade, 1) + ",\"aperture_mm\":" + JsonNumber(g.apertureMillimetres, 3) +
           ",\"wavelength_nm\":" + std::to_string(kScanWavelength) + ",\"print_gain_mm\":" + JsonNumber(f.printGain, 4);
      j += graded("edges", g.edges.value, g.edges) + graded("decode", g.decode.value, g.decode) +
           graded("symbol_contrast", g.symbolContrast.value, g.symbolContrast) +
           graded("minimum_reflectance", g.minReflectance.value, g.minReflectance) +
           graded("minimum_edge_contrast", g.minEdgeContrast.value, g.minEdgeContrast) +
           graded("modulation", g.modulation.value, g.modulation) + graded("defects", g.defects.value, g.defects) +
           graded("decodability", g.decodability.value, g.decodability);
      j += ",\"decoded\":" + JsonString(g.decoded) + "}";
    }
  }
  j += std::string(",\"verdict\":") + (r.pass ? "\"pass\"" : "\"fail\"");
  j += ",\"reasons\":[";
  for (std::size_t i = 0; i < r.reasons.size(); ++i) {
    if (i) j += ',';
    j += JsonString(r.reasons[i]);
  }
  return j + "]}\n";
}

}  // namespace report
