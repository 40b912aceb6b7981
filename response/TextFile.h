#pragma once
#include <functional>
#include <string>

// Writes `text` to `path`, creating or truncating the file, with every "\n"
// written as CR LF (the line end the files have always had). False when the
// file cannot be opened; errors while writing are not reported.
bool WriteTextFile(const std::string& path, const std::string& text);

// The same with the text made by `make` once the file is open, so that a
// file that cannot be opened (an instance whose folder is sealed) costs no
// formatting.
bool WriteTextFile(const std::string& path, const std::function<std::string()>& make);
