// SPDX-License-Identifier: Apache-2.0
#pragma once
// Picture files as a print shop reads them back: PNG and BMP into pixels,
// vector files rasterised by rsvg, poppler and ghostscript, and shell
// commands (the decoders and rasterisers) run for their output.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

// Runs a shell command; its standard output (standard error dropped).
std::string Shell(const std::string& command);

// A path in single quotes for the shell (the tests' paths hold no quote).
std::string Quote(const std::filesystem::path& p);

// A PNG file as the picture a scanner sees: transparency over white paper.
// With alpha, the alpha of every pixel, row by row. Empty if unreadable.
std::unique_ptr<TBitmap> ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>* alpha = nullptr);

// An uncompressed 24-bit BMP file (as the tool writes them). Empty if unreadable.
std::unique_ptr<TBitmap> ReadBmp(const std::filesystem::path& file);

// A vector file (.svg, .pdf, .eps) rasterised at dpi; the PNG's path.
std::filesystem::path Rasterise(const std::filesystem::path& file, int dpi);
