#pragma once
// HandleCommand: the prompt, one command read and carried out.

#include <string>
#include <string_view>

#include "game/state.hpp"

namespace gv {

// Upper-cases a..z, then drops the blanks at the end and at the start;
// inner blanks stay as typed.
std::string NormaliseCommand(std::string_view line);

// Prints "> ", reads a line with ReadTimedCommand into command_line and
// runs every test of CommandTable in order. Returns to the turn loop unless
// the command (or the time running out) ends the program.
void HandleCommand(Game& game);

}  // namespace gv
