// SPDX-License-Identifier: Apache-2.0
// quillorin.Symbol: reading a code, its properties, and drawing it as file
// bytes, a file or a Pillow image, without the GIL while it draws.
#include "PythonSymbol.h"

#include <cstdint>
#include <optional>
#include <quillorin/files.hpp>
#include <quillorin/pixels.hpp>
#include <string>
#include <vector>

#include "DrawingKeywords.h"
#include "Errors.h"
#include "Paths.h"

namespace py = pybind11;

namespace quillorin_python {
namespace {

quillorin::SymbolType TypeOf(const std::string& name) {
  if (const auto type = quillorin::TypeNamed(name)) return *type;
  ThrowOptionError("type", "'" + name + "' is not ean13, ean8, upca, upce, isbn or issn");
}

// A str alone: the text is shown back as the str it was.
PythonSymbol ReadSymbol(const py::str& code, const std::string& type, bool gs1, bool validate) {
  const std::string text = code;
  const quillorin::SymbolType symbolType = TypeOf(type);
  try {
    return PythonSymbol{quillorin::Symbol::Read(text, symbolType, validate), gs1};
  } catch (const quillorin::CodeError& e) { ThrowCodeError(e, text); }
}

std::vector<std::uint8_t> Encoded(const PythonSymbol& s, quillorin::Format format, const DrawingKeywords& k) {
  const quillorin::DrawOptions options = DrawOptionsOf(k, s.gs1);
  py::gil_scoped_release released;
  return quillorin::Encode(s.symbol, format, options);
}

py::bytes BytesOf(const std::vector<std::uint8_t>& bytes) {
  return py::bytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

quillorin::Format FormatNamed(const std::string& name) {
  for (const quillorin::Format format : {quillorin::Format::Bmp, quillorin::Format::Png, quillorin::Format::Svg,
                                         quillorin::Format::Pdf, quillorin::Format::Eps})
    if (name == quillorin::ExtensionOf(format) + 1) return format;
  ThrowOptionError("format", "'" + name + "' is not bmp, png, svg, pdf or eps");
}

void Save(const PythonSymbol& s, const py::object& path, const std::optional<std::string>& formatName,
          const DrawingKeywords& k) {
  const std::string file = FileSystemPath(path);
  std::optional<quillorin::Format> format;
  if (formatName)
    format = FormatNamed(*formatName);
  else if (!(format = quillorin::FormatOfFileName(file)))
    ThrowOptionError(
        "format", py::repr(path).cast<std::string>() + " does not end in .bmp, .png, .svg, .pdf or .eps: give format=");
  const quillorin::DrawOptions options = DrawOptionsOf(k, s.gs1);
  py::gil_scoped_release released;
  quillorin::WriteFile(file, s.symbol, *format, options);
}

py::object Image(const PythonSymbol& s, const DrawingKeywords& k) {
  py::module_ pil;
  try {
    pil = py::module_::import("PIL.Image");
  } catch (py::error_already_set& e) {
    if (!e.matches(PyExc_ImportError)) throw;
    throw py::import_error("Symbol.image needs Pillow (the Debian package python3-pil)");
  }
  const quillorin::DrawOptions options = DrawOptionsOf(k, s.gs1);
  quillorin::Pixels pixels;
  std::string data;
  {
    py::gil_scoped_release released;
    pixels = quillorin::Draw(s.symbol, options, quillorin::PixelLayout::Rgba);
    if (options.transparent) {
      data.assign(reinterpret_cast<const char*>(pixels.data.data()), pixels.data.size());
    } else {  // opaque: RGB, which every format Pillow writes takes
      data.resize(pixels.data.size() / 4 * 3);
      for (std::size_t from = 0, to = 0; from < pixels.data.size(); from += 4, to += 3)
        for (std::size_t c = 0; c < 3; ++c) data[to + c] = static_cast<char>(pixels.data[from + c]);
    }
  }
  py::object image = pil.attr("frombytes")(options.transparent ? "RGBA" : "RGB",
                                           py::make_tuple(pixels.width, pixels.height), py::bytes(data));
  image.attr("info")["dpi"] = py::make_tuple(pixels.dpi, pixels.dpi);
  return image;
}

std::string Repr(const PythonSymbol& s) {
  std::string repr = "quillorin.Symbol(" + py::repr(py::str(s.symbol.Text())).cast<std::string>() + ", type='" +
                     quillorin::TypeName(s.symbol.Type()) + "'";
  if (s.gs1) repr += ", gs1=True";
  if (!s.symbol.CheckDigitOk()) repr += ", validate=False";
  return repr + ")";
}

const char* const kSymbolDoc = R"(Symbol(text, *, type='ean13', gs1=False, validate=True)

A code read from its text "[TYPE:]CODE[+ADDON]" as a code of type (a
prefix such as "upca:" wins over it), the same as quillorin-cli reads it:

  ean13  12 or 13 digits        ean8  7 or 8 digits
  upca   11 or 12 digits        upce  6, 7 or 8 digits, or a UPC-A code
                                      that compresses
  isbn   an ISBN-10 or ISBN-13, hyphens allowed
  issn   NNNN-NNNC, optionally -NN (the issue code), or its 977 EAN-13 code

A check digit left off is worked out; ADDON is 2 or 5 digits. gs1=True
draws the symbol as GS1 specifies (as --gs1). A wrong check digit raises
CodeError unless validate=False, which draws it as typed.

Raises CodeError (a ValueError) saying what is wrong and where (.position,
and .expected for a wrong check digit); OptionError for an unknown type.
Symbols never change: any number of threads may draw one at once.)";

std::string MethodDoc(const char* head) { return std::string(head) + "\n\n" + kDrawingKeywordsHelp; }

}  // namespace

py::object CheckDigitValue(char c) {
  if (c >= '0' && c <= '9') return py::int_(c - '0');
  if (c == 'X' || c == 'x') return py::int_(10);
  return py::none();
}

void BindSymbol(py::module_& module) {
  py::class_<PythonSymbol> symbol(module, "Symbol", kSymbolDoc);
  symbol.attr("__module__") = "quillorin";  // before the methods: their signatures name quillorin.Symbol
  symbol.def(py::init(&ReadSymbol), py::arg("text"), py::kw_only(), py::arg("type") = "ean13", py::arg("gs1") = false,
             py::arg("validate") = true);
  symbol.def_property_readonly(
      "type", [](const PythonSymbol& s) { return quillorin::TypeName(s.symbol.Type()); },
      "'ean13', 'ean8', 'upca', 'upce', 'isbn' or 'issn'.");
  symbol.def_property_readonly(
      "text", [](const PythonSymbol& s) { return s.symbol.Text(); }, "The text as given.");
  symbol.def_property_readonly(
      "digits", [](const PythonSymbol& s) { return s.symbol.Digits(); },
      "The digits the bars carry, the check digit included.");
  symbol.def_property_readonly(
      "check_digit", [](const PythonSymbol& s) { return CheckDigitValue(s.symbol.CheckDigit()); },
      "The check digit given or worked out, 0 to 9 (10 for an ISBN-10's or ISSN's\n"
      "X, their own check character, which the symbol does not carry).");
  symbol.def_property_readonly(
      "expected_check_digit", [](const PythonSymbol& s) { return CheckDigitValue(s.symbol.ExpectedCheckDigit()); },
      "The check digit the code calls for (as check_digit).");
  symbol.def_property_readonly(
      "check_digit_ok", [](const PythonSymbol& s) { return s.symbol.CheckDigitOk(); },
      "Whether check_digit is the one the code calls for (False only with validate=False).");
  symbol.def_property_readonly(
      "check_digit_added", [](const PythonSymbol& s) { return s.symbol.CheckDigitAdded(); },
      "Whether the check digit was left off the text and worked out.");
  symbol.def_property_readonly(
      "add_on", [](const PythonSymbol& s) { return s.symbol.AddOn(); }, "The add-on's 2 or 5 digits, or ''.");
  symbol.def_property_readonly(
      "upc_a", [](const PythonSymbol& s) { return s.symbol.UpcA(); },
      "For a UPC-E symbol the UPC-A code it stands for, else ''.");
  symbol.def_property_readonly(
      "caption", [](const PythonSymbol& s) { return s.symbol.Caption(); },
      "For ISBN and ISSN the text above the symbol (isbn_text=True), else ''.");
  symbol.def_property_readonly(
      "reads_as", [](const PythonSymbol& s) { return s.symbol.ReadsAs(); },
      "What a reader reads back: the digits, and '+' and the add-on's when there is one.");
  symbol.def_property_readonly(
      "gs1", [](const PythonSymbol& s) { return s.gs1; }, "Whether the symbol is drawn as GS1 specifies.");
  symbol.def("__repr__", &Repr);
  // Pickled as what reads it again, for multiprocessing and copy.
  symbol.def(py::pickle(
      [](const PythonSymbol& s) {
        return py::make_tuple(py::str(s.symbol.Text()), quillorin::TypeName(s.symbol.Type()), s.gs1,
                              s.symbol.CheckDigitOk());
      },
      [](const py::tuple& state) {
        if (state.size() != 4) throw py::value_error("a Symbol's pickled state has 4 items");
        return ReadSymbol(state[0].cast<py::str>(), state[1].cast<std::string>(), state[2].cast<bool>(),
                          state[3].cast<bool>());
      }));

  // help() keeps the text it is given: the docstrings live as long as the module.
  static const std::string pngDoc = MethodDoc(
      "The symbol as the bytes of a PNG file (grey, palette or RGB, lossless, at\n"
      "dpi), byte for byte what quillorin-cli -o FILE.png writes with the same\n"
      "options.");
  static const std::string bmpDoc = MethodDoc(
      "The symbol as the bytes of a 24-bit BMP file at dpi, byte for byte what\n"
      "quillorin-cli -o FILE.bmp writes with the same options.");
  static const std::string svgDoc = MethodDoc(
      "The symbol as an SVG document (text), what quillorin-cli -o FILE.svg writes\n"
      "with the same options: at x_dim exactly, else at the picture's size.");
  static const std::string pdfDoc = MethodDoc(
      "The symbol as the bytes of a one-page PDF document, what quillorin-cli\n"
      "-o FILE.pdf writes with the same options.");
  static const std::string epsDoc = MethodDoc(
      "The symbol as the bytes of an EPS file, what quillorin-cli -o FILE.eps\n"
      "writes with the same options (no transparent background).");
  static const std::string saveDoc = MethodDoc(
      "Writes the symbol to path (a str, bytes or os.PathLike) in the format its\n"
      "extension names (.bmp, .png, .svg, .pdf or .eps, any case), or format\n"
      "('bmp', 'png', 'svg', 'pdf' or 'eps'). The file appears whole or not at\n"
      "all: a failure leaves what was at path as it was, and raises OSError with\n"
      "the system's reason (errno, filename).");
  static const std::string imageDoc = MethodDoc(
      "The symbol's pixels as a PIL.Image.Image (needs Pillow, the Debian package\n"
      "python3-pil): the pixels of the PNG file, in mode RGB, or RGBA with\n"
      "background=None; image.info['dpi'] holds dpi.");

  using Format = quillorin::Format;
  const auto bytesIn = [](Format format) {
    return [format](const PythonSymbol& s, const DrawingKeywords& k) { return BytesOf(Encoded(s, format, k)); };
  };
  DefDrawing<const PythonSymbol&>(symbol, "png", bytesIn(Format::Png), pngDoc.c_str(), py::kw_only());
  DefDrawing<const PythonSymbol&>(
      symbol, "svg",
      [](const PythonSymbol& s, const DrawingKeywords& k) {
        const std::vector<std::uint8_t> bytes = Encoded(s, Format::Svg, k);
        return py::str(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      },
      svgDoc.c_str(), py::kw_only());
  DefDrawing<const PythonSymbol&>(symbol, "pdf", bytesIn(Format::Pdf), pdfDoc.c_str(), py::kw_only());
  DefDrawing<const PythonSymbol&>(symbol, "eps", bytesIn(Format::Eps), epsDoc.c_str(), py::kw_only());
  DefDrawing<const PythonSymbol&>(symbol, "bmp", bytesIn(Format::Bmp), bmpDoc.c_str(), py::kw_only());
  DefDrawing<const PythonSymbol&, py::object, std::optional<std::string>>(
      symbol, "save", &Save, saveDoc.c_str(), py::arg("path"), py::kw_only(), py::arg("format") = py::none());
  DefDrawing<const PythonSymbol&>(symbol, "image", &Image, imageDoc.c_str(), py::kw_only());
}

}  // namespace quillorin_python
