/*
 * Text views for assertions: a hex dump, the image as interleaved opcode and operand bytes, runs
 * of constant stores decoded into address=byte pairs, and variable table entries. The CompilerTest
 * fixture resets the global tables and moves each test into its own temporary directory, which is
 * removed at teardown.
 */
#include "support/support.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace tarvik::test {

// Each byte becomes two upper-case digits, high nibble first, so 0x3A becomes "3A".
std::string hex(std::string_view bytes) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += DIGITS[c >> 4];
    out += DIGITS[c & 15];
  }
  return out;
}

std::string words_from(std::int32_t first) {
  std::string interleaved;
  // The loop follows the opcode array; .at throws if the operand array is shorter.
  for (std::size_t i = first; i < g_rom_high_bytes.size(); ++i) {
    interleaved += g_rom_high_bytes[i];
    interleaved += g_rom_low_bytes.at(i);
  }
  return hex(interleaved);
}

// Saves the image, truncates it to `first`, runs the emitters, reads what they wrote, then
// restores every byte and the count. Jump targets therefore match position `first` while the real
// image is left untouched.
std::string words_spelled_from(std::int32_t first, const std::function<void()>& emitters) {
  const ByteArray high = g_rom_high_bytes, low = g_rom_low_bytes;
  const std::int32_t count = g_rom_word_count;
  g_rom_high_bytes.resize(first);
  g_rom_low_bytes.resize(first);
  g_rom_word_count = first;
  emitters();
  std::string words = words_from(first);
  g_rom_high_bytes = high, g_rom_low_bytes = low, g_rom_word_count = count;
  return words;
}

std::string words() { return words_from(0); }

std::string stores_from(std::int32_t first) {
  const auto op = [](std::size_t i) { return static_cast<std::uint8_t>(g_rom_high_bytes[i]); };
  const auto operand = [](std::size_t i) { return static_cast<unsigned>(static_cast<std::uint8_t>(g_rom_low_bytes[i])); };
  std::string out;
  char pair[16];
  // Each store takes five words with opcodes 35 34 33 FF 37. The address comes from the first
  // three operands, high byte first, and the byte from the fifth; the fourth operand is ignored.
  // For example, operands 01 00 15 and 41 give "10015=41". A short or mismatched group ends the
  // text with "?".
  for (std::size_t i = first; i < g_rom_high_bytes.size(); i += 5) {
    if (!out.empty()) out += ' ';
    if (i + 5 > g_rom_high_bytes.size() || op(i) != 0x35 || op(i + 1) != 0x34 || op(i + 2) != 0x33 || op(i + 3) != 0xFF ||
        op(i + 4) != 0x37)
      return out + "?";
    std::snprintf(pair, sizeof pair, "%X=%02X", operand(i) << 16 | operand(i + 1) << 8 | operand(i + 2), operand(i + 4));
    out += pair;
  }
  return out;
}

// The range is inclusive; first greater than last gives an empty string.
std::string table_entries(RecordTable<ByteArray>& names, RecordTable<Text>& types, RecordTable<std::int32_t>& addresses,
                          std::int32_t first, std::int32_t last) {
  std::string out;
  char address[16];
  for (std::int32_t k = first; k <= last; ++k) {
    std::snprintf(address, sizeof address, "%X", static_cast<unsigned>(addresses[k]));
    out += (out.empty() ? "" : " ") + names[k] + ":" + types[k] + "@" + address;
  }
  return out;
}

std::string unscanned() {
  const std::int32_t end = text_end_position();
  // A negative g_scan_pos, or one at or past the end of the text, gives an empty string.
  return g_scan_pos < 0 || g_scan_pos >= end ? "" : g_source.substr(g_scan_pos, end - g_scan_pos);
}

ByteArray padded(std::string_view text) { return ByteArray(text) + ByteArray(SOURCE_PADDING); }

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // Searching resumes after the inserted text, so a `to` that contains `from` is not matched
  // again: "a" to "aa" turns "a" into "aa".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string last_line(std::string log) {
  while (!log.empty() && (log.back() == '\n' || log.back() == '\r')) log.pop_back();
  // Trailing CR and LF are removed first. Without a newline, npos + 1 wraps to 0 and the whole log
  // is returned.
  return log.substr(log.find_last_of('\n') + 1);
}

void CompilerTest::SetUp() {
  init_global_tables();
  previous_dir_ = std::filesystem::current_path();
  // The directory name carries the process id, and any leftover directory of that name is removed
  // before it is recreated empty.
  dir_ = std::filesystem::temp_directory_path() / ("tarvik-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
}

void CompilerTest::TearDown() {
  // The test leaves the directory before it is removed.
  std::filesystem::current_path(previous_dir_);
  std::filesystem::remove_all(dir_);
  free_global_tables();
}

std::vector<std::string> CompilerTest::files_here() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void CompilerTest::put_file(std::string_view name, std::string_view bytes) const {
  // A failed ASSERT here returns only from this helper, not from the calling test.
  ASSERT_TRUE(write_file(name, bytes));
}

}  // namespace tarvik::test
