// SPDX-License-Identifier: Apache-2.0
// A scan reflectance profile of the printed symbol through the aperture,
// then what ISO/IEC 15416 grades of it and the EAN/UPC reference decode.
#include "report/PredictedGrade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "report/Reflectance.h"

namespace report {
namespace {

constexpr double kAperture = 0.152;  // 06: six thousandths of an inch
constexpr double kStep = 0.002;      // the profile's sampling, in millimetres

// The element widths of each digit in modules, from its first element: set A
// (odd parity, space first), B (even parity, space first), C (bar first).
using Widths = std::array<int, 4>;
constexpr std::array<Widths, 10> kSetA = {{{3, 2, 1, 1},
                                           {2, 2, 2, 1},
                                           {2, 1, 2, 2},
                                           {1, 4, 1, 1},
                                           {1, 1, 3, 2},
                                           {1, 2, 3, 1},
                                           {1, 1, 1, 4},
                                           {1, 3, 1, 2},
                                           {1, 2, 1, 3},
                                           {3, 1, 1, 2}}};
constexpr Widths Reversed(const Widths& w) { return {w[3], w[2], w[1], w[0]}; }
// The first digit, from the parities of the left half (true: set B).
constexpr std::array<const char*, 10> kParities = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                   "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

int GradeOf(double value, double four, double three, double two, double one) {
  return value >= four ? 4 : value >= three ? 3 : value >= two ? 2 : value >= one ? 1 : 0;
}

// The scan reflectance profile: the printed elements seen through a round
// aperture, each sample the average over the disc (a strip's weight is its chord).
std::vector<double> Profile(const PrintedSymbol& s, double margin) {
  double length = 2 * margin;
  for (double w : s.widths) length += std::max(0.0, w);
  const auto samples = static_cast<std::size_t>(std::ceil(length / kStep));
  // Each sample is what it covers: a bar's edge inside one is shared out.
  std::vector<double> printed(samples, s.spaceReflectance);
  double at = margin;
  for (std::size_t i = 0; i < s.widths.size(); ++i) {
    const double end = at + std::max(0.0, s.widths[i]);
    if (i % 2 == 0)
      for (auto k = static_cast<std::size_t>(at / kStep); k < samples && k * kStep < end; ++k) {
        const double covered = std::min(end, (k + 1) * kStep) - std::max(at, k * kStep);
        printed[k] += std::max(0.0, covered / kStep) * (s.barReflectance - s.spaceReflectance);
      }
    at = end;
  }
  const int radius = static_cast<int>(std::lround(kAperture / 2 / kStep));
  std::vector<double> weight;
  double total = 0;
  for (int k = -radius; k <= radius; ++k) {
    weight.push_back(std::sqrt(std::max(0.0, double(radius) * radius - double(k) * k)));
    total += weight.back();
  }
  std::vector<double> seen(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    double sum = 0;
    for (int k = -radius; k <= radius; ++k) {
      const long j = std::clamp(static_cast<long>(i) + k, 0L, static_cast<long>(samples) - 1);
      sum += weight[k + radius] * printed[j];
    }
    seen[i] = std::clamp(sum / total, 0.0, 1.0);
  }
  return seen;
}

struct Character {
  int digit = -1;
  bool even = false;  // set B
  double decodability = 0;
};

// One character by the reference decode: its two edge-to-similar-edge
// measurements e1, e2 in sevenths of its width p, rounded; where two
// digits share them (1 and 7, 2 and 8), the sum of its bars decides.
// Decodability: the share of the half-module margin each measurement keeps
// (of the whole module between the bar sums for the pair).
Character DecodeCharacter(const double* w, bool barFirst) {
  Character c;
  const double p = w[0] + w[1] + w[2] + w[3];
  if (!(p > 0)) return c;
  const double e1 = 7 * (w[0] + w[1]) / p, e2 = 7 * (w[1] + w[2]) / p;
  const double E1 = std::round(e1), E2 = std::round(e2);
  if (E1 < 2 || E1 > 5 || E2 < 2 || E2 > 5) return c;
  const double bars = 7 * (barFirst ? w[0] + w[2] : w[1] + w[3]) / p;
  struct Candidate {
    int digit;
    bool even;
    int bars;
  };
  std::vector<Candidate> found;
  for (int set = 0; set < (barFirst ? 1 : 2); ++set)
    for (int d = 0; d < 10; ++d) {
      const Widths m = set == 1 ? Reversed(kSetA[d]) : kSetA[d];
      if (m[0] + m[1] == E1 && m[1] + m[2] == E2) found.push_back({d, set == 1, barFirst ? m[0] + m[2] : m[1] + m[3]});
    }
  double v = std::min(1 - 2 * std::fabs(e1 - E1), 1 - 2 * std::fabs(e2 - E2));
  if (found.size() == 2 && found[0].bars != found[1].bars) {
    const double low = std::min(found[0].bars, found[1].bars), high = std::max(found[0].bars, found[1].bars);
    const double threshold = (low + high) / 2;
    const Candidate& pick = (bars < threshold) == (found[0].bars < found[1].bars) ? found[0] : found[1];
    found = {pick};
    v = std::min(v, std::fabs(bars - threshold) / ((high - low) / 2));
  }
  if (found.size() != 1) return c;
  c.digit = found[0].digit;
  c.even = found[0].even;
  c.decodability = std::max(0.0, v);
  return c;
}

// The 13 digits the 59 element widths of an EAN-13 symbol read as, and its decodability; nullopt if none.
std::optional<std::pair<std::string, double>> DecodeEan13(const std::vector<double>& w) {
  if (w.size() != 59) return std::nullopt;
  std::string digits(13, '0'), parity;
  double v = 1;
  for (int k = 0; k < 12; ++k) {
    const bool right = k >= 6;
    const Character c = DecodeCharacter(&w[right ? 32 + 4 * (k - 6) : 3 + 4 * k], right);
    if (c.digit < 0) return std::nullopt;
    digits[1 + k] = static_cast<char>('0' + c.digit);
    if (!right) parity += c.even ? 'B' : 'A';
    v = std::min(v, c.decodability);
  }
  const auto first = std::find(kParities.begin(), kParities.end(), parity);
  if (first == kParities.end()) return std::nullopt;
  digits[0] = static_cast<char>('0' + (first - kParities.begin()));
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
  if ((10 - sum % 10) % 10 != digits[12] - '0') return std::nullopt;
  return std::make_pair(digits, v);
}

}  // namespace

PrintedSymbol PrintedWidths(const SymbolDescription& d, double x, double reduction, double gain, double barReflectance,
                            double spaceReflectance, std::size_t bars) {
  PrintedSymbol s;
  s.barReflectance = barReflectance;
  s.spaceReflectance = spaceReflectance;
  s.quietLeft = d.quietLeft * x;
  s.quietRight = d.quietRight * x;
  const double grow = gain - reduction;  // how much wider each bar prints than its modules
  for (std::size_t i = 0; i < bars && i < d.bars.size(); ++i) {
    if (i > 0) s.widths.push_back((d.bars[i].x - d.bars[i - 1].x - d.bars[i - 1].width) * x - grow);
    s.widths.push_back(d.bars[i].width * x + grow);
  }
  return s;
}

std::string PredictedGrade::Designation() const {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f/%02d/%d", grade, static_cast<int>(std::lround(apertureMillimetres / 0.0254)),
                kScanWavelength);
  return text;
}

PredictedGrade PredictGrade(const PrintedSymbol& s) {
  PredictedGrade g;
  g.apertureMillimetres = kAperture;
  const std::vector<double> profile = Profile(s, std::max(kAperture, 1.0));
  const auto [low, high] = std::minmax_element(profile.begin(), profile.end());
  const double rMin = *low, rMax = *high, sc = rMax - rMin;
  g.symbolContrast = {sc, GradeOf(sc, 0.70, 0.55, 0.40, 0.20)};
  g.minReflectance = {rMin, rMin <= 0.5 * rMax ? 4 : 0};
  g.defects = {0, 4};  // a drawing has no spots, voids or uneven ink

  // Elements between crossings of the global threshold, halfway between Rmin and Rmax.
  const double threshold = rMin + sc / 2;
  std::vector<double> edges;  // interpolated, in millimetres
  std::vector<double> extremes{profile.front()};
  for (std::size_t i = 1; i < profile.size() && sc > 1e-6; ++i) {
    const bool was = profile[i - 1] < threshold, is = profile[i] < threshold;
    if (was != is) {
      const double t = (threshold - profile[i - 1]) / (profile[i] - profile[i - 1]);
      edges.push_back((static_cast<double>(i) - 1 + t) * kStep);
      extremes.push_back(profile[i]);
    } else if (!extremes.empty()) {
      extremes.back() = is ? std::min(extremes.back(), profile[i]) : std::max(extremes.back(), profile[i]);
    }
  }
  const std::size_t wanted = 2 * ((s.widths.size() + 1) / 2);
  g.edges = {static_cast<double>(edges.size()), edges.size() == wanted && sc > 1e-6 ? 4 : 0};
  double ecMin = sc > 1e-6 ? 1 : 0;
  for (std::size_t i = 1; i < extremes.size(); ++i) ecMin = std::min(ecMin, std::fabs(extremes[i] - extremes[i - 1]));
  g.minEdgeContrast = {ecMin, ecMin >= 0.15 ? 4 : 0};
  const double mod = sc > 1e-6 ? ecMin / sc : 0;
  g.modulation = {mod, GradeOf(mod, 0.70, 0.60, 0.50, 0.40)};

  std::vector<double> widths;
  for (std::size_t i = 1; i < edges.size(); ++i) widths.push_back(edges[i] - edges[i - 1]);
  const auto read = g.edges.grade == 4 ? DecodeEan13(widths) : std::nullopt;
  g.decode = {read ? 1.0 : 0.0, read ? 4 : 0};
  g.decoded = read ? read->first : std::string();
  const double v = read ? read->second : 0;
  g.decodability = {v, GradeOf(v, 0.62, 0.50, 0.37, 0.25)};

  int lowest = 4;
  for (const GradedValue* p : {&g.edges, &g.decode, &g.symbolContrast, &g.minReflectance, &g.minEdgeContrast,
                               &g.modulation, &g.defects, &g.decodability})
    lowest = std::min(lowest, p->grade);
  g.grade = lowest;
  return g;
}

}  // namespace report
