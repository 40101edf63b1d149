// The vector module's one exported symbol: the table of its functions.
#include "VectorModule.h"

namespace {

std::unique_ptr<PdfSheetPages> OpenPdfSheet(double pageWidth, double pageHeight, const std::string& fontFamily,
                                            PdfSheetWriter::Writer writer) {
  return std::make_unique<PdfSheetWriter>(pageWidth, pageHeight, fontFamily, std::move(writer));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const VectorEntryPoints* QuillorinVectorEntryPoints() {
  static constexpr VectorEntryPoints kEntryPoints{kVectorModuleVersion, WriteVectorSymbol, RasteriseVectorSymbol,
                                                  OpenPdfSheet};
  return &kEntryPoints;
}
