// SPDX-License-Identifier: Apache-2.0
// quillorin.verify: a picture read back as a scanner would read it.
#include <optional>
#include <quillorin/pixels.hpp>
#include <string>

#include "Bindings.h"
#include "PictureFiles.h"

namespace py = pybind11;

namespace quillorin_python {
namespace {

// A PIL image's pixels, in RGBA whatever its mode.
quillorin::Pixels PixelsOfImage(const py::object& image) {
  const py::object rgba = image.attr("convert")("RGBA");
  const py::tuple size = rgba.attr("size");
  const std::string data = rgba.attr("tobytes")().cast<std::string>();
  quillorin::Pixels pixels;
  pixels.width = size[0].cast<int>();
  pixels.height = size[1].cast<int>();
  pixels.layout = quillorin::PixelLayout::Rgba;
  pixels.stride = static_cast<std::size_t>(pixels.width) * 4;
  pixels.data.assign(data.begin(), data.end());
  return pixels;
}

py::object Verify(const py::object& picture) {
  std::optional<quillorin::Reading> reading;
  if (PyObject_CheckBuffer(picture.ptr()) && !py::isinstance<py::str>(picture)) {
    // bytes() of a buffer: contiguous, whatever the memoryview's strides.
    const py::bytes copied = py::reinterpret_steal<py::bytes>(PyBytes_FromObject(picture.ptr()));
    if (!copied) throw py::error_already_set();
    const std::string file = copied;
    try {
      py::gil_scoped_release released;
      reading = quillorin::ReadPixels(DecodePicture(file));
    } catch (const PictureError& e) { throw py::value_error(std::string("verify(): ") + e.what()); }
  } else if (py::hasattr(picture, "convert") && py::hasattr(picture, "tobytes")) {
    const quillorin::Pixels pixels = PixelsOfImage(picture);
    py::gil_scoped_release released;
    reading = quillorin::ReadPixels(pixels);
  } else {
    throw py::type_error("verify() takes the bytes of a PNG or BMP file or a PIL image, not " +
                         py::str(py::type::handle_of(picture).attr("__name__")).cast<std::string>());
  }
  if (!reading) return py::none();
  return py::str(reading->Text());
}

}  // namespace

void BindVerify(py::module_& module) {
  module.def("verify", &Verify, py::arg("picture"),
             R"(The code a real barcode reader (zxing-cpp) reads from picture, as a
scanner would on white paper, upright or turned by quarter turns: its
digits, and '+' and the add-on's when it has one ('4370148114997+12');
None when it reads no retail symbol (or one whose check digit is wrong).
An ISBN or ISSN reads as its EAN-13 code, an EAN-13 code beginning with 0
as the UPC-A code it is as well (the same bars).

picture: the bytes of a PNG or BMP file (bytes, bytearray, memoryview;
as png() and bmp() make them), or a PIL image. Raises ValueError for
bytes that are no PNG or uncompressed BMP file.)");
}

}  // namespace quillorin_python
