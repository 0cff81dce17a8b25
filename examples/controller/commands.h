/* The firmware's commands. */
#ifndef CONTROLLER_COMMANDS_H
#define CONTROLLER_COMMANDS_H

#include "shell.h"

extern const command_t commands[];
extern const uint8_t command_count;

/* Prints the start-up banner, loads the saved settings, and runs the self-test instead of
   the shell when the settings ask for it. */
void commands_startup(shell_t* sh);

#endif
