// SPDX-License-Identifier: Apache-2.0
#pragma once
// The 2D types' code texts: a GS1 element string in brackets for a GS1
// DataMatrix, a GS1 Digital Link URI (given, or built from an element
// string) for a QR Code; what the symbol encodes, what a reader must report
// and the text printed beneath it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gs1/ElementString.h"
#include "symbol/DataMatrixEncoder.h"
#include "symbol/ModuleMatrix.h"
#include "symbol/QrEncoder.h"

enum class MatrixType { DataMatrix, Qr };

// "datamatrix", "qr": the names a user types.
const char* MatrixTypeName(MatrixType type);
std::optional<MatrixType> MatrixTypeFromName(std::string_view name);
// "GS1 DataMatrix", "QR Code": the names messages use.
const char* MatrixTypeTitle(MatrixType type);

// A code text that asks for a 2D symbol: its type and the text after its prefix.
struct MatrixText {
  MatrixType type;
  std::string text;
};

// The 2D type text asks for: its own prefix ("datamatrix:", "qr:"), else
// runType; nullopt for a retail code (a retail type's prefix wins over runType).
std::optional<MatrixText> MatrixTextOf(const std::string& text, std::optional<MatrixType> runType);

// How a code text becomes its symbol.
struct MatrixRequest {
  DataMatrixShape shape = DataMatrixShape::Square;
  std::optional<std::string> digitalLink;  // an element string for QR becomes a URI under this prefix
  bool uriText = false;                    // the URI beneath the symbol rather than the element string
  QrLevel qrLevel = QrLevel::M;
};

struct MatrixCode {
  MatrixType type = MatrixType::DataMatrix;
  std::vector<gs1::Element> elements;  // validated
  std::string uri;                     // the Digital Link URI encoded, or ""
  std::size_t uriKeyOffset = 0;        // where its primary key's path segment begins
  std::string data;                    // the symbol's bytes (GS as FNC1 in a GS1 DataMatrix)
  std::string symbology;               // what a reader reports: "]d2" GS1 DataMatrix, "]Q1" QR Code
  std::vector<std::string> text;       // the lines beneath the symbol
};

// Reads text as a code of the type: for DataMatrix an element string; for
// QR a Digital Link URI, or an element string with request.digitalLink.
// Raises gs1::Gs1Error naming what is wrong.
MatrixCode ReadMatrixCode(MatrixType type, std::string_view text, const MatrixRequest& request);

// The data of validated elements as a code of the type (the dual label's 2D half).
MatrixCode MatrixCodeOf(MatrixType type, std::vector<gs1::Element> elements, const MatrixRequest& request);

struct MatrixSymbol {
  ModuleMatrix matrix;
  double quietZone = 0;  // in modules, on every side: DataMatrix 1, QR Code 4
  int qrVersion = 0;     // QR Code only
};

// The symbol's modules. Raises ECodeError when no symbol holds the data.
MatrixSymbol EncodeMatrixCode(const MatrixCode& code, const MatrixRequest& request);

// A URI in lines for the text beneath a symbol: all before keyOffset (the
// domain and any path before the primary key), each pair of path segments
// from there (an AI and its value), each query parameter.
std::vector<std::string> UriLines(const std::string& uri, std::size_t keyOffset);
