/*
 * Settles which specs and search directories the driver uses, then checks the switches against
 * those specs. driver_main calls the steps in the order they are defined here, and they leave
 * their results in the shared driver context for later ones. The machine suffixes come first
 * because the paths built later contain them, and the switches are validated only after the user's
 * specs files have been read, since those may name further switches.
 */
#include "driver/specs_and_paths.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "driver/compilers.h"
#include "driver/context.h"
#include "paths/prefixes.h"
#include "spec/eval.h"
#include "spec/groups.h"
#include "spec/specs.h"
#include "support/build_settings.h"
#include "support/diagnostics.h"
#include "support/strings.h"

namespace tern {

namespace {

// Marks the switches named by every group and %< of one spec text. The walk only sets the
// flags, so it is over once every switch has its flag.
void validate_switches_from_spec(driver_context& ctx, const char* spec) {
  const auto& switches = ctx.opts.switches;
  if (std::all_of(switches.begin(), switches.begin() + ctx.opts.n_switches,
                  [](const auto& sw) { return sw.validated; }))
    return;
  // validate_switches starts after the '{' or '<' and returns where to go on; for "%W{o}" p steps
  // over the W first. A '%' at the very end leaves p on the terminator, where strchr finds nothing
  // and the loop ends.
  for (const char* p = spec; (p = strchr(p, '%')) != nullptr;)
    if (*++p == '{' || *p == '<' || (*p == 'W' && *++p == '{'))
      p = validate_switches(ctx, p + 1);
}

// A sysroot suffix spec gives at most one word; returns that word or null.
const char* sysroot_suffix(driver_context& ctx, const char* spec, const char* message) {
  if (*spec == '\0' || do_spec_2(ctx, spec) != 0)
    return nullptr;
  if (ctx.eval.argbuf_index > 1) {
    error(ctx.diag, "%s", message);
    return nullptr;
  }
  // Saved because argbuf is filled afresh by the next spec evaluation.
  if (ctx.eval.argbuf_index == 1)
    return ctx.save(ctx.eval.argbuf[0]);
  return nullptr;
}

}  // namespace

void set_machine_suffixes(driver_context& ctx) {
  // Both end in '/', so a file name can follow directly: machine m and version 1 give m/1/ and m/.
  ctx.paths.machine_suffix = concat(ctx.strings, {spec_machine, "/", version_number, "/"});
  ctx.paths.just_machine_suffix = concat(ctx.strings, {spec_machine, "/"});
}

void load_main_specs(driver_context& ctx) {
  const char* specs_file = find_a_file(ctx.paths, *ctx.host, ctx.paths.startfile_prefixes, "specs",
                                       ACCESS_READ, nullptr);
  // The bare name coming back counts as no installed file, so the built-in specs are used.
  if (specs_file && strcmp(specs_file, "specs") != 0)
    read_specs(ctx, specs_file, 1);
  else
    init_spec(ctx);

  // The override is read after either of those. It needs tern_exec_prefix as it stands before
  // extend_exec_prefix, which would add the machine directory a second time.
  const char* dir =
      ctx.paths.tern_exec_prefix ? ctx.paths.tern_exec_prefix : configured_exec_prefix;
  const char* override = concat(ctx.strings, {dir, ctx.paths.just_machine_suffix, "specs"});
  if (access(override, R_OK) == 0)
    read_specs(ctx, override, 1);
}

void apply_default_and_self_specs(driver_context& ctx) {
  for (const default_spec& ds : option_default_specs)
    do_option_spec(ctx, ds.name, ds.spec);
  for (const char* self_spec : driver_self_specs)
    do_self_spec(ctx, self_spec);
}

void add_md_exec_prefix(driver_context& ctx) {
  const spec_table_state& t = ctx.spec_table;
  if (*t.cross_compile == '0' && *t.md_exec_prefix)
    add_prefix(ctx.paths, *ctx.host, ctx.paths.exec_prefixes, t.md_exec_prefix, "TERN",
               PREFIX_PRIORITY_LAST, 0, 0);
}

void set_sysroot_suffixes(driver_context& ctx) {
  const spec_table_state& t = ctx.spec_table;
  if (const char* suffix = sysroot_suffix(ctx, t.sysroot_suffix_spec,
                                          "spec failure: more than one arg to SYSROOT_SUFFIX_SPEC"))
    ctx.paths.target_sysroot_suffix = suffix;

  // Extends the link spec in force at this point, which is why the main specs have to be loaded
  // before.
  if (ctx.opts.target_system_root)
    set_spec(ctx, "link", concat(ctx.strings, {"%(sysroot_spec) ", t.link_spec}));

  if (const char* suffix =
          sysroot_suffix(ctx, t.sysroot_hdrs_suffix_spec,
                         "spec failure: more than one arg to SYSROOT_HEADERS_SUFFIX_SPEC"))
    ctx.paths.target_sysroot_hdrs_suffix = suffix;
}

void complete_startfile_prefixes(driver_context& ctx) {
  spec_table_state& t = ctx.spec_table;
  path_state& paths = ctx.paths;
  auto add_sysrooted = [&](const char* directory, const char* component) {
    add_sysrooted_prefix(paths, *ctx.host, ctx.diag, ctx.opts.target_system_root,
                         paths.startfile_prefixes, directory, component, PREFIX_PRIORITY_LAST, 0,
                         1);
  };
  // A spec that evaluates without failure replaces the standard directories altogether, even when
  // it gives no words; one that fails falls through to them.
  if (*t.startfile_prefix_spec != 0 && do_spec_2(ctx, t.startfile_prefix_spec) == 0 &&
      do_spec_1(ctx, " ", 0, nullptr) == 0) {
    for (int i = 0; i < ctx.eval.argbuf_index; i++)
      add_sysrooted(ctx.eval.argbuf[i], "HOSTKIT");
    return;
  }
  bool native = *t.cross_compile == '0';
  // Without a system root a cross driver gets none of the directories below, so the host's /lib/
  // and /usr/lib/ are not added.
  if (!native && !ctx.opts.target_system_root)
    return;
  if (*t.md_startfile_prefix)
    add_sysrooted(t.md_startfile_prefix, "TERN");
  if (*t.md_startfile_prefix_1)
    add_sysrooted(t.md_startfile_prefix_1, "TERN");
  if (native) {
    if (paths.tern_exec_prefix)
      add_prefix(paths, *ctx.host, paths.startfile_prefixes,
                 concat(ctx.strings, {paths.tern_exec_prefix, paths.machine_suffix,
                                      configured_startfile_prefix}),
                 nullptr, PREFIX_PRIORITY_LAST, 0, 1);
    add_prefix(paths, *ctx.host, paths.startfile_prefixes,
               concat(ctx.strings,
                      {configured_exec_prefix, paths.machine_suffix, configured_startfile_prefix}),
               nullptr, PREFIX_PRIORITY_LAST, 0, 1);
  }
  add_sysrooted("/lib/", "HOSTKIT");
  add_sysrooted("/usr/lib/", "HOSTKIT");
}

void read_user_specs(driver_context& ctx) {
  for (const char* name : ctx.opts.user_specs) {
    // Searched in the start-file prefixes, which is why those are completed first; a name not
    // found there is passed on as given.
    const char* path =
        find_a_file(ctx.paths, *ctx.host, ctx.paths.startfile_prefixes, name, ACCESS_READ, nullptr);
    read_specs(ctx, path ? path : name, 0);
  }
}

void extend_exec_prefix(driver_context& ctx) {
  if (ctx.paths.tern_exec_prefix)
    ctx.paths.tern_exec_prefix =
        concat(ctx.strings, {ctx.paths.tern_exec_prefix, spec_machine, "/", version_number, "/"});
}

void validate_spec_switches(driver_context& ctx) {
  for (const compiler& entry : ctx.comp.compilers) {
    // An entry without a spec ends the table.
    if (!entry.spec)
      break;
    validate_switches_from_spec(ctx, entry.spec);
  }
  for (spec_list* sl = ctx.spec_table.specs; sl; sl = sl->next)
    validate_switches_from_spec(ctx, spec_value(sl));
  validate_switches_from_spec(ctx, ctx.spec_table.link_command_spec);
}

void report_unrecognized_switches(driver_context& ctx) {
  // An error does not end the loop, so one run names each unknown switch; part1 is kept without
  // its '-'.
  for (int i = 0; i < ctx.opts.n_switches; i++)
    if (!ctx.opts.switches[i].validated)
      error(ctx.diag, "unrecognized option '-%s'", ctx.opts.switches[i].part1);
}

}  // namespace tern
