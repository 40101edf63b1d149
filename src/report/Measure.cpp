// SPDX-License-Identifier: Apache-2.0
// The X and resolution a drawing gives, and one symbol described, drawn and read back.
#include "report/Measure.h"

#include "formats/PrintLayout.h"
#include "labels/LabelSheet.h"
#include "modules/Modules.h"
#include "platform/Bitmap.h"
#include "symbol/DescribedCode.h"

namespace report {

HowDrawn HowDrawnFor(const formats::Drawing& o, formats::PictureFormat format, const labels::SheetStock* sheet) {
  HowDrawn how;
  how.format = format;
  if (sheet) {
    const labels::FitChoice fit = labels::SheetX(o, *sheet);
    if (fit.xMillimetres == 0) {
      how.problem = fit.problem;
      return how;
    }
    how.x = fit.xMillimetres;
    how.sheet = true;
    how.dpi = o.dpi;
  } else {
    const formats::ModuleSize module = formats::ModuleSizeFor(o, format);
    how.x = module.millimetres;
    how.window = !o.PrintLayout() && !formats::IsVector(format);
    if (!formats::IsVector(format) || o.dpi) how.dpi = o.Dpi();  // a picture's pixels are the printer's
  }
  how.layout = formats::SymbolStyleFor(o, how.x);
  return how;
}

SymbolFacts Measure(const std::string& text, const formats::Drawing& o, const HowDrawn& how) {
  SymbolFacts f;
  f.code = text;
  const DescribedCode c = DescribeCode(text, how.layout);
  if (!c.problem.empty()) {
    f.problem = c.problem;
    return f;
  }
  f.drawn = true;
  f.xMillimetres = how.x;
  f.dpi = how.dpi;
  f.barHeightModules = c.style.barHeight;
  f.quietLeft = c.description.quietLeft;
  f.quietRight = c.description.quietRight;
  f.addOn = !c.addOn.empty();
  f.checkGiven = c.checkGiven;
  f.checkComputed = c.checkComputed;
  const std::string expected = c.addOn.empty() ? c.code : c.code + "+" + c.addOn;
  if (how.window && c.addOn.empty()) {
    const auto picture = formats::DrawWindowPicture(c.code, o);
    f.decoded = picture ? modules::Reader().decodeEan13(*picture) : std::string();
  } else if (how.sheet) {
    f.decoded = labels::ReadLabelBack(c.description, o, how.x);
  } else {
    const formats::DrawnFile printed = formats::DrawPrintFile(c.code, c.addOn, o, how.format, formats::Seen::Wanted);
    f.decoded = printed.seen ? modules::Reader().decodeEan13WithAddOn(*printed.seen) : std::string();
  }
  f.scans = f.decoded == expected;
  return f;
}

}  // namespace report
