#pragma once
// The class part of the admin command: make a class with its settings, give its teacher a
// new link, reopen, list and close classes.
#include <ostream>
#include <string>
#include <vector>

namespace server {

// Older databases may hold anything: `text` with control characters as '?', fit for a terminal.
std::string printable(const std::string& text);

// `args` is what follows "class": new NAME [--groups 1,3 --difficulty normal [--levels 1,2]
// [--same-questions]] [--banks DIR] | link CODE | reopen CODE | list | close CODE.
// Returns the process exit code; 2 for words or options it does not take.
int runClassCommand(const std::string& database, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace server
