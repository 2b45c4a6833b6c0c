#pragma once
// Names in the order a person sorts them: "img2" before "img10". Standard
// library only; the names are Windows-1252 bytes.
#include <string>
#include <string_view>
#include <vector>

namespace cp1252 {

// Runs of digits compare by their value ("007" as 7), every other byte by its
// upper case ("a" as "A"); names equal in that sense fall back to their bytes,
// so that the order is total and a sort gives one result.
void sortNaturally(std::vector<std::string>& names);

} // namespace cp1252
