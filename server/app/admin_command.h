#pragma once
// Moderation on the live database: list the records, hide one, show it again.
#include <ostream>
#include <string>
#include <vector>

namespace server {

// `args` is list | hide ID | unhide ID. Returns the process exit code.
int runAdmin(const std::string& database, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);

}  // namespace server
