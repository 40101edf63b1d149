// SPDX-License-Identifier: Apache-2.0
// The vector renderer's table of functions, for the module and for a program that links the renderer.
#include "formats/vector/VectorModule.h"

namespace {

std::unique_ptr<PdfSheetPages> OpenPdfSheet(double pageWidth, double pageHeight, const std::string& fontFamily,
                                            PdfSheetWriter::Writer writer) {
  return std::make_unique<PdfSheetWriter>(pageWidth, pageHeight, fontFamily, std::move(writer));
}

}  // namespace

const VectorEntryPoints& VectorTable() {
  static constexpr VectorEntryPoints kEntryPoints{kVectorModuleVersion, WriteVectorSymbol, RasteriseVectorSymbol,
                                                  OpenPdfSheet};
  return kEntryPoints;
}
