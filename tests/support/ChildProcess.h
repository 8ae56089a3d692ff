#pragma once
// Kill tests run part of a test in a child process that ends itself at a chosen point: the child is
// this test program again, running only one (disabled) test with the given environment.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Runs `test` ("Suite.DISABLED_Name") in a child with `env` set and waits for it; its wait status, or
// -1 when it could not be started.
int RunTestInChild(const std::string& test, const std::vector<std::pair<std::string, std::string>>& env);

}  // namespace testsupport
