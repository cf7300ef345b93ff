#pragma once
// Moderation and classes on the live database: list the records, hide one, show it
// again; make a class, give its teacher a new link, list, close and reopen classes.
#include <ostream>
#include <string>
#include <vector>

namespace server {

// `args` is list | hide ID | unhide ID | class ... (see admin_class.h).
// Returns the process exit code.
int runAdmin(const std::string& database, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);

}  // namespace server
