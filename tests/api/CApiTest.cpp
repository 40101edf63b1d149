// SPDX-License-Identifier: Apache-2.0
// The C interface: its main paths give what the C++ interface gives, each
// wrong call a status, a message and nothing handed out, memory running
// out a status like any other, and the size fields of its structs read
// for older and newer callers alike.
#include <gtest/gtest.h>

#include <quillorin/quillorin.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <quillorin/quillorin.hpp>
#include <string>
#include <thread>
#include <vector>

#include "CHeaderUse.h"
#include "MemoryLimit.h"
#include "ScratchDir.h"
#include "ToolRunner.h"
#include "Undated.h"

namespace {

// The handle and buffers of one test, released at the end.
struct Symbol {
  quillorin_symbol* handle = nullptr;
  ~Symbol() { quillorin_symbol_free(handle); }
};

template <typename T>
struct Buffer {
  T* data = nullptr;
  std::size_t size = 0;
  ~Buffer() { quillorin_free(data); }
};

Symbol Read(const char* text, quillorin_type type = QUILLORIN_EAN13) {
  Symbol s;
  EXPECT_EQ(quillorin_symbol_read(text, type, 1, &s.handle), QUILLORIN_OK) << quillorin_last_error();
  return s;
}

template <typename T>
std::string Text(const T* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

TEST(CApi, SymbolsAsTheCppInterfaceReadsThem) {
  const struct {
    const char* text;
    quillorin_type type;
    quillorin_type read;
    const char* digits;
    const char* addOn;
  } kCases[] = {
      {"400638133393+12", QUILLORIN_EAN13, QUILLORIN_EAN13, "4006381333931", "12"},
      {"036000291452", QUILLORIN_UPCA, QUILLORIN_UPCA, "036000291452", ""},
      {"upce:0123456", QUILLORIN_EAN13, QUILLORIN_UPCE, "01234565", ""},
      {"0-306-40615-2+90000", QUILLORIN_ISBN, QUILLORIN_ISBN, "9780306406157", "90000"},
      {"0317-8471", QUILLORIN_ISSN, QUILLORIN_ISSN, "9770317847001", ""},
      {"ean8:9638507", QUILLORIN_ISSN, QUILLORIN_EAN8, "96385074", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const Symbol s = Read(c.text, c.type);
    EXPECT_EQ(quillorin_symbol_type(s.handle), c.read);
    EXPECT_STREQ(quillorin_symbol_digits(s.handle), c.digits);
    EXPECT_STREQ(quillorin_symbol_add_on(s.handle), c.addOn);
    EXPECT_EQ(quillorin_symbol_reads_as(s.handle), std::string(c.digits) + (*c.addOn ? "+" : "") + c.addOn);
    EXPECT_EQ(quillorin_symbol_check_digit(s.handle), quillorin_symbol_expected_check_digit(s.handle));
  }
  Symbol wrong;
  ASSERT_EQ(quillorin_symbol_read("4006381333932", QUILLORIN_EAN13, 0, &wrong.handle), QUILLORIN_OK);
  EXPECT_EQ(quillorin_symbol_check_digit(wrong.handle), '2');
  EXPECT_EQ(quillorin_symbol_expected_check_digit(wrong.handle), '1');
  EXPECT_STREQ(quillorin_symbol_digits(nullptr), "");
  EXPECT_STREQ(quillorin_version(), quillorin::Version());
}

TEST(CApi, FilesPixelsSheetsAndReportsAsTheCppInterfaceMakesThem) {
  const ScratchDir dir;
  const Symbol s = Read("4006381333931+12");
  const quillorin::Symbol cpp = quillorin::Symbol::Read("4006381333931+12");
  quillorin_options options;
  quillorin_options_init(&options);
  options.bar_color = 0x000080;
  options.background = 0xFFFFCC;
  options.gs1 = 1;
  options.x_dimension = 0.3;
  options.dpi = 300;
  const quillorin::DrawOptions same{
      .bars = {0, 0, 128}, .dpi = 300, .xDimension = 0.3, .gs1 = true, .background = {255, 255, 204}};

  for (const quillorin_format f : {QUILLORIN_BMP, QUILLORIN_PNG, QUILLORIN_SVG, QUILLORIN_PDF, QUILLORIN_EPS}) {
    SCOPED_TRACE(f);
    Buffer<unsigned char> bytes;
    ASSERT_EQ(quillorin_encode(s.handle, f, &options, &bytes.data, &bytes.size), QUILLORIN_OK)
        << quillorin_last_error();
    const std::vector<std::uint8_t> want = quillorin::Encode(cpp, static_cast<quillorin::Format>(f), same);
    EXPECT_EQ(Undated(Text(bytes.data, bytes.size)), Undated(Text(want.data(), want.size())));
  }
  Buffer<unsigned char> plain;
  ASSERT_EQ(quillorin_encode(s.handle, QUILLORIN_PNG, nullptr, &plain.data, &plain.size), QUILLORIN_OK);
  EXPECT_EQ(Text(plain.data, plain.size), Text(quillorin::Encode(cpp, quillorin::Format::Png).data(),
                                               quillorin::Encode(cpp, quillorin::Format::Png).size()));

  ASSERT_EQ(quillorin_write_file(s.handle, QUILLORIN_PNG, &options, (dir / "c.png").c_str()), QUILLORIN_OK);
  const std::vector<std::uint8_t> png = quillorin::Encode(cpp, quillorin::Format::Png, same);
  EXPECT_EQ(ReadFile(dir / "c.png"), Text(png.data(), png.size()));
  ASSERT_EQ(DrawFromC("4006381333931", (dir / "from-c.png").c_str()), QUILLORIN_OK);
  const std::vector<std::uint8_t> fromC = quillorin::Encode(
      quillorin::Symbol::Read("4006381333931"), quillorin::Format::Png, {.dpi = 600, .xDimension = 0.33, .gs1 = true});
  EXPECT_EQ(ReadFile(dir / "from-c.png"), Text(fromC.data(), fromC.size()));

  for (const quillorin_layout layout : {QUILLORIN_GREY, QUILLORIN_RGBA}) {
    SCOPED_TRACE(layout);
    quillorin_pixels pixels;
    ASSERT_EQ(quillorin_draw(s.handle, &options, layout, &pixels), QUILLORIN_OK) << quillorin_last_error();
    const Buffer<unsigned char> owned{pixels.data};
    const quillorin::Pixels want = quillorin::Draw(cpp, same, static_cast<quillorin::PixelLayout>(layout));
    EXPECT_EQ(pixels.width, want.width);
    EXPECT_EQ(pixels.height, want.height);
    EXPECT_EQ(pixels.stride, want.stride);
    EXPECT_EQ(pixels.dpi, 300);
    EXPECT_EQ(Text(pixels.data, want.data.size()), Text(want.data.data(), want.data.size()));
    Buffer<char> read;
    ASSERT_EQ(quillorin_read_pixels(pixels.data, pixels.width, pixels.height, pixels.stride, layout, &read.data),
              QUILLORIN_OK);
    ASSERT_NE(read.data, nullptr);
    EXPECT_STREQ(read.data, "4006381333931+12");
  }
  const std::vector<unsigned char> blank(100 * 40, 255);
  char* nothing = reinterpret_cast<char*>(1);
  ASSERT_EQ(quillorin_read_pixels(blank.data(), 100, 40, 100, QUILLORIN_GREY, &nothing), QUILLORIN_OK);
  EXPECT_EQ(nothing, nullptr);

  const char* codes[] = {"4006381333931", "12345", "4006381333932"};
  quillorin_sheet_options sheet;
  quillorin_sheet_options_init(&sheet);
  sheet.stock = "L7163";
  sheet.copies = 2;
  sheet.verify = 1;
  Buffer<unsigned char> pdf;
  quillorin_sheet_result result;
  ASSERT_EQ(quillorin_sheet(codes, 3, &sheet, nullptr, &pdf.data, &pdf.size, &result), QUILLORIN_OK)
      << quillorin_last_error();
  const Buffer<quillorin_label_result> labels{result.codes};
  const quillorin::SheetResult want =
      quillorin::LaySheet({codes[0], codes[1], codes[2]}, {.stock = "L7163", .copies = 2, .verify = true});
  EXPECT_EQ(Undated(Text(pdf.data, pdf.size)), Undated(Text(want.pdf.data(), want.pdf.size())));
  EXPECT_EQ(result.labels, 4);
  EXPECT_EQ(result.pages, 1);
  EXPECT_EQ(result.done, 2u);
  EXPECT_EQ(result.failed, 1u);
  EXPECT_EQ(result.check_digit_wrong, 1u);
  EXPECT_EQ(result.scan_failed, 1u);
  EXPECT_EQ(result.x_dimension, want.xDimension);
  ASSERT_EQ(result.count, 3u);
  EXPECT_TRUE(result.codes[0].placed);
  EXPECT_STREQ(result.codes[0].decoded, "4006381333931");
  EXPECT_FALSE(result.codes[1].placed);
  EXPECT_STREQ(result.codes[1].problem, "wrong length: 5 characters, an EAN-13 code has 13");
  EXPECT_TRUE(result.codes[2].check_digit_wrong);
  EXPECT_EQ(result.codes[2].expected_check_digit, '1');
  ASSERT_EQ(quillorin_sheet(codes, 3, &sheet, (dir / "labels.pdf").c_str(), nullptr, nullptr, nullptr), QUILLORIN_OK);
  EXPECT_EQ(Undated(ReadFile(dir / "labels.pdf")), Undated(Text(pdf.data, pdf.size)));

  for (const char* code : {"4006381333931", "4006381333932", "12345"}) {
    SCOPED_TRACE(code);
    Buffer<char> json;
    int pass = -1;
    ASSERT_EQ(quillorin_report(code, &options, QUILLORIN_PNG, nullptr, &json.data, &pass), QUILLORIN_OK);
    const quillorin::Report report = quillorin::ReportOn(code, {.drawing = same, .format = quillorin::Format::Png});
    EXPECT_EQ(json.data, quillorin::ReportJson(report));
    EXPECT_EQ(pass, report.pass ? 1 : 0);
  }
}

// One call the caller got wrong, and what it must say.
struct WrongCall {
  const char* what;
  std::function<quillorin_status()> call;
  quillorin_status status;
  const char* message;
  std::size_t position = SIZE_MAX;
  char expected = 0;
};

TEST(CApi, EachWrongCallIsAStatusAndAMessageAndHandsOutNothing) {
  const ScratchDir dir;
  std::filesystem::create_directory(dir / "folder");
  const Symbol s = Read("4006381333931");
  quillorin_symbol* symbol = reinterpret_cast<quillorin_symbol*>(1);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
  std::size_t size = 1;
  char* text = reinterpret_cast<char*>(1);
  quillorin_pixels pixels;
  std::memset(&pixels, 0xFF, sizeof pixels);
  const auto options = [](std::function<void(quillorin_options&)> change) {
    auto o = std::make_shared<quillorin_options>();
    quillorin_options_init(o.get());
    change(*o);
    return o;
  };
  const auto transparent = options([](quillorin_options& o) { o.transparent = 1; });
  const auto bigModule = options([](quillorin_options& o) { o.module = 65; });
  const auto tooShort = options([](quillorin_options& o) { o.size = 3; });
  quillorin_sheet_options badStock, noCopies;
  quillorin_sheet_options_init(&badStock);
  badStock.stock = "L9999";
  quillorin_sheet_options_init(&noCopies);
  noCopies.copies = 0;
  const char* codes[] = {"4006381333931", nullptr};
  const unsigned char grey[16] = {};

  const WrongCall kCalls[] = {
      {"no text", [&] { return quillorin_symbol_read(nullptr, QUILLORIN_EAN13, 1, &symbol); }, QUILLORIN_ERROR_ARGUMENT,
       "text is NULL"},
      {"no symbol out", [&] { return quillorin_symbol_read("4006381333931", QUILLORIN_EAN13, 1, nullptr); },
       QUILLORIN_ERROR_ARGUMENT, "symbol is NULL"},
      {"type out of range", [&] { return quillorin_symbol_read("4006381333931", quillorin_type(9), 1, &symbol); },
       QUILLORIN_ERROR_ARGUMENT, "type 9 is none of"},
      {"wrong check digit", [&] { return quillorin_symbol_read("4006381333932", QUILLORIN_EAN13, 1, &symbol); },
       QUILLORIN_ERROR_CODE, "check digit 2 is wrong: expected 1", 12, '1'},
      {"not a digit", [&] { return quillorin_symbol_read("40063813a3931", QUILLORIN_EAN13, 0, &symbol); },
       QUILLORIN_ERROR_CODE, "character 9 ('a') has no place", 8},
      {"wrong length", [&] { return quillorin_symbol_read("upca:123", QUILLORIN_EAN13, 0, &symbol); },
       QUILLORIN_ERROR_CODE, "UPC-A takes 11 or 12 digits, not 3", 5},
      {"encode no symbol", [&] { return quillorin_encode(nullptr, QUILLORIN_PNG, nullptr, &bytes, &size); },
       QUILLORIN_ERROR_ARGUMENT, "symbol is NULL"},
      {"format out of range", [&] { return quillorin_encode(s.handle, quillorin_format(5), nullptr, &bytes, &size); },
       QUILLORIN_ERROR_ARGUMENT, "format 5 is none of"},
      {"transparent BMP", [&] { return quillorin_encode(s.handle, QUILLORIN_BMP, transparent.get(), &bytes, &size); },
       QUILLORIN_ERROR_OPTION, "DrawOptions::transparent: "},
      {"module 65", [&] { return quillorin_encode(s.handle, QUILLORIN_PNG, bigModule.get(), &bytes, &size); },
       QUILLORIN_ERROR_OPTION, "DrawOptions::module: 65 is out of range 1..64"},
      {"size field 3", [&] { return quillorin_encode(s.handle, QUILLORIN_PNG, tooShort.get(), &bytes, &size); },
       QUILLORIN_ERROR_ARGUMENT, "options->size is 3"},
      {"a directory", [&] { return quillorin_write_file(s.handle, QUILLORIN_PNG, nullptr, (dir / "folder").c_str()); },
       QUILLORIN_ERROR_FILE, "Cannot create file"},
      {"layout out of range", [&] { return quillorin_draw(s.handle, nullptr, quillorin_layout(2), &pixels); },
       QUILLORIN_ERROR_ARGUMENT, "layout 2 is neither"},
      {"no pixels", [&] { return quillorin_read_pixels(nullptr, 4, 4, 4, QUILLORIN_GREY, &text); },
       QUILLORIN_ERROR_ARGUMENT, "data is NULL"},
      {"no width", [&] { return quillorin_read_pixels(grey, 0, 4, 4, QUILLORIN_GREY, &text); },
       QUILLORIN_ERROR_ARGUMENT, "pixels of 0 x 4"},
      {"short stride", [&] { return quillorin_read_pixels(grey, 4, 1, 3, QUILLORIN_GREY, &text); },
       QUILLORIN_ERROR_ARGUMENT, "stride 3 is less than a row of 4 bytes"},
      {"unknown stock", [&] { return quillorin_sheet(codes, 1, &badStock, nullptr, &bytes, &size, nullptr); },
       QUILLORIN_ERROR_SHEET, "stock 'L9999'"},
      {"no copies", [&] { return quillorin_sheet(codes, 1, &noCopies, nullptr, &bytes, &size, nullptr); },
       QUILLORIN_ERROR_OPTION, "SheetOptions::copies: 0"},
      {"a NULL code", [&] { return quillorin_sheet(codes, 2, nullptr, nullptr, &bytes, &size, nullptr); },
       QUILLORIN_ERROR_ARGUMENT, "codes[1] is NULL"},
      {"nowhere to put it", [&] { return quillorin_sheet(codes, 1, nullptr, nullptr, nullptr, &size, nullptr); },
       QUILLORIN_ERROR_ARGUMENT, "bytes (with path NULL) is NULL"},
      {"report no code", [&] { return quillorin_report(nullptr, nullptr, QUILLORIN_PNG, nullptr, &text, nullptr); },
       QUILLORIN_ERROR_ARGUMENT, "code is NULL"},
      {"labels too small",
       [&] { return quillorin_report("4006381333931", nullptr, QUILLORIN_PNG, "20x10:1x1:1,1:0,0", &text, nullptr); },
       QUILLORIN_ERROR_SHEET, "does not fit a label of 20 x 10 mm"},
  };
  for (const WrongCall& c : kCalls) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.status);
    EXPECT_NE(std::string(quillorin_last_error()).find(c.message), std::string::npos) << quillorin_last_error();
    EXPECT_EQ(quillorin_last_error_position(), c.position);
    EXPECT_EQ(quillorin_last_error_expected_check_digit(), c.expected);
  }
  // Nothing handed out: every output cleared, nothing written.
  EXPECT_EQ(symbol, nullptr);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(pixels.data, nullptr);
  EXPECT_EQ(pixels.width, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

TEST(CApi, RunningOutOfMemoryIsAStatusLikeAnyOther) {
  const Symbol s = Read("4006381333931");
  quillorin_options big;
  quillorin_options_init(&big);
  big.module = 64;  // some 6,700 x 2,900 pixels
  quillorin_pixels pixels;
  unsigned char* bytes = nullptr;
  std::size_t size = 0;
  {
    const MemoryLimit limit(16 << 20);
    EXPECT_EQ(quillorin_draw(s.handle, &big, QUILLORIN_RGBA, &pixels), QUILLORIN_ERROR_NO_MEMORY);
    EXPECT_STREQ(quillorin_last_error(), "out of memory");
    EXPECT_EQ(pixels.data, nullptr);
    EXPECT_EQ(quillorin_encode(s.handle, QUILLORIN_PNG, &big, &bytes, &size), QUILLORIN_ERROR_NO_MEMORY);
    EXPECT_EQ(bytes, nullptr);
  }
  // And the library goes on as before.
  ASSERT_EQ(quillorin_draw(s.handle, &big, QUILLORIN_GREY, &pixels), QUILLORIN_OK) << quillorin_last_error();
  EXPECT_GT(pixels.width, 6000);
  quillorin_free(pixels.data);

  // A picture larger than the library draws at all is refused before any memory is asked for.
  big.dpi = 10000;
  big.bar_height = 1000;  // 390,000 rows
  EXPECT_EQ(quillorin_draw(s.handle, &big, QUILLORIN_RGBA, &pixels), QUILLORIN_ERROR_FAILED);
  EXPECT_NE(std::string(quillorin_last_error()), "") << quillorin_last_error();
}

TEST(CApi, TheSizeFieldServesOlderAndNewerCallers) {
  const Symbol s = Read("4006381333931");
  struct Newer {
    quillorin_options known;
    std::int64_t unknown;
  };
  const auto encode = [&](const quillorin_options* o) {
    Buffer<unsigned char> b;
    const quillorin_status status = quillorin_encode(s.handle, QUILLORIN_PNG, o, &b.data, &b.size);
    return status == QUILLORIN_OK ? Text(b.data, b.size) : "status " + std::to_string(status);
  };
  quillorin_options plain;
  quillorin_options_init(&plain);
  EXPECT_EQ(plain.size, sizeof(quillorin_options));
  const std::string defaults = encode(&plain);
  EXPECT_EQ(encode(nullptr), defaults);

  // A caller that knew the fields up to background: what lies after them is not read.
  quillorin_options older = plain;
  older.size = offsetof(quillorin_options, transparent);
  older.transparent = 1;
  EXPECT_EQ(encode(&older), defaults);

  Newer newer{plain, 0};
  newer.known.size = sizeof newer;
  EXPECT_EQ(encode(&newer.known), defaults);
  newer.unknown = 1;  // an option this library does not know
  EXPECT_EQ(encode(&newer.known), "status " + std::to_string(QUILLORIN_ERROR_ARGUMENT));
  EXPECT_NE(std::string(quillorin_last_error()).find("options this version of the library does not know"),
            std::string::npos);
}

TEST(CApi, EachThreadHasItsOwnLastError) {
  std::string seen[2];
  std::thread threads[] = {
      std::thread([&] {
        quillorin_symbol* s = nullptr;
        quillorin_symbol_read("12345", QUILLORIN_EAN13, 1, &s);
        seen[0] = quillorin_last_error();
      }),
      std::thread([&] {
        quillorin_symbol* s = nullptr;
        quillorin_symbol_read("upca:1", QUILLORIN_EAN13, 1, &s);
        seen[1] = quillorin_last_error();
      }),
  };
  for (std::thread& t : threads) t.join();
  EXPECT_NE(seen[0].find("EAN-13 takes 12 or 13 digits, not 5"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("UPC-A takes 11 or 12 digits, not 1"), std::string::npos) << seen[1];
  std::string fresh;
  std::thread([&] { fresh = quillorin_last_error(); }).join();
  EXPECT_EQ(fresh, "");
}

}  // namespace
