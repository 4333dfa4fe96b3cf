/*
 * Turns one binary operation, given as three operand descriptors and an operator text, into a
 * status by bringing the descriptors to codegen Operands and handing them to the compile routine
 * for that operator. Sources are normalised so that constants, arrays and immediates carry their
 * values, while destinations stay as given with value 0. A successful operation then records which
 * program register it wrote.
 */
#include "codegen/blocks.h"

namespace tarvik {

namespace {

using codegen::Operand;

// A constant takes its value from the table, an array keeps its kind and gives its address,
// an immediate becomes a constant whose value is its 24 bits.
Operand normalised(OperandDescriptor x) {
  Operand operand{x, get_operand_kind(x), 0};
  const std::int32_t low = x & 0xFFFFFF;
  if (operand.kind == OPERAND_KIND_CONSTANT) {
    operand.value = g_constant_table[low];  // throws past the table's end, before any word
  } else if (is_array(operand.kind)) {
    operand.value = low;
  } else if (operand.kind == OPERAND_KIND_IMMEDIATE) {
    operand.value = low;
    // The immediate turns into a constant whose value is kept in value, not in the constant table;
    // for example, low bits of 5 give kind CONSTANT and value 5, with the descriptor's index set
    // to 0.
    operand.descriptor = make_operand(OPERAND_KIND_CONSTANT, 0);
    operand.kind = OPERAND_KIND_CONSTANT;
  }
  return operand;
}

Operand as_given(OperandDescriptor x) { return Operand{x, get_operand_kind(x), 0}; }

StatusText compile_operation(OperandDescriptor d, OperandDescriptor l, Text& op, OperandDescriptor r) {
  using namespace codegen;
  // The lambda builds the operation only for the branch that matches, so normalisation runs once
  // for each operation.
  const auto both_normalised = [&] { return Operation{as_given(d), normalised(l), normalised(r)}; };
  if (op == "+") return compile_addition(both_normalised());
  if (op == "-") return compile_subtraction(both_normalised());
  if (op == "*") return compile_multiplication(both_normalised());
  if (op == "/") return compile_division(both_normalised(), false);
  if (op == "%") return compile_division(both_normalised(), true);
  if (op == "&" || op == "|" || op == "^") return compile_bitwise(both_normalised(), op);
  // The complement keeps every operand as given, without reading constant values.
  if (op == "~") return compile_complement(Operation{as_given(d), as_given(l), as_given(r)});
  if (op == "<<") return compile_shift(both_normalised(), true);
  if (op == ">>") return compile_shift(both_normalised(), false);
  if (op == ">" || op == "<") return compile_relational(both_normalised(), op, true);
  if (op == ">=" || op == "<=") return compile_relational(both_normalised(), op, false);
  if (op == "==" || op == "!=") return compile_equality(both_normalised(), op == "!=");
  // The assignment's target l is kept as given; only the value side is normalised.
  if (op == "=") return compile_assignment(Operation{as_given(d), as_given(l), normalised(r)});
  return Text(STATUS_BINOP_OPERATOR_ERROR);
}

}  // namespace

StatusText generate_binary_operation_code(OperandDescriptor d, OperandDescriptor l, Text& op, OperandDescriptor r) {
  // Read before the call, because compile_relational may rewrite the first byte of op.
  const bool assignment = op == "=";
  StatusText status = compile_operation(d, l, op, r);
  // Only a finished operation is recorded: for "=" the written operand is the left one, for every
  // other operator it is d.
  if (status == STATUS_DONE) note_program_register_write(assignment ? l : d);
  return status;
}

}  // namespace tarvik
