/* The command table and its handlers. Everything here is portable; the machine's own state
   comes through system.h. */
#include "commands.h"

#include <math.h>
#include <stdlib.h>

#include "calc.h"
#include "calib.h"
#include "crc.h"
#include "params.h"
#include "parse.h"
#include "pid.h"
#include "platform.h"
#include "ringbuf.h"
#include "stats.h"
#include "system.h"

/* The window shared by push, stats and clear; it keeps its samples from one command to the next. */
static sample_ring_t samples;

/* Prints tenths as a decimal number: -15 is "-1.5". */
static void print_deci(int16_t v) {
  /* The sign is printed apart from the digits because the quotient alone would lose it: -5 has the
     quotient 0 and must come out as "-0.5". */
  uint16_t magnitude = v < 0 ? (uint16_t)-v : (uint16_t)v;
  printf_P(PSTR("%s%u.%u"), v < 0 ? "-" : "", magnitude / 10u, magnitude % 10u);
}

/* Returns the handlers' failure value, so that a handler can report and leave in one statement.
   The message must be in flash. */
static int8_t fail_P(const char* message) {
  shell_error_P(message);
  return -1;
}

/* Reports the word and the reason, and returns -1 for the handler to pass on. */
static int8_t bad_number(const char* word, parse_status_t st) {
  char why[24];
  /* The reason is in flash and "%s" reads RAM, hence the copy. strncpy_P adds no null when the
     text fills the space, so the last byte is set by hand and a longer text is cut to 23
     characters. */
  strncpy_P(why, parse_status_P(st), sizeof why - 1);
  why[sizeof why - 1] = '\0';
  printf_P(PSTR("error: '%s': %s\n"), word, why);
  return -1;
}

static int8_t cmd_help(uint8_t argc, char** argv) {
  if (argc == 2) {
    /* This command gets its operator list after the usual help, taken from the calculator's own
       table so that the two cannot drift apart. */
    if (strcmp_P(argv[1], PSTR("calc")) == 0) {
      shell_print_help(shell_current, "calc");
      printf_P(PSTR("  operators: "));
      calc_print_operators();
      return 0;
    }
    if (shell_print_help(shell_current, argv[1]) < 0)
      return fail_P(PSTR("no such command"));
    return 0;
  }
  printf_P(PSTR("commands:\n"));
  /* A null name asks for the whole list instead of one command. */
  return shell_print_help(shell_current, NULL);
}

static int8_t cmd_version(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  printf_P(PSTR(FIRMWARE_NAME " " FIRMWARE_VERSION "\n"));
  return 0;
}

/* Serves both get and set. The value is formatted from the stored parameter, so after a set it
   shows what was kept rather than what was typed. */
static void print_param(param_id_t id) {
  char name[10];
  char value[20];
  char help[48];
  /* No size is passed here, so name must have room for the longest parameter name and its null. */
  params_name(id, name);
  params_format(id, value, sizeof value);
  strncpy_P(help, params_help_P(id), sizeof help - 1);
  help[sizeof help - 1] = '\0';
  if (params_flags().verbose)
    printf_P(PSTR("%-9s %-10s %s\n"), name, value, help);
  else
    printf_P(PSTR("%s = %s\n"), name, value);
}

static int8_t cmd_get(uint8_t argc, char** argv) {
  if (argc == 1) {
    for (uint8_t i = 0; i < PARAM_COUNT; i++)
      print_param((param_id_t)i);
    return 0;
  }
  /* Stops at the first unknown name; the parameters before it have been printed by then. */
  for (uint8_t a = 1; a < argc; a++) {
    int8_t id = params_find(argv[a]);
    if (id < 0) {
      printf_P(PSTR("error: no parameter '%s'\n"), argv[a]);
      return -1;
    }
    print_param((param_id_t)id);
  }
  return 0;
}

static int8_t cmd_set(uint8_t argc, char** argv) {
  (void)argc;
  /* The command table sets both argument limits to 2, which is why argv[1] and argv[2] are used
     without looking at argc. */
  int8_t id = params_find(argv[1]);
  if (id < 0) {
    printf_P(PSTR("error: no parameter '%s'\n"), argv[1]);
    return -1;
  }
  params_status_t st = params_set_text((param_id_t)id, argv[2]);
  if (st != PARAMS_OK) {
    char why[24];
    strncpy_P(why, params_status_P(st), sizeof why - 1);
    why[sizeof why - 1] = '\0';
    printf_P(PSTR("error: %s '%s'\n"), why, argv[2]);
    return -1;
  }
  print_param((param_id_t)id);
  /* Only a successful change gets this far, so a rejected value never causes a save. The size and
     checksum are not wanted here, hence the null pointers. */
  if (params_flags().autosave)
    params_save(NULL, NULL);
  return 0;
}

static int8_t cmd_save(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  size_t bytes;
  uint16_t crc;
  params_save(&bytes, &crc);
  printf_P(PSTR("saved %u bytes, crc %04x\n"), (unsigned)bytes, crc);
  return 0;
}

static int8_t cmd_load(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  params_status_t st = params_load();
  if (st != PARAMS_OK)
    return fail_P(params_status_P(st));
  printf_P(PSTR("loaded\n"));
  return 0;
}

static int8_t cmd_defaults(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  /* Unlike cmd_set, this does not look at the autosave flag: the stored copy stays as it was until
     a save. */
  params_defaults();
  printf_P(PSTR("defaults restored (not saved)\n"));
  return 0;
}

/* Handed to pid_run as its callback: each call prints one row, in the columns of cmd_run's
   heading, and then calls system_keepalive. */
static void trace_step(uint16_t step, float pv, float out, float err) {
  printf_P(PSTR("%5u %9.3f %8.3f %8.3f\n"), step, pv, out, err);
  system_keepalive();
}

/* Takes the settings from the parameters, lets the arguments replace two of them, runs the
   simulation and prints its summary. "run 40 55" means 40 steps to a setpoint of 55; the stored
   setpoint parameter is not changed. */
static int8_t cmd_run(uint8_t argc, char** argv) {
  run_config_t cfg;
  cfg.steps = 100;
  cfg.setpoint = params_float(P_SETPOINT);
  cfg.dt = params_float(P_DT);
  cfg.print_every = params_uint(P_EVERY);
  if (argc > 1) {
    uint32_t steps;
    /* The range is checked on the 32-bit value, before it is narrowed to the 16-bit step count. */
    parse_status_t st = parse_uint_range(argv[1], 1, PID_MAX_STEPS, &steps);
    if (st != PARSE_OK)
      return bad_number(argv[1], st);
    cfg.steps = (uint16_t)steps;
  }
  if (argc > 2) {
    parse_status_t st = parse_float(argv[2], &cfg.setpoint);
    if (st != PARSE_OK)
      return bad_number(argv[2], st);
  }
  pid_gains_t gains = {
      .kp = params_float(P_KP),
      .ki = params_float(P_KI),
      .kd = params_float(P_KD),
      .out_min = params_float(P_OUTMIN),
      .out_max = params_float(P_OUTMAX),
      .d_alpha = params_float(P_DALPHA),
  };
  /* The two limits are separate parameters and can be set in either order, so they are compared
     here, where both are needed. Equal limits are refused too. */
  if (gains.out_min >= gains.out_max)
    return fail_P(PSTR("outmin must be below outmax"));
  plant_params_t plant = {
      .gain = params_float(P_GAIN),
      .tau = params_float(P_TAU),
      .ambient = params_float(P_AMBIENT),
      .delay = params_uint(P_DELAY),
  };
  printf_P(PSTR("run: %u steps of %.3f s to %.3f, kp %.3f ki %.3f kd %.3f\n"), cfg.steps, cfg.dt,
           cfg.setpoint, gains.kp, gains.ki, gains.kd);
  /* With print_every at zero the column heading is left out. */
  if (cfg.print_every)
    printf_P(PSTR(" step        pv      out      err\n"));
  run_summary_t s;
  pid_run(&gains, &plant, &cfg, trace_step, &s);
  printf_P(PSTR("run: final %.3f peak %.3f overshoot %.2f%%\n"), s.final_pv, s.peak_pv,
           s.overshoot_pct);
  printf_P(PSTR("run: iae %.3f rms %.4f saturated %u\n"), s.iae, s.rms_error, s.saturated);
  /* A negative step means that the run never settled. Otherwise the time is the step times dt:
     step 30 at 0.5 s is 15.0 s. */
  if (s.settled_at >= 0)
    printf_P(PSTR("run: settled at step %d (%.1f s)\n"), s.settled_at,
             (float)s.settled_at * cfg.dt);
  else
    printf_P(PSTR("run: not settled\n"));
  return 0;
}

/* The words from FIRST on, joined by single blanks, into BUF; returns the length. */
static uint16_t join_words(uint8_t argc, char** argv, uint8_t first, char* buf, uint16_t size) {
  /* len + 1 < size keeps one byte free for the null, so text that does not fit is cut without
     notice. With first = 2, the words "sum crc8 ab cd" give "ab cd" and a length of 5. size must
     be at least 1. */
  uint16_t len = 0;
  for (uint8_t i = first; i < argc; i++) {
    const char* w = argv[i];
    if (i > first && len + 1 < size)
      buf[len++] = ' ';
    while (*w && len + 1 < size)
      buf[len++] = *w++;
  }
  buf[len] = '\0';
  return len;
}

static void print_sum(sum_kind_t kind, const uint8_t* data, size_t n) {
  char name[10];
  uint8_t digits;
  /* sum_compute also gives the number of hex digits, which picks the format below, so that leading
     zeros show: 7 in four digits prints as 0007. */
  uint32_t v = sum_compute(kind, data, n, &digits);
  strcpy_P(name, sum_name_P(kind));
  /* The C library's printf takes no '*' width: pick the format. */
  if (digits == 2)
    printf_P(PSTR("%-8s %02" PRIx32 "\n"), name, v);
  else if (digits == 4)
    printf_P(PSTR("%-8s %04" PRIx32 "\n"), name, v);
  else
    printf_P(PSTR("%-8s %08" PRIx32 "\n"), name, v);
}

static int8_t cmd_sum(uint8_t argc, char** argv) {
  char text[SHELL_LINE_MAX + 1];
  /* The text starts at argv[2], after the command and the kind. The table asks for one argument
     only, so the text may be empty and the length 0. */
  uint16_t len = join_words(argc, argv, 2, text, sizeof text);
  printf_P(PSTR("%u bytes\n"), len);
  if (strcasecmp_P(argv[1], PSTR("all")) == 0) {
    for (uint8_t k = 0; k < SUM_COUNT; k++)
      print_sum((sum_kind_t)k, (const uint8_t*)text, len);
    return 0;
  }
  /* SUM_COUNT, one past the last kind, stands for a name that was not found. */
  sum_kind_t kind = sum_find(argv[1]);
  if (kind == SUM_COUNT)
    return fail_P(PSTR("unknown checksum (crc16 xmodem crc8 crc32 fletcher adler all)"));
  print_sum(kind, (const uint8_t*)text, len);
  return 0;
}

/* A 16-bit Galois LFSR, taps 16 14 13 11: the pattern of the fill command. */
static uint16_t lfsr_next(uint16_t s) {
  /* The bit shifted out decides whether the taps are applied: 0xACE1 is odd, so it becomes 0x5670
     and then 0xE270. Zero would stay zero for ever. */
  uint16_t lsb = s & 1u;
  s >>= 1;
  if (lsb)
    s ^= 0xB400u;
  return s;
}

static int8_t cmd_fill(uint8_t argc, char** argv) {
  uint32_t n, seed = 0xACE1u;
  /* FILL_MAX bounds the stack that buf takes below, so raising it needs that much more free RAM.
     The lower limit is 1 because an array of variable length needs a positive size. */
  parse_status_t st = parse_uint_range(argv[1], 1, FILL_MAX, &n);
  if (st != PARSE_OK)
    return bad_number(argv[1], st);
  if (argc > 2) {
    /* The seed starts at 1 because lfsr_next never leaves the state 0. */
    st = parse_uint_range(argv[2], 1, 0xFFFF, &seed);
    if (st != PARSE_OK)
      return bad_number(argv[2], st);
  }
  /* The buffer is as large as asked for, on the stack. */
  uint8_t buf[n];
  uint16_t s = (uint16_t)seed;
  for (uint16_t i = 0; i < n; i++) {
    s = lfsr_next(s);
    /* Folds both halves of the state into one byte: the first state from the default seed, 0xE270,
       gives 0x70 ^ 0xE2 = 0x92. */
    buf[i] = (uint8_t)(s ^ (s >> 8));
  }
  printf_P(PSTR("fill: %u bytes, first %02x %02x, last %02x\n"), (unsigned)n, buf[0], buf[1],
           buf[n - 1]);
  /* Both functions get the same bytes and the same start value, so a difference means that one of
     them is wrong. */
  uint16_t table = crc16_ccitt_update(0xFFFF, buf, n);
  uint16_t bitwise = crc16_ccitt_bitwise(0xFFFF, buf, n);
  printf_P(PSTR("crc16    %04x (bitwise %s)\n"), table, table == bitwise ? "agrees" : "DIFFERS");
  print_sum(SUM_CRC32, buf, n);
  print_sum(SUM_ADLER, buf, n);
  print_sum(SUM_FLETCHER, buf, n);
  /* 16 bits would hold the sum of 257 bytes of 255 (65535) but not of 258. */
  uint32_t total = 0;
  for (uint16_t i = 0; i < n; i++)
    total += buf[i];
  printf_P(PSTR("byte sum %" PRIu32 "\n"), total);
  return 0;
}

static int8_t cmd_push(uint8_t argc, char** argv) {
  /* The values are pushed as they are parsed, so those before a bad word stay in the window. */
  for (uint8_t i = 1; i < argc; i++) {
    int32_t v;
    parse_status_t st = parse_int32(argv[i], &v);
    /* The parser accepts 32 bits but a sample has 16. Without this test 40000 would be stored as
       -25536. */
    if (st == PARSE_OK && (v < -32768 || v > 32767))
      st = PARSE_RANGE;
    if (st != PARSE_OK)
      return bad_number(argv[i], st);
    samples_push(&samples, (int16_t)v);
  }
  printf_P(PSTR("%u samples held, %" PRIu32 " pushed\n"), samples.count, samples.pushed);
  return 0;
}

static int8_t cmd_stats(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  sample_stats_t st;
  /* A negative result means an empty window, for which there is no mean or median to print. */
  if (samples_compute(&samples, &st) < 0)
    return fail_P(PSTR("no samples"));
  printf_P(PSTR("stats: n %u sum %" PRId32 " min %d max %d\n"), st.n, st.sum, st.min, st.max);
  printf_P(PSTR("stats: mean %.3f median %.1f stddev %.3f rms %.3f\n"), st.mean, st.median,
           st.stddev, st.rms);
  return 0;
}

static int8_t cmd_clear(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  samples_clear(&samples);
  printf_P(PSTR("samples cleared\n"));
  return 0;
}

static int8_t cmd_ring(uint8_t argc, char** argv) {
  (void)argc;
  uint32_t n;
  parse_status_t st = parse_uint_range(argv[1], 0, 1000, &n);
  if (st != PARSE_OK)
    return bad_number(argv[1], st);
  /* Put N bytes into a 16-byte ring, taking one back after every third. */
  uint8_t storage[16];
  ringbuf_t rb;
  ringbuf_init(&rb, storage, sizeof storage);
  uint16_t taken = 0;
  uint16_t taken_sum = 0;
  /* Three bytes go in for each one taken out, so the ring gains two per round and larger counts
     fill it. A count of 6 takes two bytes and leaves four waiting. */
  for (uint16_t i = 0; i < n; i++) {
    /* The value stored wraps at 256, so byte 256 is 0 again. */
    ringbuf_put(&rb, (uint8_t)i);
    if (i % 3 == 2) {
      /* The 16-bit result leaves room for a negative value beside the bytes 0 to 255; it means
         that nothing was taken. */
      int16_t c = ringbuf_get(&rb);
      if (c >= 0) {
        taken++;
        taken_sum = (uint16_t)(taken_sum + (uint16_t)c);
      }
    }
  }
  ringbuf_stats_t s;
  ringbuf_stats(&rb, &s);
  uint8_t left[16];
  /* Returns how many bytes it copied, which bounds the printing loop below. */
  uint8_t k = ringbuf_snapshot(&rb, left, sizeof left);
  printf_P(PSTR("ring: size %u used %u peak %u drops %u total %" PRIu32 "\n"), s.size, s.used,
           s.peak, s.drops, s.total);
  printf_P(PSTR("ring: taken %u (sum %u), waiting:"), taken, taken_sum);
  for (uint8_t i = 0; i < k; i++)
    printf_P(PSTR(" %u"), left[i]);
  printf_P(PSTR("\n"));
  return 0;
}

static int8_t cmd_ntc(uint8_t argc, char** argv) {
  /* Each reading is printed before the next word is parsed, so a bad word ends the command after
     the lines of the good ones. */
  for (uint8_t i = 1; i < argc; i++) {
    uint32_t adc;
    parse_status_t st = parse_uint_range(argv[i], 0, 1023, &adc);
    if (st != PARSE_OK)
      return bad_number(argv[i], st);
    uint8_t clipped;
    /* The table and the formula are shown side by side to be compared: a reading of 512 gives 25.0
       from the table and about 24.96 from the formula. */
    int16_t deci = ntc_table_decicelsius((uint16_t)adc, &clipped);
    float beta = ntc_beta_celsius((uint16_t)adc);
    printf_P(PSTR("ntc %4u: table "), (unsigned)adc);
    print_deci(deci);
    /* Marks a reading beyond the ends of the table: 940 is above the coldest entry, 934, and shows
       -20.0 (clipped). */
    if (clipped)
      fputs_P(PSTR(" (clipped)"), stdout);
    /* The formula gives NAN for the readings 0 and 1023, which have no temperature. */
    if (isnan(beta))
      printf_P(PSTR(", beta none\n"));
    else
      printf_P(PSTR(", beta %.2f\n"), beta);
  }
  return 0;
}

static int8_t cmd_sine(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  uint8_t at;
  float err = sine_table_max_error(&at);
  printf_P(PSTR("sine: table"));
  /* The counter has 16 bits because an 8-bit one would wrap from 224 to 0 and never end the loop.
     The eight values are 0 180 255 180 0 -180 -255 -180. */
  for (uint16_t phase = 0; phase < 256; phase += 32)
    printf_P(PSTR(" %d"), sine_table((uint8_t)phase));
  printf_P(PSTR("\nsine: largest error %.2f of 255\n"), err);
  return 0;
}

static int8_t cmd_calc(uint8_t argc, char** argv) {
  float result;
  uint8_t bad;
  /* The command's own name is skipped, so bad counts from argv[1]. For "calc 2 +" it is 1, and the
     message names argv[2], the "+". */
  calc_status_t st = calc_eval((uint8_t)(argc - 1), argv + 1, &result, &bad);
  if (st != CALC_OK) {
    /* Holds the longest status text, 29 characters, uncut. */
    char why[32];
    strncpy_P(why, calc_status_P(st), sizeof why - 1);
    why[sizeof why - 1] = '\0';
    printf_P(PSTR("error: %s at '%s'\n"), why, argv[1 + bad]);
    return -1;
  }
  printf_P(PSTR("= %.5f\n"), result);
  return 0;
}

static int8_t cmd_uptime(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  uint32_t ms = system_millis();
  /* The remainder is padded to three digits: 61005 ms prints as 61.005, not 61.5. */
  printf_P(PSTR("sys: up %" PRIu32 ".%03u s\n"), ms / 1000u, (unsigned)(ms % 1000u));
  return 0;
}

static int8_t cmd_uart(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  system_print_uart_stats();
  return 0;
}

static int8_t cmd_mem(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  system_print_memory();
  return 0;
}

static int8_t cmd_reboot(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  /* Printed before the call, because the restart ends the program's run. */
  printf_P(PSTR("rebooting\n"));
  system_reboot();
  return 0;
}

static int8_t cmd_halt(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  printf_P(PSTR("halted after %u lines, %u failed\n"), shell_current->lines, shell_current->errors);
  system_halt();
  return 0;
}

/* The demonstration that runs with no terminal attached, through the same interpreter. */
static const char demo_script[] PROGMEM = "version\n"
                                          "get kp ki tau delay\n"
                                          "sum all 123456789\n"
                                          "calc 2 sqrt\n"
                                          "ntc 512 200\n"
                                          "push 3 1 4 1 5 9 2 6\n"
                                          "stats\n"
                                          "run 40\n";

/* The script goes through the same shell that is running this command, so it must not contain
   "demo", which would nest without end. Its push line adds eight samples to the shared window each
   time. */
static int8_t cmd_demo(uint8_t argc, char** argv) {
  (void)argc;
  (void)argv;
  return shell_run_script_P(shell_current, demo_script);
}

/* These macros put each string into flash under a name built from the command's id; COMMAND finds
   the strings by those names. */
#define COMMAND_NAME(id, text) static const char name_##id[] PROGMEM = text
#define COMMAND_TEXT(id, usage, help)                                                              \
  static const char usage_##id[] PROGMEM = usage;                                                  \
  static const char help_##id[] PROGMEM = help

COMMAND_NAME(help, "help");
/* The usage text is only shown. The number of arguments is limited by the table entry, so a change
   to one needs a change to the other. */
COMMAND_TEXT(help, "[command]", "list the commands, or explain one");
COMMAND_NAME(version, "version");
COMMAND_TEXT(version, "", "firmware name and version");
COMMAND_NAME(get, "get");
COMMAND_TEXT(get, "[name...]", "show parameters");
COMMAND_NAME(set, "set");
COMMAND_TEXT(set, "name value", "change a parameter");
COMMAND_NAME(save, "save");
COMMAND_TEXT(save, "", "store the parameters in the EEPROM");
COMMAND_NAME(load, "load");
COMMAND_TEXT(load, "", "read the parameters back from the EEPROM");
COMMAND_NAME(defaults, "defaults");
COMMAND_TEXT(defaults, "", "restore the default parameters");
COMMAND_NAME(run, "run");
COMMAND_TEXT(run, "[steps [setpoint]]", "simulate the control loop");
COMMAND_NAME(sum, "sum");
COMMAND_TEXT(sum, "kind|all text...", "checksum of the text");
COMMAND_NAME(fill, "fill");
COMMAND_TEXT(fill, "bytes [seed]", "checksums of a generated buffer");
COMMAND_NAME(push, "push");
COMMAND_TEXT(push, "value...", "add samples to the window");
COMMAND_NAME(stats, "stats");
COMMAND_TEXT(stats, "", "statistics of the sample window");
COMMAND_NAME(clear, "clear");
COMMAND_TEXT(clear, "", "empty the sample window");
COMMAND_NAME(ring, "ring");
COMMAND_TEXT(ring, "count", "exercise a 16-byte ring buffer");
COMMAND_NAME(ntc, "ntc");
COMMAND_TEXT(ntc, "adc...", "thermistor readings to degrees");
COMMAND_NAME(sine, "sine");
COMMAND_TEXT(sine, "", "check the sine table");
COMMAND_NAME(calc, "calc");
COMMAND_TEXT(calc, "rpn...", "reverse-Polish calculator");
COMMAND_NAME(uptime, "uptime");
COMMAND_TEXT(uptime, "", "time since start-up");
COMMAND_NAME(uart, "uart");
COMMAND_TEXT(uart, "", "serial buffer statistics");
COMMAND_NAME(mem, "mem");
COMMAND_TEXT(mem, "", "free memory");
COMMAND_NAME(demo, "demo");
COMMAND_TEXT(demo, "", "run the built-in demonstration");
COMMAND_NAME(reboot, "reboot");
COMMAND_TEXT(reboot, "", "restart through the watchdog");
COMMAND_NAME(halt, "halt");
COMMAND_TEXT(halt, "", "stop");

/* Pastes the id into four names, so a command needs its COMMAND_NAME, its COMMAND_TEXT and a cmd_
   handler with the same id, or the table does not compile. The limits leave out the command word
   itself. */
#define COMMAND(id, min, max)                                                                      \
  { name_##id, usage_##id, help_##id, cmd_##id, min, max }

/* Handlers rely on these limits: cmd_ring and cmd_ntc, for example, index argv without a test of
   their own. A lower minimum needs a check added in the handler. */
const command_t commands[] PROGMEM = {
    COMMAND(help, 0, 1),
    COMMAND(version, 0, 0),
    COMMAND(get, 0, SHELL_ARGS_MAX),
    COMMAND(set, 2, 2),
    COMMAND(save, 0, 0),
    COMMAND(load, 0, 0),
    COMMAND(defaults, 0, 0),
    COMMAND(run, 0, 2),
    COMMAND(sum, 1, SHELL_ARGS_MAX),
    COMMAND(fill, 1, 2),
    COMMAND(push, 1, SHELL_ARGS_MAX),
    COMMAND(stats, 0, 0),
    COMMAND(clear, 0, 0),
    COMMAND(ring, 1, 1),
    COMMAND(ntc, 1, SHELL_ARGS_MAX),
    COMMAND(sine, 0, 0),
    COMMAND(calc, 1, SHELL_ARGS_MAX),
    COMMAND(uptime, 0, 0),
    COMMAND(uart, 0, 0),
    COMMAND(mem, 0, 0),
    COMMAND(demo, 0, 0),
    COMMAND(reboot, 0, 0),
    COMMAND(halt, 0, 0),
};

/* Eight bits allow up to 255 commands. The count is not in flash, so it is read like an ordinary
   variable. */
const uint8_t command_count = COUNT_OF(commands);

/* The order matters: the parameters are set up before the selftest flag is read, and the window is
   emptied before the script pushes samples into it. */
void commands_startup(shell_t* sh) {
  printf_P(PSTR("\n" FIRMWARE_NAME " " FIRMWARE_VERSION ", %u commands (try help)\n"),
           command_count);
  system_print_reset_cause();
  /* Any status but PARAMS_OK is only reported, with its reason; start-up goes on with the
     defaults. */
  params_status_t st = params_init();
  if (st == PARAMS_OK) {
    printf_P(PSTR("settings: loaded from the EEPROM\n"));
  } else {
    char why[24];
    strncpy_P(why, params_status_P(st), sizeof why - 1);
    why[sizeof why - 1] = '\0';
    printf_P(PSTR("settings: defaults (%s)\n"), why);
  }
  samples_clear(&samples);
  /* With this flag set, the demonstration runs as a test and the machine halts afterwards,
     whatever the result. A script result of 0 counts as passed. */
  if (params_flags().selftest) {
    int8_t result = shell_run_script_P(sh, demo_script);
    printf_P(PSTR("selftest %s, stopping\n"), result == 0 ? "passed" : "FAILED");
    system_halt();
  }
}
