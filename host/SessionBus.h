#pragma once
// The session bus, found before the program has a second thread.
//
// Where no session bus is named (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus) libdbus
// "autolaunches" one for the X display: on the first connection, from Qt's D-Bus thread, it forks the
// running program to execute dbus-launch. A fork of a multithreaded program may only call what is safe
// after fork until it executes; libdbus's child lists its open files first (it allocates), which in
// the sanitizer build deadlocks on an allocator lock held by another thread at the moment of the fork.
// The program then never gets its bus and hangs in the first call that waits for it, the end of the
// run included. Asking dbus-launch ourselves while there is one thread does what libdbus would have
// done (the same bus, found or started for this X display) and names the bus in the environment, so
// libdbus never forks the program later. Screen readers on such a session keep finding the program.

namespace valdorn {

// Call first thing in main, before anything starts a thread. Does nothing where a bus is named, where
// there is no X display or no dbus-launch, or when dbus-launch does not answer within a few seconds.
void settleSessionBus();

}  // namespace valdorn
