// SPDX-License-Identifier: Apache-2.0
#pragma once
// The vector renderer as a module of its own, which quillorin-cli loads only
// for the runs that draw vectors (SVG, PDF, EPS, sheets, the report): its
// code and the time the loader takes over it stay out of every other run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/vector/PdfSheet.h"
#include "formats/vector/VectorSymbol.h"

struct VectorEntryPoints {
  int version;  // kVectorModuleVersion of the module's build
  std::vector<std::uint8_t> (*writeVectorSymbol)(const SymbolDescription& description, const VectorStyle& style,
                                                 VectorFormat format);
  std::unique_ptr<TBitmap> (*rasteriseVectorSymbol)(const SymbolDescription& description, const VectorStyle& style,
                                                    double dotsPerInch);
  // A PdfSheetWriter, as its constructor takes them.
  std::unique_ptr<PdfSheetPages> (*openPdfSheet)(double pageWidth, double pageHeight, const std::string& fontFamily,
                                                 PdfSheetWriter::Writer writer);
};

// The table itself, for the module's entry point and for a program that
// links this layer rather than loading it.
const VectorEntryPoints& VectorTable();

// Raised whenever the table above changes, so that a program never calls
// into a module of another layout.
inline constexpr int kVectorModuleVersion = 3;
inline constexpr char kVectorModuleFile[] = "quillorin-vector.so";
// extern "C" const VectorEntryPoints* QuillorinVectorEntryPoints();
inline constexpr char kVectorEntryPointsSymbol[] = "QuillorinVectorEntryPoints";
