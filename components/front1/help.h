// The texts front1 prints for "--help", "--target-help" and "-version".
#pragma once

#include <string>

namespace tern::front1 {

/// Returns the "--help" text: the options front1 takes and what becomes of the others.
std::string help_text();

/// Returns the "--target-help" text: the machine options and the devices.
std::string target_help_text();

/// Returns the version banner, naming the compiler proper that does the work.
std::string version_text(const std::string& clang);

}  // namespace tern::front1
