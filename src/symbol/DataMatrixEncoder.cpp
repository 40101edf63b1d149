// SPDX-License-Identifier: Apache-2.0
// libdmtx asked for the symbol; its modules read out top row first.
#include "symbol/DataMatrixEncoder.h"

#include <dmtx.h>

#include <memory>
#include <string>

#include "symbol/RetailCode.h"

namespace {

struct EncoderDeleter {
  void operator()(DmtxEncode* encoder) const { dmtxEncodeDestroy(&encoder); }
};

}  // namespace

ModuleMatrix EncodeDataMatrix(std::string_view data, DataMatrixShape shape) {
  std::unique_ptr<DmtxEncode, EncoderDeleter> encoder(dmtxEncodeCreate());
  if (!encoder) throw std::bad_alloc();
  DmtxEncode* e = encoder.get();
  dmtxEncodeSetProp(e, DmtxPropFnc1, 0x1d);
  dmtxEncodeSetProp(e, DmtxPropSizeRequest,
                    shape == DataMatrixShape::Square ? DmtxSymbolSquareAuto : DmtxSymbolRectAuto);
  // libdmtx also draws the symbol into a picture of its own: keep that one small.
  dmtxEncodeSetProp(e, DmtxPropModuleSize, 1);
  dmtxEncodeSetProp(e, DmtxPropMarginSize, 0);
  std::string bytes(data);
  if (bytes.empty() || dmtxEncodeDataMatrix(e, static_cast<int>(bytes.size()),
                                            reinterpret_cast<unsigned char*>(bytes.data())) != DmtxPass)
    throw ECodeError("the data (" + std::to_string(data.size()) + " characters) does not fit in a " +
                     (shape == DataMatrixShape::Square ? "square" : "rectangular") + " Data Matrix symbol");
  const int size = e->region.sizeIdx;
  ModuleMatrix m;
  m.rows = dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, size);
  m.columns = dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, size);
  m.dark.resize(static_cast<std::size_t>(m.rows) * m.columns);
  // The picture libdmtx drew at a pixel a module, top row first, is the
  // modules (asking for each module's status costs several times more).
  const DmtxImage* picture = e->image;
  if (picture && picture->width == m.columns && picture->height == m.rows && picture->bytesPerPixel >= 1 &&
      picture->imageFlip == DmtxFlipNone) {
    for (int row = 0; row < m.rows; ++row) {
      const unsigned char* pixel = picture->pxl + static_cast<std::ptrdiff_t>(row) * picture->rowSizeBytes;
      for (int column = 0; column < m.columns; ++column, pixel += picture->bytesPerPixel)
        m.dark[static_cast<std::size_t>(row) * m.columns + column] = *pixel < 128;
    }
    return m;
  }
  // libdmtx counts its rows from the bottom.
  for (int row = 0; row < m.rows; ++row)
    for (int column = 0; column < m.columns; ++column)
      m.dark[static_cast<std::size_t>(m.rows - 1 - row) * m.columns + column] =
          (dmtxSymbolModuleStatus(e->message, size, row, column) & DmtxModuleOnRGB) != 0;
  return m;
}
