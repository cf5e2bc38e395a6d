#pragma once

#include <string>

// The player's folders as the XDG base directory rules give them.
namespace xdg {

// $<variable>/wobbin, or <home>/<fallback>/wobbin when the variable is unset
// or not an absolute path (a relative one is invalid and ignored); empty
// when neither gives one.
std::string folder(const char* variable, const char* home, const char* fallback);

}  // namespace xdg
