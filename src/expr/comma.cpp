#include "expr/evaluator.h"

namespace tarvik::expr {

namespace {

// An index level keeps the call mark of an earlier bracket at its depth: only a "(" has one.
bool in_call_arguments(const Scan& s) {
  return s.byte_at(g_level_open_pos[s.level()]) == '(' && g_level_is_call[s.level()] == 1;
}

// The operand before the comma is done; the level goes on behind the comma.
void finish_comma_operand(Scan& s) {
  const std::string_view item = s.item_text(s.last_item);
  if (!item.empty() && is_name_start(static_cast<std::uint8_t>(item[0])) && lookup_operand(item) == 0) {
    s.fail(STATUS_COMMA_NAME_NOT_FOUND);
    return;
  }
  if (item == "_NOP") emit_nop();
  // A part outside brackets stands as a statement of its own.
  if (s.level() == 0) start_expression_part();
  // Outside a call's arguments the part's value goes unused: nothing reads what it stored.
  if (!in_call_arguments(s)) s.forget_stored_values_from(s.body());
  s.last_item = {s.last_item.pos, 0};
  s.item_before = {};
  s.expr_pos += 1;
  g_level_body_pos[s.level()] = s.expr_pos;
  s.operator_seen = 0;
  s.loop_status = Text(STATUS_CONTINUE);
}

}  // namespace

void handle_comma(Scan& s) {
  if (!evaluate_level(s, {COMMA_MESSAGES, STATUS_COMMA_TERNARY_MISMATCH})) finish_comma_operand(s);
}

}  // namespace tarvik::expr
