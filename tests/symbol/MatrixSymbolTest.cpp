// SPDX-License-Identifier: Apache-2.0
// The 2D symbols: the encoders' module matrices (sizes, finder patterns,
// refusals), their description (bars on whole modules, quiet zone, text
// beneath), and their pixels at one to six pixels a module read back by
// zxing-cpp with the data they were given.
#include <gtest/gtest.h>

#include <cmath>

#include "gs1/Gs1Error.h"
#include "platform/Bitmap.h"
#include "reader/DecodeSymbols.h"
#include "symbol/MatrixCode.h"
#include "symbol/MatrixDescription.h"
#include "symbol/RetailCode.h"
#include "symbol/SymbolRaster.h"

namespace {

const char kElementString[] = "(01)09520123456788(10)ABC123(17)270101";
const char kUri[] = "https://id.gs1.org/01/09520123456788/10/ABC123?17=270101";

MatrixCode Read(MatrixType type, const char* text, MatrixRequest request = {}) {
  return ReadMatrixCode(type, text, request);
}

// Data Matrix: a solid left column and bottom row, alternating top row and right column.
void ExpectDataMatrixFinder(const ModuleMatrix& m) {
  for (int r = 0; r < m.rows; ++r) {
    EXPECT_TRUE(m.Dark(r, 0)) << r;
    EXPECT_EQ(m.Dark(r, m.columns - 1), r % 2 == 1) << r;
  }
  for (int c = 0; c < m.columns; ++c) {
    EXPECT_TRUE(m.Dark(m.rows - 1, c)) << c;
    EXPECT_EQ(m.Dark(0, c), c % 2 == 0) << c;
  }
}

// QR Code: a 7 x 7 finder in three corners (dark ring, light ring, dark 3 x 3 core).
void ExpectQrFinders(const ModuleMatrix& m) {
  for (auto [top, left] : {std::pair{0, 0}, {0, m.columns - 7}, {m.rows - 7, 0}})
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 7; ++c) {
        const int ring = std::max(std::abs(r - 3), std::abs(c - 3));
        EXPECT_EQ(m.Dark(top + r, left + c), ring != 2) << top << "," << left << ": " << r << "," << c;
      }
}

}  // namespace

TEST(MatrixSymbol, DataMatrixSizesAndFinder) {
  const struct {
    DataMatrixShape shape;
    const char* data;
    int rows, columns;
  } cases[] = {
      {DataMatrixShape::Square,
       "\x1d"
       "0109520123456788",
       16, 16},
      {DataMatrixShape::Square,
       "\x1d"
       "010952012345678810ABC123\x1d"
       "17270101",
       20, 20},
      {DataMatrixShape::Rectangle,
       "\x1d"
       "0109520123456788",
       8, 32},
      {DataMatrixShape::Rectangle,
       "\x1d"
       "010952012345678810ABC123\x1d"
       "17270101",
       12, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    const ModuleMatrix m = EncodeDataMatrix(c.data, c.shape);
    EXPECT_EQ(m.rows, c.rows);
    EXPECT_EQ(m.columns, c.columns);
    ExpectDataMatrixFinder(m);
  }
  // The largest rectangle holds 98 digits.
  EXPECT_THROW(EncodeDataMatrix(std::string(100, '1'), DataMatrixShape::Rectangle), ECodeError);
  EXPECT_THROW(EncodeDataMatrix(std::string(4000, '1'), DataMatrixShape::Square), ECodeError);
}

TEST(MatrixSymbol, QrVersionsLevelsAndFinders) {
  const QrSymbol m = EncodeQrCode(kUri, QrLevel::M);
  EXPECT_EQ(m.matrix.rows, 17 + 4 * m.version);
  EXPECT_EQ(m.matrix.columns, m.matrix.rows);
  ExpectQrFinders(m.matrix);
  EXPECT_GT(EncodeQrCode(kUri, QrLevel::H).version, EncodeQrCode(kUri, QrLevel::L).version);
  EXPECT_THROW(EncodeQrCode(std::string(3000, 'a'), QrLevel::H), ECodeError);
}

TEST(MatrixSymbol, CodesCarryTheirDataSymbologyAndText) {
  const MatrixCode dm = Read(MatrixType::DataMatrix, kElementString);
  EXPECT_EQ(dm.data,
            "\x1d"
            "010952012345678810ABC123\x1d"
            "17270101");
  EXPECT_EQ(dm.symbology, "]d2");
  EXPECT_EQ(dm.text, (std::vector<std::string>{"(01)09520123456788", "(10)ABC123", "(17)270101"}));

  const MatrixCode uri = Read(MatrixType::Qr, kUri);
  EXPECT_EQ(uri.data, kUri);
  EXPECT_EQ(uri.symbology, "]Q1");
  EXPECT_EQ(uri.text, dm.text);

  MatrixRequest link;
  link.digitalLink = "https://example.com/shop";
  link.uriText = true;
  const MatrixCode built = Read(MatrixType::Qr, kElementString, link);
  EXPECT_EQ(built.data, "https://example.com/shop/01/09520123456788/10/ABC123?17=270101");
  EXPECT_EQ(built.text,
            (std::vector<std::string>{"https://example.com/shop", "/01/09520123456788", "/10/ABC123", "?17=270101"}));

  EXPECT_THROW(Read(MatrixType::Qr, kElementString), gs1::Gs1Error);  // no --digital-link
  EXPECT_THROW(Read(MatrixType::DataMatrix, kUri), gs1::Gs1Error);    // a URI is not an element string
  EXPECT_THROW(Read(MatrixType::DataMatrix, "(01)09520123456789"), gs1::Gs1Error);
}

TEST(MatrixSymbol, DescriptionHasWholeModulesAQuietZoneAndCentredText) {  // blocks of modules as one bar each
  const ModuleMatrix m = EncodeDataMatrix(
      "\x1d"
      "0109520123456788",
      DataMatrixShape::Square);
  SymbolStyle style;
  const SymbolDescription bare = DescribeMatrixSymbol(m, 1, {}, style);
  EXPECT_EQ(bare.width, 18);  // 16 modules and the quiet zones
  EXPECT_EQ(bare.height, 18);
  EXPECT_EQ(bare.quietLeft, 1);
  EXPECT_EQ(bare.quietRight, 1);
  double dark = 0;
  for (const SymbolBar& bar : bare.bars) {
    EXPECT_EQ(bar.x, std::floor(bar.x));
    EXPECT_EQ(bar.top, std::floor(bar.top));
    EXPECT_EQ(bar.height, std::floor(bar.height));
    EXPECT_GE(bar.x, 1);
    EXPECT_LE(bar.x + bar.width, 17);
    EXPECT_LE(bar.top + bar.height, 17);
    dark += bar.width * bar.height;
  }
  double modules = 0;
  for (auto v : m.dark) modules += v;
  EXPECT_EQ(dark, modules);

  const SymbolDescription text = DescribeMatrixSymbol(m, 1, {"(01)09520123456788"}, style);
  ASSERT_EQ(text.texts.size(), 1u);
  EXPECT_GT(text.width, bare.width);  // the line is wider than the symbol
  EXPECT_EQ(text.texts[0].x, text.width / 2);
  EXPECT_GT(text.texts[0].y, 18);
  EXPECT_EQ(text.bars.front().x - bare.bars.front().x, text.quietLeft - 1);
  style.text = false;
  EXPECT_EQ(DescribeMatrixSymbol(m, 1, {"(01)09520123456788"}, style).width, 18);
}

TEST(MatrixSymbol, DrawnAtOneToSixPixelsAModuleReadsBack) {
  MatrixRequest rect;
  rect.shape = DataMatrixShape::Rectangle;
  const struct {
    MatrixCode code;
    MatrixRequest request;
    const char* format;
    const char* text;
  } cases[] = {
      {Read(MatrixType::DataMatrix, kElementString),
       {},
       "DataMatrix",
       "010952012345678810ABC123\x1d"
       "17270101"},
      {Read(MatrixType::DataMatrix, kElementString, rect), rect, "DataMatrix",
       "010952012345678810ABC123\x1d"
       "17270101"},
      {Read(MatrixType::Qr, kUri), {}, "QRCode", kUri},
  };
  for (const auto& c : cases)
    for (int n = 1; n <= 6; ++n) {
      SCOPED_TRACE(std::string(c.format) + " at " + std::to_string(n));
      const MatrixSymbol symbol = EncodeMatrixCode(c.code, c.request);
      const auto picture = RasteriseSymbol(
          DescribeMatrixSymbol(symbol.matrix, symbol.quietZone, c.code.text, SymbolStyle{}), n, clBlack, clWhite);
      const std::vector<DecodedSymbol> read = DecodeSymbols(*picture);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].format, c.format);
      EXPECT_EQ(read[0].symbology, c.code.symbology);
      EXPECT_EQ(read[0].text, c.text);
    }
}
