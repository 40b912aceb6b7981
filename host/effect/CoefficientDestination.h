#pragma once
// The coefficient file a command line names (--coeff-file). The effect
// writes it and, by design, reports nothing when it cannot, so the host
// checks the destination before the load and the result after it:
// - a regular file, or a new one: the path must not be a folder, and the
//   file, or for a new one its folder, must take writes; after the load the
//   file must be there, holding every section of a successful design;
// - a device or a FIFO, which cannot be read back: the effect writes into
//   its private folder and the host copies that file out with checked
//   writes (a full device is reported).
// Failures are CommandFailure(kFailure): "cannot write PATH: reason".
#include <string>

class PrivateFolder;

class CoefficientDestination {
 public:
  // Throws when `path` cannot be written; nothing is changed.
  CoefficientDestination(const std::string& path, const PrivateFolder& folder);

  // The path to give the effect.
  const std::string& EffectPath() const { return effectPath_; }
  // After the effect wrote EffectPath: puts the file in place, or throws.
  // `designed`: the effect's design succeeded, so the file holds sections.
  void Finish(bool designed) const;

 private:
  std::string path_;        // as the user named it
  std::string effectPath_;  // path_, or a file in the effect's folder
};
