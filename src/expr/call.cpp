/*
 * Compiles a function call met while scanning an expression. Values stored before the call's
 * bracket are first copied into temporaries, and a value waiting in A is spilled. The arguments
 * are then read as operands, assigned to the callee's parameter cells from last to first, the
 * return address is stored into the callee's slot and a jump made to its entry. The result becomes
 * a token written over the function's name. call_ahead_in_part lets the scanner ask whether a call
 * still lies ahead in the current part, caching any stretch found free of calls.
 */
#include "app/name_index.h"
#include "expr/evaluator.h"
#include "stmt/stmt.h"

namespace tarvik::expr {

namespace {

// Each call takes a new table entry, so equal values get separate indices; the returned index is
// what a CONSTANT descriptor carries.
std::int32_t new_constant(std::int32_t value) {
  const std::int32_t c = g_constant_count;
  g_constant_table[c] = value;
  g_constant_count += 1;
  return c;
}

// Callers number entries from 1, leaving index 0 unused; the list grows to hold number, and a
// number above TABLE_CAPACITY throws before anything changes.
void set_entry(std::vector<OperandDescriptor>& list, std::int32_t number, OperandDescriptor d) {
  if (number > TABLE_CAPACITY) throw TableCapacityExceeded();
  if (list.size() <= static_cast<std::size_t>(number)) list.resize(static_cast<std::size_t>(number) + 1);
  list[static_cast<std::size_t>(number)] = d;
}

// The arguments between the brackets, each a name, a token or a run of digits; false when the
// scan failed.
bool read_arguments(Scan& s, std::int32_t& count) {
  // Scanning begins just past the level's opening bracket, so "()" returns true at once with count
  // 0.
  std::int32_t p = g_level_open_pos[s.level()] + 1;
  count = 0;
  for (;;) {
    p = s.index.next_non_blank(p);
    const std::uint8_t c = s.byte_at(p);
    if (c == ')') return true;
    if (is_name_start(c)) {
      std::int32_t end = p + 1;
      while (is_name_byte(s.byte_at(end))) ++end;
      const OperandDescriptor d = lookup_operand(s.item_text({p, end - p}));
      if (d == 0) {
        s.fail(STATUS_ARGUMENT_NOT_FOUND);
        return false;
      }
      set_entry(s.call_arguments, ++count, d);
      p = end;
    } else if (c >= '0' && c <= '9') {
      std::uint32_t value = 0;  // a run of digits keeps its low 32 bits
      // Example: "12" gives 1*10 + 2 = 12, stored as a new constant.
      for (; s.byte_at(p) >= '0' && s.byte_at(p) <= '9'; ++p) value = value * 10 + (s.byte_at(p) - '0');
      set_entry(s.call_arguments, ++count, make_operand(OPERAND_KIND_CONSTANT, new_constant(static_cast<std::int32_t>(value))));
    } else if (c >= 0x80) {
      // A byte of 0x80 or above starts a 4-byte operand token already in the text; it is taken as
      // it stands and p moves over all four bytes.
      set_entry(s.call_arguments, ++count, read_operand_token(g_expression_text, static_cast<std::size_t>(p)));
      p += 4;
    } else {
      s.fail(STATUS_ARGUMENT_SCAN_ERROR);
      return false;
    }
    // After each argument only ")" ends the list and "," begins the next; for "(x, 12)" x becomes
    // entry 1 and 12 entry 2, with count 2.
    p = s.index.next_non_blank(p);
    if (s.byte_at(p) == ')') return true;
    if (s.byte_at(p) != ',') {
      s.fail(STATUS_ARGUMENT_SEPARATOR_ERROR);
      return false;
    }
    ++p;
  }
}

StatusText move(OperandDescriptor to, OperandDescriptor from) {
  Text op = "=";
  return generate_binary_operation_code(0, to, op, from);
}

// `to = from` compiled as a level text, which brings any operand kind to the target's.
StatusText assign_token(Scan& s, OperandDescriptor to, OperandDescriptor from) {
  // The text holds the target token in bytes 0 to 3, "=" in byte 4 and the source token in bytes 5
  // to 8, nine bytes in all.
  ByteArray assignment(4, ' ');
  write_operand_token(assignment, 0, to);
  assignment += '=';
  assignment += ByteArray(4, ' ');
  write_operand_token(assignment, 5, from);
  return run_subexpression(s, assignment);
}

// The bytes a temporary of a value kind takes: a pointer's address or a variable's width.
std::int32_t temporary_size(int kind) { return is_pointer(kind) ? 3 : variable_width(kind); }

// The result copied out of the return-value cell into a new temporary, which a later call
// cannot overwrite; its token carries the return type.
StatusText copy_result(int kind, OperandDescriptor& result) {
  // The temporary is reserved only after every move has succeeded, so a failure leaves
  // g_temp_ram_next unchanged.
  const std::int32_t t = g_temp_ram_next & 0xFFFFFF;
  StatusText status;
  if (is_pointer(kind)) {
    status = move(make_operand(OPERAND_KIND_ADDRESS, t), make_operand(OPERAND_KIND_ADDRESS, RETURN_VALUE_ADDRESS));
  } else if (is_v8(kind)) {
    // A one-byte result passes through A: it is loaded from the return cell, then stored into the
    // temporary.
    status = move(REGISTER_A, make_operand(OPERAND_KIND_UCHAR, RETURN_VALUE_ADDRESS));
    if (status == STATUS_DONE) status = move(make_operand(OPERAND_KIND_UCHAR, t), REGISTER_A);
  } else {
    // Wider results are copied as the unsigned kind of their width, while the result token still
    // carries the return kind itself.
    const int unsigned_kind = is_v16(kind) ? OPERAND_KIND_UINT : OPERAND_KIND_ULONG;
    status = move(make_operand(unsigned_kind, t), make_operand(unsigned_kind, RETURN_VALUE_ADDRESS));
  }
  if (status != STATUS_DONE) return status;
  g_temp_ram_next += temporary_size(kind);
  result = make_operand(kind, t);
  return status;
}

StatusText make_result(Scan& s, std::int32_t callee, OperandDescriptor& result) {
  const std::string_view type = g_func_return_types[callee];
  if (type == "void") {
    result = make_operand(OPERAND_KIND_CONSTANT, new_constant(0));
    return Text(STATUS_DONE);
  }
  const int kind = result_type_kind(type);
  if (kind == 0) return Text(STATUS_RETURN_TYPE_UNKNOWN);
  // When the next non-blank byte is ";", the value is used at once, so the result names the return
  // cell itself and nothing is copied.
  const std::int32_t after = s.index.next_non_blank(s.expr_pos + 1);
  if (static_cast<std::size_t>(after) < g_expression_text.size() && s.byte_at(after) == ';') {
    result = make_operand(kind, RETURN_VALUE_ADDRESS);
    return Text(STATUS_DONE);
  }
  return copy_result(kind, result);
}

StatusText call(Scan& s, OperandDescriptor& result) {
  // A value waiting in A is spilled into the expression text before the call emits any words.
  if (g_register_a_state != REG_A_FREE) {
    const StatusText status = spill_into_expression_text(s, {});
    if (status != STATUS_DONE) return status;
  }
  // The call's own arguments are read before it runs.
  if (const StatusText status = keep_stored_values(s, g_level_open_pos[s.level()]); status != STATUS_DONE) return status;
  std::int32_t count = 0;
  if (!read_arguments(s, count)) return s.loop_status;
  // The callee is looked up by the name the level recorded before its bracket; 0 means no finished
  // function has that name.
  const std::int32_t v = find_finished_function(g_level_name[s.level()]);
  if (v == 0) return Text(STATUS_FUNCTION_NOT_FOUND);
  // Parameters of v are numbered first + 1 through first + parameters, matched one to one with
  // arguments 1 through count.
  const std::int32_t first = g_func_first_param[v];
  const std::int32_t parameters = g_func_param_end[v] - first;
  if (parameters > count) return Text(STATUS_TOO_FEW_ARGUMENTS);
  if (parameters < count) return Text(STATUS_TOO_MANY_ARGUMENTS);
  // Every parameter entry is filled before an unknown type is reported.
  bool types_known = true;
  for (std::int32_t j = 1; j <= parameters; ++j) {
    const int kind = parameter_type_kind(g_param_types[first + j]);
    types_known = types_known && kind != 0;
    set_entry(s.call_parameters, j, make_operand(kind, g_param_addrs[first + j]));
  }
  if (!types_known) return Text(STATUS_PARAMETER_TYPE_UNKNOWN);
  // Arguments are assigned from last to first, each as a subexpression that brings the argument's
  // kind to the parameter's.
  for (std::int32_t j = count; j >= 1; --j) {
    const StatusText status =
        assign_token(s, s.call_parameters[static_cast<std::size_t>(j)], s.call_arguments[static_cast<std::size_t>(j)]);
    if (status != STATUS_DONE) return status;
  }
  // The address is taken before the three stores and the jump are emitted, so CALL_RETURN_OFFSET
  // counts from the first of those words.
  const std::int32_t back = g_rom_word_count + CALL_RETURN_OFFSET;
  const std::int32_t slot = g_func_return_slot[v];
  emit_store_imm(slot, low_byte(back));
  emit_store_imm(slot + 1, middle_byte(back));
  emit_store_imm(slot + 2, high_byte(back));
  emit_jump_to(g_func_entry[v]);
  // After this, a read of an A or B program-register operand in the part is refused.
  note_call();
  return make_result(s, v, result);
}

}  // namespace

// Stored values are kept in position order, and the loop stops at the first one at or past end.
// The values it passes are dropped from the list afterwards, whether they were copied or skipped.
StatusText keep_stored_values(Scan& s, std::int32_t end) {
  std::size_t kept = 0;
  for (; kept < s.stored_values.size() && s.stored_values[kept].pos < end; ++kept) {
    const Scan::StoredValue value = s.stored_values[kept];
    // A token no longer there was read.
    if (read_operand_token(g_expression_text, static_cast<std::size_t>(value.pos)) != value.token) continue;
    // Through a pointer the pointer is kept, and the token reads through the copy.
    const int read_kind = get_operand_kind(value.token);
    // Through a pointer, kind is the pointer's kind, KIND_INDIRECTION_STEP below the kind read;
    // otherwise it is the object kind of what the token reads.
    const int kind = value.through_pointer ? read_kind - KIND_INDIRECTION_STEP : object_kind(read_kind);
    const OperandDescriptor source = value.through_pointer ? make_operand(kind, value.token) : value.token;
    const OperandDescriptor temporary = make_operand(kind, g_temp_ram_next);
    // Taken before the copy's code, which may spill a value waiting in A into a temporary.
    g_temp_ram_next += temporary_size(kind);
    // A nonzero stored immediate is copied in place of the source.
    const StatusText status = assign_token(s, temporary, value.immediate != 0 ? value.immediate : source);
    if (status != STATUS_DONE) return status;
    put_token(s, value.pos, value.through_pointer ? make_operand(read_kind, temporary) : temporary);
  }
  s.stored_values.erase(s.stored_values.begin(), s.stored_values.begin() + static_cast<std::ptrdiff_t>(kept));
  return Text(STATUS_DONE);
}

bool call_ahead_in_part(Scan& s) {
  // A position inside the last stretch found free of calls answers false without rescanning.
  if (s.expr_pos >= s.call_free_from && s.expr_pos < s.call_free_to) return false;
  std::int32_t depth = 0;
  bool after_name = false;
  std::int32_t p = s.expr_pos;
  while (static_cast<std::size_t>(p) < g_expression_text.size()) {
    const std::uint8_t c = s.byte_at(p);
    if (c == ' ') {
      p = s.index.next_non_blank(p);
    } else if (c >= 0x80) {
      after_name = false;
      p += 4;
    } else if (is_name_start(c)) {
      std::int32_t end = p + 1;
      while (is_name_byte(s.byte_at(end))) ++end;
      // Blanks do not reset after_name, so "f (x)" counts as a call, while "sizeof(x)" does not.
      after_name = s.item_text({p, end - p}) != "sizeof";
      p = end;
    } else if (c == '(' && after_name) {
      return true;
    } else {
      if (c == '(' || c == '[') ++depth;
      const bool closes = c == ')' || c == ']';
      // The part ends at a ",", ";" or closing bracket at depth 0: "a + f(x)" answers true, and
      // "a, f(x)" stops at the comma and answers false.
      if ((closes || c == ',' || c == ';') && depth == 0) break;
      if (closes) --depth;
      after_name = false;
      ++p;
    }
  }
  // Only a false answer is cached, as the stretch from the starting position to where the scan
  // stopped.
  s.call_free_from = s.expr_pos;
  s.call_free_to = p;
  return false;
}

void compile_function_call(Scan& s) {
  OperandDescriptor result = 0;
  const StatusText status = call(s, result);
  if (status != STATUS_DONE) {
    s.fail(status);
    return;
  }
  // On success the result token replaces the function's name in the text.
  write_over_name(s, result);
}

}  // namespace tarvik::expr
