/*
 * Checks the left sides of assignments and step operators in expression text, where operands are
 * 4-byte tokens whose first byte is 0x80 or above. TargetItems is a cursor over that text: it
 * skips spaces and takes tokens and names whole. The free functions use it to tell whether a
 * target can take a store, whether text is just a token behind pluses or a "*", and whether a
 * target has ++ or --. is_made_value separates values the expression produced, in the temporary
 * RAM range, from real objects.
 */
#include <algorithm>

#include "expr/evaluator.h"

namespace tarvik::expr {

namespace {

// The items of a left side, blanks skipped: operand tokens whole, names whole, and the other
// bytes one by one.
class TargetItems {
 public:
  explicit TargetItems(std::string_view text) : text_(text) { skip_blanks(); }

  bool at_end() const { return pos_ >= text_.size(); }
  // A high byte with fewer than four bytes left is not a token.
  bool at_token() const { return !at_end() && byte(pos_) >= 0x80 && pos_ + 4 <= text_.size(); }
  bool at_name() const { return !at_end() && is_name_byte(byte(pos_)); }
  bool at(std::string_view op) const { return text_.substr(pos_, op.size()) == op; }

  OperandDescriptor take_token() {
    const OperandDescriptor token = read_operand_token(text_, pos_);
    step(4);
    return token;
  }
  void take_name() {
    while (at_name()) ++pos_;
    skip_blanks();
  }
  void skip_unary_pluses() {
    while (at("+") && !at("++")) step(1);
  }
  std::string_view rest() const { return text_.substr(pos_); }
  void step(std::size_t count) {
    pos_ += count;
    skip_blanks();
  }

 private:
  std::uint8_t byte(std::size_t i) const { return static_cast<std::uint8_t>(text_[i]); }
  void skip_blanks() {
    while (!at_end() && text_[pos_] == ' ') ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A name or a token behind any of "*", "&", "++" and "--". Through a pointer anything is an
// object; a token alone must not be a made value, unless it is one of `own_temporaries`.
bool takes_store(std::string_view target, std::span<const OperandDescriptor> own_temporaries) {
  TargetItems items(target);
  bool through_pointer = false;
  // Prefixes are taken in any order and number; only a "*" makes the target reached through a
  // pointer.
  for (;;) {
    if (items.at("++") || items.at("--")) {
      items.step(2);
    } else if (items.at("*") || items.at("&")) {
      through_pointer = through_pointer || items.at("*");
      items.step(1);
    } else {
      break;
    }
  }
  if (items.at_name()) {
    items.take_name();
    // A name must be the whole target, so "x y" fails.
    return items.at_end();
  }
  if (!items.at_token()) return false;
  const OperandDescriptor token = items.take_token();
  const bool own = std::find(own_temporaries.begin(), own_temporaries.end(), token) != own_temporaries.end();
  // A temporary that is not one of own_temporaries fails unless a "*" came before it.
  return items.at_end() && (through_pointer || own || !is_made_value(token));
}

}  // namespace

// The expression's temporaries lie from g_ram_next up to g_temp_ram_next; a variable placed
// elsewhere may lie above them.
bool is_made_value(OperandDescriptor token) {
  const int kind = get_operand_kind(token);
  // Values in A and conditions count as made, wherever they stand.
  if (is_acc_value(kind) || kind == OPERAND_KIND_CONDITION) return true;
  const bool variable_or_pointer = kind >= OPERAND_KIND_UCHAR && kind <= OPERAND_KIND_LONG_PTR;
  const std::int32_t address = token & 0xFFFFFF;
  // Only the low 24 bits are compared, e.g. with the range 0x010100 to 0x010110, address 0x010104
  // is made.
  return variable_or_pointer && address >= (g_ram_next & 0xFFFFFF) && address < (g_temp_ram_next & 0xFFFFFF);
}

bool leaves_stored_object(std::string_view compiled, OperandDescriptor result) {
  const int kind = get_operand_kind(result);
  const bool object = is_variable(kind) || is_pointer(kind) || is_via_pointer(kind);
  if (!object || is_made_value(result)) return false;
  // Without an assignment, only a leading ++ or -- leaves the object stored.
  if (!assignment_sides(compiled).empty()) return true;
  TargetItems items(compiled);
  return items.at("++") || items.at("--");
}

bool is_unary_plus_of(std::string_view compiled, OperandDescriptor token) {
  TargetItems items(compiled);
  items.skip_unary_pluses();
  return items.at_token() && items.take_token() == token && items.at_end();
}

bool is_indirection_of(std::string_view compiled, OperandDescriptor token) {
  TargetItems items(compiled);
  items.skip_unary_pluses();
  if (!items.at("*")) return false;
  items.step(1);
  // Both "*+token" and "+*token" match.
  return is_unary_plus_of(items.rest(), token);
}

StatusText check_assignment_targets(std::string_view text, std::span<const OperandDescriptor> own_temporaries) {
  // The first failing side ends the check; text with no assignment passes.
  for (const AssignmentSides& sides : assignment_sides(text))
    if (!takes_store(sides.target, own_temporaries)) return Text(STATUS_ASSIGNMENT_TARGET_ERROR);
  return Text(STATUS_DONE);
}

bool target_has_steps(std::string_view target) {
  TargetItems items(target);
  while (!items.at_end()) {
    if (items.at("++") || items.at("--")) return true;
    // Tokens are skipped whole so that their bytes are never read as "+" or "-".
    if (items.at_token()) items.take_token();
    else items.step(1);
  }
  return false;
}

}  // namespace tarvik::expr
