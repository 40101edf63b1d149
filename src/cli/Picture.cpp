#include "Picture.h"

#include <png.h>

#include <cassert>
#include <csetjmp>
#include <new>

#include "Bitmap.h"
#include "BmpFile.h"
#include "SysUtils.h"

namespace cli {
namespace {

struct Sink {
  std::vector<std::uint8_t>* bytes;
  bool failed;
};

void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  try {
    sink->bytes->insert(sink->bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    sink->failed = true;
    png_error(png, "out of memory");  // no C++ exception may cross libpng
  }
}

void FlushSink(png_structp) {}

// Only trivially destructible locals live here: libpng leaves by longjmp.
bool WritePng(const TBitmap& picture, Sink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteToSink, FlushSink);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kBmpPixelsPerMetre, kBmpPixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_set_bgr(png);  // the picture's rows are blue, green, red
  for (int y = 0; y < picture.Height(); ++y) png_write_row(png, picture.ScanLine(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& picture) {
  assert(picture.PixelFormat() == pf24bit);
  if (picture.Empty()) return {};
  std::vector<std::uint8_t> bytes;
  bytes.reserve(4096);
  Sink sink{&bytes, false};
  if (!WritePng(picture, sink)) {
    if (sink.failed) throw std::bad_alloc();
    throw Exception("Cannot encode the picture as PNG");
  }
  return bytes;
}

std::vector<std::uint8_t> EncodePicture(const TBitmap& picture, PictureFormat format) {
  return format == PictureFormat::Png ? EncodePng(picture) : EncodeBmp(picture);
}

}  // namespace cli
