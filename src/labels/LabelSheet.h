// SPDX-License-Identifier: Apache-2.0
#pragma once
// A sheet of labels being written: each code's symbol described, checked
// against its label and read back when asked, then drawn on as many labels
// as it takes, the pages handed to the writer as they fill.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/Drawing.h"
#include "formats/vector/PdfSheet.h"
#include "formats/vector/VectorSymbol.h"
#include "labels/LabelFit.h"
#include "labels/SheetStock.h"
#include "reader/DecodeSymbols.h"
#include "symbol/DescribedCode.h"
#include "symbol/MatrixCode.h"
#include "symbol/SymbolDescription.h"

namespace labels {

// The X a sheet's labels take: the drawing's xDimension if the symbol fits
// at it, else the largest that fits; xMillimetres 0 and the problem when none does.
FitChoice SheetX(const formats::Drawing& drawing, const SheetStock& stock);

// How the labels' symbols are drawn at X: upright, in the drawing's colours.
VectorStyle SheetStyle(const formats::Drawing& drawing, double xMillimetres);

// What a reader makes of a label's symbol as printed at the drawing's dpi
// when it is known, but never coarser than four pixels a module.
std::string ReadLabelBack(const SymbolDescription& description, const formats::Drawing& drawing, double xMillimetres);
// Every symbol a reader finds on such a label (2D and dual labels).
std::vector<DecodedSymbol> ReadLabelSymbols(const SymbolDescription& description, const formats::Drawing& drawing,
                                            double xMillimetres);

// Everything about the labels' look that is the same for every code,
// worked out once (the layout looks up the font: raises EFontError).
struct SheetDrawing {
  double x = 0;            // the X-dimension of EAN-13 labels, millimetres
  std::string eanProblem;  // why EAN-13 codes get no label ("" when they fit at x)
  VectorStyle style;
  SymbolStyle layout;
  std::string fontFamily;  // the digits' family, "" without text
  formats::Drawing drawing;
};
SheetDrawing SheetDrawingFor(const formats::Drawing& drawing, double xMillimetres);

// One code made ready for its labels.
struct SheetCode {
  DescribedCode code;             // an EAN-13 code
  std::string problem;            // why its labels stay empty ("" when it has a symbol)
  SymbolDescription description;  // what goes on each of its labels
  double x = 0;                   // at this X-dimension, millimetres (2D and dual labels: the largest that fits)
  std::string scanDifference;     // 2D and dual labels read back: how they differ from their data
  // A 2D symbol (alone or in a dual label): its modules, where they start
  // in the description's modules and how large each is there.
  std::optional<MatrixSymbol> matrix;
  std::optional<MatrixCode> matrixCode;
  double matrixLeft = 0, matrixTop = 0, matrixModule = 1;
  bool checkDigitWrong = false;  // when the drawing validates
  bool read = false;             // read back, as asked
  std::string decoded;           // what the reader read ("" nothing)
  bool scanFailed = false;       // read back as something other than its code
};

struct SheetCounts {
  std::uint64_t done = 0, failed = 0, checkDigit = 0, scanFailed = 0;
  long long labels = 0;                // labels drawn
  double smallestX = 0, largestX = 0;  // of the symbols drawn, millimetres
};

// Whether the drawing's codes are 2D or dual labels, each at its own X.
bool LabelsOfTheirOwnX(const formats::Drawing& drawing);

// The code text's symbol for a label of stock drawn as drawing says, or the
// problem that keeps it off its labels (no EAN-13 symbol, or wider than the
// label with its add-on; GS1 data that breaks a rule, or a 2D or dual label
// that fits at no X); read back when verify.
SheetCode PrepareLabel(const SheetStock& stock, const SheetDrawing& drawing, const std::string& text, bool verify);

class LabelSheet {
 public:
  // Labels from label startLabel of the first sheet on. The writer takes
  // the document's bytes as they come. Raises what the PDF writer raises.
  LabelSheet(const SheetStock& stock, const SheetDrawing& drawing, long startLabel, PdfSheetWriter::Writer writer);

  // The code text's symbol, or the problem that keeps it off its labels
  // (no EAN-13 symbol, or wider than the label with its add-on; GS1 data
  // that breaks a rule, or a 2D or dual label that fits at no X).
  SheetCode Prepare(const std::string& text, bool verify) const;

  // Asked after every label drawn or left empty; false stops the code's
  // copies there (the run is interrupted), however many remain.
  using LabelStep = std::function<bool()>;

  // The code's symbol centred on each of its copies labels, or them left
  // empty when it has a problem; counted either way. False when step stopped it.
  bool Place(const SheetCode& code, long copies, const LabelStep& step = {});

  // Labels left empty for a code that never became one (a line too long).
  bool LeaveEmpty(long copies, const LabelStep& step = {});

  // Ends the document; raises when it could not be written whole.
  void Finish();

  long Pages() const { return pages_->Pages(); }
  const SheetCounts& Counts() const { return counts_; }

 private:
  void Advance(long labels);

  SheetStock stock_;
  SheetDrawing drawing_;
  long long next_;  // the label the next code takes
  std::unique_ptr<PdfSheetPages> pages_;
  SheetCounts counts_;
};

}  // namespace labels
