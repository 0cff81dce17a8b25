// Choosing the device to compile for: the facts the installation's device table gives each
// device the C library supports, and what the compiler proper can do for it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "components/common/devices.h"

namespace tern::components {

/// One line of the device table (written by the toolchain's device_facts.sh):
/// "DEVICE FAMILY VARIANT FLASH RAM_START MACRO LLVM".
struct device_entry {
  std::string name;     ///< the -mmcu= spelling
  std::string family;   ///< "avr25", "avrxmega7", ...
  std::string variant;  ///< the library directory of its start file ("." for the top one)
  long flash = 0;       ///< bytes of program memory
  std::string macro;    ///< the macro by which the C library's headers select the device
  bool llvm = false;    ///< whether LLVM's code generator knows the device
};

/// Parses the device table text; lines that do not have all seven fields are skipped.
std::vector<device_entry> parse_device_entries(const std::string& text);

/// Reads and parses the device table at `path`; no entries when it cannot be read.
std::vector<device_entry> read_device_entries(const std::string& path);

/// Returns the family of `device`: the family itself when `device` names one ("avr5"), else
/// the family the table gives. Empty when the device is unknown.
std::optional<std::string> family_of(const std::string& device,
                                     const std::vector<device_entry>& table);

/// Returns up to `limit` names of devices and families closest in spelling to `name` (those
/// fewest edits away, in table order); none when nothing is within a few edits.
std::vector<std::string> nearest_device_names(const std::string& name,
                                              const std::vector<device_entry>& table,
                                              size_t limit = 4);

/// What front1 compiles for the device of "-mmcu=".
struct device_choice {
  const family_traits* traits = nullptr;  ///< null when the device cannot be used
  std::vector<std::string> defines;       ///< the predefined macros, as "-D" option texts
  /// The code generator's features that the device's own facts decide, as "+name" / "-name"
  /// (LLVM's defaults for some devices are wrong; these override them).
  std::vector<std::string> target_features;
  std::string error;  ///< why not, when traits is null
};

/// Chooses `device` from `table` (a family name stands for itself). `generates_code` tells
/// whether C is to be compiled to code, which some families and devices cannot have.
device_choice choose_device(const std::string& device, const std::vector<device_entry>& table,
                            bool generates_code);

/// Returns the "--target-help" lines that list every device of `table` by family.
std::string device_list_text(const std::vector<device_entry>& table);

}  // namespace tern::components
