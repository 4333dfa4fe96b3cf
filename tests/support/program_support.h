// Whole programs: a project compiled through the driver, and its image run on the simulator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/simulator.h"
#include "support/support.h"

namespace tarvik::test {

// The first global's address; globals follow in declaration order.
inline constexpr std::int32_t FIRST_GLOBAL = 0x010015;

// The bytes a value of a type name ("unsigned int", "char*") takes.
int width_of(std::string_view type);

// A value type of the dialect beside the host type of the same width and sign, for twins
// built by the host's C compiler: the dialect's int is 16 bits and its long int 32.
struct ValueType {
  const char* name;
  const char* host;
  const char* tag;  // names the variables of the type: v_uc, e_uc, ...
  int width;
  bool is_signed;
};

inline constexpr ValueType VALUE_TYPES[] = {
    {"char", "signed char", "c", 1, true},  {"unsigned char", "unsigned char", "uc", 1, false},
    {"int", "short", "i", 2, true},         {"unsigned int", "unsigned short", "ui", 2, false},
    {"long int", "int", "l", 4, true},      {"unsigned long int", "unsigned int", "ul", 4, false}};
inline constexpr int VALUE_TYPE_COUNT = 6;

// The host's C compiler, cc or gcc, or empty when there is none.
std::string host_compiler();
// Builds `source` as host.c with the host compiler (-std=c99 -O0 -w), runs it and returns the
// numbers it prints: none when it does not build or run.
std::vector<std::int64_t> host_numbers(const std::string& compiler, const std::string& source);
// The seed that the environment variable names, or 1 when it is unset or empty.
std::uint32_t seed_from(const char* variable);

class ProgramTest : public CompilerTest {
 protected:
  // Compiles main.c (and any files put beside it) as the window's compile button does, with
  // main.c selected and shown in the editor; returns the log after "开始编译\r\n".
  std::string compile(std::string_view main_c);
  // Whether the last compile ended in "编译结束".
  bool compiled() const;
  // Runs the image from word 0 until it passes its last word; a fault, a missed stop or a
  // RAM access right after an address write fails the test.
  void run();
  // Compiles and runs; the log must end in "编译结束".
  void compile_and_run(std::string_view main_c);
  // Compiles on fresh tables and runs, failing nothing: false when the compile stops (`log`
  // is then its message) or the run is not clean (`log` is then its problems).
  bool runs_cleanly(std::string_view main_c, std::string& log);

  // Bytes of RAM after a run, little-endian.
  std::uint32_t ram(std::int32_t address, int width) const { return sim.read_bytes(static_cast<std::uint32_t>(address), width); }

  Simulator sim;
};

}  // namespace tarvik::test
