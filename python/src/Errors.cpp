// SPDX-License-Identifier: Apache-2.0
// The module's exception classes, and the library's exceptions turned into them.
#include "Errors.h"

#include "PythonSymbol.h"

#include <optional>
#include <regex>
#include <span>
#include <string_view>

namespace py = pybind11;

namespace quillorin_python {
namespace {

// Created once at import and never released: the module lives as long as the interpreter.
PyObject* errorType = nullptr;
PyObject* codeErrorType = nullptr;
PyObject* optionErrorType = nullptr;
PyObject* sheetErrorType = nullptr;
PyObject* fontErrorType = nullptr;

PyObject* NewExceptionType(py::module_& module, const char* name, const char* doc, py::tuple bases,
                           py::dict attributes) {
  const std::string qualified = std::string("quillorin.") + name;
  PyObject* type = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, bases.ptr(), attributes.ptr());
  if (type == nullptr) throw py::error_already_set();
  module.add_object(name, py::handle(type));  // the module's reference; ours is the one kept above
  Py_INCREF(type);
  return type;
}

// Raises instance, of its own type (OSError(errno, ...) makes the subclass errno names).
[[noreturn]] void Raise(py::object instance) {
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(instance.ptr())), instance.ptr());
  throw py::error_already_set();
}

const char* ProblemName(quillorin::CodeError::Problem problem) {
  switch (problem) {
    case quillorin::CodeError::Problem::Character: return "character";
    case quillorin::CodeError::Problem::Form: return "form";
    case quillorin::CodeError::Problem::AddOn: return "add_on";
    case quillorin::CodeError::Problem::CheckDigit: break;
  }
  return "check_digit";
}

// The library's spelling of a field and the keyword argument that sets it.
struct FieldName {
  const char* library;
  const char* keyword;
};
// The names the messages use of other fields, as words.
constexpr FieldName kNamedInMessages[] = {
    {"fontSize", "font_size"}, {"isbnText", "isbn_text"}, {"xDimension", "x_dim"},       {"quietZones", "quiet_zones"},
    {"barHeight", "height"},   {"noText", "no_text"},     {"startLabel", "start_label"},
};
constexpr FieldName kOtherFields[] = {{"bars", "bar_color"}, {"fill", "fill_color"}, {"transparent", "background"}};

std::string KeywordFor(std::string_view field) {
  if (field.starts_with("drawing.")) field.remove_prefix(8);
  for (const std::span<const FieldName> names :
       {std::span<const FieldName>(kNamedInMessages), std::span<const FieldName>(kOtherFields)})
    for (const FieldName& name : names)
      if (field == name.library) return name.keyword;
  return std::string(field);
}

// What "DrawOptions::xDimension: 0 is out of range" says after its field, in the keywords' words.
std::string KeywordMessage(const std::string& message) {
  std::string why = message;
  if (const auto colon = message.find(": "); colon != std::string::npos && message.find("::") < colon)
    why = message.substr(colon + 2);
  for (const FieldName& name : kNamedInMessages)
    why = std::regex_replace(why, std::regex(std::string("\\b") + name.library + "\\b"), name.keyword);
  return why;
}

// position: where in the str the fault is, or nothing.
[[noreturn]] void RaiseCode(const quillorin::CodeError& e, std::optional<std::size_t> position) {
  py::object error = py::reinterpret_borrow<py::object>(codeErrorType)(e.what());
  error.attr("position") = position ? py::object(py::int_(*position)) : py::object(py::none());
  error.attr("expected") = CheckDigitValue(e.ExpectedCheckDigit());
  error.attr("problem") = ProblemName(e.WhatProblem());
  Raise(error);
}

[[noreturn]] void RaiseFile(const quillorin::FileError& e) {
  const py::object path = py::module_::import("os").attr("fsdecode")(py::bytes(e.Path()));
  if (e.SystemError() != 0) {
    // OSError(errno, reason, path) is the subclass that errno names (FileNotFoundError, ...).
    const py::object reason = py::module_::import("os").attr("strerror")(e.SystemError());
    Raise(py::reinterpret_borrow<py::object>(PyExc_OSError)(e.SystemError(), reason, path));
  }
  py::object error = py::reinterpret_borrow<py::object>(PyExc_OSError)(e.what());
  error.attr("filename") = path;
  Raise(error);
}

void Translate(std::exception_ptr thrown) {
  try {
    if (thrown) std::rethrow_exception(thrown);
  } catch (const py::error_already_set&) { throw; } catch (const quillorin::CodeError& e) {
    RaiseCode(e, e.Position() == quillorin::CodeError::kNoPosition ? std::nullopt : std::optional(e.Position()));
  } catch (const quillorin::OptionError& e) {
    ThrowOptionError(KeywordFor(e.Field()), KeywordMessage(e.what()));
  } catch (const quillorin::FileError& e) { RaiseFile(e); } catch (const quillorin::SheetError& e) {
    Raise(py::reinterpret_borrow<py::object>(sheetErrorType)(e.what()));
  } catch (const quillorin::FontError& e) {
    Raise(py::reinterpret_borrow<py::object>(fontErrorType)(e.what()));
  } catch (const quillorin::Error& e) { Raise(py::reinterpret_borrow<py::object>(errorType)(e.what())); }
}

}  // namespace

void BindErrors(py::module_& module) {
  const py::handle exception(PyExc_Exception), valueError(PyExc_ValueError), runtimeError(PyExc_RuntimeError);
  errorType = NewExceptionType(module, "Error", "Every error quillorin raises but OSError and MemoryError.",
                               py::make_tuple(exception), py::dict());
  const py::handle error(errorType);
  py::dict codeAttributes;
  codeAttributes["position"] = py::none();
  codeAttributes["expected"] = py::none();
  codeAttributes["problem"] = py::none();
  codeErrorType = NewExceptionType(module, "CodeError",
                                   "A code text that is no symbol of its type (a ValueError).\n\n"
                                   "problem:  'character', 'form', 'add_on' or 'check_digit'\n"
                                   "position: the index in the text of the character at fault (or of the\n"
                                   "          start of the part at fault), or None\n"
                                   "expected: for a wrong check digit, the one the code calls for\n"
                                   "          (0 to 9; 10 for an ISBN-10's or ISSN's X), else None",
                                   py::make_tuple(error, valueError), codeAttributes);
  py::dict optionAttributes;
  optionAttributes["option"] = py::none();
  optionErrorType = NewExceptionType(module, "OptionError",
                                     "An option out of range, or two that do not go together (a ValueError).\n\n"
                                     "option: the keyword argument at fault, e.g. 'x_dim'",
                                     py::make_tuple(error, valueError), optionAttributes);
  sheetErrorType = NewExceptionType(module, "SheetError",
                                    "A label stock that cannot be used: an unknown name, a custom form with a\n"
                                    "wrong field, or labels the symbol does not fit at any X GS1 allows\n"
                                    "(a ValueError).",
                                    py::make_tuple(error, valueError), py::dict());
  fontErrorType = NewExceptionType(module, "FontError",
                                   "The digits' font cannot be found or drawn at the size asked (for GS1\n"
                                   "layouts: OCR-B, Debian package fonts-ocr-b); a RuntimeError.",
                                   py::make_tuple(error, runtimeError), py::dict());
  py::register_exception_translator(Translate);
}

void ThrowOptionError(const std::string& option, const std::string& why) {
  py::object error = py::reinterpret_borrow<py::object>(optionErrorType)(option + ": " + why);
  error.attr("option") = option;
  Raise(error);
}

void ThrowCodeError(const quillorin::CodeError& error, const std::string& text) {
  RaiseCode(error, error.Position() == quillorin::CodeError::kNoPosition
                       ? std::nullopt
                       : std::optional(CharacterIndex(text, error.Position())));
}

std::size_t CharacterIndex(const std::string& text, std::size_t offset) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;  // not a continuation byte
  return characters;
}

}  // namespace quillorin_python
