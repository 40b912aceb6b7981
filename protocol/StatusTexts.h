#pragma once
// The effect's status texts: what the dialog's status label shows after a
// design, and the word a host reports when the label shows no failure.
// Every reader and writer of a status uses these; no dependencies.
namespace StatusText {
constexpr char Ok[] = "ok";  // no failure shown (the label is greyed)
constexpr char InvalidParameters[] = "Invalid Parameters !!";
constexpr char Error[] = "Error!!";
constexpr char SetPath[] = "..Set Path..";
}  // namespace StatusText
