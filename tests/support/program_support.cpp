/*
 * Drives whole programs: compile writes main.c into the working directory, sets up the fake window
 * as if main.c were open, calls compile_project and returns the log. run then executes the image
 * on a fresh Simulator from word 0. Host helpers build a C twin with the system compiler and read
 * the numbers it prints.
 */
#include "support/program_support.h"

#include <cstdlib>
#include <fstream>

#include "app/app.h"
#include "app/state.h"

namespace tarvik::test {

// The checks run in order: a pointer check comes first, so "long*" gives 3; "long int" gives 4
// before the "int" test; "unsigned int" gives 2; anything else, such as "char", gives 1.
int width_of(std::string_view type) {
  if (type.ends_with("*")) return 3;
  if (type.find("long") != std::string_view::npos) return 4;
  if (type.find("int") != std::string_view::npos) return 2;
  return 1;
}

// Each name is probed with --version and its output is discarded; the first one that exits with 0
// wins.
std::string host_compiler() {
  for (const char* name : {"cc", "gcc"})
    if (std::system((std::string(name) + " --version > /dev/null 2>&1").c_str()) == 0) return name;
  return "";
}

// host.c, host and host.out are written in the current directory. Reading stops at the first token
// that is not an integer.
std::vector<std::int64_t> host_numbers(const std::string& compiler, const std::string& source) {
  std::ofstream("host.c") << source;
  std::vector<std::int64_t> numbers;
  if (std::system((compiler + " -std=c99 -O0 -w host.c -o host && ./host > host.out").c_str()) != 0) return numbers;
  std::ifstream in("host.out");
  for (std::int64_t v; in >> v;) numbers.push_back(v);
  return numbers;
}

std::uint32_t seed_from(const char* variable) {
  const char* text = std::getenv(variable);
  // strtoul reads base 10, so text without leading digits gives 0.
  return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 1;
}

std::string ProgramTest::compile(std::string_view main_c) {
  put_file("main.c", main_c);
  window.items = {"main.c"};
  window.current = 0;
  window.editor = ByteArray(main_c);
  compile_project(window);
  const std::string& log = window.log_text();
  // min keeps a log shorter than the prefix from throwing; such a log yields an empty string.
  return log.substr(std::min(log.size(), LOG_COMPILE_START.size()));
}

bool ProgramTest::compiled() const {
  const std::string end = Text(STATUS_COMPILE_END) + Text(LINE_END);
  const std::string& log = window.log_text();
  return log.size() >= end.size() && log.compare(log.size() - end.size(), end.size(), end) == 0;
}

void ProgramTest::run() {
  sim = Simulator();
  sim.run(0, g_rom_word_count);
  EXPECT_EQ(sim.problems(), "");
  EXPECT_TRUE(sim.finished());
}

void ProgramTest::compile_and_run(std::string_view main_c) {
  const std::string log = compile(main_c);
  ASSERT_TRUE(compiled()) << log;
  run();
}

bool ProgramTest::runs_cleanly(std::string_view main_c, std::string& log) {
  // The tables are reset here, so repeated calls within one test each start fresh.
  init_global_tables();
  log = compile(main_c);
  if (!compiled()) {
    log = last_line(log);
    return false;
  }
  sim = Simulator();
  sim.run(0, g_rom_word_count);
  log = sim.problems();
  return log.empty() && sim.finished();
}

}  // namespace tarvik::test
