// SPDX-License-Identifier: Apache-2.0
// The stock table, the custom sheet form and the place of every label.
#include "labels/SheetStock.h"

#include <cmath>
#include <cstdio>
#include <vector>
#include "platform/PlainText.h"

namespace labels {
namespace {

constexpr double kA4Width = 210, kA4Height = 297;
constexpr double kLetterWidth = 215.9, kLetterHeight = 279.4;
constexpr double kInch = 25.4;

// The makers' published layouts: margins and gaps as their templates give them
// (inch stocks converted exactly).
const SheetStock kStocks[] = {
    // name, sheet, page width and height, columns, rows, label width and height, top, left, column gap, row gap
    {"L7160", "A4, Avery L7160 and alike", kA4Width, kA4Height, 3, 7, 63.5, 38.1, 15.15, 7.21, 2.54, 0},
    {"L7159", "A4, Avery L7159 and alike", kA4Width, kA4Height, 3, 8, 63.5, 33.9, 12.9, 7.25, 2.5, 0},
    {"L7651", "A4, Avery L7651 and alike", kA4Width, kA4Height, 5, 13, 38.1, 21.2, 10.7, 4.75, 2.5, 0},
    {"L7163", "A4, Avery L7163 and alike", kA4Width, kA4Height, 2, 7, 99.1, 38.1, 15.15, 4.65, 2.5, 0},
    {"L7165", "A4, Avery L7165 and alike", kA4Width, kA4Height, 2, 4, 99.1, 67.7, 13.1, 4.65, 2.5, 0},
    // US Letter stocks are made in inches: 2 5/8 x 1, 4 x 2 and 1 3/4 x 1/2 in.
    {"5160", "Letter, Avery 5160 and alike", kLetterWidth, kLetterHeight, 3, 10, 2.625 * kInch, 1 * kInch, 0.5 * kInch,
     0.1875 * kInch, 0.125 * kInch, 0},
    {"5163", "Letter, Avery 5163 and alike", kLetterWidth, kLetterHeight, 2, 5, 4 * kInch, 2 * kInch, 0.5 * kInch,
     0.15625 * kInch, 0.1875 * kInch, 0},
    {"5167", "Letter, Avery 5167 and alike", kLetterWidth, kLetterHeight, 4, 20, 1.75 * kInch, 0.5 * kInch, 0.5 * kInch,
     0.3 * kInch, 0.3 * kInch, 0},
};

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::string Shown(std::string_view text) {
  std::string out;
  for (char c : text) out += (c >= ' ' && c <= '~') ? c : '?';
  return out;
}

// Millimetres in plain decimal ("63.5", "0"), from low to high inclusive.
double Millimetres(std::string_view field, std::string_view what, double low, double high) {
  std::size_t digits = 0, dots = 0;
  for (char c : field) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++dots;
    else
      digits = 100;  // anything else makes it no number
  }
  if (digits == 0 || digits > 8 || dots > 1)
    throw SheetError(std::string(what) + ": '" + Shown(field) + "' is not a number of millimetres (like 63.5)");
  const double value = std::stod(std::string(field));
  if (value < low || value > high) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g mm", low, high);
    throw SheetError(std::string(what) + ": " + Shown(field) + " mm is out of range " + range);
  }
  return value;
}

int Count(std::string_view field, std::string_view what) {
  bool digits = !field.empty();
  for (char c : field) digits = digits && c >= '0' && c <= '9';
  if (!digits) throw SheetError(std::string(what) + ": '" + Shown(field) + "' is not a whole number");
  // More than three digits is out of range too, however many there are.
  const int value = field.size() <= 3 ? std::stoi(std::string(field)) : 0;
  if (value < 1 || value > 100) throw SheetError(std::string(what) + ": " + Shown(field) + " is out of range 1 to 100");
  return value;
}

// "AxB" as two fields, or a message naming the field and its form.
std::pair<std::string_view, std::string_view> Pair(std::string_view field, char separator, std::string_view what,
                                                   std::string_view form) {
  const auto parts = Split(field, separator);
  if (parts.size() != 2)
    throw SheetError(std::string(what) + ": '" + Shown(field) + "' is not of the form " + std::string(form));
  return {parts[0], parts[1]};
}

constexpr double kMaxMillimetres = 2000;
// Labels lie within the page: only what adding up decimal millimetres in
// binary may leave over is let pass.
constexpr double kRounding = 1e-9;

// A length as the messages give it: two decimals, more where two would hide
// how far it reaches past the page.
std::string Reach(double length, double page) {
  return length - page >= 0.005 ? Fixed(length, 2) : Shortest(length, 6);
}

SheetStock ParseCustom(std::string_view text) {
  const auto fields = Split(text, ':');
  if (fields.size() != 4 && fields.size() != 5)
    throw SheetError("'" + Shown(text) + "' is no stock name (see --sheet list) and not of the form " +
                     "WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE]");
  SheetStock s;
  s.name = "custom";
  const auto [w, h] = Pair(fields[0], 'x', "label size", "WxH");
  s.labelWidth = Millimetres(w, "label width", 1, kMaxMillimetres);
  s.labelHeight = Millimetres(h, "label height", 1, kMaxMillimetres);
  const auto [cols, rows] = Pair(fields[1], 'x', "labels across and down", "COLSxROWS");
  s.columns = Count(cols, "columns");
  s.rows = Count(rows, "rows");
  const auto [top, left] = Pair(fields[2], ',', "margins", "TOP,LEFT");
  s.top = Millimetres(top, "top margin", 0, kMaxMillimetres);
  s.left = Millimetres(left, "left margin", 0, kMaxMillimetres);
  const auto [colGap, rowGap] = Pair(fields[3], ',', "gaps", "COLGAP,ROWGAP");
  s.columnGap = Millimetres(colGap, "column gap", 0, kMaxMillimetres);
  s.rowGap = Millimetres(rowGap, "row gap", 0, kMaxMillimetres);
  s.pageWidth = kA4Width, s.pageHeight = kA4Height;
  std::string page = "A4";
  if (fields.size() == 5) {
    if (EqualsIgnoringCase(fields[4], "a4")) {
    } else if (EqualsIgnoringCase(fields[4], "letter")) {
      s.pageWidth = kLetterWidth, s.pageHeight = kLetterHeight, page = "Letter";
    } else {
      const auto [pw, ph] = Pair(fields[4], 'x', "page", "WxH (or a4, letter)");
      s.pageWidth = Millimetres(pw, "page width", 1, kMaxMillimetres);
      s.pageHeight = Millimetres(ph, "page height", 1, kMaxMillimetres);
      char size[64];
      std::snprintf(size, sizeof size, "%g x %g mm", s.pageWidth, s.pageHeight);
      page = size;
    }
  }
  const double across = s.left + s.columns * s.labelWidth + (s.columns - 1) * s.columnGap;
  const double down = s.top + s.rows * s.labelHeight + (s.rows - 1) * s.rowGap;
  char why[160];
  if (across > s.pageWidth + kRounding) {
    std::snprintf(why, sizeof why, "the labels reach %s mm across, past the page's %g mm",
                  Reach(across, s.pageWidth).c_str(), s.pageWidth);
    throw SheetError(why);
  }
  if (down > s.pageHeight + kRounding) {
    std::snprintf(why, sizeof why, "the labels reach %s mm down, past the page's %g mm",
                  Reach(down, s.pageHeight).c_str(), s.pageHeight);
    throw SheetError(why);
  }
  s.description = page + ", custom";
  return s;
}

}  // namespace

SheetStock ParseSheet(std::string_view text) {
  for (const SheetStock& s : kStocks)
    if (EqualsIgnoringCase(text, s.name)) return s;
  return ParseCustom(text);
}

std::string StockListText() {
  std::string text = "NAME   LABELS  LABEL (mm)     TOP,LEFT (mm)  COLGAP,ROWGAP (mm)  SHEET\n";
  for (const SheetStock& s : kStocks) {
    char line[256];
    const std::string grid = std::to_string(s.columns) + "x" + std::to_string(s.rows);
    const std::string label = Shortest(s.labelWidth, 3) + "x" + Shortest(s.labelHeight, 3);
    const std::string margins = Shortest(s.top, 3) + "," + Shortest(s.left, 3);
    const std::string gaps = Shortest(s.columnGap, 3) + "," + Shortest(s.rowGap, 3);
    std::snprintf(line, sizeof line, "%-6s %-7s %-14s %-14s %-19s %s\n", s.name.c_str(), grid.c_str(), label.c_str(),
                  margins.c_str(), gaps.c_str(), s.description.c_str());
    text += line;
  }
  text +=
      "Or WxH:COLSxROWS:TOP,LEFT:COLGAP,ROWGAP[:PAGE] in mm, PAGE a4 (the default),\n"
      "letter or WxH; for instance 63.5x38.1:3x7:15.15,7.21:2.54,0\n";
  return text;
}

LabelPlace PlaceOf(const SheetStock& s, long long index) {
  const long long perSheet = s.LabelsPerSheet();
  const long long onPage = index % perSheet;
  const int column = static_cast<int>(onPage % s.columns), row = static_cast<int>(onPage / s.columns);
  return {s.left + column * (s.labelWidth + s.columnGap), s.top + row * (s.labelHeight + s.rowGap)};
}

}  // namespace labels
