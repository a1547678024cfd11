// Dates as day counts with fraction (day 0 = 30 December 1899), as the photometric header
// stores them, and the program's short date format (yyyy-mm-dd).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brisel {

double EncodeDate(int year, int month, int day);
void DecodeDate(double date, int &year, int &month, int &day);
double DateTimeNow();
double DateFromUnixTime(long long seconds);  // local time

// yyyy-mm-dd
std::string FormatShortDate(double date);
// Accepts yyyy-mm-dd, dd.mm.yyyy, dd/mm/yyyy and dd-mm-yyyy (one- or two-digit day and
// month); nullopt when the text is none of them or not a valid date.
std::optional<double> ParseShortDate(std::string_view text);

}  // namespace brisel
