// Random cases of string literals whose bytes must last while the code around them runs again:
// a loop in main or in a function that main calls, whose statements, conditions and calls use
// temporaries before the literal, beside it and after it, with functions with large locals
// called between. Each case reads the literal's bytes (in the loop, after it, in a callee, in
// main after the function returned) into two results, checked against the host's C compiler.
// Every case is defined C inside the part that the dialect shares: each part of an expression
// keeps to the range that the types of its variables share, so no width overflows without
// promotion, and every index stays within its literal, final 0 included.
// STRING_LITERALS_SEED picks another seed.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/program_support.h"

namespace tarvik::test {
namespace {

constexpr std::int64_t NO_BOUND = std::numeric_limits<std::int64_t>::max();

std::int64_t lowest(int type) {
  const ValueType& t = VALUE_TYPES[type];
  return t.is_signed ? -(std::int64_t{1} << (8 * t.width - 1)) : 0;
}
std::int64_t highest(int type) {
  const ValueType& t = VALUE_TYPES[type];
  return (std::int64_t{1} << (8 * t.width - (t.is_signed ? 1 : 0))) - 1;
}

// Types are written $0 to $5 and become the dialect's or the host's names at the end.
std::string type_mark(int type) { return "$" + std::to_string(type); }
std::string typed(std::string text, bool host) {
  for (int x = 0; x < VALUE_TYPE_COUNT; ++x) text = replace_all(text, type_mark(x), host ? VALUE_TYPES[x].host : VALUE_TYPES[x].name);
  return text;
}

std::string tag(int type, const char* stem) { return std::string(stem) + "_" + VALUE_TYPES[type].tag; }

// A loop counter (or a parameter) and the values it has where an expression runs.
struct Counter {
  std::string name;
  int type;
  std::vector<std::int64_t> values;
};

Counter counter(const std::string& name, int type, int last) {
  Counter c{name, type, {}};
  for (int v = 0; v <= last; ++v) c.values.push_back(v);
  return c;
}

// Every combination of the counters' values: the points where an expression is evaluated.
struct Scope {
  std::vector<Counter> counters;
  std::vector<std::vector<std::int64_t>> points;
};

Scope scope_of(std::vector<Counter> counters) {
  Scope s{std::move(counters), {{}}};
  for (const Counter& c : s.counters) {
    std::vector<std::vector<std::int64_t>> points;
    for (const auto& point : s.points)
      for (std::int64_t v : c.values) {
        points.push_back(point);
        points.back().push_back(v);
      }
    s.points = std::move(points);
  }
  return s;
}

// How tightly an operator binds, as in C: an operand that binds more loosely is bracketed.
enum Binding { OR_ELSE = 4, AND_ALSO, BIT_OR, BIT_XOR, BIT_AND, EQUALITY, RELATION, SHIFT, SUM, PRODUCT, OPERAND = 20 };

struct Value {
  std::string text;
  std::vector<std::int64_t> at;  // at each point of its scope
  // The range that the types of its variables share: every part keeps to it, so the dialect,
  // which does not promote, computes what C computes.
  std::int64_t lo = -NO_BOUND, hi = NO_BOUND;
  int binding = OPERAND;
  bool constant = false;
  bool ok = true;  // every part keeps to its range, and every operator's operands to its domain
};

std::string operand(const Value& v, int binding, bool right = false) {
  return v.binding < binding || (right && v.binding == binding) ? "(" + v.text + ")" : v.text;
}

bool within(const Value& v, std::int64_t lo, std::int64_t hi) {
  return std::all_of(v.at.begin(), v.at.end(), [&](std::int64_t x) { return x >= lo && x <= hi; });
}
bool non_negative(const Value& v) { return within(v, 0, NO_BOUND); }

Value constant(const Scope& s, std::int64_t v) {
  Value c{std::to_string(v), std::vector<std::int64_t>(s.points.size(), v)};
  c.constant = true;
  return c;
}

Value variable(const Scope& s, const std::string& text, int type, std::int64_t v) {
  return Value{text, std::vector<std::int64_t>(s.points.size(), v), lowest(type), highest(type)};
}

struct Operator {
  const char* text;
  int binding;
};
constexpr Operator OPERATORS[] = {{"+", SUM},     {"-", SUM},   {"*", PRODUCT}, {"/", PRODUCT}, {"%", PRODUCT},
                                  {"<<", SHIFT},  {">>", SHIFT}, {"&", BIT_AND}, {"|", BIT_OR},  {"^", BIT_XOR}};
enum { ADD, SUBTRACT, MULTIPLY, DIVIDE, REMAINDER, SHIFT_LEFT, SHIFT_RIGHT, AND, OR, XOR };

std::int64_t apply(int op, std::int64_t a, std::int64_t b) {
  switch (op) {
    case ADD: return a + b;
    case SUBTRACT: return a - b;
    case MULTIPLY: return a * b;
    case DIVIDE: return b ? a / b : 0;
    case REMAINDER: return b ? a % b : 0;
    case SHIFT_LEFT: return a << (b & 7);
    case SHIFT_RIGHT: return a >> (b & 7);
    case AND: return a & b;
    case OR: return a | b;
    default: return a ^ b;
  }
}

// l op r, and whether it keeps to its range and its operator's domain: no division by zero,
// no negative operand of a shift or of a bitwise operator, and no two constants.
Value binary(const Value& l, int op, const Value& r) {
  Value v{operand(l, OPERATORS[op].binding) + " " + OPERATORS[op].text + " " + operand(r, OPERATORS[op].binding, true), {},
          std::max(l.lo, r.lo), std::min(l.hi, r.hi), OPERATORS[op].binding};
  for (std::size_t k = 0; k < l.at.size(); ++k) v.at.push_back(apply(op, l.at[k], r.at[k]));
  const bool natural = op < DIVIDE || (non_negative(l) && non_negative(r));  // below 0 C and the dialect may differ
  const bool by_constant = op < DIVIDE || op > SHIFT_RIGHT || r.constant;
  const bool divides = (op != DIVIDE && op != REMAINDER) || within(r, 1, NO_BOUND);
  v.ok = l.ok && r.ok && !(l.constant && r.constant) && within(v, v.lo, v.hi) && natural && by_constant && divides;
  return v;
}

// A condition, 0 or 1 at each point (a char in the dialect).
Value truth(std::string text, int binding, std::vector<std::int64_t> at, bool ok) {
  Value t{std::move(text), std::move(at), -128, 127, binding};
  t.ok = ok;
  return t;
}

struct Case {
  std::string functions;  // defined after the shared ones, before fill_hi
  std::string code;       // main's; RES0 and RES1 stand for its two results
};

// What a case keeps its literals in, and how much it reads.
struct Site {
  std::string pointer;  // p, u, gp or gu
  std::string second;   // q or gq, set beside the pointer by `q = p = "..."`, or empty
  int shortest = 1;     // every literal of the case is at least this long
  int reads = 0;        // bytes added into the case's sum, each counted for every run
};

class Generator {
 public:
  explicit Generator(std::uint32_t seed);
  std::string globals(int results) const;
  static std::string filler(const char* name);
  static std::string shared_functions();
  static std::string locals();
  Case make(int id);

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }
  template <typename T>
  const T& any_of(const std::vector<T>& v) {
    return v[pick(static_cast<int>(v.size()))];
  }

  Value leaf(const Scope& s, int type);
  Value any_arithmetic(const Scope& s, int type, int depth);
  Value arithmetic(const Scope& s, int type, int depth);
  Value any_condition(const Scope& s, int depth);
  Value condition(const Scope& s, int depth);
  std::string index_into(const Scope& s, int size);
  std::string scalar(int type, const std::string& besides = "");
  std::string work(const Scope& s);
  std::string works(const Scope& s, int most);
  std::string literal(const Site& site);
  std::string read(const Scope& s, Site& site, int runs);
  std::string namer(const Scope& s, const Site& site, std::string& functions);
  std::string literal_statement(const Scope& s, Site& site, int runs, std::string& functions);
  std::string loop(const Scope& outer, const Counter& c, int passes, const std::string& body);
  std::string with_literals(Site& site, std::string& functions, bool in_main);
  static std::string summed(const std::string& text, const Site& site);

  std::mt19937 rng_;
  std::int64_t source_[VALUE_TYPE_COUNT], table_[VALUE_TYPE_COUNT][4];
  int names_ = 0;
};

Generator::Generator(std::uint32_t seed) : rng_(seed) {
  for (int x = 0; x < VALUE_TYPE_COUNT; ++x) {
    source_[x] = 1 + pick(9);
    for (auto& t : table_[x]) t = 1 + pick(12);
  }
}

// r, then the sources the cases read (n_X, t_X) and the scratch they write (x_X, e_X).
std::string Generator::globals(int results) const {
  std::string text = "$4 r[" + std::to_string(results) + "];\r\nchar *gp; unsigned char *gu; char *gq; $4 ga;\r\n";
  for (int x = 0; x < VALUE_TYPE_COUNT; ++x) {
    const std::string t = type_mark(x) + " ";
    text += t + tag(x, "n") + " = " + std::to_string(source_[x]) + "; " + t + tag(x, "t") + "[4] = {" +
            std::to_string(table_[x][0]) + ", " + std::to_string(table_[x][1]) + ", " + std::to_string(table_[x][2]) + ", " +
            std::to_string(table_[x][3]) + "}; " + t + tag(x, "x") + "; " + t + tag(x, "e") + "[8];\r\n";
  }
  return text;
}

// A function whose locals reach past a case function's locals and temporaries, to write over
// the RAM that it shares with them.
std::string Generator::filler(const char* name) {
  return std::string("void ") + name + "($0 k) { char t[256]; int m; for (m = 0; m < 256; m++) t[m] = k; }\r\n";
}

// Calls with an argument to compute, readers of a literal, and fill_lo, whose RAM the case
// functions share (main calls them all); fill_hi, defined after the cases, lies above theirs.
std::string Generator::shared_functions() {
  std::string text;
  for (int x = 0; x < VALUE_TYPE_COUNT; ++x) text += type_mark(x) + " " + tag(x, "id") + "(" + type_mark(x) + " k) { return k; }\r\n";
  return text + "char at(char *m, $0 k) { return m[k]; }\r\nchar rd($0 k) { return gp[k]; }\r\n"
                "unsigned char rdu($0 k) { return gu[k]; }\r\n" + filler("fill_lo");
}

std::string Generator::locals() {
  std::string text = "  char *p; char *q; unsigned char *u; $4 a;\r\n ";
  for (int x = 0; x < VALUE_TYPE_COUNT; ++x) {
    const std::string t = " " + type_mark(x) + " ";
    text += t + tag(x, "i") + ";" + t + tag(x, "j") + ";" + t + tag(x, "v") + ";" + t + tag(x, "w") + ";" + t + tag(x, "le") + "[8];";
  }
  return text + "\r\n";
}

// A source, an element of a source array, a counter or a constant.
Value Generator::leaf(const Scope& s, int type) {
  const int y = chance(75) ? type : pick(VALUE_TYPE_COUNT);
  switch (pick(s.counters.empty() ? 3 : 5)) {
    case 0: return constant(s, VALUE_TYPES[type].width > 1 && chance(30) ? 10 + pick(300) : pick(10));
    case 1: return variable(s, tag(y, "n"), y, source_[y]);
    case 2: {
      const int k = pick(4);
      return variable(s, tag(y, "t") + "[" + std::to_string(k) + "]", y, table_[y][k]);
    }
    default: {
      const int n = pick(static_cast<int>(s.counters.size()));
      const Counter& c = s.counters[n];
      const bool element = chance(30) && *std::max_element(c.values.begin(), c.values.end()) <= 3 &&
                           *std::min_element(c.values.begin(), c.values.end()) >= 0;
      Value v{element ? tag(y, "t") + "[" + c.name + "]" : c.name, {}, lowest(element ? y : c.type), highest(element ? y : c.type)};
      for (const auto& point : s.points) v.at.push_back(element ? table_[y][point[n]] : point[n]);
      return v;
    }
  }
}

Value Generator::any_arithmetic(const Scope& s, int type, int depth) {
  if (depth == 0 || chance(20)) return leaf(s, type);
  switch (pick(8)) {
    case 0: {
      // a call with an argument to compute
      const Value a = any_arithmetic(s, type, depth - 1);
      Value v{tag(type, "id") + "(" + a.text + ")", a.at, lowest(type), highest(type)};
      v.ok = a.ok && within(a, v.lo, v.hi);
      return v;
    }
    case 1: {
      const Value c = condition(s, depth - 1), a = any_arithmetic(s, type, depth - 1), b = any_arithmetic(s, type, depth - 1);
      Value v{"(" + c.text + " ? " + a.text + " : " + b.text + ")", {}, std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
      for (std::size_t k = 0; k < c.at.size(); ++k) v.at.push_back(c.at[k] ? a.at[k] : b.at[k]);
      v.ok = a.ok && b.ok && within(v, v.lo, v.hi);
      return v;
    }
    default: {
      static const int WEIGHTED[] = {ADD, ADD, ADD, SUBTRACT, SUBTRACT, MULTIPLY, MULTIPLY, MULTIPLY,
                                     DIVIDE, REMAINDER, SHIFT_LEFT, SHIFT_RIGHT, AND, OR, XOR};
      const int op = WEIGHTED[pick(static_cast<int>(std::size(WEIGHTED)))];
      const Value l = any_arithmetic(s, type, depth - 1);
      if (op == DIVIDE || op == REMAINDER) return binary(l, op, constant(s, (op == DIVIDE ? 1 : 2) + pick(8)));
      if (op == SHIFT_LEFT || op == SHIFT_RIGHT) return binary(l, op, constant(s, pick(4)));
      if (chance(50)) return binary(l, op, op >= AND ? constant(s, pick(128)) : leaf(s, type));
      const Value r = any_arithmetic(s, type, depth - 1);
      return chance(80) ? binary(l, op, r) : binary(r, op, l);
    }
  }
}

// Arithmetic that keeps to its ranges and fits `type`.
Value Generator::arithmetic(const Scope& s, int type, int depth) {
  for (;;) {
    Value v = any_arithmetic(s, type, depth);
    if (v.ok && !v.constant && within(v, lowest(type), highest(type))) return v;
  }
}

Value Generator::any_condition(const Scope& s, int depth) {
  static const char* const COMPARE[] = {"==", "!=", "<", ">", "<=", ">="};
  switch (pick(depth > 0 ? 8 : 6)) {
    case 0:
    case 1:
    case 2: {
      // a comparison of arithmetic with a constant it reaches somewhere, 0 or above
      const int type = pick(VALUE_TYPE_COUNT);
      const Value e = arithmetic(s, type, 1 + pick(2));
      const std::int64_t reached = e.at[pick(static_cast<int>(e.at.size()))];
      const std::int64_t k = reached + pick(3) - 1;
      const int op = pick(6);
      std::vector<std::int64_t> at;
      for (std::int64_t x : e.at) {
        const bool holds[] = {x == k, x != k, x < k, x > k, x <= k, x >= k};
        at.push_back(holds[op]);
      }
      const int binding = op < 2 ? EQUALITY : RELATION;
      return truth(operand(e, binding) + " " + COMPARE[op] + " " + std::to_string(k), binding, at, k >= 0);
    }
    case 3: {
      // an element at a counter against a value of its array
      const int y = pick(VALUE_TYPE_COUNT);
      for (std::size_t n = 0; n < s.counters.size(); ++n) {
        const Counter& c = s.counters[n];
        if (*std::max_element(c.values.begin(), c.values.end()) > 3 || *std::min_element(c.values.begin(), c.values.end()) < 0)
          continue;
        const std::int64_t k = table_[y][pick(4)];
        const bool equal = chance(50);
        std::vector<std::int64_t> at;
        for (const auto& point : s.points) at.push_back((table_[y][point[n]] == k) == equal);
        return truth(tag(y, "t") + "[" + c.name + "]" + (equal ? " == " : " != ") + std::to_string(k), EQUALITY, at, true);
      }
      return any_condition(s, depth);
    }
    case 4: {
      const int type = pick(VALUE_TYPE_COUNT);
      const Value e = arithmetic(s, type, pick(2));
      std::vector<std::int64_t> at;
      for (std::int64_t x : e.at) at.push_back(x & 1);
      return truth(operand(e, BIT_AND) + " & 1", BIT_AND, at, non_negative(e));
    }
    case 5: {
      const int type = pick(VALUE_TYPE_COUNT);
      const Value e = arithmetic(s, type, pick(2));
      std::vector<std::int64_t> at;
      for (std::int64_t x : e.at) at.push_back(x != 0);
      return truth(e.text, e.binding, at, true);
    }
    case 6: {
      const Value c = any_condition(s, depth - 1);
      std::vector<std::int64_t> at;
      for (std::int64_t x : c.at) at.push_back(!x);
      return truth("!" + operand(c, OPERAND), OPERAND, at, c.ok);
    }
    default: {
      const bool both = chance(50);
      const Value l = any_condition(s, depth - 1), r = any_condition(s, depth - 1);
      const int binding = both ? AND_ALSO : OR_ELSE;
      std::vector<std::int64_t> at;
      for (std::size_t k = 0; k < l.at.size(); ++k) at.push_back(both ? l.at[k] && r.at[k] : l.at[k] || r.at[k]);
      return truth(operand(l, binding) + (both ? " && " : " || ") + operand(r, binding, true), binding, at, l.ok && r.ok);
    }
  }
}

Value Generator::condition(const Scope& s, int depth) {
  for (;;) {
    Value c = any_condition(s, depth);
    if (c.ok) return c;
  }
}

// An index below `size` at every point: a counter, a counter and a constant, or a constant.
std::string Generator::index_into(const Scope& s, int size) {
  if (!s.counters.empty() && chance(75)) {
    const Counter& c = any_of(s.counters);
    const std::int64_t last = *std::max_element(c.values.begin(), c.values.end());
    if (last < size) {
      const int more = pick(static_cast<int>(size - last));
      return more == 0 ? c.name : c.name + " + " + std::to_string(more);
    }
  }
  return std::to_string(pick(size));
}

// v_X or w_X of the function, or the global x_X; `besides` is one it must not be.
std::string Generator::scalar(int type, const std::string& besides) {
  static const char* const STEMS[] = {"v", "w", "x"};
  for (;;) {
    std::string name = tag(type, STEMS[pick(3)]);
    if (name != besides) return name;
  }
}

// A statement whose code keeps intermediate results in temporaries.
std::string Generator::work(const Scope& s) {
  const int x = pick(VALUE_TYPE_COUNT);
  const std::string target = scalar(x);
  const auto value = [&] { return arithmetic(s, x, 1 + pick(2)).text; };
  switch (pick(10)) {
    case 0: return target + " = " + value() + ";";
    case 1: {
      const std::string element = tag(x, chance(50) ? "e" : "le") + "[" + index_into(s, 8) + "]";
      return element + " = " + value() + ";";
    }
    case 2: return chance(50) ? tag(x, "id") + "(" + value() + ");" : target + " = " + tag(x, "id") + "(" + value() + ");";
    case 3: {
      const std::string c = condition(s, 1).text, then = value();
      if (chance(50)) return "if (" + c + ") " + target + " = " + then + ";";
      const std::string element = tag(x, "e") + "[" + index_into(s, 8) + "]";
      return "if (" + c + ") " + target + " = " + then + "; else " + element + " = " + value() + ";";
    }
    case 4: {
      const std::string c = condition(s, 1).text, yes = value(), no = value();
      return target + " = " + c + " ? " + yes + " : " + no + ";";
    }
    case 5: {
      const Value l = condition(s, 0), r = condition(s, 0);
      return target + " = " + operand(l, AND_ALSO) + (chance(50) ? " && " : " || ") + operand(r, AND_ALSO, true) + ";";
    }
    case 6: {
      const std::string c = operand(condition(s, 1), AND_ALSO), logical = chance(50) ? " && (" : " || (";
      return c + logical + target + " = " + value() + ");";
    }
    case 7: {
      const std::string first = value(), other = scalar(x);
      return target + " = " + first + ", " + other + " = " + arithmetic(s, x, 1).text + ";";
    }
    case 8: {
      // a compound assignment onto the value it has just stored
      static const int OPS[] = {ADD, SUBTRACT, MULTIPLY, OR};
      for (;;) {
        const int op = OPS[pick(4)];
        const Value first = arithmetic(s, x, 1 + pick(2)), then = arithmetic(s, x, 1);
        Value both{"", {}};
        for (std::size_t k = 0; k < first.at.size(); ++k) both.at.push_back(apply(op, first.at[k], then.at[k]));
        if (within(both, lowest(x), highest(x)) && (op != OR || (non_negative(first) && non_negative(then))))
          return target + " = " + first.text + ", " + target + " " + OPERATORS[op].text + "= " + then.text + ";";
      }
    }
    default: {
      const std::string other = scalar(x, target);  // one store each: two would be unsequenced
      return target + " = " + other + " = " + value() + ";";
    }
  }
}

std::string Generator::works(const Scope& s, int most) {
  std::string text;
  for (int n = pick(most + 1); n > 0; --n) text += " " + work(s);
  return text;
}

// Letters, digits and spaces, at least as long as the case's shortest.
std::string Generator::literal(const Site& site) {
  static const char ALPHABET[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
  std::string text = "\"";
  for (int n = site.shortest + pick(13 - site.shortest); n > 0; --n) text += ALPHABET[pick(static_cast<int>(sizeof ALPHABET) - 1)];
  return text + "\"";
}

// Bytes of a literal added into a: by index, through a pointer sum, through a callee that
// takes the pointer or reads the global one. MUL stands for a's factor, settled at the end.
std::string Generator::read(const Scope& s, Site& site, int runs) {
  const std::string& p = !site.second.empty() && chance(35) ? site.second : site.pointer;
  const auto index = [&] {
    if (!s.counters.empty() && chance(30)) {
      const Counter& c = any_of(s.counters);
      if (*std::max_element(c.values.begin(), c.values.end()) <= site.shortest) return c.name;
    }
    return std::to_string(pick(site.shortest + 1));
  };
  const std::string k = index();
  std::string x;
  int terms = 1;
  switch (pick(5)) {
    case 0: x = p + "[" + k + "]"; break;
    case 1: x = k == "0" ? "*" + p : "*(" + p + " + " + k + ")"; break;
    case 2: x = "at(" + p + ", " + k + ")"; break;
    case 3: x = p == "gp" ? "rd(" + k + ")" : p == "gu" ? "rdu(" + k + ")" : p + "[" + k + "]"; break;
    default: x = p + "[" + k + "] + " + p + "[" + index() + "]", terms = 2;
  }
  site.reads += runs * terms;
  // two chars added alone would add at 8 bits
  return chance(70) || terms == 2 ? " a = a * MUL + " + x + ";" : " a *= MUL, a += " + x + ";";
}

// P = nameN(...): a function that returns a literal, or one of two by its argument.
std::string Generator::namer(const Scope& s, const Site& site, std::string& functions) {
  const int x = pick(VALUE_TYPE_COUNT);
  const Value argument = arithmetic(s, x, pick(2));
  Counter k{"k", x, argument.at};
  std::sort(k.values.begin(), k.values.end());
  k.values.erase(std::unique(k.values.begin(), k.values.end()), k.values.end());
  const Scope inside = scope_of({k});
  std::string body;
  switch (pick(4)) {
    case 0: body = "return " + literal(site) + ";"; break;
    case 1: {
      const std::string c = condition(inside, 1).text, yes = literal(site), no = literal(site);
      body = "return " + c + " ? " + yes + " : " + no + ";";
      break;
    }
    case 2: {
      const std::string c = condition(inside, 1).text, yes = literal(site), no = literal(site);
      body = "if (" + c + ") return " + yes + "; return " + no + ";";
      break;
    }
    default: {
      const Value v = arithmetic(inside, 4, 2);
      const std::int64_t some = any_of(v.at);
      const std::string yes = literal(site), no = literal(site);
      body = "$4 v; v = " + v.text + "; if (v == " + std::to_string(some) + ") return " + yes + "; return " + no + ";";
    }
  }
  const std::string name = "name" + std::to_string(++names_);
  functions += std::string(site.pointer == "u" || site.pointer == "gu" ? "unsigned char *" : "char *") + name + "(" + type_mark(x) +
               " k) { " + body + " }\r\n";
  return site.pointer + " = " + name + "(" + argument.text + ");";
}

// A statement that leaves a literal's address in the site's pointer, or passes it to a callee.
std::string Generator::literal_statement(const Scope& s, Site& site, int runs, std::string& functions) {
  const std::string& p = site.pointer;
  const auto c = [&] { return condition(s, 1); };
  switch (pick(11)) {
    case 0: return " " + p + " = " + literal(site) + ";";
    case 1: {
      const std::string store = p + " = " + literal(site) + ";", test = c().text;
      return " if (" + test + ") " + (chance(50) ? store : "{ " + store + " }");
    }
    case 2: {
      const std::string test = c().text, other = work(s);
      return " if (" + test + ") { " + other + " } else " + p + " = " + literal(site) + ";";
    }
    case 3: {
      const std::string test = c().text, yes = literal(site), no = literal(site);
      return " if (" + test + ") " + p + " = " + yes + "; else " + p + " = " + no + ";";
    }
    case 4: {
      const std::string test = c().text, yes = literal(site), no = literal(site);
      return " " + p + " = " + test + " ? " + yes + " : " + no + ";";
    }
    case 5: {
      const std::string test = operand(c(), AND_ALSO), logical = chance(50) ? " && (" : " || (";
      return " " + test + logical + p + " = " + literal(site) + ");";
    }
    case 6: {
      const int x = pick(VALUE_TYPE_COUNT);
      const std::string target = scalar(x);
      const int depth = 1 + pick(2);
      const std::string value = arithmetic(s, x, depth).text;
      return " " + target + " = " + value + ", " + p + " = " + literal(site) + ";";
    }
    case 7:
      if (!site.second.empty()) return " " + site.second + " = " + p + " = " + literal(site) + ";";
      return " " + p + " = " + literal(site) + ";";
    case 8: {
      const std::string text = literal(site);
      site.reads += runs;
      return " a = a * MUL + at(" + text + ", " + std::to_string(pick(static_cast<int>(text.size()) - 1)) + ");";
    }
    default: return " " + namer(s, site, functions);
  }
}

// `passes` passes over the counter c, by for, while or do-while, with a condition that may
// compute: c < passes, or arithmetic that grows with c against the value it reaches there.
std::string Generator::loop(const Scope& outer, const Counter& c, int passes, const std::string& body) {
  std::vector<Counter> counters = outer.counters;
  counters.push_back(counter(c.name, c.type, passes));
  const Scope s = scope_of(counters);
  const std::string step = chance(70) ? c.name + "++" : chance(50) ? "++" + c.name : c.name + " += 1";
  std::string test = c.name + " < " + std::to_string(passes);
  if (chance(25)) {
    // the element is read only while c < passes, within the array
    test += " && " + tag(pick(VALUE_TYPE_COUNT), "t") + "[" + c.name + "] != 99";
  } else if (chance(65)) {
    Value counted{c.name, {}, lowest(c.type), highest(c.type)};
    for (const auto& point : s.points) counted.at.push_back(point.back());
    for (;;) {
      // grows by at least 1 a pass from a start of sources, which no counter changes
      const int type = chance(50) ? c.type : pick(VALUE_TYPE_COUNT);
      Value start = arithmetic(scope_of({}), type, 1 + pick(2));
      start.at.assign(s.points.size(), start.at[0]);
      const Value times = constant(s, 1 + pick(7));
      const Value e = chance(50) ? binary(chance(50) ? counted : binary(counted, MULTIPLY, times), ADD, start)
                                 : binary(start, ADD, binary(times, MULTIPLY, counted));
      const std::int64_t end = e.at.back();  // at c = passes
      if (!e.ok || end < 1) continue;
      switch (pick(4)) {
        case 0: test = e.text + " < " + std::to_string(end); break;
        case 1: test = e.text + " != " + std::to_string(end); break;
        case 2: test = std::to_string(end) + " > " + e.text; break;
        default: test = e.text + " <= " + std::to_string(end - 1);
      }
      break;
    }
  }
  switch (pick(3)) {
    case 0: return " for (" + c.name + " = 0; " + test + "; " + step + ") {" + body + " }";
    case 1: return " " + c.name + " = 0; while (" + test + ") {" + body + " " + step + "; }";
    default: return " " + c.name + " = 0; do {" + body + " " + step + "; } while (" + test + ");";
  }
}

// The sum for the case's reads: MUL becomes a factor under which no sum of its reads overflows.
std::string Generator::summed(const std::string& text, const Site& site) {
  const int factor = site.reads <= 3 ? 1000 : site.reads <= 7 ? 10 : site.reads <= 20 ? 2 : 1;
  if (factor == 1) return replace_all(replace_all(text, "a * MUL", "a"), "a *= MUL, ", "");
  return replace_all(text, "MUL", std::to_string(factor));
}

// a = 0, the pointers' first literals, the loop (perhaps a loop in a loop) with the literal
// among statements that compute, reads into a in the loop and after it.
std::string Generator::with_literals(Site& site, std::string& functions, bool in_main) {
  const int passes = 1 + pick(4);
  const bool nested = chance(30);
  const int inner_passes = nested ? 1 + pick(std::min(3, 8 / passes)) : 1;
  const int xi = pick(VALUE_TYPE_COUNT), xj = pick(VALUE_TYPE_COUNT);
  const Counter ci = counter(tag(xi, "i"), xi, passes - 1), cj = counter(tag(xj, "j"), xj, inner_passes - 1);
  const Scope outer = scope_of({ci});
  const Scope inner = nested ? scope_of({ci, cj}) : outer;
  const int runs = passes * inner_passes;

  std::string text = " a = 0; " + site.pointer + " = " + literal(site) + ";";
  if (!site.second.empty()) text += " " + site.second + " = " + literal(site) + ";";
  // the innermost body: computing, a read of the last pass's literal, the literal, more of both
  std::string body = works(inner, 2);
  if (chance(50)) body += read(inner, site, runs);
  body += literal_statement(inner, site, runs, functions);
  body += works(inner, 2);
  if (chance(20)) body += literal_statement(inner, site, runs, functions);
  if (chance(50)) body += read(inner, site, runs);
  if (nested) {
    std::string outer_body = works(outer, 2);
    outer_body += loop(outer, cj, inner_passes, body);
    outer_body += works(outer, 1);
    if (chance(40)) outer_body += read(outer, site, passes);
    body = outer_body;
  }
  text += loop(scope_of({}), ci, passes, body);
  if (in_main && chance(30)) text += chance(50) ? " fill_hi(2);" : " fill_lo(3);";
  for (int n = pick(3); n > 0; --n) text += read(scope_of({}), site, 1);
  return summed(text, site);
}

Case Generator::make(int id) {
  Case c;
  const int shortest = 1 + pick(6);
  switch (pick(2)) {
    case 0: {
      // in main; RES1 sums the bytes of the pointer's literal up to its final 0
      static const char* const POINTERS[] = {"p", "u", "gp", "gu"};
      static const char* const SECONDS[] = {"", "", "q", "gq"};
      Site site{POINTERS[pick(4)], SECONDS[pick(4)], shortest};
      c.code = with_literals(site, c.functions, true) + " RES0 = a;";
      const std::string k = tag(pick(VALUE_TYPE_COUNT), "j");
      c.code += " a = 0; for (" + k + " = 0; " + k + " <= " + std::to_string(site.shortest) + "; " + k + "++) a = a + " +
                site.pointer + "[" + k + "]; RES1 = a;";
      return c;
    }
    default: {
      // in a function that main calls, once or twice, with fillers between
      const int mode = pick(3);  // returns its pointer, keeps it in a global, keeps it local
      static const char* const GLOBAL[] = {"gp", "gu"};
      static const char* const LOCAL[] = {"p", "u"};
      Site site{mode == 1 ? GLOBAL[pick(2)] : LOCAL[pick(2)], chance(30) ? (chance(50) ? "q" : "gq") : "", shortest};
      if (mode == 0 && chance(50)) site.pointer = GLOBAL[pick(2)];
      const std::string name = "f" + std::to_string(id);
      const bool unsigned_pointer = site.pointer == "u" || site.pointer == "gu";
      const std::string result = mode == 0 ? (unsigned_pointer ? "unsigned char *" : "char *") : mode == 1 ? "void " : "$4 ";
      std::string functions;
      const std::string body = with_literals(site, functions, false);
      c.functions = functions + result + name + "()\r\n{\r\n" + locals() + " " + body +
                    (mode == 0 ? " ga = a; return " + site.pointer + ";" : mode == 1 ? " ga = a;" : " return a;") + "\r\n}\r\n";
      const auto fill = [&] { return chance(50) ? std::string(" fill_lo(4);") : std::string(" fill_hi(5);"); };
      const bool twice = chance(50);
      if (mode == 2) {
        c.code = " RES0 = " + name + "();" + fill() + (twice ? " RES1 = " + name + "();" : " RES1 = 0;");
        return c;
      }
      // main reads what the calls left: the pointers they returned, or the global ones
      Site back{mode == 0 ? (unsigned_pointer ? "u" : "p") : site.pointer, "", site.shortest};
      c.code = (mode == 0 ? " " + back.pointer + " = " : std::string(" ")) + name + "();" + fill();
      if (twice) c.code += (mode == 0 ? " q = " : " ") + name + "();" + fill();
      back.second = mode == 0 && twice ? "q" : site.second == "gq" ? "gq" : "";
      c.code += " RES0 = ga; a = 0;";
      std::string reads;
      for (int n = 1 + pick(3); n > 0; --n) reads += read(scope_of({}), back, 1);
      c.code += summed(reads, back) + " RES1 = a;";
      return c;
    }
  }
}

constexpr int CASES = 300;
constexpr int BATCH = 10;

class StringLiteralsRandom : public ProgramTest {
 protected:
  // main.c, or the host's twin, for the cases from first to first + count; r[2 * (k - first)]
  // and the element after it hold case k's results.
  std::string program(int first, int count, bool host) const {
    std::string text = (host ? "#include <stdio.h>\r\n" : "") + generator_->globals(2 * count) + Generator::shared_functions();
    for (int k = first; k < first + count; ++k) text += cases_[k].functions;
    text += Generator::filler("fill_hi");
    text += std::string(host ? "void body(void)" : "void main()") + "\r\n{\r\n" + Generator::locals();
    for (int k = first; k < first + count; ++k) text += " " + code(k, k - first) + "\r\n";
    text += "}\r\n";
    if (host)
      text += "int main(void) { int k; body(); for (k = 0; k < " + std::to_string(2 * count) +
              "; k++) printf(\"%d\\n\", r[k]); return 0; }\r\n";
    return typed(text, host);
  }

  std::string code(int k, int slot) const {
    return replace_all(replace_all(cases_[k].code, "RES0", "r[" + std::to_string(2 * slot) + "]"), "RES1",
                       "r[" + std::to_string(2 * slot + 1) + "]");
  }

  // The case as the program holds it, with the functions it calls.
  std::string shown(int k, int slot) const {
    return "case " + std::to_string(k) + ":\r\n" + typed(cases_[k].functions, false) + "in main:" + typed(code(k, slot), false);
  }

  void check(int k, int slot, const std::vector<std::int64_t>& host) {
    for (int n = 0; n < 2; ++n) {
      const std::int64_t got = static_cast<std::int32_t>(ram(FIRST_GLOBAL + 4 * (2 * slot + n), 4));
      const std::int64_t want = host[2 * k + n];
      EXPECT_EQ(got, want) << shown(k, slot) << "\nRES" << n << ": host " << want << ", compiler " << got;
    }
  }

  std::unique_ptr<Generator> generator_;
  std::vector<Case> cases_;
};

TEST_F(StringLiteralsRandom, KeepTheirBytesLikeTheHostCompiler) {
  const std::string compiler = host_compiler();
  if (compiler.empty()) GTEST_SKIP() << "no host C compiler";

  generator_ = std::make_unique<Generator>(seed_from("STRING_LITERALS_SEED"));
  for (int k = 0; k < CASES; ++k) cases_.push_back(generator_->make(k));
  const std::vector<std::int64_t> host = host_numbers(compiler, program(0, CASES, true));
  ASSERT_EQ(host.size(), static_cast<std::size_t>(2 * CASES)) << "the host program did not build or run";

  for (int first = 0; first < CASES; first += BATCH) {
    std::string log;
    if (runs_cleanly(program(first, BATCH, false), log)) {
      for (int k = first; k < first + BATCH; ++k) check(k, k - first, host);
      continue;
    }
    // One case at a time, to name the ones refused or faulting.
    for (int k = first; k < first + BATCH; ++k) {
      if (runs_cleanly(program(k, 1, false), log)) check(k, 0, host);
      else ADD_FAILURE() << shown(k, 0) << "\ndoes not compile or run: " << log;
    }
  }
}

}  // namespace
}  // namespace tarvik::test
