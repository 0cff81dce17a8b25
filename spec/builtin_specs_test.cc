/*
 * Checks the built-in AVR specs by their results. Each device case sets up a new context, adds at
 * most one -mmcu switch, evaluates the link, startfile and library specs together, and compares
 * the resulting words with a table. A second test checks that the extra specs come back as the
 * same data on repeated calls.
 */
#include "spec/builtin_specs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/context.h"
#include "spec/eval.h"
#include "spec/specs.h"

namespace tern {
namespace {

// What the device specs give the linker for one "-mmcu=" option (or none).
std::vector<std::string> link_words(const char* mmcu) {
  driver_context ctx;
  ctx.diag.programname = "tern";
  init_spec(ctx);
  alloc_args(ctx);
  if (mmcu) {
    // The switch text has no leading dash, and n_switches is raised by hand because switch loops
    // run to that count, not to the vector's size.
    ctx.opts.switches.push_back({mmcu, nullptr, SWITCH_UNDECIDED, 0, 0});
    ctx.opts.n_switches++;
  }
  EXPECT_EQ(0, do_spec_2(ctx, "%(link) %(startfile) %(lib) %(libtern)"));
  std::vector<std::string> words;
  // Copied into strings because the argument texts live in ctx, which is destroyed on return.
  for (int i = 0; i < ctx.eval.argbuf_index; i++)
    words.emplace_back(ctx.eval.argbuf[static_cast<size_t>(i)]);
  return words;
}

TEST(BuiltinSpecs, DevicesGetTheirEmulationStartFileAndLibraries) {
  using words = std::vector<std::string>;
  struct {
    const char* mmcu;
    words expected;
  } cases[] = {
      {nullptr, {"-m", "avr2", "crts8515.o", "-lc", "-ltern"}},
      {"mmcu=attiny11", {"-m", "avr1", "crttn11.o"}},
      {"mmcu=at90s1200", {"-m", "avr1", "crts1200.o"}},
      {"mmcu=atmega8", {"-m", "avr4", "crtm8.o", "-lc", "-ltern"}},
      {"mmcu=atmega128", {"-m", "avr5", "-Tdata", "0x800100", "crtm128.o", "-lc", "-ltern"}},
      {"mmcu=atmega2560", {"-m", "avr6", "-Tdata", "0x800200", "crtm2560.o", "-lc", "-ltern"}},
      {"mmcu=atmega1280", {"-m", "avr5", "-Tdata", "0x800200", "crtm1280.o", "-lc", "-ltern"}},
      {"mmcu=at90usb1287", {"-m", "avr5", "-Tdata", "0x800100", "crtusb1287.o", "-lc", "-ltern"}},
      // A device no start-file entry names still gets an emulation from a wildcard.
      {"mmcu=atmega8xyz", {"-m", "avr4", "-lc", "-ltern"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, link_words(c.mmcu)) << (c.mmcu ? c.mmcu : "no -mmcu");
}

TEST(BuiltinSpecs, ExtraSpecsAreBuiltOnce) {
  int count = 0;
  const extra_spec* first = extra_specs_1(&count);
  ASSERT_EQ(1, count);
  EXPECT_STREQ("crt_hostkit", first[0].name);
  // Compares the pointers, not the text, so a second build of the table would fail here.
  EXPECT_EQ(first[0].value, extra_specs_1(&count)[0].value);
}

}  // namespace
}  // namespace tern
