// Answers to questions about the driver itself.
#pragma once

namespace tern {

struct driver_context;

/// "-dumpspecs": the built-in specs; exits with 0.
[[noreturn]] void answer_dumpspecs(driver_context& ctx);
/// "-dumpversion"; exits with 0.
[[noreturn]] void answer_dumpversion(driver_context& ctx);
/// "-dumpmachine"; exits with 0.
[[noreturn]] void answer_dumpmachine(driver_context& ctx);
/// "--version": the version line and notice; exits with 0.
[[noreturn]] void answer_version(driver_context& ctx);
/// The "-dump..." or "--version" request the first pass stopped at, answered; exits with 0.
/// Returns when there is none.
void answer_dump_request(driver_context& ctx);
/// The requests answered after the specs are read, in their order. Exits with
/// 0 when the answer ends the run; returns when the run goes on.
void answer_information_requests(driver_context& ctx);
/// The usage text on standard output.
void print_usage(driver_context& ctx);
/// The "-v" banner on standard error.
void print_version_banner(driver_context& ctx);

}  // namespace tern
