// What the tests' allow-all access check saw.
#pragma once

#include <string>
#include <vector>

namespace test_access {

struct Checked {
    std::string command;
    bool local;
    std::string remote_url;  // the page address of a remote origin
    std::string window_label;
};

std::vector<Checked> checked();

}  // namespace test_access
