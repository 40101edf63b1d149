// SPDX-License-Identifier: Apache-2.0
// What a 2D symbol was read as against what it was drawn to carry.
#include "formats/MatrixReading.h"

#include "gs1/ElementString.h"
#include "gs1/Gs1Error.h"
#include "platform/ShownText.h"

namespace formats {

std::string MatrixReadingProblem(const MatrixCode& code, const std::vector<DecodedSymbol>& read) {
  const char* format = code.type == MatrixType::Qr ? "QRCode" : "DataMatrix";
  const DecodedSymbol* symbol = nullptr;
  for (const DecodedSymbol& s : read)
    if (s.format == format && !symbol) symbol = &s;
  if (!symbol) return std::string("the decoder found no ") + (code.type == MatrixType::Qr ? "QR Code" : "Data Matrix");
  if (symbol->symbology != code.symbology)
    return "symbology identifier read as " + Quoted(symbol->symbology) + ", not " + Quoted(code.symbology);
  if (!code.uri.empty())
    return symbol->text == code.uri ? std::string()
                                    : "URI read as " + Quoted(symbol->text, 200) + ", not " + Quoted(code.uri, 200);
  std::vector<gs1::Element> elements;
  try {
    elements = gs1::ReadTransmittedData(symbol->text);
  } catch (const gs1::Gs1Error& e) { return "data read as " + Quoted(symbol->text, 200) + ": " + e.Message(); }
  for (std::size_t i = 0; i < code.elements.size() || i < elements.size(); ++i) {
    if (i >= elements.size()) return "(" + code.elements[i].ai + ") was not read";
    if (i >= code.elements.size()) return "(" + elements[i].ai + ") was read, but not drawn";
    if (elements[i].ai != code.elements[i].ai)
      return "AI (" + elements[i].ai + ") read where (" + code.elements[i].ai + ") was drawn";
    if (elements[i].value != code.elements[i].value)
      return "(" + elements[i].ai + ") read as " + Quoted(elements[i].value) + ", not " +
             Quoted(code.elements[i].value);
  }
  return {};
}

std::string DualReadingProblem(const char* linearFormat, const std::string& linearDigits, const MatrixCode& code,
                               const std::vector<DecodedSymbol>& read) {
  bool linear = false;
  std::string other;
  for (const DecodedSymbol& s : read) {
    if (s.format != linearFormat) continue;
    if (s.text == linearDigits)
      linear = true;
    else
      other = s.text;
  }
  if (!linear)
    return std::string("the ") + linearFormat + " symbol read as " +
           (other.empty() ? std::string("nothing") : Quoted(other)) + ", not " + Quoted(linearDigits);
  return MatrixReadingProblem(code, read);
}

}  // namespace formats
