// SPDX-License-Identifier: Apache-2.0
// Sheets of labels through the labels layer's writer, checked as the
// command line checks --sheet, into memory or a file put in place whole.
#include <quillorin/errors.hpp>
#include <quillorin/sheet.hpp>

#include <memory>

#include "api/Drawings.h"
#include "api/Translate.h"
#include "labels/LabelSheet.h"
#include "labels/SheetStock.h"
#include "platform/FileReplace.h"
#include "platform/ScratchFile.h"
#include "symbol/Gs1Figures.h"

namespace quillorin {
namespace {

constexpr long kMaxCopies = 1000000;

[[noreturn]] void Refuse(const std::string& field, const std::string& why) {
  throw OptionError("SheetOptions::" + field + ": " + why, field);
}

// The stock, the drawing and the X of a sheet, every option checked.
struct SheetPlan {
  labels::SheetStock stock;
  formats::Drawing drawing;
  double x = 0;
};

SheetPlan PlanSheet(const SheetOptions& o) {
  SheetPlan plan;
  try {
    plan.stock = labels::ParseSheet(o.stock);
  } catch (const labels::SheetError& e) { throw SheetError("stock '" + o.stock + "': " + e.what()); }
  if (o.copies < 1 || o.copies > kMaxCopies)
    Refuse("copies", std::to_string(o.copies) + " is out of range 1.." + std::to_string(kMaxCopies));
  if (o.startLabel < 0 || o.startLabel >= plan.stock.LabelsPerSheet())
    Refuse("startLabel", std::to_string(o.startLabel) + " is not from 0 to less than the " +
                             std::to_string(plan.stock.LabelsPerSheet()) + " labels of a sheet");
  if (o.drawing.module) Refuse("drawing.module", "a sheet draws at an X in millimetres: use xDimension, not module");
  if (o.drawing.angle != 0) Refuse("drawing.angle", "a sheet draws every label upright; leave angle at 0");
  DrawOptions look = o.drawing;
  look.gs1 = true;  // labels carry GS1 symbols: quiet zones, nominal height, OCR-B digits
  plan.drawing = api::DrawingOf(look, Format::Pdf);
  plan.drawing.validate = o.validate;
  const labels::FitChoice fit = labels::SheetX(plan.drawing, plan.stock);
  if (fit.xMillimetres == 0) throw SheetError(fit.problem);
  plan.x = fit.xMillimetres;
  return plan;
}

LabelResult ResultOf(const std::string& text, const labels::SheetCode& c) {
  LabelResult r;
  r.code = text;
  r.placed = c.problem.empty();
  r.problem = c.problem;
  if (r.placed) {
    r.checkDigit = static_cast<char>('0' + c.code.checkGiven);
    r.expectedCheckDigit = static_cast<char>('0' + c.code.checkComputed);
  }
  r.checkDigitWrong = c.checkDigitWrong;
  r.scanFailed = c.scanFailed;
  r.decoded = c.decoded;
  return r;
}

// Every code on its labels, the document to writer.
SheetResult Lay(const std::vector<std::string>& codes, const SheetOptions& o, const SheetPlan& plan,
                PdfSheetWriter::Writer writer) {
  const labels::SheetDrawing look = labels::SheetDrawingFor(plan.drawing, plan.x);
  labels::LabelSheet sheet(plan.stock, look, o.startLabel, std::move(writer));
  SheetResult result;
  result.codes.reserve(codes.size());
  for (const std::string& text : codes) {
    const labels::SheetCode code = sheet.Prepare(text, o.verify);
    result.codes.push_back(ResultOf(text, code));
    sheet.Place(code, o.copies);
  }
  sheet.Finish();
  const labels::SheetCounts& n = sheet.Counts();
  result.stock = plan.stock.name;
  result.xDimension = plan.x;
  result.magnificationPercent = 100 * plan.x / kNominalX;
  result.pages = sheet.Pages();
  result.labels = n.labels;
  result.done = n.done;
  result.failed = n.failed;
  result.checkDigitWrong = n.checkDigit;
  result.scanFailed = n.scanFailed;
  return result;
}

}  // namespace

SheetResult LaySheet(const std::vector<std::string>& codes, const SheetOptions& options) {
  return api::Translated([&] {
    std::vector<std::uint8_t> pdf;
    SheetResult result = Lay(codes, options, PlanSheet(options), [&](std::span<const std::uint8_t> bytes) {
      pdf.insert(pdf.end(), bytes.begin(), bytes.end());
      return true;
    });
    result.pdf = std::move(pdf);
    return result;
  });
}

SheetResult WriteSheet(const std::string& path, const std::vector<std::string>& codes, const SheetOptions& options) {
  return api::Translated(
      [&] {
        // The pages go to a scratch file with no name, put at the name whole
        // once the document is: nothing half written is ever seen there.
        const SheetPlan plan = PlanSheet(options);  // a refused sheet never touches the file system
        ScratchFile out(path);
        SheetResult result =
            Lay(codes, options, plan, [&](std::span<const std::uint8_t> bytes) { return out.Write(bytes); });
        ::WriteFileReplacing(path, out.Content());
        return result;
      },
      path);
}

std::string StockList() { return labels::StockListText(); }

}  // namespace quillorin
