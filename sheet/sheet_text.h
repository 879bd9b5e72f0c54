// The text form of printed sheets: what the paper would show, as UTF-8.
#pragma once

#include <string>
#include <vector>

#include "escp_parse.h"

// Lays the pages out as UTF-8 lines: one character per column (condensed
// characters too), tabs already expanded to every 8th column, trailing
// blanks removed, box drawing as Unicode, and a form feed between sheets.
std::string sheets_to_text(const std::vector<SheetPage>& pages);
