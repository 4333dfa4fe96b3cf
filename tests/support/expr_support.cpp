/*
 * Helpers for expression tests: they build expression source from pieces, emit condition tests and
 * decode jump lists, and register locals, parameters and functions in the global name tables
 * before an expression is compiled through process_main_expression. ExpressionTest::SetUp resets
 * the temporaries pointer and the function count on top of the base reset. CallerTest::SetUp then
 * compiles the callee bodies into the image from word 1, with their temporaries kept at a separate
 * address, and declares the caller's locals afterwards. evaluate_text records first_word before
 * anything is emitted, so tests can read the expression's words from that point.
 */
#include "support/expr_support.h"

#include <algorithm>

#include "app/app.h"

namespace tarvik::test {

ByteArray expression(std::initializer_list<Piece> pieces) { return expression(std::vector<Piece>(pieces)); }

ByteArray expression(const std::vector<Piece>& pieces) {
  ByteArray text;
  for (const Piece& piece : pieces) text += level_text({piece});
  return text + ";   ";
}

// Compares e with ZERO through call, then aims every pending true jump at on_true and empties the
// list, so a later condition starts with no true jumps.
void nonzero(OperandDescriptor e, std::int32_t on_true) {
  call(COND, e, "!=", ZERO);
  patch_jump_list(g_true_jumps, on_true);
  g_true_jumps.clear();
}

// Both jump lists are cleared and the fall-through sense is reset before COND is stored into
// REG_A, so the stored value depends on no jumps left from earlier.
void value_of_condition() {
  g_true_jumps.clear();
  g_false_jumps.clear();
  g_fall_through_sense = Text(SENSE_FALSE);
  call(0, REG_A, "=", COND);
}

// The entry records the current word index before the jump is emitted, so it names that jump word;
// its target of 0 is only a placeholder until the list is patched.
void placeholder(JumpList& list) {
  append_jump_entry(list, g_rom_word_count);
  emit_jump_to(0);
}

// The list holds three-byte little-endian entries; a trailing group shorter than three bytes is
// ignored. For example, bytes 05 01 00 give 0x105, which is 261.
std::vector<std::int32_t> sorted_entries(const JumpList& list) {
  std::vector<std::int32_t> entries;
  for (std::size_t i = 0; i + 3 <= list.size(); i += 3) {
    // Casting through uint8_t keeps bytes of 0x80 and above from sign-extending into the higher
    // bits.
    const auto byte = [&](std::size_t k) { return static_cast<std::int32_t>(static_cast<std::uint8_t>(list[i + k])); };
    entries.push_back(byte(0) | byte(1) << 8 | byte(2) << 16);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

void ExpressionTest::SetUp() {
  ReductionTest::SetUp();
  g_ram_next = EXPR_TEMPORARIES;
  g_function_count = 0;
}

// The variable tables are 1-based: g_var_count is incremented first, so the first local lands at
// index 1.
void ExpressionTest::local(const char* name, const char* type, std::int32_t address) {
  note_name_tables_changed();
  ++g_var_count;
  g_var_names[g_var_count] = name;
  g_var_types[g_var_count] = type;
  g_var_addrs[g_var_count] = address;
}

void ExpressionTest::locals(std::initializer_list<Local> variables) {
  for (const Local& v : variables) local(v.name, v.type, v.address);
}

// Adds a parameter to the function that the next function call will declare (index
// g_function_count + 1). The first such call opens its range where the previous function's range
// ends, or at 0 when there is none. With a prior range ending at 2, the range becomes 2..2 and the
// parameter lands at index 3.
void ExpressionTest::parameter(const char* name, const char* type, std::int32_t address) {
  const std::int32_t k = g_function_count + 1;
  if (g_func_param_end[k] == 0) {
    g_func_first_param[k] = g_function_count == 0 ? 0 : g_func_param_end[g_function_count];
    g_func_param_end[k] = g_func_first_param[k];
  }
  const std::int32_t p = ++g_func_param_end[k];
  g_param_names[p] = name;
  g_param_types[p] = type;
  g_param_addrs[p] = address;
  note_name_tables_changed();
}

// The range starts at the previous function's end, and parameters are named by their overall
// index, so the third parameter overall is "p3". Returns the new 1-based function index.
std::int32_t ExpressionTest::function(const char* name, const char* return_type, std::initializer_list<Parameter> parameters,
                                      std::int32_t return_slot, std::int32_t entry) {
  const std::int32_t v = ++g_function_count;
  const std::int32_t first = v == 1 ? 0 : g_func_param_end[v - 1];
  g_func_names[v] = name;
  g_func_return_types[v] = return_type;
  g_func_first_param[v] = first;
  g_func_param_end[v] = first + static_cast<std::int32_t>(parameters.size());
  std::int32_t p = first;
  for (const Parameter& parameter : parameters) {
    ++p;
    g_param_names[p] = "p" + std::to_string(p);
    g_param_types[p] = parameter.type;
    g_param_addrs[p] = parameter.address;
  }
  g_func_return_slot[v] = return_slot;
  g_func_entry[v] = entry;
  note_name_tables_changed();
  return v;
}

StatusText ExpressionTest::evaluate(std::initializer_list<Piece> pieces, std::int32_t is_condition) {
  return evaluate_text(expression(pieces), is_condition);
}

StatusText ExpressionTest::evaluate_text(const ByteArray& text, std::int32_t is_condition) {
  first_word = g_rom_word_count;
  start_expression_part();
  return process_main_expression(text, is_condition);
}

// An empty emission gives (0 + 1) / 6, which is 0 words.
std::int32_t ExpressionTest::length(const std::function<void()>& emitters) const {
  // "35 01 34 00" is two words: six characters each, the last without its blank.
  return static_cast<std::int32_t>((words_of(emitters).size() + 1) / 6);
}

// The word count of a nonzero test on a 16-bit X.
std::int32_t ExpressionTest::int_test() const {
  return length([] { nonzero(s16(X), 0); });
}

// Writes the low `width` bytes of each value at its address.
void ExpressionTest::put(const std::vector<Stored>& values) {
  for (const Stored& v : values) sim.set_bytes(v.at, static_cast<std::uint32_t>(v.value), v.width);
}

void ExpressionTest::expect_failures(std::span<const Failure> cases, const std::function<void()>& before_each) {
  check_failures(cases, before_each, false);
}

void ExpressionTest::expect_failures_without_words(std::span<const Failure> cases) {
  check_failures(cases, [] {}, true);
}

// Each case gets fresh state and then before_each before it is evaluated; SCOPED_TRACE labels any
// failure with c.what. With without_words set, the case must also emit nothing.
void ExpressionTest::check_failures(std::span<const Failure> cases, const std::function<void()>& before_each,
                                    bool without_words) {
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    before_each();
    EXPECT_EQ(evaluate_text(c.text, c.is_condition), c.status);
    if (without_words) {
      EXPECT_EQ(emitted(), "");
      EXPECT_EQ(emitted_count(), 0);
    }
  }
}

void CallerTest::SetUp() {
  ExpressionTest::SetUp();
  emit_nop();  // no callee at word 0
  // The callees' temporaries lie apart from the caller's.
  g_ram_next = 0x010300;
  callees();
  // Restoring the pointer makes the caller's temporaries start at EXPR_TEMPORARIES again.
  g_ram_next = EXPR_TEMPORARIES;
  locals({{"a", "int", X}, {"b", "int", Y}, {"c", "int", Z}, {"d", "int", W}, {"x", "int", P}});
}

// The entry is the current word count, so the body compiles right there. The body must end with
// STATUS_EXPRESSION_END, and the return jump goes through slot.
void CallerTest::callee(const char* name, const char* type, std::initializer_list<Parameter> parameters,
                        std::int32_t slot, std::initializer_list<Piece> body) {
  function(name, type, parameters, slot, g_rom_word_count);
  ASSERT_EQ(evaluate(body), STATUS_EXPRESSION_END) << name;
  emit_return_jump(slot);
}

// Stores a to d as two-byte values, runs the image and reads x back from P as a signed 16-bit
// value.
std::int16_t CallerTest::x_for(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
  put({{X, 2, a}, {Y, 2, b}, {Z, 2, c}, {W, 2, d}});
  run();
  return static_cast<std::int16_t>(sim.read_bytes(P, 2));
}

}  // namespace tarvik::test
