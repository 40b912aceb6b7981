#pragma once
// A design bracket held for a scope, as the floating-point guard holds its
// mode: HostCode::BeginDesign on entry, the matching EndDesign when the scope ends or
// when Close is called first, never twice. The host must not run Process
// while a bracket is open.
#include <cstdint>

#include "protocol/HostCodes.h"
#include "ui/EditorOwner.h"

class ScopedDesignBracket {
 public:
  // `size` is DesignBracket::Design around a design, DesignBracket::Outer
  // around a redesign that holds one.
  ScopedDesignBracket(EditorOwner& owner, int32_t size) : owner_(owner), size_(size) {
    owner_.CallHost(HostCode::BeginDesign, size_, nullptr);
  }
  ~ScopedDesignBracket() { Close(); }
  ScopedDesignBracket(const ScopedDesignBracket&) = delete;
  ScopedDesignBracket& operator=(const ScopedDesignBracket&) = delete;

  // Ends the bracket now; nothing more is sent for it.
  void Close() {
    if (!open_) return;
    open_ = false;
    owner_.CallHost(HostCode::EndDesign, size_, nullptr);
  }
  bool IsOpen() const { return open_; }

 private:
  EditorOwner& owner_;
  int32_t size_;
  bool open_ = true;
};
