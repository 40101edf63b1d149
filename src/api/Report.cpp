// SPDX-License-Identifier: Apache-2.0
// The report layer's measure and verdict, as a public struct and back as
// the command line's JSON line.
#include <quillorin/errors.hpp>
#include <quillorin/report.hpp>

#include "api/Drawings.h"
#include "api/Translate.h"
#include "labels/SheetStock.h"
#include "report/Gs1Report.h"
#include "report/Measure.h"

namespace quillorin {
namespace {

[[noreturn]] void Refuse(const std::string& field, const std::string& why) {
  throw OptionError("ReportOptions::" + field + ": " + why, field);
}

Report PublicReport(const report::SymbolReport& r) {
  const report::SymbolFacts& f = r.facts;
  Report p;
  p.code = f.code;
  p.drawn = f.drawn;
  p.problem = f.problem;
  p.pass = r.pass;
  p.reasons = r.reasons;
  p.notes = r.notes;
  if (!f.drawn) return p;
  p.type = f.type;
  p.nominalBarHeightModules = f.nominalBarHeightModules;
  p.quietZoneLeftRequired = f.quietLeftRequired;
  p.quietZoneRightRequired = report::RightQuietZoneRequired(f);
  p.addOnGapModules = f.addOnGap;
  p.humanReadable = f.humanReadable;
  p.barReflectancePercent = r.barReflectance;
  p.backgroundReflectancePercent = r.backgroundReflectance;
  p.symbolContrastPercent = r.symbolContrast;
  p.contrastGrade = r.contrastGrade;
  p.xDimensionMm = f.xMillimetres;
  p.magnificationPercent = r.magnification;
  p.dpi = f.dpi;
  p.pixelsPerModule = r.pixelsPerModule;
  p.wholePixels = r.wholePixels;
  p.barHeightMm = f.barHeightModules * f.xMillimetres;
  p.barHeightModules = f.barHeightModules;
  p.nominalBarHeightMm = r.nominalHeightMillimetres;
  p.barHeightPercent = r.heightPercent;
  p.truncationPercent = std::max(0.0, 100 - r.heightPercent);
  p.quietZoneLeftModules = f.quietLeft;
  p.quietZoneRightModules = f.quietRight;
  if (f.checkGiven >= 0) p.checkDigitGiven = f.checkGiven;
  p.checkDigitComputed = f.checkComputed;
  p.checkDigitOk = r.checkDigitOk;
  p.scans = f.scans;
  p.decoded = f.decoded;
  return p;
}

// The report on a code text whose type is runType unless its prefix names another.
Report ReportOnText(std::string_view codeText, const ReportOptions& options, RetailType runType) {
  return api::Translated([&] {
    DrawOptions look = options.drawing;
    std::optional<labels::SheetStock> stock;
    if (options.sheet) {
      try {
        stock = labels::ParseSheet(*options.sheet);
      } catch (const labels::SheetError& e) { throw SheetError("sheet '" + *options.sheet + "': " + e.what()); }
      if (look.module) Refuse("drawing.module", "a sheet draws at an X in millimetres: use xDimension, not module");
      if (look.angle != 0) Refuse("drawing.angle", "a sheet draws every label upright; leave angle at 0");
      look.gs1 = true;  // as the labels carry them
    }
    const Format format = stock ? Format::Pdf : options.format;
    formats::Drawing drawing = api::DrawingOf(look, format);
    drawing.type = runType;
    const report::HowDrawn how = report::HowDrawnFor(drawing, api::InternalFormat(format), stock ? &*stock : nullptr);
    if (!how.problem.empty()) throw SheetError(how.problem);
    return PublicReport(report::JudgeSymbol(report::Measure(std::string(codeText), drawing, how)));
  });
}

}  // namespace

Report ReportOn(std::string_view codeText, const ReportOptions& options) {
  return ReportOnText(codeText, options, RetailType::Ean13);
}

Report ReportOn(const Symbol& symbol, const ReportOptions& options) {
  return ReportOnText(symbol.Text(), options, api::InternalType(symbol.Type()));
}

std::string ReportJson(const Report& p) {
  report::SymbolReport r;
  report::SymbolFacts& f = r.facts;
  f.code = p.code;
  f.drawn = p.drawn;
  f.problem = p.problem;
  f.xMillimetres = p.xDimensionMm;
  f.dpi = p.dpi;
  f.barHeightModules = p.barHeightModules;
  f.quietLeft = p.quietZoneLeftModules;
  f.quietRight = p.quietZoneRightModules;
  f.checkGiven = p.checkDigitGiven.value_or(-1);
  f.checkComputed = p.checkDigitComputed;
  f.scans = p.scans;
  f.decoded = p.decoded;
  r.magnification = p.magnificationPercent;
  r.nominalHeightMillimetres = p.nominalBarHeightMm;
  r.heightPercent = p.barHeightPercent;
  r.pixelsPerModule = p.pixelsPerModule;
  r.wholePixels = p.wholePixels;
  r.checkDigitOk = p.checkDigitOk;
  f.type = p.type;
  f.nominalBarHeightModules = p.nominalBarHeightModules;
  f.quietLeftRequired = p.quietZoneLeftRequired;
  f.quietRightRequired = p.quietZoneRightRequired;
  f.addOnGap = p.addOnGapModules;
  f.humanReadable = p.humanReadable;
  r.barReflectance = p.barReflectancePercent;
  r.backgroundReflectance = p.backgroundReflectancePercent;
  r.symbolContrast = p.symbolContrastPercent;
  r.contrastGrade = p.contrastGrade;
  r.pass = p.pass;
  r.reasons = p.reasons;
  r.notes = p.notes;
  return report::ReportJson(r);
}

}  // namespace quillorin
