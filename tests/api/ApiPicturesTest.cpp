// SPDX-License-Identifier: Apache-2.0
// Symbols drawn through the library's C++ interface: the very bytes
// quillorin-cli writes for the same options, pixels that are the picture
// file's, pictures the real reader reads back as their codes, the same
// bytes from many threads as from one, and every bad option named.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <quillorin/quillorin.hpp>
#include <string>
#include <thread>
#include <vector>

#include "PictureFiles.h"
#include "ToolRunner.h"
#include "Undated.h"

namespace {

namespace fs = std::filesystem;
using quillorin::DrawOptions;
using quillorin::Format;
using quillorin::Symbol;

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct DrawnLikeTheTool {
  const char* code;
  DrawOptions options;
  std::vector<std::string> toolArgs;
  Format format;
};

std::vector<DrawnLikeTheTool> SymbolsAsTheToolDrawsThem() {
  return {
      {"4006381333931", {}, {}, Format::Bmp},
      {"4006381333931", {}, {}, Format::Png},
      {"400638133393",
       {.bars = {255, 0, 0}, .angle = 90, .invert = true, .module = 3},
       {"--bar-color", "red", "-a", "90", "-i", "--module", "3"},
       Format::Png},
      {"4006381333931", {.fontSize = 14}, {"--font-size", "14"}, Format::Png},
      {"4006381333931",
       {.angle = 30, .fill = {0, 0, 255}, .background = {255, 238, 204}},
       {"-a", "30", "--fill-color", "blue", "--background", "#ffeecc"},
       Format::Bmp},
      {"4006381333931+12",
       {.dpi = 300, .xDimension = 0.33, .gs1 = true},
       {"--gs1", "--x-dim", "0.33", "--dpi", "300"},
       Format::Png},
      {"4006381333931", {.transparent = true}, {"--background", "none"}, Format::Png},
      {"4006381333931+52495", {.invert = true, .transparent = true}, {"--background", "none", "-i"}, Format::Png},
      {"4006381333931", {}, {}, Format::Svg},
      {"4006381333931", {.xDimension = 0.26, .gs1 = true}, {"--gs1", "--x-dim", "0.26"}, Format::Svg},
      {"4006381333931", {.quietZones = true, .barHeight = 15}, {"--quiet-zones", "--height", "15"}, Format::Eps},
      {"4006381333931+12", {.gs1 = true}, {"--gs1"}, Format::Pdf},
      {"upca:036000291452", {}, {}, Format::Png},
      {"upce:0123456+12", {.gs1 = true}, {"--gs1"}, Format::Png},
      {"ean8:9638507", {.noText = true}, {"--no-text"}, Format::Svg},
      {"isbn:978-0-306-40615-7", {.isbnText = true, .module = 3}, {"--isbn-text", "--module", "3"}, Format::Png},
      {"issn:0317-8471", {.gs1 = true}, {"--gs1"}, Format::Bmp},
  };
}

TEST(ApiPictures, TheBytesQuillorinCliWritesForTheSameOptions) {
  const ScratchDir dir;
  for (const auto& c : SymbolsAsTheToolDrawsThem()) {
    std::vector<std::string> args = c.toolArgs;
    const std::string file = std::string("tool") + quillorin::ExtensionOf(c.format);
    args.insert(args.end(), {c.code, "-o", file});
    SCOPED_TRACE(::testing::PrintToString(args));
    const ToolRun run = RunTool(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string tool = ReadFile(dir / file);
    const std::string library = Text(quillorin::Encode(Symbol::Read(c.code), c.format, c.options));
    if (c.format == Format::Pdf || c.format == Format::Eps)
      EXPECT_EQ(Undated(library), Undated(tool));
    else
      EXPECT_EQ(library, tool);
  }
}

TEST(ApiPictures, WriteFileWritesThoseBytesOrLeavesEverythingAsItWas) {
  const ScratchDir dir;
  const Symbol s = Symbol::Read("4006381333931");
  quillorin::WriteFile((dir / "a.png").string(), s, Format::Png);
  EXPECT_EQ(ReadFile(dir / "a.png"), Text(quillorin::Encode(s, Format::Png)));

  fs::create_directory(dir / "folder");
  const struct {
    fs::path path;
    int systemError;
  } kRefused[] = {{dir / "folder", EISDIR}, {dir / "missing" / "a.png", ENOENT}};
  for (const auto& c : kRefused) {
    SCOPED_TRACE(c.path);
    try {
      quillorin::WriteFile(c.path.string(), s, Format::Png);
      ADD_FAILURE() << "written";
    } catch (const quillorin::FileError& e) {
      EXPECT_EQ(e.Path(), c.path.string());
      EXPECT_EQ(e.SystemError(), c.systemError) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"a.png", "folder"}));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// The RGBA pixels of a PNG file the library wrote, read by libpng.
TEST(ApiPictures, PixelsAreThePictureFilesPixels) {
  const ScratchDir dir;
  const struct {
    const char* code;
    DrawOptions options;
  } kCases[] = {
      {"4006381333931", {}},
      {"4006381333931+12", {.bars = {0, 0, 128}, .angle = 30, .fill = {0, 128, 0}, .module = 3}},
      {"upca:036000291452", {.dpi = 300, .xDimension = 0.3, .gs1 = true}},
      {"4006381333931", {.bars = {200, 30, 10}, .invert = true, .transparent = true}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    const Symbol s = Symbol::Read(c.code);
    quillorin::WriteFile((dir / "p.png").string(), s, Format::Png, c.options);
    std::vector<std::uint8_t> alpha;
    const auto png = ReadPng(dir / "p.png", &alpha);  // over white paper
    ASSERT_TRUE(png);
    const quillorin::Pixels rgba = quillorin::Draw(s, c.options, quillorin::PixelLayout::Rgba);
    const quillorin::Pixels grey = quillorin::Draw(s, c.options, quillorin::PixelLayout::Grey);
    ASSERT_EQ(rgba.width, png->Width());
    ASSERT_EQ(rgba.height, png->Height());
    ASSERT_EQ(rgba.stride, static_cast<std::size_t>(rgba.width) * 4);
    ASSERT_EQ(grey.stride, static_cast<std::size_t>(grey.width));
    EXPECT_EQ(rgba.dpi, c.options.dpi.value_or(96));
    int wrong = 0;
    for (int y = 0; y < rgba.height; ++y)
      for (int x = 0; x < rgba.width; ++x) {
        const std::uint8_t* p = rgba.data.data() + y * rgba.stride + x * 4;
        const std::uint8_t* f = png->ScanLine(y) + x * 3;  // blue, green, red
        const int a = alpha.empty() ? 255 : alpha[static_cast<std::size_t>(y) * rgba.width + x];
        const auto over = [&](int v) { return (v * p[3] + 255 * (255 - p[3]) + 127) / 255; };
        const bool same = p[3] == a && std::abs(over(p[0]) - f[2]) <= 1 && std::abs(over(p[1]) - f[1]) <= 1 &&
                          std::abs(over(p[2]) - f[0]) <= 1;
        const int luminance = (299 * f[2] + 587 * f[1] + 114 * f[0] + 500) / 1000;
        if ((!same || std::abs(grey.data[y * grey.stride + x] - luminance) > 1) && ++wrong == 1)
          ADD_FAILURE() << "at " << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]) << " "
                        << int(p[3]) << " grey " << int(grey.data[y * grey.stride + x]) << "; file " << int(f[2]) << " "
                        << int(f[1]) << " " << int(f[0]) << " " << a;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ApiPictures, PicturesReadBackAsTheirCodes) {
  const struct {
    const char* code;
    DrawOptions options;
    const char* read;
  } kCases[] = {
      {"4006381333931", {}, "4006381333931"},
      {"4006381333931+52495", {.angle = 90}, "4006381333931+52495"},
      {"0012345678905", {.gs1 = true}, "012345678905"},  // a leading 0: the reader names it UPC-A
      {"ean8:96385074+12", {.quietZones = true}, "96385074+12"},
      {"upca:036000291452", {.invert = false, .module = 3}, "036000291452"},
      {"upce:01234565", {.gs1 = true}, "01234565"},
      {"isbn:0-306-40615-2", {.isbnText = true}, "9780306406157"},
      {"issn:0317-8471", {}, "9770317847001"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    const Symbol s = Symbol::Read(c.code);
    for (const auto layout : {quillorin::PixelLayout::Grey, quillorin::PixelLayout::Rgba}) {
      const quillorin::Pixels p = quillorin::Draw(s, c.options, layout);
      const auto read = quillorin::ReadPixels(p);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->Text(), c.read);
      EXPECT_TRUE(quillorin::ScansAs(p, s));
      EXPECT_FALSE(quillorin::ScansAs(p, Symbol::Read("4006381333948")));
    }
  }
  quillorin::Pixels blank;
  blank.width = 200;
  blank.height = 100;
  blank.layout = quillorin::PixelLayout::Grey;
  blank.stride = 200;
  blank.data.assign(200 * 100, 255);
  EXPECT_FALSE(quillorin::ReadPixels(blank));
  blank.stride = 100;
  EXPECT_THROW(quillorin::ReadPixels(blank), quillorin::Error);
  blank.stride = 200;
  blank.data.resize(100);
  EXPECT_THROW(quillorin::ReadPixels(blank), quillorin::Error);
}

TEST(ApiPictures, SeveralThreadsDrawTheSameBytesAsOne) {
  constexpr int kThreads = 8;
  const Format kFormats[] = {Format::Png, Format::Bmp, Format::Svg, Format::Pdf, Format::Eps};
  const DrawOptions kLooks[] = {{}, {.dpi = 600, .xDimension = 0.33, .gs1 = true}, {.angle = 45, .invert = true}};
  // Each thread its own codes, twelve digits and an add-on.
  const auto codeOf = [](int thread, int i) {
    return std::to_string(400638100000 + thread * 100 + i) + "+" + std::to_string(10 + i);
  };
  const auto drawAll = [&](int thread) {
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i)
      for (const Format f : kFormats)
        files.push_back(Text(
            quillorin::Encode(Symbol::Read(codeOf(thread, i), quillorin::SymbolType::Ean13, false), f, kLooks[i % 3])));
    return files;
  };
  std::vector<std::vector<std::string>> alone(kThreads), together(kThreads);
  for (int t = 0; t < kThreads; ++t) alone[t] = drawAll(t);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back([&, t] { together[t] = drawAll(t); });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE(t);
    ASSERT_EQ(together[t].size(), alone[t].size());
    for (std::size_t i = 0; i < alone[t].size(); ++i)
      EXPECT_EQ(Undated(together[t][i]), Undated(alone[t][i])) << "file " << i;
  }
}

TEST(ApiPictures, EachBadOptionIsNamed) {
  const struct {
    DrawOptions options;
    Format format;
    const char* field;
    const char* message;
  } kCases[] = {
      {{.fontSize = 0}, Format::Png, "fontSize", "0 is out of range 1..768"},
      {{.fontSize = 769}, Format::Png, "fontSize", "769 is out of range"},
      {{.angle = 40000}, Format::Png, "angle", "40000 is out of range -32768..32767"},
      {{.module = 0}, Format::Png, "module", "0 is out of range 1..64"},
      {{.module = 65}, Format::Bmp, "module", "65 is out of range 1..64"},
      {{.dpi = 0}, Format::Png, "dpi", "is out of range (more than 0, at most 10000)"},
      {{.dpi = 20000}, Format::Svg, "dpi", "20000 is out of range"},
      {{.dpi = std::nan("")}, Format::Png, "dpi", "is out of range"},
      {{.xDimension = -0.3}, Format::Svg, "xDimension", "-0.3 is out of range"},
      {{.barHeight = 1001}, Format::Png, "barHeight", "1001 is out of range"},
      {{.module = 3, .xDimension = 0.3}, Format::Png, "module", "give either module or xDimension"},
      {{.isbnText = true, .noText = true}, Format::Png, "isbnText", "leave out noText"},
      {{.fontSize = 12, .gs1 = true}, Format::Png, "fontSize", "gs1 sets the digits' size itself"},
      {{.transparent = true}, Format::Bmp, "transparent", "needs a format with transparency"},
      {{.transparent = true}, Format::Eps, "transparent", "needs a format with transparency"},
  };
  const Symbol s = Symbol::Read("4006381333931");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    try {
      quillorin::Encode(s, c.format, c.options);
      ADD_FAILURE() << "drawn";
    } catch (const quillorin::OptionError& e) {
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(std::string("DrawOptions::") + c.field + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(ApiPictures, FormatsAndTheirExtensions) {
  EXPECT_EQ(quillorin::FormatOfFileName("dir.x/LABEL.PNG"), Format::Png);
  EXPECT_EQ(quillorin::FormatOfFileName("a.eps"), Format::Eps);
  EXPECT_FALSE(quillorin::FormatOfFileName(".png"));
  EXPECT_FALSE(quillorin::FormatOfFileName("a.png/b"));
  EXPECT_STREQ(quillorin::ExtensionOf(Format::Svg), ".svg");
  EXPECT_STREQ(quillorin::Version(), QUILLORIN_TEST_VERSION);
}

}  // namespace
