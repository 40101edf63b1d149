// SPDX-License-Identifier: Apache-2.0
// One PNG of one code: made in-process through libquillorin (C++ and C,
// in memory and to a file) against one quillorin-cli process doing the
// same, the cost a program embedding the library saves on every code.
//   quillorin_api_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <quillorin/quillorin.h>
#include <cstdio>
#include <quillorin/quillorin.hpp>
#include <string>

extern char** environ;  // NOLINT: POSIX declares it nowhere else

namespace {

constexpr const char* kCode = "4006381333931";

std::string ScratchName(const char* what) {
  return "/tmp/quillorin-api-bench-" + std::to_string(::getpid()) + "-" + what + ".png";
}

void LibraryPngInMemory(benchmark::State& state) {
  for (auto _ : state) {
    const quillorin::Symbol symbol = quillorin::Symbol::Read(kCode);
    benchmark::DoNotOptimize(quillorin::Encode(symbol, quillorin::Format::Png));
  }
}
BENCHMARK(LibraryPngInMemory);

void LibraryPngToFile(benchmark::State& state) {
  const std::string file = ScratchName("library");
  for (auto _ : state) quillorin::WriteFile(file, quillorin::Symbol::Read(kCode), quillorin::Format::Png);
  std::remove(file.c_str());
}
BENCHMARK(LibraryPngToFile);

void CInterfacePngToFile(benchmark::State& state) {
  const std::string file = ScratchName("c");
  for (auto _ : state) {
    quillorin_symbol* symbol = nullptr;
    if (quillorin_symbol_read(kCode, QUILLORIN_EAN13, 1, &symbol) != QUILLORIN_OK ||
        quillorin_write_file(symbol, QUILLORIN_PNG, nullptr, file.c_str()) != QUILLORIN_OK)
      state.SkipWithError(quillorin_last_error());
    quillorin_symbol_free(symbol);
  }
  std::remove(file.c_str());
}
BENCHMARK(CInterfacePngToFile);

// The same PNG as a user gets it without the library: a process of its own.
void CliProcessPngToFile(benchmark::State& state) {
  const std::string file = ScratchName("cli");
  char* argv[] = {const_cast<char*>(QUILLORIN_CLI_PATH), const_cast<char*>(kCode), const_cast<char*>("-o"),
                  const_cast<char*>(file.c_str()), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (::posix_spawn(&pid, QUILLORIN_CLI_PATH, nullptr, nullptr, argv, environ) != 0 ||
        ::waitpid(pid, &status, 0) != pid || status != 0)
      state.SkipWithError("quillorin-cli did not write its picture");
  }
  std::remove(file.c_str());
}
BENCHMARK(CliProcessPngToFile)->Unit(benchmark::kMillisecond);

}  // namespace
