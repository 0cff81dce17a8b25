/*
 * Exercises the device table parser and the lookups built on it, using a small table held in a
 * string instead of an installed file. Most tests parse that text afresh and pass the entries to
 * one function; two add rows of their own where a case needs other fields. Refusals are recognised
 * by a null traits and by a part of the error text, so the rest of the wording may change.
 */
#include "components/common/device_choice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tern::components {
namespace {

// The heading is dropped as a comment and "short line" for its missing fields, which leaves six
// entries. atnew1 is the one marked "no", for the refusal of devices LLVM does not know.
const char* const table_text = "# device family variant flash ram_start macro llvm\n"
                               "at90s1200 avr1 . 1024 0x60 __AVR_AT90S1200__ yes\n"
                               "attiny85 avr25 avr25 8192 0x60 __AVR_ATtiny85__ yes\n"
                               "ata6616c avr25 avr25 8192 0x100 __AVR_ATA6616C__ yes\n"
                               "atmega328 avr5 avr5 32768 0x100 __AVR_ATmega328__ yes\n"
                               "atmega328p avr5 avr5 32768 0x100 __AVR_ATmega328P__ yes\n"
                               "atnew1 avr5 avr5 32768 0x100 __AVR_ATnew1__ no\n"
                               "short line\n";

TEST(DeviceChoice, ParsesCompleteLinesOnly) {
  std::vector<device_entry> t = parse_device_entries(table_text);
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[1].name, "attiny85");
  EXPECT_EQ(t[1].family, "avr25");
  EXPECT_EQ(t[1].flash, 8192);
  EXPECT_TRUE(t[1].llvm);
  // Index 5 is atnew1, the last complete row, so this also shows that the heading did not shift
  // the entries.
  EXPECT_FALSE(t[5].llvm);
}

TEST(DeviceChoice, FamilyOfADeviceOrOfAFamilyName) {
  std::vector<device_entry> t = parse_device_entries(table_text);
  EXPECT_EQ(family_of("attiny85", t), "avr25");
  EXPECT_EQ(family_of("avrtiny", t), "avrtiny");
  // The lookup is exact: a name that merely resembles a device gives no family, and suggestions
  // are left to choose_device.
  EXPECT_EQ(family_of("atmega9", t), std::nullopt);
  // The last column, the C library's device whose start file a device links, is not read.
  EXPECT_EQ(family_of("atmega328pb", parse_device_entries("atmega328pb avr5 avr5 32768 0x100 "
                                                          "__AVR_ATmega328P__ yes atmega328p\n")),
            "avr5");
}

TEST(DeviceChoice, OutcomeByDeviceAndWhatIsCompiled) {
  std::vector<device_entry> t = parse_device_entries(table_text);
  struct row {
    const char* device;
    bool generates_code;
    const char* family;  // null: refused
    const char* error_part;
  };
  // at90s1200 appears twice because only the flag decides its outcome. "atmega328x" ties two names
  // at one edit and so tests the "or" wording. "attiny58" has two digits exchanged, which costs
  // two substitutions, just within the limit of 8 / 3 = 2.
  const row rows[] = {
      {"attiny85", true, "avr25", ""},
      {"avr51", true, "avr51", ""},
      {"at90s1200", false, "avr1", ""},  // preprocessing assembler source
      {"at90s1200", true, nullptr, "the avr1 family has no RAM"},
      {"atnew1", true, nullptr, "not one that LLVM's AVR code generator knows"},
      {"atmega328x", true, nullptr, "did you mean \"atmega328\" or \"atmega328p\"?"},
      {"attiny58", true, nullptr, "did you mean \"attiny85\"?"},
      {"nothing-like-it", true, nullptr, "unknown device 'nothing-like-it'"},
  };
  for (const row& r : rows) {
    device_choice c = choose_device(r.device, t, r.generates_code);
    if (r.family) {
      // The assertion must stop the test on null, since the next line reads through the pointer.
      ASSERT_NE(c.traits, nullptr) << r.device << ": " << c.error;
      EXPECT_STREQ(c.traits->name, r.family) << r.device;
    } else {
      EXPECT_EQ(c.traits, nullptr) << r.device;
      EXPECT_NE(c.error.find(r.error_part), std::string::npos) << r.device << ": " << c.error;
    }
  }
}

TEST(DeviceChoice, DefinesTheCLibrarysDeviceMacro) {
  // LLVM spells this device's macro __AVR_ATA6616c__; the C library's headers want this one.
  device_choice c = choose_device("ata6616c", parse_device_entries(table_text), true);
  // The macro is searched for instead of compared with the whole list, because device_macros
  // contributes defines of its own.
  EXPECT_NE(std::find(c.defines.begin(), c.defines.end(), "-D__AVR_ATA6616C__=1"), c.defines.end());
}

TEST(DeviceChoice, StackPointerWidthFollowsTheLibraryVariant) {
  // LLVM's defaults give at90s4414 and every avrtiny device an 8-bit stack pointer; the
  // C library's variant is what the device has.
  std::vector<device_entry> t = parse_device_entries(
      std::string(table_text) + "attiny13 avr25 avr25/tiny-stack 1024 0x60 __AVR_ATtiny13__ yes\n"
                                "at90s2313 avr2 tiny-stack 2048 0x60 __AVR_AT90S2313__ yes\n"
                                "at90s4414 avr2 . 4096 0x60 __AVR_AT90S4414__ yes\n"
                                "attiny40 avrtiny avrtiny 4096 0x40 __AVR_ATtiny40__ yes\n");
  // Only the variant's ending counts: "avr25/tiny-stack" and the bare "tiny-stack" both mean a
  // small stack, while attiny40's "avrtiny" does not. The two family names have no table entry and
  // so get the full stack pointer.
  const std::pair<const char*, bool> rows[] = {
      {"attiny13", true},  {"at90s2313", true}, {"at90s4414", false}, {"attiny40", false},
      {"attiny85", false}, {"avr25", false},    {"avrtiny", false},
  };
  for (const auto& [device, small] : rows) {
    device_choice c = choose_device(device, t, true);
    ASSERT_NE(c.traits, nullptr) << device << ": " << c.error;
    // Comparing the whole vector shows that exactly one feature is given, and that the negative
    // form is written out instead of being left to a default.
    EXPECT_EQ(c.target_features, std::vector<std::string>{small ? "+smallstack" : "-smallstack"})
        << device;
    // The macro has to agree with the feature, or headers and generated code would differ about
    // the width of the stack pointer.
    bool sp8 = std::find(c.defines.begin(), c.defines.end(), "-D__AVR_SP8__=1") != c.defines.end();
    EXPECT_EQ(sp8, small) << device;
  }
}

TEST(DeviceChoice, ListsEveryDeviceByFamily) {
  std::string text = device_list_text(parse_device_entries(table_text));
  // Both names keep their table order, and the newline in the pattern shows that nothing else
  // follows on the line.
  EXPECT_NE(text.find("  avr25: attiny85 ata6616c\n"), std::string::npos) << text;
  // atnew1 is listed although choose_device refuses it, since the list does not look at the llvm
  // field.
  EXPECT_NE(text.find("  avr5: atmega328 atmega328p atnew1\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tern::components
