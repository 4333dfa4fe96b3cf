/*
 * Tracks, within one expression part, whether a register that the program names still holds what
 * the program put there. A part's start resets the per-register marks; assignments to program
 * registers move a since mark for each register they write, and calls mark A and B as overwritten.
 * reads_overwritten_register compares the two marks to refuse reading a replaced register, and
 * ram_store_misplaced refuses a RAM target once the address register has changed in the part.
 */
#include "codegen/codegen.h"
#include "isa/isa.h"

namespace tarvik {

namespace {

constexpr std::uint32_t A = register_bit(DST_A);
constexpr std::uint32_t B = register_bit(DST_B);

// What a register name of the program reads as an operand and writes as a target.
struct ProgramRegister {
  int kind;
  std::uint32_t reads;
  std::uint32_t writes;
};

// A row with reads 0 is never refused as a read, and a row with writes 0 records nothing when
// assigned; only the A, B, A2, A1 and A0 rows write.
constexpr ProgramRegister PROGRAM_REGISTERS[] = {
    {OPERAND_KIND_A, A, A},
    {OPERAND_KIND_B, B, B},
    {OPERAND_KIND_A2, 0, register_bit(DST_A2)},
    {OPERAND_KIND_A1, 0, register_bit(DST_A1)},
    {OPERAND_KIND_A0, 0, register_bit(DST_A0)},
    {OPERAND_KIND_RAM, ADDRESS_REGISTER, 0},
    {OPERAND_KIND_AH, A, 0},
    {OPERAND_KIND_BH, B, 0},
    {OPERAND_KIND_ADD_A_B, A | B, 0},
    {OPERAND_KIND_ADD_A_A, A, 0},
    {OPERAND_KIND_ADD_A_1, A, 0},
    {OPERAND_KIND_ADD_A_B_1, A | B, 0},
    {OPERAND_KIND_ADD_A_A_1, A, 0},
    {OPERAND_KIND_SUB_A_B, A | B, 0},
    {OPERAND_KIND_SUB_A_1, A, 0},
    {OPERAND_KIND_SUB_A_B_1, A | B, 0},
    {OPERAND_KIND_A_0, A, 0},
    {OPERAND_KIND_B_0, B, 0},
    {OPERAND_KIND_A_BH, A | B, 0},
    {OPERAND_KIND_B_AL, A | B, 0},
};

const ProgramRegister* program_register(OperandDescriptor x) {
  // Only a descriptor whose low 24 bits equal PROGRAM_REGISTER names a program register; a kind
  // missing from the table gives nullptr, as any other operand does.
  if ((x & 0xFFFFFF) != PROGRAM_REGISTER) return nullptr;
  for (const ProgramRegister& row : PROGRAM_REGISTERS)
    if (row.kind == get_operand_kind(x)) return &row;
  return nullptr;
}

}  // namespace

// Every since mark starts at the part's first word and every written mark at -1, so no register
// reads as overwritten until a write is recorded in the part.
void start_expression_part() {
  g_expression_part_start = g_rom_word_count;
  g_program_register_since.fill(g_rom_word_count);
  g_register_written_at.fill(-1);
}

void note_call() {
  // The callee's code lies elsewhere in the image; it uses A and B for its own work.
  g_register_written_at[DST_A] = g_register_written_at[DST_B] = g_rom_word_count - 1;
}

bool reads_overwritten_register(OperandDescriptor x) {
  const ProgramRegister* row = program_register(x);
  if (row == nullptr) return false;
  // A register the operand reads counts once its write mark reaches its since mark. Example: a
  // part starting at word 10 sets since[A] to 10; a call ending at word 20 sets the written mark
  // of A to 19, so an OPERAND_KIND_A or OPERAND_KIND_AH operand is refused until an assignment
  // moves since[A] past 19.
  for (unsigned r = 0; r < g_program_register_since.size(); ++r)
    if ((row->reads & register_bit(r)) != 0 && g_register_written_at[r] >= g_program_register_since[r]) return true;
  return false;
}

bool ram_store_misplaced(OperandDescriptor target) {
  // The address register is checked against the part's first word, not against a since mark.
  return get_operand_kind(target) == OPERAND_KIND_RAM && registers_written_since(ADDRESS_REGISTER, g_expression_part_start);
}

void note_program_register_write(OperandDescriptor x) {
  const ProgramRegister* row = program_register(x);
  if (row == nullptr) return;
  for (unsigned r = 0; r < g_program_register_since.size(); ++r)
    if ((row->writes & register_bit(r)) != 0) g_program_register_since[r] = g_rom_word_count;
}

}  // namespace tarvik
