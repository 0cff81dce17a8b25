/* The command interpreter: assembles lines from received characters, splits them into words
   and runs the command the first word names, from a table of commands in flash. */
#ifndef CONTROLLER_SHELL_H
#define CONTROLLER_SHELL_H

#include <stdint.h>

#include "config.h"

/* A command's handler gets the words of the line, the command's name first. It returns 0 on
   success; otherwise it has printed why it failed. */
typedef int8_t (*command_fn)(uint8_t argc, char** argv);

typedef struct {
  const char* name;  /* in flash */
  const char* usage; /* in flash: the arguments */
  const char* help;  /* in flash: one line */
  command_fn run;
  uint8_t min_args; /* words after the name */
  uint8_t max_args;
} command_t;

typedef struct {
  const command_t* table; /* in flash */
  uint8_t count;
  char line[SHELL_LINE_MAX + 1];
  uint8_t len;
  uint8_t overflow; /* the line being typed is too long and will be refused */
  uint8_t depth;    /* nesting of scripts run by commands */
  uint16_t lines;   /* lines run */
  uint16_t errors;  /* lines that failed */
} shell_t;

void shell_init(shell_t* sh, const command_t* table, uint8_t count);

/* Feeds one received character; runs the line at a line end. */
void shell_feed(shell_t* sh, char c);

/* Runs one line (modified in place). Returns the command's result, or -1. */
int8_t shell_execute(shell_t* sh, char* line);

/* Runs the lines of a script in flash, separated by '\n', through shell_execute(); stops at
   the first that fails. Returns 0 or the failing result. */
int8_t shell_run_script_P(shell_t* sh, const char* script);

/* Prints the table: every command, or the one named NAME. Returns -1 for an unknown name. */
int8_t shell_print_help(const shell_t* sh, const char* name);

/* Prints "error: " and the message in flash, and a newline. */
void shell_error_P(const char* message);

/* The shell that is running commands, for commands that run others. */
extern shell_t* shell_current;

#endif
