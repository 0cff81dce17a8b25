/* Line assembly and command dispatch. */
#include "shell.h"

#include "params.h"
#include "parse.h"
#include "platform.h"

/* Turns received characters or script text in flash into lines and runs the command each one
   names. shell_feed() collects a line and passes it to shell_execute(), which splits it, looks up
   the first word in the table and calls the handler. shell_run_script_P() sends its lines down the
   same path, so a handler can start a script that runs further commands. shell_current is set
   while a line runs and then put back. */
shell_t* shell_current;

void shell_init(shell_t* sh, const command_t* table, uint8_t count) {
  sh->table = table;
  sh->count = count;
  sh->len = 0;
  sh->overflow = 0;
  sh->depth = 0;
  sh->lines = 0;
  sh->errors = 0;
  sh->line[0] = '\0';
}

void shell_error_P(const char* message) {
  fputs_P(PSTR("error: "), stdout);
  fputs_P(message, stdout);
  putchar('\n');
}

/* Room for a command's name. */
static char sh_buf[12];

/* A copy of the string S in flash, cut to fit BUF. */
static char* from_flash(char* buf, size_t size, const char* s) {
  /* strncpy writes no terminator when the source fills the space, so the last byte is reserved and
     set separately. */
  strncpy_P(buf, s, size - 1);
  buf[size - 1] = '\0';
  return buf;
}

static void read_command(const shell_t* sh, uint8_t i, command_t* out) {
  /* Only the struct is copied to RAM; its name, usage and help still point into flash and need the
     _P functions. */
  memcpy_P(out, &sh->table[i], sizeof *out);
}

static int8_t find_command(const shell_t* sh, const char* name, command_t* out) {
  for (uint8_t i = 0; i < sh->count; i++) {
    read_command(sh, i, out);
    if (strcasecmp_P(name, out->name) == 0)
      return (int8_t)i;
  }
  return -1;
}

int8_t shell_print_help(const shell_t* sh, const char* name) {
  command_t cmd;
  if (name) {
    if (find_command(sh, name, &cmd) < 0)
      return -1;
    printf_P(PSTR("%s "), from_flash(sh_buf, sizeof sh_buf, cmd.name));
    fputs_P(cmd.usage, stdout);
    fputs_P(PSTR("\n  "), stdout);
    fputs_P(cmd.help, stdout);
    putchar('\n');
    return 0;
  }
  for (uint8_t i = 0; i < sh->count; i++) {
    read_command(sh, i, &cmd);
    /* Name and arguments in a column of 28, then the help line. */
    uint8_t width = (uint8_t)(3 + strlen_P(cmd.name) + strlen_P(cmd.usage));
    fputs_P(PSTR("  "), stdout);
    fputs_P(cmd.name, stdout);
    putchar(' ');
    fputs_P(cmd.usage, stdout);
    /* Puts out at least one blank, even after a text wider than the column. A width of 13 gets 18
       blanks. */
    do
      putchar(' ');
    while (++width < 31);
    fputs_P(cmd.help, stdout);
    putchar('\n');
  }
  return 0;
}

int8_t shell_execute(shell_t* sh, char* line) {
  char* argv[SHELL_ARGS_MAX];
  /* Kept because a handler may call shell_execute() again; the outer shell is restored at the end. */
  shell_t* outer = shell_current;
  shell_current = sh;
  int8_t result = -1;

  int8_t argc = parse_split(line, argv, SHELL_ARGS_MAX);
  if (argc < 0) {
    shell_error_P(parse_status_P((parse_status_t)-argc));
  } else if (argc == 0) {
    result = 0; /* an empty line does nothing */
    /* Jumps past the counters, so blank lines and comments do not count as lines run. */
    goto done;
  } else if (argv[0][0] == '#') {
    result = 0; /* a comment */
    goto done;
  } else {
    command_t cmd;
    if (find_command(sh, argv[0], &cmd) < 0) {
      printf_P(PSTR("error: unknown command '%s' (try help)\n"), argv[0]);
    } else if ((uint8_t)(argc - 1) < cmd.min_args || (uint8_t)(argc - 1) > cmd.max_args) {
      printf_P(PSTR("error: usage: %s "), from_flash(sh_buf, sizeof sh_buf, cmd.name));
      fputs_P(cmd.usage, stdout);
      putchar('\n');
    } else {
      result = cmd.run((uint8_t)argc, argv);
    }
  }
  sh->lines++;
  if (result != 0)
    sh->errors++;
done:
  shell_current = outer;
  return result;
}

void shell_feed(shell_t* sh, char c) {
  if (c == '\r' || c == '\n') {
    if (sh->overflow) {
      shell_error_P(PSTR("line too long"));
      sh->errors++;
    } else {
      sh->line[sh->len] = '\0';
      /* The echo comes before execution because splitting modifies the line in place. For "\r\n"
         the second character finds an empty line, which does nothing. */
      if (params_flags().echo && sh->len)
        printf_P(PSTR("> %s\n"), sh->line);
      shell_execute(sh, sh->line);
    }
    sh->len = 0;
    sh->overflow = 0;
    return;
  }
  if (c == '\b' || c == 0x7f) {
    if (sh->len)
      sh->len--;
    return;
  }
  if ((uint8_t)c < ' ' && c != '\t')
    return; /* other control characters (and NUL) are ignored */
  if (sh->len >= SHELL_LINE_MAX) {
    sh->overflow = 1;
    return;
  }
  sh->line[sh->len++] = c;
}

int8_t shell_run_script_P(shell_t* sh, const char* script) {
  if (sh->depth >= 2) {
    shell_error_P(PSTR("scripts nested too deep"));
    return -1;
  }
  sh->depth++;
  /* A separate buffer, since the words of the command that started the script may still point into
     sh->line. */
  char line[SHELL_LINE_MAX + 1];
  int8_t result = 0;
  PGM_P p = script;
  while (pgm_read_byte(p) != '\0') {
    uint8_t n = 0;
    char c;
    while ((c = (char)pgm_read_byte(p)) != '\0' && c != '\n') {
      if (n < SHELL_LINE_MAX)
        line[n++] = c;
      p++;
    }
    if (c == '\n')
      p++;
    line[n] = '\0';
    printf_P(PSTR(">> %s\n"), line);
    result = shell_execute(sh, line);
    if (result != 0)
      break;
  }
  /* Reached after a failing line too, so the nesting count stays balanced. */
  sh->depth--;
  return result;
}
