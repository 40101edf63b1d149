// SPDX-License-Identifier: Apache-2.0
// 2D code texts read into their data, and the data encoded.
#include "symbol/MatrixCode.h"

#include <algorithm>

#include "gs1/DigitalLink.h"
#include "gs1/Gs1Error.h"
#include "symbol/RetailCode.h"

const char* MatrixTypeName(MatrixType type) { return type == MatrixType::Qr ? "qr" : "datamatrix"; }

std::optional<MatrixType> MatrixTypeFromName(std::string_view name) {
  if (name == "datamatrix") return MatrixType::DataMatrix;
  if (name == "qr") return MatrixType::Qr;
  return std::nullopt;
}

std::optional<MatrixText> MatrixTextOf(const std::string& text, std::optional<MatrixType> runType) {
  if (const auto colon = text.find(':'); colon != std::string::npos) {
    const std::string_view prefix = std::string_view(text).substr(0, colon);
    if (const auto type = MatrixTypeFromName(prefix)) return MatrixText{*type, text.substr(colon + 1)};
    if (RetailTypeFromName(prefix)) return std::nullopt;
  }
  if (runType) return MatrixText{*runType, text};
  return std::nullopt;
}

const char* MatrixTypeTitle(MatrixType type) { return type == MatrixType::Qr ? "QR Code" : "GS1 DataMatrix"; }

std::vector<std::string> UriLines(const std::string& uri, std::size_t keyOffset) {
  std::size_t at = std::min(keyOffset, uri.size());
  std::vector<std::string> lines{uri.substr(0, at)};
  bool pairOpen = false;  // a path line holding an AI, its value to follow
  while (at < uri.size()) {
    const char* ends = uri[at] == '/' ? "/?#" : uri[at] == '#' ? "" : "&#";
    const std::size_t next = std::min(uri.find_first_of(ends, at + 1), uri.size());
    const std::string piece = uri.substr(at, next - at);
    if (uri[at] == '/' && pairOpen) {
      lines.back() += piece;
      pairOpen = false;
    } else {
      lines.push_back(piece);
      pairOpen = uri[at] == '/';
    }
    at = next;
  }
  return lines;
}

MatrixCode MatrixCodeOf(MatrixType type, std::vector<gs1::Element> elements, const MatrixRequest& request) {
  MatrixCode code;
  code.type = type;
  code.elements = std::move(elements);
  if (type == MatrixType::DataMatrix) {
    code.data = gs1::EncodedData(code.elements);
    code.symbology = "]d2";
  } else {
    if (!request.digitalLink)
      throw gs1::Gs1Error(
          "a QR Code of an element string (GS1 QR Code, FNC1 first) cannot be made here: libqrencode's FNC1 mode "
          "fails; give --digital-link to encode it as a GS1 Digital Link URI, or use --type datamatrix");
    code.uri = gs1::BuildDigitalLink(code.elements, *request.digitalLink);
    code.uriKeyOffset = request.digitalLink->size();
    code.data = code.uri;
    code.symbology = "]Q1";
  }
  if (!code.uri.empty() && request.uriText) {
    code.text = UriLines(code.uri, code.uriKeyOffset);
  } else {
    for (const gs1::Element& e : code.elements) code.text.push_back(gs1::HumanReadable(e));
  }
  return code;
}

MatrixCode ReadMatrixCode(MatrixType type, std::string_view text, const MatrixRequest& request) {
  // Any scheme is taken as meant for a URI: ParseDigitalLink names the one it needs.
  const bool uri = gs1::LooksLikeUri(text) || (type == MatrixType::Qr && text.find("://") != std::string_view::npos);
  if (!uri) return MatrixCodeOf(type, gs1::ParseElementString(text), request);
  if (type == MatrixType::DataMatrix)
    throw gs1::Gs1Error(
        "a GS1 DataMatrix takes an element string such as (01)09520123456788(10)ABC123; "
        "a Digital Link URI goes in a QR Code (--type qr)");
  gs1::DigitalLink link = gs1::ParseDigitalLink(text);
  MatrixCode code;
  code.type = type;
  code.elements = std::move(link.elements);
  code.uri = std::move(link.uri);
  code.uriKeyOffset = link.keyOffset;
  code.data = code.uri;
  code.symbology = "]Q1";
  if (request.uriText) {
    code.text = UriLines(code.uri, code.uriKeyOffset);
  } else {
    for (const gs1::Element& e : code.elements) code.text.push_back(gs1::HumanReadable(e));
  }
  return code;
}

MatrixSymbol EncodeMatrixCode(const MatrixCode& code, const MatrixRequest& request) {
  MatrixSymbol symbol;
  if (code.type == MatrixType::DataMatrix) {
    symbol.matrix = EncodeDataMatrix(code.data, request.shape);
    symbol.quietZone = 1;
  } else {
    QrSymbol qr = EncodeQrCode(code.data, request.qrLevel);
    symbol.matrix = std::move(qr.matrix);
    symbol.qrVersion = qr.version;
    symbol.quietZone = 4;
  }
  return symbol;
}
