// The command line as the rest of the driver sees it: switch records, input
// records, the flags and texts of the scan, and the pass-through option lists.
#pragma once
#include <array>
#include <deque>
#include <vector>

namespace tern {

struct compiler;

enum switch_liveness {
  SWITCH_UNDECIDED = 0,
  SWITCH_LIVE_YES = 1,
  SWITCH_CANCELLED = -1,
  SWITCH_SUPPRESSED = -2,
};

/// A request the first pass stops at; its answer ends the run.
enum dump_request {
  DUMP_NONE = 0,
  DUMP_SPECS,           // "-dumpspecs"
  DUMP_VERSION,         // "-dumpversion"
  DUMP_MACHINE,         // "-dumpmachine"
  DUMP_VERSION_NOTICE,  // "--version" (translated to "-fversion")
};

/// One command-line switch.
struct switchstr {
  const char* part1;  // the switch without its leading "-" (points into argv)
  const char** args;  // its separate arguments, null-terminated, or null
  int live_cond;      // a switch_liveness value
  unsigned char validated;
  unsigned char ordering;
};

/// One input file or linker input.
struct infile {
  const char* name;
  const char* language;  // null: by suffix; "*": linker input; else the "-x" language
  compiler* incompiler;
  unsigned char compiled;
  unsigned char preprocessed;
};

struct option_state {
  std::vector<switchstr> switches;  // n_switches records; no terminator is stored
  int n_switches = 0;
  std::vector<infile> infiles;  // n_infiles records; no terminator is stored
  int n_infiles = 0;
  int added_libraries = 0;
  int dump_request = DUMP_NONE;  // the first one met, if any

  int save_temps_flag = 0;
  // "-save-temps=obj": the kept intermediates go beside the output ("-o"), not into the
  // working directory.
  int save_temps_beside_output = 0;
  const char* last_output = nullptr;  // the value of the last "-o", if any
  int use_pipes = 0;
  int combine_flag = 0;
  int verbose_flag = 0;
  int verbose_only_flag = 0;
  int report_times = 0;
  int print_search_dirs = 0;
  const char* print_file_name = nullptr;
  const char* print_prog_name = nullptr;
  int print_multi_lib = 0;
  int print_multi_directory = 0;
  int print_multi_os_directory = 0;
  int print_help_list = 0;
  int target_help_flag = 0;
  int have_c = 0;
  int have_o = 0;
  const char* target_system_root = nullptr;
  int target_system_root_changed = 0;
  std::vector<const char*> user_specs;  // "-specs" files in command-line order

  // Pass-through lists; each entry is a copy owned by the driver.
  std::vector<const char*> preprocessor_options;
  std::vector<const char*> assembler_options;
  std::vector<const char*> linker_options;

  // A cut GATHER_TERN_OPTIONS has been reported (once per run).
  bool gather_options_cut_reported = false;
  // The argument vector with its response files expanded, null-terminated (empty when no
  // argument named one); the words point into the driver's strings.
  std::vector<char*> expanded_argv;
  // The translated argument vector, null-terminated; part1 and args of the
  // switch records point into it, so it lives as long as the driver.
  std::vector<char*> translated_argv;
  // The args arrays of the switch records (one argument and a null each).
  std::deque<std::array<const char*, 2>> switch_args;
};

}  // namespace tern
