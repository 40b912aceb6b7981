#pragma once
#include <string>

// Writes `text` to `path`, creating or truncating the file, with every "\n"
// written as CR LF (the line end the files have always had). False when the
// file cannot be opened; errors while writing are not reported.
bool WriteTextFile(const std::string& path, const std::string& text);
