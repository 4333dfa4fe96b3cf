// An assignment or a prefix step used as a value gives what it stored, also when a call later
// in its expression changes the object; every other read keeps its place in the order.
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "support/program_support.h"

namespace tarvik::test {
namespace {

class StoredValues : public ProgramTest {
 protected:
  // The globals and callees that every row shares; `r` comes first. f, ft, fk and fw store
  // into x, t[0], k and w; sp moves p from k to k2.
  static constexpr const char* PRELUDE =
      "long int r = 0; char c = 1; char i = 0; char k = 0; unsigned char *p = 0; int x = 5; int y = 0;\r\n"
      "int t[2] = {10, 11}; long int w = 0; char k2 = 9;\r\n"
      "int f(int a) { x = a; return a; }\r\nint ft(int a) { t[0] = a; return a; }\r\n"
      "char fk(char a) { k = a; return a; }\r\nlong int fw(long int a) { w = a; return a; }\r\n"
      "int sp(int a) { p = &k2; return a; }\r\nint g(int a, int b) { return a * 100 + b; }\r\n"
      "int h() { return (x = 5) * 10 + f(3); }\r\n";

  std::int32_t r_after(const std::string& body) { return r_after(PRELUDE, "p = &k; " + body); }
  std::int32_t r_after(const std::string& prelude, const std::string& body) {
    compile_and_run(prelude + "void main() { " + body + " }\r\n");
    return static_cast<std::int32_t>(ram(FIRST_GLOBAL, 4));
  }

  struct Row {
    const char* body;
    std::int32_t r;  // C's value; where C leaves the order open, the one the compiler gives
  };
  // Each row's body, run after `prelude` (PRELUDE with p on k when empty), leaves its r.
  void expect_rows(std::span<const Row> rows, const std::string& prelude = "") {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.body);
      EXPECT_EQ(prelude.empty() ? r_after(row.body) : r_after(prelude, row.body), row.r);
    }
  }
};

TEST_F(StoredValues, AnAssignmentOrAPrefixStepGivesWhatItStored) {
  const Row cases[] = {
      {"r = (x = 5) * 10 + f(3);", 53},
      {"r = ((x = 5)) * 10 + f(3);", 53},
      {"r = (c, x = 5) * 10 + f(3);", 53},
      {"r = (x = f(5)) * 10 + f(3);", 53},
      {"r = (x = 5) + f(3) * 10;", 35},
      {"r = (x = 5) * (10 + f(3));", 65},
      {"r = (x += 1) * 10 + f(3);", 63},
      {"r = (++x) * 10 + f(3);", 63},
      {"r = (--x) * 10 + f(3);", 43},
      {"r = (x *= 2) + f(3);", 13},
      {"r = (x <<= 1) + f(3);", 13},
      {"r = (*p = 9) * 10 + fk(3);", 93},
      {"r = (t[0] = 9) * 10 + ft(3);", 93},
      {"r = (k = 2) * 10 + fk(3);", 23},
      {"r = (w = 5) * 10 + fw(3);", 53},
      // the call moves p: the value is what was stored through p before
      {"k = 4; r = (*p = 1) + sp(0);", 1},
      {"k = 4; r = g(++*p, sp(0));", 500},
      {"k = 4; r = (*p &= 3) - sp(2);", -2},
      {"r = g(x = 5, f(3));", 503},
      {"r = g((x = 5), f(3));", 503},
      {"r = g(x += 1, f(3));", 603},
      {"r = g(++x, f(3));", 603},
      {"r = g(x = 5, g(f(3), 1));", 801},
      {"if ((x = 5) * 10 + f(3) == 53) r = 1; else r = 2;", 1},
      {"r = h();", 53},
      {"y = (x = 5) * 10 + f(3); r = y;", 53},
      {"y = 0, r = (x = 5) * 10 + f(3);", 53},
      {"r = c ? (x = 5) * 10 + f(3) : 0;", 53},
      {"r = t[(x = 1) + f(0)];", 11},
      // a call that runs on one path only: the value is kept on both
      {"c = 0; r = (x = 5) * 10 + (c ? f(3) : 0);", 50},
      {"r = (x = 5) * 10 + (c ? 0 : f(3));", 50},
      {"r = (x = 5) * 10 + (c ? f(3) : 0);", 53},
      {"c = 0; r = (x = 5) * 10 + (c && f(3));", 50},
      {"r = (x = 5) * 10 + (c || f(3));", 51},
      {"c = 0; r = g(x = 5, c && f(3));", 500},
      {"c = 0; r = (x = 5) * 10 + (c && (k || f(3)));", 50},
      // a pointer that an assignment stored is the address it was given
      {"*(p = &k) = sp(3); r = k * 10 + k2;", 39},
      // a unary + leaves the stored value as it stands
      {"r = (+(x = 5)) * 10 + f(3);", 53},
      {"r = (+ +(x = 5)) * 10 + f(3);", 53},
      {"r = g(+(x = 5), f(3));", 503},
      {"r = (+(++x)) * 10 + f(3);", 63},
      {"r = (+(x += 1)) * 10 + f(3);", 63},
      {"r = (+(*p = 9)) * 10 + fk(3);", 93},
      {"r = (+(t[0] = 9)) * 10 + ft(3);", 93},
      {"r = (c, +(x = 5)) * 10 + f(3);", 53},
  };
  expect_rows(cases);
}

// The copy of a stored value comes before the operand of a test beside it, so the test reads its
// own operand, in A, as a comparison's jumps or in RAM, and both paths read the stored value.
TEST_F(StoredValues, ATestBesideAStoredValueReadsItsOwnOperand) {
  const std::string prelude =
      "long int r = 0; char c = 1; char k = 4; int x = 0; int y = 0; long int lx = 0; unsigned char u = 200; int n = 0;\r\n"
      "unsigned char *p; int t[4] = {10, 11, 12, 13};\r\n"
      "int f(int a) { x = a; return a; }\r\nint ft(int a) { t[0] = a; return a; }\r\n"
      "int g(int a, int b) { return a * 100 + b; }\r\nchar g2(char v) { return v; }\r\n";
  const Row cases[] = {
      {"r = (y = 5) + (k == 5 && f(3));", 5},
      {"r = (y = 5) + (k - 4 && f(3));", 5},
      {"r = (y = 5) + ((k - 4) && f(3));", 5},
      {"r = (y = 5) + (!k && f(3));", 5},
      {"r = (y = 5) + (k & 3 ? f(3) : 7);", 12},
      {"r = (y = 5) + ((k & 3) ? f(3) : 7);", 12},
      {"r = (y = 5) + (k < 4 ? f(3) : 7);", 12},
      {"r = (y = 5) + (x > 0 && f(3));", 5},
      {"r = (y = 5) + (lx || (c && f(3)));", 6},
      {"r = (lx = 100000) + (k == 5 && f(3));", 100000},
      {"r = (u = 200) + (k == 5 && f(3));", 200},
      {"r = (++y) + (k == 5 && f(3));", 1},
      {"r = (y += 2) + (k - 4 && f(3));", 2},
      {"r = (y = x) + ((k - 4) && f(3));", 0},
      {"p = &u; r = (*p = 9) + (k == 5 && f(3));", 9},
      {"r = (t[1] = 7) + (x != 10 ? ft(3) : 3);", 10},
      {"r = (y = 5) + (u++ == 9 && f(3)); r = r * 1000 + u;", 5201},
      {"if ((y = 5) + (k == 5 && f(3)) == 5) r = 1; else r = 2;", 1},
      {"r = g(y = 5, k == 5 && f(3));", 500},
      {"r = g(y = 5, k - 4 ? f(3) : 7);", 507},
      {"while ((y = 5) + (k - 4 ? f(3) : 7) == 12 && n < 3) n++; r = n;", 3},
      {"for (n = 0; (y = 5) + (k == 5 && f(3)) == 5 && n < 4; n++) r = r + 1;", 4},
      {"do n++; while ((y = 5) + (k == 5 && f(3)) == 5 && n < 4); r = n;", 4},
      // a stored constant is copied as the constant, which leaves the registers alone
      {"_A = 7; r = (x = 5) + g2(_A);", 12},
      {"_A = 0; r = (c = 5) * 10 + (_A ? f(3) : 7);", 57},
      {"_A = 7; r = (c = -3) + g2(_A);", 4},
      {"_A = 7; r = (x = ~5) * 10 + g2(_A);", -53},
  };
  expect_rows(cases, prelude);
}

// A stored ?: gives the arm that ran; what folds to a constant and a stored address are
// copied as immediates, which leave the registers alone; a * over a stored pointer reads, and
// writes, where the stored address points.
TEST_F(StoredValues, StoredArmsImmediatesAndPointers) {
  const std::string prelude =
      "long int r = 0; char c = 1; unsigned char k = 4; int x = 5; int y = 0; int z = 3; int t[4] = {10, 11, 12, 13};\r\n"
      "char buf[4] = {1, 2, 3, 4}; char *q = 0; char tc[4] = {1, 2, 3, 4}; char *pc; int *pi; long int *pl;\r\n"
      "int ti[3] = {7, 8, 9}; long int tl[3] = {70000, 80000, 90000};\r\n"
      "int f(int a) { x = a; return a; }\r\nint ft(int a) { t[0] = a; return a; }\r\n"
      "int g(int a, int b) { return a * 100 + b; }\r\nchar g2(char v) { return v; }\r\n"
      "int spc(int a) { pc = &tc[2]; pi = &ti[0]; pl = &tl[0]; return a; }\r\n"
      "int rv() { pc = &tc[0]; return (*(pc = &tc[3])) * 10 + spc(0); }\r\n";
  const Row cases[] = {
      {"r = (y = x ? 11 : 3) * 10 + f(4);", 114},
      {"r = g(y = x ? 11 : 3, f(4));", 1104},
      {"r = (y = x ? -11 : ~3) * 10 + f(4);", -106},
      {"r = (y = x ? (z = 8) : 3) * 10 + f(4);", 84},
      {"r = (t[1] = c ? y : 7) * 10 + ft(3);", 3},
      {"r = (y = x ? 11 : 3) + (x || f(4));", 12},
      {"r = (y = c ? 8 : 7) + (k - 4 ? f(3) : 9);", 17},
      {"r = g(y = c ? 0 : -5, k == 4 && f(3));", 1},
      {"_B = 7; r = (y = c ? z : 5) + g2(_B);", 10},
      {"r = (y = 0 ? 11 : 3) * 10 + f(4);", 34},
      {"r = (y = 1 ? 11 : 3) * 10 + f(4);", 114},
      {"r = (y = x ? 11 : c ? 2 : 3) * 10 + f(4);", 114},
      {"c = 0; r = (y = x - 5 ? 11 : c ? 2 : 3) * 10 + f(4);", 34},
      {"r = (+(y = x ? 11 : 3)) * 10 + f(4);", 114},
      // folds and addresses
      {"_A = 7; r = (x = 3 + 4) + g2(_A);", 14},
      {"_A = 7; r = (+(x = 3 + 4)) + g2(_A);", 14},
      {"_A = 7; r = (x = 2 * 3) * 10 + g2(_A);", 67},
      {"_A = 1; r = (tl[1] = 1 << 20) + g2(_A);", 1048577},
      {"q = &buf[0]; _A = 7; r = *(q = &buf[1]) + g2(_A);", 9},
      {"q = &buf[0]; _A = 7; r = *(q = buf) + g2(_A);", 8},
      // a * over a stored pointer
      {"pc = &tc[0]; r = (*(pc = &tc[3])) * 10 + spc(0);", 40},
      {"pc = &tc[0]; r = g(*(pc = &tc[3]), spc(0));", 400},
      {"pc = &tc[0]; r = *(pc = &tc[3]) * 10 + spc(0);", 40},
      {"pc = &tc[0]; r = (+*(pc = &tc[3])) * 10 + spc(0);", 40},
      {"pc = &tc[0]; r = (*(pc = &tc[3])) + (k == 4 && spc(1));", 5},
      {"pc = &tc[0]; r = (*(pc = &tc[3])) + (k - 4 ? 0 : spc(9));", 13},
      {"pc = &tc[0]; r = c ? (*(pc = &tc[3])) * 10 + spc(0) : 0;", 40},
      {"pc = &tc[0]; r = (*(++pc)) * 10 + spc(0);", 20},
      {"r = rv();", 40},
      {"pc = &tc[0]; if ((*(pc = &tc[3])) * 10 + spc(0) == 40) r = 1;", 1},
      {"pc = &tc[0]; (*(pc = &tc[3])) = spc(9); r = tc[3] * 10 + tc[2];", 93},
      {"pi = &ti[1]; r = (*(pi = &ti[2])) * 10 + spc(0);", 90},
      {"pl = &tl[1]; r = (*(pl = &tl[2])) + spc(0);", 90000},
      {"pl = &tl[1]; r = g((*(pl = &tl[2])) - 89990, spc(1));", 1001},
  };
  expect_rows(cases, prelude);
}

// What C leaves open keeps the compiler's order: a variable, an element, *p and a unary + are
// read after the calls of their part, an argument that is such an object after the others.
TEST_F(StoredValues, OtherReadsKeepTheirOrder) {
  const Row cases[] = {
      {"r = x * 10 + f(3);", 33},          {"r = (x) * 10 + f(3);", 33},   {"r = (c, x) * 10 + f(3);", 33},
      {"r = (+x) * 10 + f(3);", 33},       {"r = *p * 10 + fk(3);", 33},   {"r = t[i] * 10 + ft(3);", 33},
      {"r = g(x, f(3));", 303},            {"r = g(+x, f(3));", 303},      {"r = (x + 0) * 10 + f(3);", 53},
      {"r = x++ + f(3);", 6},              {"r = f(3) + (x = 5) * 10;", 53}, {"r = g(f(3), x = 5);", 305},
      {"r = t[(x = 1)] + f(3);", 14},      {"r = (x = 5) && f(3);", 1},    {"r = (x = 5) ? f(3) : 0;", 3},
      {"r = (x = 5) * 10;", 50},
  };
  expect_rows(cases);
}

// Every width and kind of object, stored by = or a compound assignment or stepped, in every
// place an expression stands. fs(3) stores 3 into the object, or moves q off it.
TEST_F(StoredValues, EveryTargetInEveryPlace) {
  const struct {
    const char* storage;  // declared after the type, TYPE
    const char* object;
    const char* change;  // what fs does
    const char* start;   // puts START into the object
  } targets[] = {
      {"v = 0;", "v", "v = a;", "v = START;"},
      {"e[3] = {0, 0, 0}; char n = 1;", "e[n]", "e[1] = a;", "e[1] = START;"},
      {"e[3] = {0, 0, 0};", "e[1]", "e[1] = a;", "e[1] = START;"},
      {"o = 0; TYPE o2 = 9; TYPE *q = 0;", "*q", "q = &o2;", "q = &o; o = START;"},
  };
  // each leaves 5 in the object
  const struct {
    const char* value;  // OBJ is the object
    const char* start;
  } steps[] = {{"(OBJ = 5)", "0"}, {"(OBJ += 1)", "4"}, {"(OBJ |= 1)", "4"},
               {"(OBJ -= 1)", "6"}, {"(++OBJ)", "4"},   {"(--OBJ)", "6"}};
  // each reads VALUE beside fs(3) and leaves 53, 503, 50 or 1 in a global of its own, r0 to r10
  const struct {
    const char* form;
    std::int32_t r;
  } places[] = {
      {"r0 = VALUE * 10 + fs(3);", 53},
      {"r1 = ((VALUE)) * 10 + fs(3);", 53},
      {"if (VALUE * 10 + fs(3) == 53) r2 = 1;", 1},
      {"while (VALUE * 10 + fs(3) == 53) { r3 = 1; break; }", 1},
      {"r4 = h();", 53},
      {"r5 = g(VALUE, fs(3));", 503},
      {"r6 = (n0, VALUE * 10 + fs(3));", 53},
      {"y = 0, r7 = VALUE * 10 + fs(3);", 53},
      {"r8 = n0 ? VALUE * 10 + fs(3) : 0;", 53},
      {"r9 = VALUE * 10 + (n0 ? fs(3) : 0);", 53},
      {"r10 = VALUE * 10 + (z0 && fs(3));", 50},
      // the test's operand is a comparison, a value in A, a bracket's value in A
      {"r11 = VALUE * 10 + (n0 == 2 && fs(3));", 50},
      {"r12 = VALUE * 10 + (n0 - 1 || (z0 && fs(3)));", 50},
      {"r13 = VALUE * 10 + ((n0 & 2) ? fs(3) : 7);", 57},
  };
  for (const char* type : {"char", "unsigned char", "int", "unsigned int", "long int", "unsigned long int"}) {
    for (const auto& target : targets) {
      for (const auto& step : steps) {
        std::string program = "long int r0 = 0; long int r1 = 0; long int r2 = 0; long int r3 = 0; long int r4 = 0;\r\n"
                              "long int r5 = 0; long int r6 = 0; long int r7 = 0; long int r8 = 0; long int r9 = 0;\r\n"
                              "long int r10 = 0; long int r11 = 0; long int r12 = 0; long int r13 = 0;\r\n"
                              "long int y = 0; char n0 = 1; char z0 = 0; TYPE " +
                              std::string(target.storage) + "\r\n"
                              "int fs(int a) { " + target.change + " return a; }\r\n"
                              "long int g(long int a, long int b) { return a * 100 + b; }\r\n"
                              "long int h() { return VALUE * 10 + fs(3); }\r\nvoid main() {\r\n";
        for (const auto& place : places) program += std::string("  ") + target.start + " " + place.form + "\r\n";
        program += "}\r\n";
        const std::string value = replace_all(step.value, "OBJ", target.object);
        SCOPED_TRACE(std::string(type) + ": " + value);
        program = replace_all(replace_all(replace_all(program, "VALUE", value), "START", step.start), "TYPE", type);
        compile_and_run(program);
        for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(places)); ++k) {
          SCOPED_TRACE(places[k].form);
          EXPECT_EQ(static_cast<std::int32_t>(ram(FIRST_GLOBAL + 4 * k, 4)), places[k].r);
        }
      }
    }
  }
}

// An assignment whose value is read before any call runs, or whose value goes unused, costs
// nothing: it compiles as its twin of two statements.
TEST_F(StoredValues, NoCopyWhereNoCallComesBetween) {
  const struct {
    const char* form;
    const char* twin;
  } cases[] = {
      {"x = 5, f(3);", "x = 5; f(3);"},
      {"y = (x = 5), f(3);", "y = (x = 5); f(3);"},
      {"r = (x = 5) && f(3);", "x = 5; r = x && f(3);"},
      {"r = (x = 5) ? f(3) : 0;", "x = 5; r = x ? f(3) : 0;"},
      {"r = g(x = 5, 1) + f(3);", "x = 5; r = g(x, 1) + f(3);"},
      {"r = g(++x, 1) + f(3);", "++x; r = g(x, 1) + f(3);"},
      {"for (i = 0, y = f(1); i < 3; i++) r = r + y;", "i = 0; y = f(1); for (; i < 3; i++) r = r + y;"},
      {"if ((c = t[i]) != 0 && fk(c)) r = 1;", "c = t[i]; if (c != 0 && fk(c)) r = 1;"},
      // read before a test whose part holds no call, or whose call comes after the read
      {"r = (x = 5) + (c && k), f(3);", "r = (x = 5) + (c && k); f(3);"},
      {"r = g(x = 5, 1) + (c && f(3));", "x = 5; r = g(x, 1) + (c && f(3));"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    compile(std::string(PRELUDE) + "void main() { " + c.twin + " }\r\n");
    const std::string twin = words();
    compile(std::string(PRELUDE) + "void main() { " + c.form + " }\r\n");
    EXPECT_EQ(words(), twin);
  }
}

}  // namespace
}  // namespace tarvik::test
