#pragma once
// Copies everything from one descriptor's current position to its end into
// another (a pipe, a device, standard input or output). A signal that
// interrupts the copy ends it through ThrowIfInterrupted.
bool CopyAll(int from, int to);
