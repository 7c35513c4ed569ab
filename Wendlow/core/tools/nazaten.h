#pragma once
// The processes the tools leave behind. A GDB server may start a child and
// end itself, and that child may leave the tool's process group: it would
// go on holding the GDB ports after the program is gone. The program makes
// itself the reaper of its descendants' orphans, so they stay its children,
// and ends them all when it quits.
//
// What no program can do: when it is killed with SIGKILL, only its direct
// children hear of it (their parent-death signal); what they started
// themselves is then up to them.
namespace nazaten {

// From now on orphans of our descendants become our children (Linux).
void wordReaper();

// Ends every child process left, with its process group: SIGKILL, since
// the program is going.
void beeindigAlle();

// SIGTERM to what is left of a tool's process group once the tool itself
// has ended.
void beeindigGroep(long groep);

} // namespace nazaten
