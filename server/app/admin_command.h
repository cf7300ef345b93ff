#pragma once
// Moderation and classes on the live database: list the records, hide one, show it
// again; make a class, list the classes, close one.
#include <ostream>
#include <string>
#include <vector>

namespace server {

// `args` is list | hide ID | unhide ID | class new NAME | class list | class close CODE.
// Returns the process exit code.
int runAdmin(const std::string& database, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);

}  // namespace server
