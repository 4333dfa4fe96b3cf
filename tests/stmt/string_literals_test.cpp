// A string literal keeps its bytes for the whole run, as C's static storage does, though the
// functions that are never active at the same time share their RAM.
#include <cstdint>
#include <string>

#include "app/app.h"
#include "support/program_support.h"

namespace tarvik::test {
namespace {

class StringLiterals : public ProgramTest {
 protected:
  // r0 and r1 first; g fills a local array of its own, in RAM that the functions before it
  // share with it.
  static constexpr const char* GLOBALS = "long int r0 = 0; long int r1 = 0; char *p = 0; char *s = 0; char *q = 0;\r\n";
  static constexpr const char* FILL = "void g(char a) { char t[8]; int i; for (i = 0; i < 8; i++) t[i] = a; }\r\n";

  std::int32_t r(int n) const { return static_cast<std::int32_t>(ram(FIRST_GLOBAL + 4 * n, 4)); }
};

TEST_F(StringLiterals, KeepTheirBytesAfterTheirFunctionReturns) {
  const struct {
    const char* what;
    const char* functions;  // between the globals and g
    const char* body;       // main's, which reads r0 and r1 after g has run
    std::int32_t r0, r1;
  } cases[] = {
      {"a returned literal", "char *f() { return \"hi\"; }\r\n", "p = f(); g(0); r0 = p[0]; r1 = p[2];", 'h', 0},
      {"a literal kept in a global", "void m() { q = \"ok\"; }\r\n", "m(); g(7); r0 = q[0]; r1 = q[1];", 'o', 'k'},
      {"literals as the arms of ?:", "char *yn(char c) { return c ? \"yes\" : \"no\"; }\r\n",
       "p = yn(1); s = yn(0); g(1); r0 = p[0]; r1 = s[1];", 'y', 'o'},
      {"a literal of a caller and one of its callee",
       "char *in() { return \"in\"; }\r\nchar *out() { q = in(); return \"out\"; }\r\n",
       "p = out(); g(2); r0 = p[2]; r1 = q[1];", 't', 'n'},
      // the temporaries of the product lie where the literal would lie after the locals
      {"a literal after a statement with temporaries, in a loop",
       "char *late(char n) { char *x; long int v; int i; for (i = 0; i < 2; i++) { v = n * 300 + i * 7; "
       "if (i == 0) x = \"late\"; } r1 = v; return x; }\r\n",
       "p = late(1); g(3); r0 = p[3];", 'e', 307},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    compile_and_run(std::string(GLOBALS) + c.functions + FILL + "void main() { " + c.body + " }\r\n");
    EXPECT_EQ(r(0), c.r0);
    EXPECT_EQ(r(1), c.r1);
  }
}

// The literal's own function runs again and again, between functions with large locals
// that lie below and above it.
TEST_F(StringLiterals, ALiteralOfAFunctionCalledInALoopBesideLargeLocals) {
  compile_and_run(std::string(GLOBALS) +
                  "void below(char a) { char t[40]; int i; for (i = 0; i < 40; i++) t[i] = a; }\r\n"
                  "char *name(char i) { char k[4]; k[0] = i; return k[0] ? \"on\" : \"off\"; }\r\n"
                  "void above(char a) { char t[40]; int i; for (i = 0; i < 40; i++) t[i] = a; }\r\n"
                  "void main() { char i; for (i = 0; i < 4; i++) { p = name(i & 1); below(i); above(i); "
                  "r0 = r0 * 256 + p[1]; r1 = r1 * 256 + p[2]; } }\r\n");
  EXPECT_EQ(static_cast<std::uint32_t>(r(0)), 0x666E666Eu);  // "fnfn"
  EXPECT_EQ(static_cast<std::uint32_t>(r(1)), 0x66006600u);
}

// main's earlier code, run again by a loop, keeps its temporaries below main's literals.
TEST_F(StringLiterals, KeepTheirBytesWhenMainsEarlierCodeRunsAgain) {
  const struct {
    const char* what;
    const char* functions;  // between the globals and main
    const char* body;       // main's, after its locals
    std::int32_t r0;
  } cases[] = {
      {"a search that names what it found", "",
       "p = \"none\"; for (i = 0; i < 4; i++) { if (t[i] == 7) p = \"seven\"; } r0 = p[1];", 'e'},
      {"a statement with temporaries before the literal", "",
       "p = \"init\"; for (i = 0; i < 2; i++) { v = n * 300 + i * 7; if (i == 0) p = \"late\"; } r0 = p[1];", 'a'},
      {"a loop condition with temporaries", "",
       "i = 0; while (c * 3 + i < 12) { p = \"ab\"; i++; } r0 = p[0];", 'a'},
      {"nested loops", "",
       "p = \"init\"; for (i = 0; i < 2; i++) { v = n * 300 + i * 7; for (j = 0; j < 1; j++) if (i == 0) p = \"late\"; } "
       "r0 = p[1];",
       'a'},
      {"a callee that reads the literal in the loop", "char show(char *m) { return m[1]; }\r\n",
       "r0 = 0; p = \"idle\"; for (i = 0; i < 3; i++) { if (n * 300 + i * 7 == 907) p = \"high\"; r0 = r0 * 1000 + show(p); }",
       100105105},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    compile_and_run(std::string(GLOBALS) + "int n = 3; char c = 3; int t[4] = {5, 7, 9, 11};\r\n" + c.functions +
                    "void main() { char *p; int i; int j; long int v; " + c.body + " }\r\n");
    EXPECT_EQ(r(0), c.r0);
  }
}

// main's literals lie in its own RAM, right after its locals when no temporaries come before:
// nothing runs after main, and its RAM lies above that of the functions it calls. They do not
// move above the RAM of a function that main does not call (big).
TEST_F(StringLiterals, MainsLiteralsStayInMainsRam) {
  compile_and_run(std::string(GLOBALS) + FILL + "void big() { char t[64]; t[0] = 1; }\r\n" +
                  "void main() { char l[2]; g(5); p = \"m\"; s = l + 1; r0 = p[0]; }\r\n");
  EXPECT_EQ(r(0), 'm');
  EXPECT_EQ(ram(FIRST_GLOBAL + 8, 3), ram(FIRST_GLOBAL + 11, 3) + 1);
}

// The literals' RAM counts toward the RAM of the program, which ends at 0x400000: big, which
// does not call f, starts above f's literal, and main ends at 0x400000 with a literal of one
// byte, past it with one of two.
TEST_F(StringLiterals, TheirRamCountsTowardTheLimit) {
  const std::string program = std::string(GLOBALS) + "char *f() { return \"%\"; }\r\n"
                              "void big() { char t[4128720]; t[0] = 1; }\r\nvoid main() { big(); }\r\n";
  const auto with = [&](const char* literal) {
    std::string text = program;
    return text.replace(text.find('%'), 1, literal);
  };
  EXPECT_NE(compile(with("")).find("总占4194304字节"), std::string::npos);
  EXPECT_TRUE(compiled());
  const std::string log = compile(with("a"));
  EXPECT_TRUE(log.ends_with("字\r\n" + Text(MSG_RAM_TOO_LARGE) + "\r\n")) << log;  // right after the ROM line
}

}  // namespace
}  // namespace tarvik::test
