// The steps of a run between the scan of the command line and the information requests: the
// specs, the search prefixes they name, and the validation of the switches. driver_main takes
// them in the order they are declared here.
#pragma once

namespace tern {

struct driver_context;

/// The machine and version directories ("avr/4.1.2/", "avr/") the prefix searches add.
void set_machine_suffixes(driver_context& ctx);
/// The installation's specs file along the start-file prefixes, or the built-in specs; then
/// the override file in the machine directory of the library directory, when there is one.
/// Fatal when a specs file cannot be read.
void load_main_specs(driver_context& ctx);
/// The configuration's default-option specs, then the driver's self specs.
void apply_default_and_self_specs(driver_context& ctx);
/// The machine's program directory (md_exec_prefix), for a native driver only.
void add_md_exec_prefix(driver_context& ctx);
/// The system root's suffixes from their specs (each gives at most one word; more is reported
/// as an error and ignored), and with "--sysroot" a link spec that begins with the sysroot spec.
void set_sysroot_suffixes(driver_context& ctx);
/// The start-file prefixes the specs name (startfile_prefix_spec), or else the machine's and
/// the standard library directories.
void complete_startfile_prefixes(driver_context& ctx);
/// The "-specs" files in command-line order, each looked up along the start-file prefixes.
/// Fatal when one cannot be read.
void read_user_specs(driver_context& ctx);
/// TERN_EXEC_PREFIX, when set, gets the machine and version directory appended.
void extend_exec_prefix(driver_context& ctx);
/// Marks every switch that some spec mentions as validated.
void validate_spec_switches(driver_context& ctx);
/// Reports each switch that is still not validated as unrecognized (an error).
void report_unrecognized_switches(driver_context& ctx);

}  // namespace tern
