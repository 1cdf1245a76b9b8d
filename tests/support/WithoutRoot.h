#pragma once

#include <functional>
#include <string>

// Runs check as a user without root's privileges and returns what it reports:
// empty when everything held, otherwise what did not. Root reads and writes
// every file, so as root (as CI runs) check runs in a child process that has
// given up root for the "nobody" user and group; otherwise it runs here. What
// check needs to reach, such as a temporary folder, must be open to others.
std::string WithoutRoot(const std::function<std::string()>& check);
