/*
 * Keeps g_expression_text and the scan's TextIndex in step, builds the compacted level text the
 * steps read, and does whatever a level still needs before its lone operand can be used. Every
 * write goes through put_byte so the index follows, and calls into subsystems that may write the
 * text resync the four bytes at register A's token position. evaluate_level tries three things in
 * order: finishing an && / || chain or a lone condition operand, completing a ?: else part, then
 * compiling the whole level when an operator was seen. On success each writes a result at the
 * operand's place, blanks the rest, drops stored values from there and rescans the level.
 */
#include <optional>

#include "expr/evaluator.h"
#include "stmt/stmt.h"

namespace tarvik::expr {

void put_byte(Scan& s, std::int32_t pos, char byte) {
  g_expression_text[static_cast<std::size_t>(pos)] = byte;
  s.index.update(pos, byte);
}

void put_token(Scan& s, std::int32_t pos, OperandDescriptor descriptor) {
  const auto value = static_cast<std::uint32_t>(descriptor);
  // Writes the descriptor high byte first, so the kind is the token's first byte and the low 24
  // bits follow; 0xK0000005 becomes K, 00, 00, 05.
  for (std::int32_t i = 0; i < 4; ++i) put_byte(s, pos + i, static_cast<char>(value >> (24 - 8 * i)));
}

void blank(Scan& s, std::int32_t from, std::int32_t to) {
  // Only non-blank bytes are rewritten, hopping over runs the index already knows are blank; when
  // from >= to nothing changes.
  for (std::int32_t p = s.index.next_non_blank(from); p < to; p = s.index.next_non_blank(p + 1)) put_byte(s, p, ' ');
}

// Takes in the bytes that another subsystem wrote at [pos, pos + 4).
static void resync_token(Scan& s, std::int32_t pos) {
  // The bounds keep the resync inside the text, so a position near its end reads only the bytes
  // that exist.
  for (std::int32_t p = pos; p >= 0 && p < pos + 4 && static_cast<std::size_t>(p) < g_expression_text.size(); ++p)
    s.index.update(p, g_expression_text[static_cast<std::size_t>(p)]);
}

namespace {

constexpr std::int32_t KEPT_BLANKS = static_cast<std::int32_t>(TOKEN_PAD.size());

// With three kept blanks, "x", five blanks and "+" become "x", three blanks and "+"; origin maps
// each kept byte back to its place, which lets split offsets be mapped back.
LevelText compact(const Scan& s, std::int32_t from, std::int32_t to) {
  LevelText t;
  t.end = to;
  const auto keep = [&](std::int32_t p) {
    t.bytes += g_expression_text[static_cast<std::size_t>(p)];
    t.origin.push_back(p);
  };
  std::int32_t p = from;
  while (p < to) {
    if (s.byte_at(p) == ' ') {
      // next_non_blank may land past the level's end, so the run is clamped to `to`.
      const std::int32_t run_end = std::min(s.index.next_non_blank(p), to);
      for (std::int32_t k = p; k < std::min(run_end, p + KEPT_BLANKS); ++k) keep(k);
      p = run_end;
    } else {
      // A token's bytes go whole: its value bytes may be blanks.
      const std::int32_t len = s.byte_at(p) >= 0x80 ? std::min(4, to - p) : 1;
      for (std::int32_t k = p; k < p + len; ++k) keep(k);
      p += len;
    }
  }
  return t;
}

}  // namespace

LevelText level_text(const Scan& s) { return compact(s, s.body(), s.expr_pos); }

StatusText run_subexpression(Scan& s, ByteArray text) {
  // The position is taken before the call, so the bytes resynced are those of the token A held
  // when the call began.
  const std::int32_t pos = g_register_a_token_pos;
  StatusText status = process_subexpression(text);
  // A pending value in A may have been spilled over its token in g_expression_text.
  resync_token(s, pos);
  return status;
}

StatusText spill_into_expression_text(Scan& s, std::initializer_list<OperandDescriptor> exempt) {
  const std::int32_t pos = g_register_a_token_pos;
  StatusText status = spill_register_a(g_expression_text, exempt);
  resync_token(s, pos);
  return status;
}

// Both ends are inclusive, so a token standing exactly at `to` also frees A.
void drop_register_a_value_within(std::int32_t from, std::int32_t to) {
  if (g_register_a_state != REG_A_FREE && g_register_a_token_pos >= from && g_register_a_token_pos <= to)
    g_register_a_state = Text(REG_A_FREE);
}

namespace {

void pending_offset_from_body(const Scan& s, const LevelText& t) {
  // The splits leave an offset into the compacted bytes; origin maps it back to the text. For
  // example, body 100 and a compact offset whose origin is 107 give 7. An offset past the end maps
  // to the scan position.
  g_pending_subexpr_offset = t.position_of(static_cast<std::size_t>(g_pending_subexpr_offset)) - s.body();
}

}  // namespace

LevelText split_level_rhs(const Scan& s) {
  LevelText t = level_text(s);
  split_assignment_rhs(t.bytes);
  pending_offset_from_body(s, t);
  return t;
}

LevelText split_level_last_assignment(const Scan& s) {
  LevelText t = level_text(s);
  split_last_assignment(t.bytes);
  pending_offset_from_body(s, t);
  return t;
}

void write_result_token(Scan& s, std::string_view compiled, std::int32_t pos, std::int32_t to, bool stored_on_one_path) {
  // Read before the token is written; an else part that stored on one path passes 0.
  const OperandDescriptor immediate = stored_on_one_path ? 0 : last_stored_immediate();
  put_token(s, pos, g_subexpr_result);
  blank(s, pos + 4, to);
  // A unary + over a stored value leaves that value, and a * over a stored pointer reads
  // through the stored address: both still to be kept from calls.
  std::optional<Scan::StoredValue> kept;
  for (const Scan::StoredValue& value : s.stored_values) {
    // Only values standing inside the replaced span [pos, to) can carry over to the new token.
    if (value.pos < pos || value.pos >= to) continue;
    if (value.token == g_subexpr_result && is_unary_plus_of(compiled, value.token))
      kept = Scan::StoredValue{pos, value.token, value.immediate, value.through_pointer};
    else if (!value.through_pointer && is_pointer(get_operand_kind(value.token)) && is_indirection_of(compiled, value.token))
      kept = Scan::StoredValue{pos, g_subexpr_result, value.immediate, true};
  }
  // Tokens from pos on are gone, so their entries go; at most one comes back at pos, and when
  // several match, the last one wins.
  s.forget_stored_values_from(pos);
  if (kept) s.stored_values.push_back(*kept);
  else if (leaves_stored_object(compiled, g_subexpr_result))
    s.stored_values.push_back({pos, g_subexpr_result, immediate});
}

void write_over_name(Scan& s, OperandDescriptor result) {
  const std::int32_t at = g_level_name_pos[s.level()];
  drop_register_a_value_within(at, s.expr_pos);
  put_token(s, at, result);
  // Blanks one byte past level_text's end, so the byte at the scan position goes as well.
  blank(s, at + 4, s.expr_pos + 1);
  s.forget_stored_values_from(at);
  resume_at_name(s);
}

void join_jumps(JumpList& into, JumpList& from) {
  // An empty target takes the entries by swap rather than a copy; `from` ends empty either way.
  if (into.empty()) into.swap(from);
  else into += from;
  from.clear();
}

void make_constant_condition(std::int32_t value) {
  JumpList entry;
  // Records where the jump word goes, then emits it with target 0 for patch_jump_list to fill in.
  // A nonzero value puts it in the true list, so falling through means false.
  append_jump_entry(entry, g_rom_word_count);
  emit_jump_to(0);
  g_true_jumps.clear();
  g_false_jumps.clear();
  (value != 0 ? g_true_jumps : g_false_jumps) = entry;
  g_fall_through_sense = Text(value != 0 ? SENSE_FALSE : SENSE_TRUE);
}

StatusText condition_to_register_a() {
  Text op = "=";
  return generate_binary_operation_code(0, REGISTER_A, op, CONDITION);
}

bool level_lists_empty() {
  return g_level_true_jumps[g_expr_level].empty() && g_level_false_jumps[g_expr_level].empty();
}

std::size_t pending_operand_start() {
  // Empty or all-blank text gives its size, so callers' `b < size` tests fail and they report the
  // type error.
  const std::size_t start = g_pending_subexpr_text.find_first_not_of(' ');
  return start == ByteArray::npos ? g_pending_subexpr_text.size() : start;
}

namespace {

bool is_tested_token(int kind) {
  return (kind >= OPERAND_KIND_UCHAR && kind <= OPERAND_KIND_LONG_PTR) || kind == OPERAND_KIND_A || is_acc_value(kind) ||
         is_via_pointer(kind);
}

// The operand compared with 0 gives the condition. The register `_A` is compared as the
// value it holds: the comparisons take a value in A against a constant, not the register.
LoneOperand test_against_zero(Scan& s, OperandDescriptor operand, const OperandMessages& messages) {
  if (reads_overwritten_register(operand)) {
    s.fail(messages.lookup_error);
    return LoneOperand::failed;
  }
  const bool register_a = get_operand_kind(operand) == OPERAND_KIND_A;
  ByteArray test(4, ' ');
  // The test text is a four-byte token followed by NONZERO_TEST_TEXT; register A goes in as the
  // unsigned A kind with index 0.
  write_operand_token(test, 0, register_a ? make_operand(OPERAND_KIND_A_UNSIGNED, 0) : operand);
  test += NONZERO_TEST_TEXT;
  const StatusText status = run_subexpression(s, test);
  if (status != STATUS_DONE) s.fail(status);
  else if (get_operand_kind(g_subexpr_result) != OPERAND_KIND_CONDITION) s.fail(messages.return_value_error);
  else return LoneOperand::made;
  return LoneOperand::failed;
}

}  // namespace

LoneOperand make_condition_of_pending_operand(Scan& s, const OperandMessages& messages) {
  const std::string_view text = g_pending_subexpr_text;
  const std::size_t b = pending_operand_start();
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  // A name is looked up. Scalar and pointer kinds or A get a runtime test, while an array gives a
  // constant condition from the descriptor's low 24 bits.
  if (b < text.size() && is_name_start(byte(b))) {
    std::size_t end = b + 1;
    while (end < text.size() && is_name_byte(byte(end))) ++end;
    const OperandDescriptor d = lookup_operand(text.substr(b, end - b));
    const int kind = get_operand_kind(d);
    if ((kind >= OPERAND_KIND_UCHAR && kind <= OPERAND_KIND_LONG_PTR) || kind == OPERAND_KIND_A)
      return test_against_zero(s, d, messages);
    if (is_array(kind)) {
      make_constant_condition(d & 0xFFFFFF);
      return LoneOperand::made;
    }
    s.fail(messages.lookup_error);
    return LoneOperand::failed;
  }
  // Otherwise a token needs four bytes; its first byte is its kind, and a constant's truth is its
  // value in g_constant_table.
  if (b + 4 <= text.size()) {
    const int kind = byte(b);
    const OperandDescriptor token = read_operand_token(text, b);
    if (is_tested_token(kind)) return test_against_zero(s, token, messages);
    if (kind == OPERAND_KIND_CONSTANT) {
      make_constant_condition(g_constant_table[token & 0xFFFFFF]);
      return LoneOperand::made;
    }
    // A condition mark needs no code: the jump lists already hold it.
    if (kind == OPERAND_KIND_CONDITION) return LoneOperand::already_condition;
  }
  s.fail(messages.type_error);
  return LoneOperand::failed;
}

// The level's && / || exits join the operand's condition, whose mark stands at `pos`: 0 or 1
// in A (0xEB) with make_value, else the condition itself (0xE7).
static void finish_condition_chain(Scan& s, std::int32_t pos, bool make_value) {
  const std::int32_t level = s.level();
  join_jumps(g_true_jumps, g_level_true_jumps[level]);
  join_jumps(g_false_jumps, g_level_false_jumps[level]);
  StatusText status = Text(STATUS_DONE);
  if (make_value) {
    status = condition_to_register_a();
    // A's state and token place are set to pos, so a later spill writes the value over this mark.
    put_byte(s, pos, static_cast<char>(OPERAND_KIND_A_SIGNED));
    g_register_a_state = Text(REG_A_SIGNED);
    g_register_a_token_pos = pos;
    g_register_a_token_place = Text(TOKEN_IN_MAIN_EXPRESSION);
  } else {
    put_byte(s, pos, static_cast<char>(OPERAND_KIND_CONDITION));
  }
  if (status != STATUS_DONE) {
    s.fail(status);
    return;
  }
  // The operand's remaining bytes up to the scan position go, leaving the one-byte mark.
  blank(s, pos + 1, s.expr_pos);
  s.forget_stored_values_from(pos);
  restart_level_scan(s);
}

namespace {

// The pending text compiled, its result written where it starts and the level rescanned;
// false when it failed.
bool compile_pending_text(Scan& s, bool stored_on_one_path = false) {
  const ByteArray text = g_pending_subexpr_text;
  const StatusText status = run_subexpression(s, text);
  if (status != STATUS_DONE) {
    s.fail(status);
    return false;
  }
  // The result goes where the pending text started, body plus the offset the split left.
  write_result_token(s, text, s.body() + g_pending_subexpr_offset, s.expr_pos, stored_on_one_path);
  restart_level_scan(s);
  return true;
}

}  // namespace

bool compile_pending_operand(Scan& s) {
  // A flag of 1 means the operand holds operators. It is cleared before compiling so the rescan
  // does not compile it again; true is returned even on failure, which shows in loop_status.
  if (g_pending_subexpr_flag != 1) return false;
  g_pending_subexpr_flag = 0;
  compile_pending_text(s);
  return true;
}

void finish_chain_operand(Scan& s, const OperandMessages& messages, bool keep_condition) {
  split_level_rhs(s);
  if (compile_pending_operand(s)) return;
  if (make_condition_of_pending_operand(s, messages) == LoneOperand::failed) return;
  // At the end of a condition with no assignment, `if (a && b)` keeps the jump lists; `x = a && b`
  // gets 0 or 1 in A.
  finish_condition_chain(s, s.body() + g_pending_subexpr_offset, !keep_condition || g_assignment_seen == 1);
}

// A ?: of the level still open (status `mismatch`), or its else part complete and compiled:
// true when either was handled.
static bool complete_else_part(Scan& s, std::string_view mismatch) {
  const std::int32_t level = s.level();
  const std::int32_t n = g_level_ternary_open[level];
  // A count above the level's base means a ? whose : has not come yet on this level.
  if (n != g_level_ternary_base[level]) {
    s.fail(mismatch);
    return true;
  }
  JumpList& end_jumps = g_ternary_end_jumps[n];
  // No end jumps means no else part is waiting.
  if (end_jumps.empty()) return false;
  split_level_last_assignment(s);
  if (compile_pending_text(s, true)) {
    // The then part's jumps meet here, after the else part's code; they are cleared so a rescan
    // cannot patch them twice.
    patch_jump_list(end_jumps, g_rom_word_count);
    end_jumps.clear();
  }
  return true;
}

// The whole level text holds an operator: compiled, its result written at the body start. A
// condition result becomes 0 or 1 in A unless keep_condition.
static void evaluate_whole_level(Scan& s, bool keep_condition) {
  const std::int32_t body = s.body();
  const ByteArray text = level_text(s).bytes;
  // Assignment targets are checked before any code is generated for the text.
  StatusText status = check_assignment_targets(text);
  if (status == STATUS_DONE) status = run_subexpression(s, text);
  if (status == STATUS_DONE) {
    const int kind = get_operand_kind(g_subexpr_result);
    const bool condition_to_value = kind == OPERAND_KIND_CONDITION && !keep_condition;
    if (condition_to_value) {
      status = condition_to_register_a();
      g_subexpr_result = make_operand(OPERAND_KIND_A_SIGNED, 0);
    }
    // A result held in A is recorded at the body start, where its token is written, so a spill can
    // find it.
    if (is_acc_value(kind) || condition_to_value) {
      g_register_a_state = Text(get_operand_kind(g_subexpr_result) == OPERAND_KIND_A_UNSIGNED ? REG_A_UNSIGNED : REG_A_SIGNED);
      g_register_a_token_pos = body;
      g_register_a_token_place = Text(TOKEN_IN_MAIN_EXPRESSION);
    }
  }
  if (status != STATUS_DONE) {
    s.fail(status);
    return;
  }
  write_result_token(s, text, body, s.expr_pos);
  restart_level_scan(s);
}

bool evaluate_level(Scan& s, const LevelEnd& end) {
  // For example, `if (x)`: at the semicolon in a condition with no operator, x must still become a
  // test unless it is already a condition mark.
  const bool lone_condition_operand = end.at_semicolon && s.is_condition == 1 && s.operator_seen == 0 &&
                                      !s.last_item.empty() && s.byte_at(s.last_item.pos) != OPERAND_KIND_CONDITION;
  if (!level_lists_empty() || lone_condition_operand) {
    finish_chain_operand(s, end.messages, end.at_semicolon && s.is_condition != 0);
    return true;
  }
  if (complete_else_part(s, end.mismatch)) return true;
  // No operator means the lone operand is used as it stands; false tells the caller that nothing
  // was done.
  if (s.operator_seen != 1) return false;
  evaluate_whole_level(s, end.at_semicolon);
  return true;
}

}  // namespace tarvik::expr
