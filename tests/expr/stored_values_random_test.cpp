// Random statements whose value is a stored one (an assignment or a prefix step in a bracket)
// beside a call that changes the stored object, each checked against the host's C compiler.
// Every statement is defined C and inside the part of C that the dialect shares: values stay
// small, so no width overflows without promotion; the only read of a changed object is the
// stored value; and a call that may run before a read-modify-write store puts back the start
// value (or moves a pointer onto an equal object), so both orders C allows give one value.
// Only the results are compared: the objects end as the order left them. STORED_VALUES_SEED
// picks another seed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/program_support.h"

namespace tarvik::test {
namespace {

std::int64_t wrap(std::int64_t v, const ValueType& t) {
  const int bits = 8 * t.width;
  const std::uint64_t u = static_cast<std::uint64_t>(v) & ((std::uint64_t{1} << bits) - 1);
  if (t.is_signed && (u >> (bits - 1)) != 0) return static_cast<std::int64_t>(u) - (std::int64_t{1} << bits);
  return static_cast<std::int64_t>(u);
}

// Ten times the value still fits a char of the type's sign, so `value * 10` overflows nowhere.
bool small_for(std::int64_t v, const ValueType& t) { return v <= 12 && v >= (t.is_signed ? -12 : 0); }

struct Expr {
  std::string text;
  std::int64_t value = 0;
  bool bare = true;       // stands as an operand without a bracket
  bool constant = false;  // a constant the compiler folds
};

std::string paren(const Expr& e) { return e.bare ? e.text : "(" + e.text + ")"; }

// A stored value and the call that changes its object.
struct Stored {
  std::string text;
  std::int64_t value;
  bool constant;     // what is stored is a constant or an address
  bool direct;       // stored with no code of its own: a variable or an element at a constant index
  int type;
  std::string changer;
  bool any_argument;  // a plain `=` or a pointer move: the call may store anything
  std::int64_t restore;
  int arguments;  // the call takes 0 to arguments - 1 when any
};

struct Statement {
  std::string before;    // statements between the reset and the statement itself
  std::string text;      // RES stands for the result's element of r
  std::string function;  // a function the statement calls, or empty
  std::int64_t expected;  // the value the generator's model gives
};

class Generator {
 public:
  explicit Generator(std::uint32_t seed);
  std::string globals(bool host, int results) const;
  std::string functions(bool host) const;
  Statement statement(int id);

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }
  std::string tag(int type, const char* stem) const { return std::string(stem) + "_" + VALUE_TYPES[type].tag; }
  std::string type_name(int type, bool host) const { return host ? VALUE_TYPES[type].host : VALUE_TYPES[type].name; }

  Expr condition();
  Expr value(const ValueType& t, int depth);
  Expr any_value(const ValueType& t, int depth);
  Expr call(const Stored& s);
  Stored stored();
  Expr combine(const Stored& s, std::string& before, bool& registers);

  std::mt19937 rng_;
  std::int64_t start_[VALUE_TYPE_COUNT];  // v_X; e_X[k] starts at start + k, o_X and o2_X at start + 1
  std::int64_t source_[VALUE_TYPE_COUNT], src_[VALUE_TYPE_COUNT][4], tc_[VALUE_TYPE_COUNT][4];
  int ps_index_[VALUE_TYPE_COUNT];
  bool scratch_used_[VALUE_TYPE_COUNT];  // one nested store into n_X per statement: two would be unsequenced
};

Generator::Generator(std::uint32_t seed) : rng_(seed) {
  for (int x = 0; x < VALUE_TYPE_COUNT; ++x) {
    start_[x] = 1 + pick(4);
    source_[x] = 1 + pick(9);
    for (int k = 0; k < 4; ++k) src_[x][k] = 1 + pick(11), tc_[x][k] = 1 + pick(11);
    ps_index_[x] = pick(4);
  }
}

std::string Generator::globals(bool host, int results) const {
  std::string text = std::string(host ? "int" : "long int") + " r[" + std::to_string(results) + "];\r\n";
  text += host ? "signed char one = 1; signed char zero = 0; signed char ix = 2; signed char ix1 = 1; short lc = 0; signed char _A = 0;\r\n"
               : "char one = 1; char zero = 0; char ix = 2; char ix1 = 1; int lc = 0;\r\n";
  for (int x = 0; x < VALUE_TYPE_COUNT; ++x) {
    const std::string t = type_name(x, host) + " ";
    auto list = [](const std::int64_t(&v)[4]) {
      return "{" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ", " + std::to_string(v[3]) + "}";
    };
    text += t + tag(x, "v") + " = 0; " + t + tag(x, "e") + "[4] = {0, 0, 0, 0}; " + t + tag(x, "o") + " = 0; " + t +
            tag(x, "o2") + " = 0; " + t + "*" + tag(x, "q") + " = 0;\r\n" + t + tag(x, "tc") + "[4] = " + list(tc_[x]) + "; " +
            t + "*" + tag(x, "pc") + " = 0; " + t + tag(x, "s") + " = " + std::to_string(source_[x]) + "; " + t +
            tag(x, "src") + "[4] = " + list(src_[x]) + "; " + t + "*" + tag(x, "ps") + " = 0; " + t + tag(x, "n") + " = 0;\r\n";
  }
  return text;
}

std::string Generator::functions(bool host) const {
  const std::string i = host ? "short" : "int", c = host ? "signed char" : "char", l = host ? "int" : "long int";
  std::string text = i + " idi(" + i + " a) { return a; }\r\n" + c + " idc(" + c + " a) { return a; }\r\n" + l + " idl(" + l +
                     " a) { return a; }\r\n" + l + " g(" + l + " a, " + l + " b) { return a * 100 + b; }\r\n" + c + " g2(" + c +
                     " v) { return v; }\r\n";
  std::string reset = "void reset() {";
  for (int x = 0; x < VALUE_TYPE_COUNT; ++x) {
    const std::string v = tag(x, "v"), e = tag(x, "e"), o = tag(x, "o"), o2 = tag(x, "o2"), q = tag(x, "q"), tc = tag(x, "tc"),
                      pc = tag(x, "pc");
    text += i + " f" + v + "(" + i + " a) { " + v + " = a; return a; }\r\n";
    text += i + " f" + e + "(" + i + " a) { " + e + "[1] = a; " + e + "[2] = a; return a; }\r\n";
    text += i + " f" + o + "(" + i + " a) { " + o + " = a; return a; }\r\n";
    text += i + " m" + q + "(" + i + " a) { " + q + " = &" + o2 + "; return a; }\r\n";
    text += i + " m" + pc + "(" + i + " k) { " + pc + " = &" + tc + "[k]; return k; }\r\n";
    const std::int64_t s = start_[x];
    reset += " " + v + " = " + std::to_string(s) + ";";
    for (int k = 0; k < 4; ++k) reset += " " + e + "[" + std::to_string(k) + "] = " + std::to_string(s + k) + ";";
    reset += " " + o + " = " + std::to_string(s + 1) + "; " + o2 + " = " + std::to_string(s + 1) + "; " + q + " = &" + o + "; " +
             pc + " = &" + tc + "[1]; " + tag(x, "ps") + " = &" + tag(x, "src") + "[" + std::to_string(ps_index_[x]) + "]; " +
             tag(x, "n") + " = 1;\r\n";
  }
  return text + reset + " }\r\n";
}

// A test of sources that no call changes, and whether it holds.
Expr Generator::condition() {
  const int x = pick(VALUE_TYPE_COUNT);
  const std::string s = tag(x, "s");
  const std::int64_t v = source_[x], k = v - 1 + pick(3);
  switch (pick(9)) {
    case 0: return chance(50) ? Expr{"one", 1} : Expr{"zero", 0};
    case 1: return chance(50) ? Expr{"!zero", 1, false} : Expr{"!one", 0, false};
    case 2: return Expr{s + " == " + std::to_string(k), v == k, false};
    case 3: return Expr{s + " != " + std::to_string(k), v != k, false};
    case 4: return Expr{s + " - " + std::to_string(k), v != k, false};
    case 5: return Expr{"(" + s + " & 2)", (v & 2) != 0};
    case 6: return chance(50) ? Expr{s + " < " + std::to_string(k), v < k, false} : Expr{s + " > " + std::to_string(k), v > k, false};
    case 7:
      if (!scratch_used_[x]) {
        // a test of a stored value
        scratch_used_[x] = true;
        return Expr{"(" + tag(x, "n") + " = " + std::to_string(k) + ")", k != 0};
      }
      [[fallthrough]];
    default: return Expr{"ix == 2", 1, false};
  }
}

Expr Generator::value(const ValueType& t, int depth) {
  for (;;) {
    Expr e = any_value(t, depth);
    if (small_for(e.value, t)) return e;
  }
}

// The right side of a store, or a part of one: every form the dialect takes, with its value.
Expr Generator::any_value(const ValueType& t, int depth) {
  switch (pick(depth > 0 ? 13 : 9)) {
    case 0:
    case 1: {
      const std::int64_t v = pick(12);
      return Expr{std::to_string(v), v, true, true};
    }
    case 2: {
      const std::int64_t v = 1 + pick(9);
      return Expr{"-" + std::to_string(v), -v, true, true};
    }
    case 3: {
      const std::int64_t v = pick(11);
      return Expr{"~" + std::to_string(v), -v - 1, true, true};
    }
    case 4: {
      const std::int64_t a = pick(7), b = pick(4);
      switch (pick(8)) {
        case 0: return Expr{std::to_string(a) + " + " + std::to_string(b), a + b, false, true};
        case 1: return Expr{std::to_string(a) + " * " + std::to_string(b), a * b, false, true};
        case 2: return Expr{std::to_string(a) + " - " + std::to_string(b), a - b, false, true};
        case 3: return Expr{std::to_string(a) + " << " + std::to_string(b % 3), a << (b % 3), false, true};
        case 4: return Expr{std::to_string(a) + " | " + std::to_string(b), a | b, false, true};
        case 5: return Expr{std::to_string(a) + " & " + std::to_string(b), a & b, false, true};
        case 6: return Expr{std::to_string(a + 6) + " / " + std::to_string(b + 1), (a + 6) / (b + 1), false, true};
        default: return Expr{std::to_string(a + 6) + " % " + std::to_string(b + 2), (a + 6) % (b + 2), false, true};
      }
    }
    case 5: {
      const int x = pick(VALUE_TYPE_COUNT);
      return Expr{tag(x, "s"), source_[x]};
    }
    case 6: {
      const int x = pick(VALUE_TYPE_COUNT), k = pick(4);
      switch (pick(3)) {
        case 0: return Expr{tag(x, "src") + "[" + std::to_string(k) + "]", src_[x][k]};
        case 1: return Expr{tag(x, "src") + "[ix]", src_[x][2]};
        default: return Expr{tag(x, "src") + "[ix1]", src_[x][1]};
      }
    }
    case 7: {
      const int x = pick(VALUE_TYPE_COUNT);
      return Expr{"*" + tag(x, "ps"), src_[x][ps_index_[x]]};
    }
    case 8: {
      const Expr a = value(t, depth > 0 ? depth - 1 : 0);
      static const char* const IDS[] = {"idi", "idc", "idl"};
      return Expr{std::string(IDS[pick(3)]) + "(" + a.text + ")", a.value};
    }
    case 9: {
      const Expr c = chance(25) ? (chance(50) ? Expr{"1", 1} : Expr{"0", 0}) : condition();
      const Expr a = value(t, depth - 1), b = value(t, depth - 1);
      return Expr{c.text + " ? " + paren(a) + " : " + paren(b), c.value ? a.value : b.value, false};
    }
    case 10: {
      const Expr a = chance(70) ? condition() : value(t, depth - 1), b = chance(70) ? condition() : value(t, depth - 1);
      if (chance(50)) return Expr{paren(a) + " && " + paren(b), a.value != 0 && b.value != 0, false};
      return Expr{paren(a) + " || " + paren(b), a.value != 0 || b.value != 0, false};
    }
    case 11: {
      const int x = pick(VALUE_TYPE_COUNT);
      const std::string side = chance(50) ? "one" : tag(x, "s");
      const Expr b = value(t, depth - 1);
      return Expr{"(" + side + ", " + b.text + ")", b.value};
    }
    default: {
      const int x = pick(VALUE_TYPE_COUNT);
      if (scratch_used_[x]) return value(t, depth - 1);
      scratch_used_[x] = true;
      const Expr b = value(VALUE_TYPES[x], depth - 1);
      if (chance(30)) return Expr{tag(x, "n") + " += " + paren(b), wrap(1 + b.value, VALUE_TYPES[x]), false};
      return Expr{tag(x, "n") + " = " + b.text, wrap(b.value, VALUE_TYPES[x]), false};
    }
  }
}

Expr Generator::call(const Stored& s) {
  const std::int64_t a = s.any_argument ? pick(s.arguments) : s.restore;
  return Expr{s.changer + "(" + std::to_string(a) + ")", a};
}

// A store into an object of every kind and width, by every form, in a bracket that gives
// what it stored.
Stored Generator::stored() {
  const int x = pick(VALUE_TYPE_COUNT);
  const ValueType& t = VALUE_TYPES[x];
  Stored s{"", 0, false, true, x, "", true, 0, 8};
  if (chance(15)) {
    // `*` over a stored pointer; m_pc moves pc, onto its start when the store steps it
    const std::string pc = tag(x, "pc"), tc = tag(x, "tc");
    s.changer = "m" + pc;
    s.arguments = 4;
    int at = pick(4);
    std::string store;
    switch (pick(5)) {
      case 0: store = pc + " = &" + tc + "[" + std::to_string(at) + "]", s.constant = true; break;
      case 1: store = pc + " = " + tc + " + " + std::to_string(at), s.constant = true; break;
      case 2: at = chance(50) ? 2 : 0, store = (at == 2 ? "++" : "--") + pc, s.any_argument = false; break;
      case 3: at = 2 + pick(2), store = pc + " += " + std::to_string(at - 1), s.any_argument = false; break;
      default: at = 0, store = pc + " -= 1", s.any_argument = false;
    }
    s.restore = 1;
    s.value = tc_[x][at];
    s.text = chance(50) ? "*(" + store + ")" : "(*(" + store + "))";
    return s;
  }
  std::string object;
  std::int64_t start = start_[x];
  switch (pick(4)) {
    case 0: object = tag(x, "v"), s.changer = "f" + object; break;
    case 1: {
      const int k = 1 + pick(2);
      object = tag(x, "e") + "[" + std::to_string(k) + "]", s.changer = "f" + tag(x, "e"), start += k;
      break;
    }
    case 2: object = tag(x, "e") + "[ix]", s.changer = "f" + tag(x, "e"), start += 2, s.direct = false; break;
    default:
      object = "*" + tag(x, "q"), start += 1, s.direct = false;
      s.changer = chance(50) ? "f" + tag(x, "o") : "m" + tag(x, "q");
  }
  const bool moves = s.changer[0] == 'm';
  std::string store;
  const int form = pick(10);
  if (form < 4) {
    // a plain store: the call may put anything
    Expr rhs;
    if (!t.is_signed && chance(15)) {
      // a complemented constant whose low bytes are small
      const std::int64_t v = pick(12);
      const std::int64_t all = t.width == 4 ? 4294967295LL : (std::int64_t{1} << (8 * t.width)) - 1;
      rhs = Expr{"~" + std::to_string(all - v), v, true, true};
    } else if (!moves && chance(8)) {
      const std::int64_t v = pick(10);
      rhs = Expr{s.changer + "(" + std::to_string(v) + ")", v};
    } else {
      rhs = value(t, 2);
    }
    store = object + " = " + rhs.text;
    s.value = wrap(rhs.value, t);
    s.constant = rhs.constant;
  } else if (form < 8) {
    static const char* const OPS[] = {"+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="};
    for (;;) {
      const int op = pick(10);
      const Expr rhs = value(t, 1 + pick(2));
      const std::int64_t r = rhs.value;
      if ((op >= 3 && op <= 4 && r < 1) || (op >= 5 && r < 0) || (op >= 8 && r > 3)) continue;
      const std::int64_t results[] = {start + r, start - r, start * r, r ? start / r : 0, r ? start % r : 0,
                                      start & r, start | r, start ^ r, start << (r & 3), start >> (r & 3)};
      if (!small_for(results[op], t)) continue;
      store = object + " " + OPS[op] + " " + rhs.text;
      s.value = results[op];
      break;
    }
    s.any_argument = moves;
  } else {
    const bool up = chance(50);
    store = (up ? "++" : "--") + object;
    s.value = up ? start + 1 : start - 1;
    s.any_argument = moves;
  }
  s.restore = start;
  switch (pick(5)) {
    case 0: s.text = "((" + store + "))"; break;
    case 1: s.text = "(+(" + store + "))"; break;
    case 2: s.text = "(one, " + store + ")"; break;
    default: s.text = "(" + store + ")";
  }
  return s;
}

// The stored value beside its call: plain, in an arm of ?:, right of && or ||, as an argument,
// or beside a register read; `registers` tells that `before` sets _A.
Expr Generator::combine(const Stored& s, std::string& before, bool& registers) {
  const std::string sv = s.text;
  const std::int64_t v = s.value;
  // The index or the pointer of any other target is computed in A before the call reads it.
  registers = s.constant && s.direct && chance(25);
  if (registers) {
    const std::int64_t a = pick(10);
    before = "_A = " + std::to_string(a) + ";";
    switch (pick(4)) {
      case 0: return Expr{sv + " * 10 + g2(_A)", v * 10 + a};
      case 1: return Expr{sv + " + g2(_A)", v + a};
      case 2: return Expr{"g(" + sv + ", g2(_A))", v * 100 + a};
      default: {
        const Expr c = call(s);
        before = "_A = " + std::to_string(a & 1) + ";";
        return Expr{sv + " * 10 + (_A ? " + c.text + " : 7)", v * 10 + ((a & 1) ? c.value : 7)};
      }
    }
  }
  const Expr c = call(s);
  switch (pick(15)) {
    case 0: return Expr{sv + " * 10 + " + c.text, v * 10 + c.value};
    case 1: return Expr{sv + " + " + c.text + " * 10", v + c.value * 10};
    case 2: return Expr{c.text + " + " + sv + " * 10", v * 10 + c.value};
    case 3: return Expr{sv + " * (10 + " + c.text + ")", v * (10 + c.value)};
    case 4: {
      const Expr t = condition();
      if (chance(50)) return Expr{sv + " * 10 + (" + t.text + " ? " + c.text + " : 7)", v * 10 + (t.value ? c.value : 7)};
      const Expr c2 = call(s);
      return Expr{sv + " * 10 + (" + t.text + " ? " + c2.text + " : " + c.text + ")", v * 10 + (t.value ? c2.value : c.value)};
    }
    case 5: {
      const Expr t = condition();
      return Expr{sv + " * 10 + (" + t.text + " ? 7 : " + c.text + ")", v * 10 + (t.value ? 7 : c.value)};
    }
    case 6: {
      const Expr t = condition();
      return Expr{sv + " * 10 + (" + t.text + " && " + c.text + ")", v * 10 + (t.value && c.value)};
    }
    case 7: {
      const Expr t = condition();
      return Expr{sv + " * 10 + (" + t.text + " || " + c.text + ")", v * 10 + (t.value || c.value)};
    }
    case 8: {
      const Expr t = condition(), u = condition();
      return Expr{sv + " * 10 + (" + t.text + " && (" + u.text + " || " + c.text + "))", v * 10 + (t.value && (u.value || c.value))};
    }
    case 9: {
      if (chance(50)) return Expr{"g(" + sv + ", " + c.text + ")", v * 100 + c.value};
      return Expr{"g(" + c.text + ", " + sv + ")", c.value * 100 + v};
    }
    case 10: {
      const Expr t = condition();
      if (chance(50)) return Expr{"g(" + sv + ", " + t.text + " && " + c.text + ")", v * 100 + (t.value && c.value)};
      return Expr{"g(" + sv + ", " + t.text + " ? " + c.text + " : 7)", v * 100 + (t.value ? c.value : 7)};
    }
    case 11: return Expr{sv + " * 10 + g(1, " + c.text + ")", v * 10 + 100 + c.value};
    case 12: {
      // the call in the right side of another store, signed beside a negative value
      const int x = v < 0 ? 2 * pick(3) : pick(VALUE_TYPE_COUNT);
      if (scratch_used_[x]) return Expr{sv + " * 10 + " + c.text, v * 10 + c.value};
      scratch_used_[x] = true;
      return Expr{sv + " * 10 + (" + tag(x, "n") + " = " + c.text + ")", v * 10 + c.value};
    }
    case 13: {
      // the call before the stored value, in a test
      const Expr t = condition();
      return Expr{"(" + t.text + " ? " + c.text + " : 7) + " + sv + " * 10", v * 10 + (t.value ? c.value : 7)};
    }
    default: {
      // a second stored value, of another type so that the call leaves its object alone
      // C promotes a 16-bit unsigned sum to int; without promotion it stays unsigned, so a
      // negative part goes only beside signed ones
      Stored other;
      do other = stored();
      while (other.type == s.type || ((v < 0 || other.value < 0) && !(VALUE_TYPES[s.type].is_signed && VALUE_TYPES[other.type].is_signed)));
      if (chance(50)) return Expr{sv + " * 10 + " + c.text + " + " + other.text, v * 10 + c.value + other.value};
      const Expr c2 = call(other);
      return Expr{sv + " * 10 + " + c.text + " + " + other.text + " + " + c2.text, v * 10 + c.value + other.value + c2.value};
    }
  }
}

// One statement in one of the places an expression stands.
Statement Generator::statement(int id) {
  for (bool& used : scratch_used_) used = false;
  const Stored s = stored();
  Statement st;
  bool registers = false;
  const Expr e = combine(s, st.before, registers);
  const std::string v = std::to_string(e.value);
  const std::string test = e.text + " == " + v;
  switch (pick(registers ? 2 : 9)) {
    case 0: st.text = "RES = " + e.text + ";", st.expected = e.value; break;
    case 1: st.text = "if (" + test + ") RES = 1; else RES = 2;", st.expected = 1; break;
    case 2: st.text = "while (" + test + ") { RES = 1; break; }", st.expected = 1; break;
    case 3: st.text = "for (lc = 0; " + test + "; lc++) { RES = lc + 1; break; }", st.expected = 1; break;
    case 4: st.text = "lc = 0; do { lc++; if (lc > 1) break; } while (" + test + "); RES = lc;", st.expected = 2; break;
    case 5:
      if (chance(50)) st.text = "RES = g(" + e.text + ", 7);", st.expected = e.value * 100 + 7;
      else st.text = "RES = g(7, " + e.text + ");", st.expected = 700 + e.value;
      break;
    case 6: {
      const std::string name = "h" + std::to_string(id);
      st.function = "long int " + name + "() { return " + e.text + "; }\r\n";
      st.text = "RES = " + name + "();", st.expected = e.value;
      break;
    }
    case 7:
      switch (pick(3)) {
        case 0: st.text = "RES = (one, " + e.text + ");"; break;
        case 1: st.text = "lc = 0, RES = " + e.text + ";"; break;
        default: st.text = "RES = (lc = 1, " + e.text + ");";
      }
      st.expected = e.value;
      break;
    default:
      switch (pick(3)) {
        case 0: st.text = "RES = one ? " + e.text + " : 0;", st.expected = e.value; break;
        case 1: st.text = "RES = zero ? 0 : " + e.text + ";", st.expected = e.value; break;
        default: st.text = "RES = " + test + " ? 1 : 2;", st.expected = 1;
      }
  }
  return st;
}

constexpr int STATEMENTS = 400;
constexpr int BATCH = 50;

class StoredValuesRandom : public ProgramTest {
 protected:
  // main.c for the statements from first to first + count; r[k - first] holds statement k's result.
  std::string program(int first, int count) const {
    std::string text = generator_->globals(false, count) + generator_->functions(false);
    for (int k = first; k < first + count; ++k) text += statements_[k].function;
    text += "void main()\r\n{\r\n  for (lc = 0; lc < " + std::to_string(count) + "; lc++) r[lc] = 0;\r\n";
    for (int k = first; k < first + count; ++k) text += "  " + line(k, k - first) + "\r\n";
    return text + "}\r\n";
  }

  std::string line(int k, int slot) const {
    const Statement& st = statements_[k];
    return "reset(); " + (st.before.empty() ? "" : st.before + " ") + replace_all(st.text, "RES", "r[" + std::to_string(slot) + "]");
  }

  // The statement as the program holds it, and the function it calls.
  std::string shown(int k, int slot) const {
    const std::string& function = statements_[k].function;
    return line(k, slot) + (function.empty() ? "" : "  with  " + function.substr(0, function.size() - 2));
  }

  // The host's results of every statement, or none when it does not build.
  std::vector<std::int64_t> host_results(const std::string& compiler) const {
    std::string text = "#include <stdio.h>\r\n" + generator_->globals(true, STATEMENTS) + generator_->functions(true);
    for (const Statement& st : statements_) text += replace_all(st.function, "long int", "int");
    text += "void body(void)\r\n{\r\n";
    for (int k = 0; k < STATEMENTS; ++k) text += "  " + line(k, k) + "\r\n";
    text += "}\r\nint main(void) { int k; body(); for (k = 0; k < " + std::to_string(STATEMENTS) +
            "; k++) printf(\"%d\\n\", r[k]); return 0; }\r\n";
    return host_numbers(compiler, text);
  }

  // Compiles and runs statements first to first + count; false when it does not compile or run cleanly.
  bool run_batch(int first, int count, std::string& log) { return runs_cleanly(program(first, count), log); }

  void check(int k, int slot, std::int64_t host) {
    const std::int64_t got = static_cast<std::int32_t>(ram(FIRST_GLOBAL + 4 * slot, 4));
    EXPECT_EQ(got, host) << "statement " << k << ": " << shown(k, slot) << "\nhost " << host << ", compiler " << got;
  }

  std::unique_ptr<Generator> generator_;
  std::vector<Statement> statements_;
};

TEST_F(StoredValuesRandom, AgreeWithTheHostCompiler) {
  const std::string compiler = host_compiler();
  if (compiler.empty()) GTEST_SKIP() << "no host C compiler";

  const std::uint32_t seed = seed_from("STORED_VALUES_SEED");
  generator_ = std::make_unique<Generator>(seed);
  for (int k = 0; k < STATEMENTS; ++k) statements_.push_back(generator_->statement(k));

  const std::vector<std::int64_t> host = host_results(compiler);
  ASSERT_EQ(host.size(), static_cast<std::size_t>(STATEMENTS)) << "the host program did not build or run";
  // The model is what keeps the statements inside defined C: the host must agree with it.
  for (int k = 0; k < STATEMENTS; ++k)
    EXPECT_EQ(host[k], statements_[k].expected) << "the generator's model is wrong for " << shown(k, k);

  for (int first = 0; first < STATEMENTS; first += BATCH) {
    std::string log;
    if (run_batch(first, BATCH, log)) {
      for (int k = first; k < first + BATCH; ++k) check(k, k - first, host[k]);
      continue;
    }
    // One statement at a time, to name the ones refused or faulting.
    for (int k = first; k < first + BATCH; ++k) {
      if (run_batch(k, 1, log)) check(k, 0, host[k]);
      else ADD_FAILURE() << "statement " << k << " does not compile or run: " << shown(k, 0) << "\n" << log;
    }
  }
}

}  // namespace
}  // namespace tarvik::test
